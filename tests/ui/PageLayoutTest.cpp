/*
 * Builds each page from PageTable for a main window in a temporary run directory, lays it out to a
 * given work area and compares the geometry of named controls with the expected rectangles. The
 * login panel is checked at two widths. At 753 wide it sits at (888-753)/2 = 67, and at
 * (700-753)/2 truncated to -26, so it is centred and not held at zero.
 */
#include <gtest/gtest.h>

#include <QMap>
#include <functional>
#include <memory>

#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/MainWindow.h"
#include "ui/Navigation.h"

namespace varnhold {
namespace {

// One layout check: page indexes PageTable, and area is the size passed to LayOut.
struct PageLayoutCase {
    int page;
    QSize area;                   // of the work area
    QMap<QString, QRect> places;  // the places that must result, from the design places
};

// Every page fits its main controls to the work area by its own rules.
TEST(PageLayoutTest, FitsThePageToTheWorkArea) {
    // On the 1000×600 stock page the lists stop 26 short of the right edge (137+837 = 974) and 28
    // short of the bottom (32+403+137 = 572). The two right-hand lists share that height.
    const PageLayoutCase cases[] = {
        {kPurchasePage,
         {888, 550},
         {{"分组框4", {8, 224, 320, 298}},
          {"超表6", {327, 32, 534, 490}},
          {"图片框22", {520, 527, 368, 20}}}},
        {kRetailPage,
         {888, 550},
         {{"图片框2", {8, 32, 353, 490}},
          {"图片框8", {10, 234, 333, 247}},
          {"列表框3", {0, 32, 333, 207}},
          {"高级表格1", {360, 32, 501, 490}}}},
        {kSupplierPage,
         {888, 550},
         {{"图片框17", {9, 32, 272, 490}},
          {"超表5", {279, 32, 582, 490}},
          {"申请按钮8", {40, 450, 80, 28}},
          {"申请按钮5", {150, 450, 80, 28}}}},
        {kGoodsEntryPage,
         {888, 550},
         {{"图片框19", {8, 32, 277, 490}}, {"超级列表框7", {283, 32, 577, 490}}}},
        {kStockPage,
         {1000, 600},
         {{"列表框2", {8, 32, 129, 540}},
          {"超级列表框8", {137, 32, 837, 403}},
          {"超级列表框1", {137, 435, 837, 137}}}},
        {kBusinessChartPage,
         {888, 550},
         {{"图片框3", {8, 32, 184, 490}}, {"柱状图控件1", {192, 32, 670, 490}}}},
        {kDocumentQueryPage,
         {888, 550},
         {{"图片框66", {8, 32, 184, 490}}, {"超级列表框9", {192, 32, 670, 490}}}},
        {kReportPage,
         {888, 550},
         {{"图片框7", {8, 32, 184, 490}}, {"超级列表框10", {192, 32, 670, 490}}}},
        {kSplitPage,
         {888, 550},
         {{"图片框16", {8, 32, 257, 490}}, {"超级列表框11", {263, 32, 597, 490}}}},
        {kSharePage,
         {888, 550},
         {{"图片框4", {8, 32, 184, 490}}, {"饼形图控件1", {192, 32, 670, 490}}}},
        {kMemoPage, {888, 550}, {{"图片框13", {8, 32, 184, 490}}, {"画板1", {191, 32, 670, 490}}}},
        {kPriceAdjustPage,
         {888, 550},
         {{"列表框4", {8, 32, 224, 183}},
          {"图片框15", {8, 215, 224, 307}},
          {"超级列表框2", {230, 32, 630, 490}}}},
        {kLoginPanel, {888, 550}, {{"登陆图片框", {67, 31, 753, 472}}}},
        {kLoginPanel, {700, 550}, {{"登陆图片框", {-26, 31, 753, 472}}}},
        {kPricingPage, {888, 550}, {{"标签28", {8, 32, 210, 328}}, {"超表3", {217, 32, 644, 490}}}},
        {kOptionsPage, {888, 550}, {{"图片框11", {8, 32, 776, 488}}}},
    };
    const test::RunDirectory dir;
    MainWindow window(dir.Path());  // what the login panel reports to
    for (const PageLayoutCase& c : cases) {
        // Each page is made afresh for each case and freed at the end of the iteration; the window
        // only serves as what the page reports to.
        const std::unique_ptr<WorkPage> page(PageTable()[c.page].make(window));
        page->LayOut(c.area);
        for (auto it = c.places.cbegin(); it != c.places.cend(); ++it) {
            EXPECT_EQ(test::Named(page.get(), it.key())->geometry(), it.value())
                << "page " << c.page << ", " << it.key().toStdString();
        }
    }
}

}  // namespace
}  // namespace varnhold
