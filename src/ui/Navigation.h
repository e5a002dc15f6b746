#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace varnhold {

// Page numbers of the lower tab control 高级选择夹8.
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
    kPageCount = 17,
};

// Captions of the five tabs of 高级选择夹1.
const QStringList& UpperTabCaptions();
// Hidden header titles of the seventeen pages of 高级选择夹8.
const QStringList& LowerPageTitles();
// " ＞ " and the page's name, or the empty text for the login panel.
QString PageNameText(int page);
// The page caption of 标签8: "当前页：" + upper tab caption + page name; empty for the login
// panel, which has no name.
QString PageCaption(const QString& upperTabCaption, int page);

// An image button of the upper row and the page it opens.
struct PageButtonDesign {
    QString control;  // objectName
    QString caption;
    QString glyph;      // the character drawn on its picture
    int tab;            // tab of 高级选择夹1 that holds it
    int left;           // design left inside the tab
    int page;           // page of 高级选择夹8 it brings to the front
    bool clearsStatus;  // whether it empties the status line first
};
const QList<PageButtonDesign>& PageButtons();
// The button that opens a page; nullptr for the login panel.
const PageButtonDesign* ButtonOfPage(int page);

}  // namespace varnhold
