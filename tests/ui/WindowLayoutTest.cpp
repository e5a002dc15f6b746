#include <gtest/gtest.h>

#include "ui/WindowLayout.h"

namespace varnhold {
namespace {

TEST(MainWindowPlaceTest, TwoThirdsOfTheScreenAtLeastTheMinimumCentred) {
    const std::pair<QSize, QRect> cases[] = {
        {{1366, 768}, {228, 36, 910, 695}},
        {{1024, 768}, {112, 36, 800, 695}},
        {{1920, 1080}, {320, 180, 1280, 720}},
        {{1601, 1200}, {267, 200, 1067, 800}},  // 1601 ÷ 1.5 = 1067.3, truncated
    };
    for (const auto& [screen, expected] : cases) {
        EXPECT_EQ(MainWindowPlace(screen), expected) << screen.width() << "x" << screen.height();
    }
}

TEST(LayoutMainWindowPlacesTest, TabControlsCaptionAndStatusLineFollowTheWindow) {
    const MainWindowPlaces places = LayoutMainWindowPlaces({887, 668});
    EXPECT_EQ(places.upperTabs, QRect(-1, 0, 888, 94));
    EXPECT_EQ(places.lowerTabs, QRect(-1, 93, 888, 550));
    EXPECT_EQ(places.caption, QRect(10, 98, 200, 24));
    EXPECT_EQ(places.statusLine, QRect(10, 643, 887, 24));
}

struct PageLayoutCase {
    int page;
    QSize area;
    ControlPlaces before;
    ControlPlaces after;  // only the places that must result
};

TEST(LayoutPageTest, FitsThePageToTheLowerTabControl) {
    const PageLayoutCase cases[] = {
        {2,
         {888, 550},
         {{"分组框4", {8, 224, 320, 304}},
          {"超表6", {327, 32, 488, 496}},
          {"图片框22", {449, 535, 368, 20}}},
         {{"分组框4", {8, 224, 320, 298}},
          {"超表6", {327, 32, 534, 490}},
          {"图片框22", {520, 527, 368, 20}}}},
        {0,
         {888, 550},
         {{"图片框2", {8, 32, 353, 482}},
          {"图片框8", {0, 200, 353, 280}},
          {"列表框3", {0, 30, 353, 240}},
          {"高级表格1", {360, 32, 633, 482}}},
         {{"图片框2", {8, 32, 353, 490}},
          {"图片框8", {0, 200, 353, 281}},
          {"列表框3", {0, 30, 353, 241}},
          {"高级表格1", {360, 32, 501, 490}}}},
        {1,
         {888, 550},
         {{"图片框17", {8, 32, 272, 492}},
          {"超表5", {279, 32, 529, 492}},
          {"申请按钮8", {40, 452, 80, 28}},
          {"申请按钮5", {150, 452, 80, 28}}},
         {{"图片框17", {9, 32, 272, 490}},
          {"超表5", {279, 32, 582, 490}},
          {"申请按钮8", {40, 450, 80, 28}},
          {"申请按钮5", {150, 450, 80, 28}}}},
        {4,
         {1000, 600},
         {{"列表框2", {8, 32, 129, 496}},
          {"超级列表框8", {137, 32, 736, 360}},
          {"超级列表框1", {137, 391, 384, 137}}},
         {{"列表框2", {8, 32, 129, 540}},
          {"超级列表框8", {137, 32, 837, 403}},
          {"超级列表框1", {137, 435, 837, 137}}}},
        {14,
         {888, 550},
         {{"列表框4", {8, 32, 224, 183}},
          {"图片框15", {8, 215, 224, 312}},
          {"超级列表框2", {230, 32, 585, 495}}},
         {{"图片框15", {8, 215, 224, 307}}, {"超级列表框2", {230, 32, 630, 490}}}},
        {15,
         {888, 550},
         {{"登陆图片框", {16, 31, 753, 472}}},
         {{"登陆图片框", {67, 31, 753, 472}}}},
        {15,
         {700, 550},
         {{"登陆图片框", {16, 31, 753, 472}}},
         {{"登陆图片框", {-26, 31, 753, 472}}}},
        {16,
         {888, 550},
         {{"标签28", {8, 32, 210, 328}}, {"超表3", {217, 32, 656, 511}}},
         {{"超表3", {217, 32, 644, 490}}}},
        {8, {888, 550}, {{"图片框11", {8, 32, 776, 488}}}, {{"图片框11", {8, 32, 776, 488}}}},
    };
    for (const PageLayoutCase& c : cases) {
        ControlPlaces places = c.before;
        LayoutPage(c.page, c.area, places);
        for (auto it = c.after.cbegin(); it != c.after.cend(); ++it) {
            EXPECT_EQ(places.value(it.key()), it.value())
                << "page " << c.page << ", " << it.key().toStdString();
        }
    }
}

}  // namespace
}  // namespace varnhold
