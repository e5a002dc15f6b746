#include "stock/StockPage.h"

#include <QListWidget>

#include "stock/PurchaseHistory.h"
#include "stock/StockList.h"
#include "store/StoreDatabase.h"
#include "widgets/ListView.h"
#include "widgets/PageLayout.h"

namespace varnhold {

StockPage::StockPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("StockPage"));
    categories_ = AddControl<QListWidget>(this, "列表框2", {8, 32, 129, 496});
    stock_ = AddControl<ListView>(this, "超级列表框8", {137, 32, 736, 360});
    history_ = AddControl<ListView>(this, "超级列表框1", {137, 391, 384, 137});
    categories_->setUniformItemSizes(true);
    SetUpGoodsList(*stock_);
    SetUpPurchaseHistoryList(*history_);
    KeepColumnWidths(stock_, QStringLiteral("表8"));
    KeepColumnWidths(history_, QStringLiteral("表1"));

    connect(categories_, &QListWidget::currentRowChanged, this, &StockPage::ListGoodsOfCategory);
    connect(stock_, &ListView::RowSelected, this, &StockPage::ShowPurchaseHistory);
    connect(stock_, &ListView::HeaderClicked, this,
            [this](int column) { SortGoodsList(*stock_, column); });
}

void StockPage::PrepareOpening() { ListCategories(); }

// The stock list fills the page beside the categories; the history sits below it.
void StockPage::LayOut(QSize area) {
    SetHeight(categories_, area.height() - kPageHeightMargin);
    SetHeight(stock_, area.height() - kPageHeightMargin - history_->height());
    SetWidth(stock_, area.width() - kPageWidthMargin - categories_->width());
    SetTop(history_, stock_->y() + stock_->height());
    SetWidth(history_, area.width() - kPageWidthMargin - categories_->width());
    SetLeft(history_, categories_->x() + categories_->width());
}

void StockPage::ListCategories() {
    categories_->clear();
    if (Store() == nullptr) return;
    // Each line carries the category its goods have, which is not always its text.
    const Result<std::vector<CategoryChoice>> choices = StockPageCategories(*Store());
    if (!choices) {
        Status().ShowError(choices.Reason());
        return;
    }
    for (const CategoryChoice& choice : *choices) {
        auto* line = new QListWidgetItem(choice.label, categories_);
        line->setData(Qt::UserRole, choice.category);
    }
}

void StockPage::ListGoodsOfCategory(int line) {
    if (line < 0 || Store() == nullptr) return;
    const QString category = categories_->item(line)->data(Qt::UserRole).toString();
    const Result<void> listed = ListStockOfCategory(*Store(), category, *stock_);
    if (!listed) Status().ShowError(listed.Reason());
}

void StockPage::ShowPurchaseHistory() {
    const int row = stock_->SelectedRow();
    if (row < 0 || Store() == nullptr) return;
    // A history that could be read only in part would tell of purchases that are not all.
    Result<std::vector<QStringList>> lines =
        PurchaseHistoryRows(*Store(), stock_->CellText(row, goods_column::kBarcode));
    if (!lines) Status().ShowError(lines.Reason());
    std::vector<ListRow> rows;
    if (lines) {
        rows.reserve(lines->size());
        for (QStringList& cells : *lines) rows.push_back({std::move(cells)});
    }
    history_->SetAllRows(std::move(rows));
}

}  // namespace varnhold
