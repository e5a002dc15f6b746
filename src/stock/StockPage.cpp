/*
 * Runs the stock page: categories on the left, the goods of the chosen category beside them, the
 * purchase history of the selected goods below, and a right-click menu that sets a stock minimum
 * or a scale code. Choosing a category and toggling the low-stock box both go through ListGoods,
 * which remembers the last category listed in listedCategory_. The selected goods row feeds the
 * history and both menu actions, which read its barcode, name and other cells through the
 * goods_column indices. Questions go through a StockDialogs that may be replaced; otherwise an
 * input box over the window is made on first use.
 */
#include "stock/StockPage.h"

#include <QCheckBox>
#include <QCursor>
#include <QListWidget>
#include <QMenu>

#include "common/Convert.h"
#include "common/Money.h"
#include "stock/PurchaseHistory.h"
#include "stock/StockDialogs.h"
#include "stock/StockList.h"
#include "store/ScaleGoods.h"
#include "store/StockMinimums.h"
#include "store/StoreDatabase.h"
#include "widgets/ListView.h"
#include "widgets/PageLayout.h"
#include "widgets/PopupMenus.h"

namespace varnhold {

StockPage::StockPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("StockPage"));
    categories_ = AddControl<QListWidget>(this, "列表框2", {8, 32, 129, 496});
    // A filter of the goods list, over its right end: the page caption takes the left of the
    // band above the lists.
    lowOnly_ =
        AddControl<QCheckBox>(this, "只看低库存", {763, 6, 110, 22}, QStringLiteral("只看低库存"));
    stock_ = AddControl<ListView>(this, "超级列表框8", {137, 32, 736, 360});
    history_ = AddControl<ListView>(this, "超级列表框1", {137, 391, 384, 137});
    categories_->setUniformItemSizes(true);
    SetUpGoodsList(*stock_);
    SetUpPurchaseHistoryList(*history_);
    KeepColumnWidths(stock_, QStringLiteral("表8"));
    KeepColumnWidths(history_, QStringLiteral("表1"));
    menu_ = CreatePopupMenu(
        {QStringLiteral("当前库存"), {QStringLiteral("设置库存下限"), QStringLiteral("设置秤码")}},
        this);

    connect(categories_, &QListWidget::currentRowChanged, this, &StockPage::ListGoodsOfCategory);
    connect(lowOnly_, &QCheckBox::toggled, this, &StockPage::ListGoods);
    connect(stock_, &ListView::RowSelected, this, &StockPage::ShowPurchaseHistory);
    connect(stock_, &ListView::HeaderClicked, this,
            [this](int column) { SortGoodsList(*stock_, column); });
    connect(stock_, &ListView::RightClicked, this, &StockPage::ShowMenu);
    // The menu's actions are connected by position, so reordering the menu's titles would swap
    // what they do.
    connect(MenuItems(*menu_).at(0), &QAction::triggered, this,
            &StockPage::SetMinimumOfChosenGoods);
    connect(MenuItems(*menu_).at(1), &QAction::triggered, this,
            &StockPage::SetScaleCodeOfChosenGoods);
}

StockPage::~StockPage() = default;

// The page takes ownership; a replacement set later also replaces an input box already made.
void StockPage::SetStockDialogs(std::unique_ptr<StockDialogs> dialogs) {
    dialogs_ = std::move(dialogs);
}

// The input box is made only when a question is first asked and no dialogs were set.
StockDialogs& StockPage::Dialogs() {
    // Questions belong over the main window, which is this page's window.
    if (!dialogs_) dialogs_ = std::make_unique<WidgetStockDialogs>(window());
    return *dialogs_;
}

// Categories are listed afresh on each opening, so new ones added elsewhere appear.
void StockPage::PrepareOpening() { ListCategories(); }

// The stock list fills the page beside the categories; the history sits below it.
void StockPage::LayOut(QSize area) {
    SetHeight(categories_, area.height() - kPageHeightMargin);
    // The history keeps its own height; the goods list takes what is left.
    SetHeight(stock_, area.height() - kPageHeightMargin - history_->height());
    SetWidth(stock_, area.width() - kPageWidthMargin - categories_->width());
    // Placed after the goods list's width is set, so the box stays over the list's right end.
    SetLeft(lowOnly_, stock_->x() + stock_->width() - lowOnly_->width());
    // Set after the goods list's height, so the history starts right below it.
    SetTop(history_, stock_->y() + stock_->height());
    SetWidth(history_, area.width() - kPageWidthMargin - categories_->width());
    SetLeft(history_, categories_->x() + categories_->width());
}

void StockPage::ListCategories() {
    // Cleared first, so a missing store or a failed read leaves no stale lines.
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
        // The "（未分类）" line carries an empty category, which is what its goods have stored.
        line->setData(Qt::UserRole, choice.category);
    }
}

void StockPage::ListGoodsOfCategory(int line) {
    // A row of -1 means no current line and lists nothing.
    if (line < 0) return;
    ListGoods();
}

void StockPage::ListGoods() {
    if (Store() == nullptr) return;
    std::optional<QString> category;
    if (const int line = categories_->currentRow(); line >= 0) {
        category = categories_->item(line)->data(Qt::UserRole).toString();
    }
    // Ticked, a chosen category narrows the low goods, and with no line chosen the low goods of
    // every category are listed. This branch leaves listedCategory_ as it was.
    if (lowOnly_->isChecked()) {
        Result<std::vector<ListRow>> rows = LowGoodsRows(*Store(), category);
        if (!rows) {
            stock_->SetAllRows({});
            Status().ShowError(rows.Reason());
            return;
        }
        stock_->SetAllRows(std::move(rows).Value());
        return;
    }
    // Unticked with no category chosen, the list shows again the goods it showed before.
    if (!category) category = listedCategory_;
    if (!category) {
        stock_->SetAllRows({});
        return;
    }
    // Remembered so that unticking with no line chosen lists this category again.
    listedCategory_ = category;
    const Result<void> listed = ListStockOfCategory(*Store(), *category, *stock_);
    if (!listed) Status().ShowError(listed.Reason());
}

