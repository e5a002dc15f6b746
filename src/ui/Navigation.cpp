/*
 * Defines the work area's pages and the upper-row buttons that open windows; the main window reads
 * these tables to build its tabs, its buttons and each page on first use. Each PageTable row gives
 * a page's number, hidden title, caption name, optional button and a factory. Most factories only
 * construct the page, while a few hand it the window's barcode library or connect its signal to
 * the window. The window indexes the table by page number, so rows stay in page order. Buttons are
 * laid out by tab and left position rather than by row order.
 */
#include "ui/Navigation.h"

#include "analysis/BusinessChartPage.h"
#include "analysis/DocumentQueryPage.h"
#include "analysis/ReportPage.h"
#include "analysis/SharePage.h"
#include "catalogue/GoodsEntryPage.h"
#include "catalogue/PricingPage.h"
#include "catalogue/SplitPage.h"
#include "checkout/RetailPage.h"
#include "login/LoginPanel.h"
#include "members/MemberPage.h"
#include "members/PromotionPage.h"
#include "memo/MemoPage.h"
#include "options/OptionsPage.h"
#include "purchasing/PurchasePage.h"
#include "purchasing/SupplierPage.h"
#include "stock/NearExpiryPage.h"
#include "stock/PriceAdjustPage.h"
#include "stock/StockPage.h"
#include "stocktake/StockCountPage.h"
#include "ui/MainWindow.h"

namespace varnhold {
namespace {

// The factory for pages that need nothing from the window, so the window argument goes unused.
template <class Page>
WorkPage* Make(MainWindow&) {
    return new Page;
}

// Asks the window's barcode library about barcodes new to the catalogue.
WorkPage* MakeGoodsEntryPage(MainWindow& window) { return new GoodsEntryPage(&window.Library()); }

// Its check box 选择框10 loads the window's barcode library.
WorkPage* MakeOptionsPage(MainWindow& window) { return new OptionsPage(window.Library()); }

// Its button returns to the counter.
WorkPage* MakeLoginPanel(MainWindow& window) {
    // The login panel has no button in the table, so it is built only when something asks the
    // window for page 15.
    auto* login = new LoginPanel;
    // A click on its button selects the counter and makes the upper tabs visible again.
    QObject::connect(login, &LoginPanel::LoginConfirmed, &window, &MainWindow::ConfirmLogin);
    return login;
}

// The day's close belongs to the counter, which prints its slip.
void OpenDayClose(MainWindow& window) {
    // Page builds the counter if it has not been opened yet; if page 0 is not a RetailPage, the
    // cast yields null and nothing happens.
    if (auto* counter = qobject_cast<RetailPage*>(window.Page(kRetailPage))) counter->CloseDay();
}

// Tab is used as an index into the window's five tab colours and upper tabs, so it must lie in
// 0..4.
PageButtonDesign Button(const char* control, const char* caption, const char* glyph, int tab,
                        int left, bool clearsStatus) {
    return {QString::fromUtf8(control),
            QString::fromUtf8(caption),
            QString::fromUtf8(glyph),
            tab,
            left,
            clearsStatus};
}

}  // namespace

// Built once on the first call; caption i belongs to tab i, which is the tab number
// PageButtonDesign::tab refers to.
const QStringList& UpperTabCaptions() {
    static const QStringList captions = {QStringLiteral("商品销售"), QStringLiteral("进货管理"),
                                         QStringLiteral("会员业务"), QStringLiteral("数据查询"),
                                         QStringLiteral("其它")};
    return captions;
}

std::span<const PageDesign> PageTable() {
    // Row i must describe page i, because the window looks up PageTable()[number] and inserts each
    // tab at design.number. Within a tab, lefts step by 71 for 70-wide buttons: on tab 1, 供货商设置 is
    // at 2, 进货 at 73 and 商品增补 at 144.
    static const PageDesign pages[] = {
        {kRetailPage, "销售", "前台零售", Button("图形按钮1", "零售", "售", 0, 2, true),
         &Make<RetailPage>},
        {kSupplierPage, "添加供货商", "供货商设置", Button("按钮3", "供货商设置", "供", 1, 2, true),
         &Make<SupplierPage>},
        {kPurchasePage, "进货", "进货", Button("按钮4", "进货", "进", 1, 73, true),
         &Make<PurchasePage>},
        {kGoodsEntryPage, "信息补全", "商品信息增补",
         Button("按钮17", "商品增补", "增", 1, 144, true), &MakeGoodsEntryPage},
        {kStockPage, "库存", "当前库存", Button("按钮6", "当前库存", "库", 3, 2, true),
         &Make<StockPage>},
        {kBusinessChartPage, "柱图", "经营图表", Button("按钮7", "经营图表", "图", 3, 215, true),
         &Make<BusinessChartPage>},
        {kDocumentQueryPage, "单据", "单据查询", Button("按钮8", "单据查询", "单", 3, 73, true),
         &Make<DocumentQueryPage>},
        {kReportPage, "报表", "报表", Button("按钮9", "报表", "表", 3, 144, true),
         &Make<ReportPage>},
        {kOptionsPage, "界面", "选项", Button("按钮10", "选项", "选", 4, 74, true),
         &MakeOptionsPage},
        {kSplitPage, "拆分", "商品拆分", Button("按钮13", "商品拆分", "拆", 1, 215, true),
         &Make<SplitPage>},
        {kSharePage, "占比", "占比分析", Button("按钮15", "占比分析", "占", 3, 286, true),
         &Make<SharePage>},
        {kPromotionPage, "活动", "举办活动", Button("按钮12", "举办活动", "活", 4, 2, false),
         &Make<PromotionPage>},
        {kMemberPage, "会员", "新增会员", Button("按钮11", "新增会员", "会", 2, 2, false),
         &Make<MemberPage>},
        {kMemoPage, "记事板", "备忘录", Button("按钮19", "备忘录", "记", 4, 145, false),
         &Make<MemoPage>},
        {kPriceAdjustPage, "调价", "价格调整", Button("按钮21", "价格调整", "调", 1, 286, false),
         &Make<PriceAdjustPage>},
        {kLoginPanel, "登陆", "", std::nullopt, &MakeLoginPanel},
        {kPricingPage, "定价", "补充定价", Button("按钮5", "补充定价", "定", 1, 357, false),
         &Make<PricingPage>},
        {kStockCountPage, "盘点", "库存盘点", Button("盘点按钮", "库存盘点", "盘", 1, 428, true),
         &Make<StockCountPage>},
        {kNearExpiryPage, "临期", "临期商品",
         Button("临期商品按钮", "临期商品", "期", 3, 357, true), &Make<NearExpiryPage>},
    };
    return pages;
}

std::span<const WindowButtonDesign> WindowButtons() {
    // Sorted together with the page buttons: 交班 at left 73 on tab 0 follows 零售 at left 2.
    static const WindowButtonDesign buttons[] = {
        {Button("交班按钮", "交班", "交", 0, 73, false), &OpenDayClose},
    };
    return buttons;
}

QString PageCaption(const QString& upperTabCaption, const QString& pageName) {
    // The login panel's name is empty, so its caption label is blank.
    if (pageName.isEmpty()) return {};
    // For example, tab 进货管理 and page 进货 give "当前页：进货管理 ＞ 进货".
    return QStringLiteral("当前页：") + upperTabCaption + QStringLiteral(" ＞ ") + pageName;
}

}  // namespace varnhold
