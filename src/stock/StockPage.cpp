#include "stock/StockPage.h"

#include <QListWidget>

#include "widgets/ListView.h"
#include "widgets/PageLayout.h"

namespace varnhold {

StockPage::StockPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("StockPage"));
    categories_ = AddControl<QListWidget>(this, "列表框2", {8, 32, 129, 496});
    stock_ = AddControl<ListView>(this, "超级列表框8", {137, 32, 736, 360});
    history_ = AddControl<ListView>(this, "超级列表框1", {137, 391, 384, 137});
    chart_ = AddControl<QWidget>(this, "曲线图控件1", {521, 391, 352, 137});
    KeepColumnWidths(stock_, QStringLiteral("表8"));
    KeepColumnWidths(history_, QStringLiteral("表1"));
    // The stock view lists the categories in 列表框2 before the page is laid out.
}

// The stock list fills the page beside the categories; the history sits below it.
void StockPage::LayOut(QSize area) {
    SetHeight(categories_, area.height() - kPageHeightMargin);
    SetHeight(stock_, area.height() - kPageHeightMargin - history_->height());
    SetWidth(stock_, area.width() - kPageWidthMargin - categories_->width());
    SetTop(history_, stock_->y() + stock_->height());
    SetWidth(history_, area.width() - kPageWidthMargin - categories_->width());
    SetLeft(history_, categories_->x() + categories_->width());
}

}  // namespace varnhold