void StockPage::ShowPurchaseHistory() {
    const int row = stock_->SelectedRow();
    if (row < 0 || Store() == nullptr) return;
    // A history that could be read only in part would tell of purchases that are not all.
    Result<std::vector<QStringList>> lines =
        PurchaseHistoryRows(*Store(), stock_->CellText(row, goods_column::kBarcode));
    // On a failed read the error is shown and the history empties, rather than keep the purchases
    // of goods selected before.
    if (!lines) Status().ShowError(lines.Reason());
    std::vector<ListRow> rows;
    if (lines) {
        rows.reserve(lines->size());
        for (QStringList& cells : *lines) rows.push_back({std::move(cells)});
    }
    history_->SetAllRows(std::move(rows));
}

void StockPage::ShowMenu(int row) {
    // The clicked row is not used: the actions work on the selection, and without one no menu
    // appears.
    Q_UNUSED(row);
    if (stock_->SelectedRow() >= 0) menu_->popup(QCursor::pos());
}

void StockPage::SetMinimumOfChosenGoods() {
    const int row = stock_->SelectedRow();
    if (row < 0 || Store() == nullptr) return;
    const MinimumGoods goods{
        stock_->CellText(row, goods_column::kBarcode), stock_->CellText(row, goods_column::kName),
        stock_->CellText(row, goods_column::kUnit), stock_->CellText(row, goods_column::kSpec)};
    // Goods sold by weight have their minimum in kilograms.
    const bool weighed = IsScaleCode(stock_->CellText(row, goods_column::kCode));
    QString current;
    if (weighed) {
        const Result<std::optional<Decimal>> minimum =
            WeightMinimumOf(*Store(), goods.barcode, goods.name);
        if (!minimum) {
            Status().ShowError(minimum.Reason());
            return;
        }
        if (*minimum) current = WeightText(**minimum).value_or(QString());
    } else {
        const Result<std::optional<long long>> minimum =
            StockMinimumOf(*Store(), goods.barcode, goods.name);
        if (!minimum) {
            Status().ShowError(minimum.Reason());
            return;
        }
        if (*minimum) current = ToText(**minimum);
    }
    const QString prompt =
        QStringLiteral("条码：%1\n商品名称：%2\n当前数量：%3\n库存下限（不填则取消下限）：")
            .arg(goods.barcode, goods.name, stock_->CellText(row, goods_column::kQuantity));
    const std::optional<QString> answer = Dialogs().AskMinimum(prompt, current, weighed);
    // A cancel changes nothing and shows no message.
    if (!answer) return;
    // The minimum as it is kept: empty when it is taken away.
    QString minimum;
    Result<void> written;
    if (weighed) {
        const Result<std::optional<Decimal>> read = ReadWeightMinimumEntry(*answer);
        if (!read) {
            Status().ShowError(read.Reason());
            return;
        }
        if (*read) minimum = WeightText(**read).value_or(QString());
        // An empty answer reads as no minimum and removes the stored one instead of setting it.
        written = *read ? SetWeightMinimum(*Store(), goods, **read)
                        : RemoveStockMinimum(*Store(), goods.barcode, goods.name);
    } else {
        const Result<std::optional<long long>> read = ReadMinimumEntry(*answer);
        if (!read) {
            Status().ShowError(read.Reason());
            return;
        }
        if (*read) minimum = ToText(**read);
        written = *read ? SetStockMinimum(*Store(), goods, **read)
                        : RemoveStockMinimum(*Store(), goods.barcode, goods.name);
    }
    if (!written) {
        Status().ShowError(written.Reason());
        return;
    }
    Status().Show(!minimum.isEmpty()
                      ? QStringLiteral("提示：“%1”的库存下限已设为%2。").arg(goods.name, minimum)
                      : QStringLiteral("提示：“%1”已没有库存下限。").arg(goods.name));
    // The goods may have become low, or no longer be.
    if (lowOnly_->isChecked()) ListGoods();
}

void StockPage::SetScaleCodeOfChosenGoods() {
    const int row = stock_->SelectedRow();
    if (row < 0 || Store() == nullptr) return;
    const QString barcode = stock_->CellText(row, goods_column::kBarcode);
    const QString name = stock_->CellText(row, goods_column::kName);
    // The 代码 cell is offered as the current code; an empty answer takes the code away.
    const QString current = stock_->CellText(row, goods_column::kCode);
    const QString prompt =
        QStringLiteral("条码：%1\n商品名称：%2\n秤码（电子秤上的商品代码，不填则取消秤码）：")
            .arg(barcode, name);
    const std::optional<QString> answer = Dialogs().AskScaleCode(prompt, current);
    if (!answer) return;
    const Result<void> written = SetScaleCode(*Store(), barcode, name, *answer);
    if (!written) {
        Status().ShowError(written.Reason());
        return;
    }
    // The message names the code as the answer reads. An answer that fails to read is told as no
    // code, though SetScaleCode already succeeded.
    const QString code = ReadScaleCodeEntry(*answer).ValueOr(QString());
    Status().Show(code.isEmpty()
                      ? QStringLiteral("提示：“%1”已没有秤码。").arg(name)
                      : QStringLiteral("提示：“%1”的秤码已设为%2，库存按公斤计。").arg(name, code));
    // The row shows the code and the stock in kilograms.
    ListGoods();
}

}  // namespace varnhold
