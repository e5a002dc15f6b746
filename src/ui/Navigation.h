#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <span>

namespace varnhold {

class MainWindow;
class WorkPage;

// Page numbers of the work area 高级选择夹8, by the names of their button handlers.
enum PageNumber {
    kRetailPage = 0,
    kSupplierPage = 1,
    kPurchasePage = 2,
    kGoodsEntryPage = 3,
    kStockPage = 4,
    kBusinessChartPage = 5,
    kDocumentQueryPage = 6,
    kReportPage = 7,
    kOptionsPage = 8,
    kSplitPage = 9,
    kSharePage = 10,
    kPromotionPage = 11,
    kMemberPage = 12,
    kMemoPage = 13,
    kPriceAdjustPage = 14,
    kLoginPanel = 15,
    kPricingPage = 16,
    kStockCountPage = 17,
    kNearExpiryPage = 18,
};

// Captions of the five tabs of 高级选择夹1.
const QStringList& UpperTabCaptions();

// An image button of the upper row.
struct PageButtonDesign {
    QString control;  // objectName
    QString caption;
    QString glyph;      // the character drawn on its picture
    int tab;            // tab of 高级选择夹1 that holds it
    int left;           // design left inside the tab
    bool clearsStatus;  // whether it empties the status line first
};

// A page of the work area: everything the window knows of it.
struct PageDesign {
    int number;     // its place in 高级选择夹8
    QString title;  // its hidden header title
    QString name;   // what the page caption calls it; empty for a page without caption
    std::optional<PageButtonDesign> button;  // the button that opens it
    WorkPage* (*make)(MainWindow& window);   // builds it
};

// The pages in page order: adding a page is writing its class and its row here.
std::span<const PageDesign> PageTable();

// A button of the upper row that opens a window over the page in front rather than a page.
struct WindowButtonDesign {
    PageButtonDesign button;
    void (*open)(MainWindow& window);
};

// The buttons that open windows: 交班 under 商品销售.
std::span<const WindowButtonDesign> WindowButtons();

// The page caption of 标签8: "当前页：" + upper tab caption + " ＞ " + page name; empty for a
// page without a name.
QString PageCaption(const QString& upperTabCaption, const QString& pageName);

}  // namespace varnhold
