#include "checkout/BasketGrid.h"

#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <cmath>

#include "common/Convert.h"

namespace varnhold {

namespace {

constexpr int kRows = BasketModel::kRowsPerEntry;

// The quantity is a whole number held as a real, so that a huge typed quantity cannot
// overflow an integer on its way into the subtotal.
QString Subtotal(const QString& unitPrice, double quantity) {
    return ToText(Round(double(ToSingle(unitPrice)) * quantity, 2));
}

}  // namespace

BasketGrid::BasketGrid(QWidget* parent)
    : QTableView(parent), model_(new BasketModel(this)), menu_(new QMenu(this)) {
    setObjectName(QStringLiteral("高级表格1"));
    setModel(model_);
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::SelectedClicked);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setFixedHeight(40);
    horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(0, 136, 255); color: white;"
                       " font-weight: bold; font-size: 24px; border: none; }"));
    const int widths[] = {60, 240, 100, 80, 100};
    for (int c = 0; c < 5; ++c) setColumnWidth(c, widths[c]);

    menu_->setObjectName(QStringLiteral("高级表格"));
    menu_->setTitle(QStringLiteral("高级表格"));
    QAction* remove = menu_->addAction(QStringLiteral("删除"));
    connect(remove, &QAction::triggered, this, [this] {
        RemoveBasketEntry();
        emit TotalsChanged();
    });
    connect(model_, &BasketModel::EntryEdited, this, [this] {
        RecomputeSubtotals();
        emit TotalsChanged();
    });
}

void BasketGrid::AddToBasket(const MatchRecord& match) {
    if (match.price.isEmpty()) return;
    const int i = model_->FindEntry(match.barcode, match.name);
    if (i >= 0) {
        // The subtotal follows the stock price, not a price edited by hand in the grid.
        // 64 bits: a quantity typed up to the integer limit still takes one more piece.
        const long long quantity = ToInt(model_->Entry(i).quantity) + 1LL;
        model_->SetQuantityAndSubtotal(i, ToText(quantity),
                                       Subtotal(match.price, double(quantity)));
        return;
    }
    model_->InsertEntryOnTop({match.barcode, match.name, match.unit, match.spec, match.price,
                              QStringLiteral("1"), Subtotal(match.price, 1)});
    LayOutEntries();
}

void BasketGrid::RecomputeSubtotals() {
    for (int i = 0; i < model_->EntryCount(); ++i) {
        const BasketEntry& e = model_->Entry(i);
        // A quantity with a fraction counts by its whole part.
        model_->SetSubtotal(i, Subtotal(e.unitPrice, std::trunc(double(ToSingle(e.quantity)))));
    }
}

void BasketGrid::RemoveBasketEntry() {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return;
    int row = -1;
    for (const QModelIndex& index : selected) row = std::max(row, index.row());
    model_->RemoveEntry(row / kRows);
    LayOutEntries();
}

void BasketGrid::RemoveAllEntries() {
    model_->Clear();
    clearSpans();
}

QString BasketGrid::BasketTotalAmount() const {
    float sum = 0.0f;
    for (int i = 0; i < model_->EntryCount(); ++i) sum += ToSingle(model_->Entry(i).subtotal);
    return ToText(sum);
}

QString BasketGrid::BasketTotalQuantity() const {
    long long sum = 0;
    for (int i = 0; i < model_->EntryCount(); ++i) sum += ToInt(model_->Entry(i).quantity);
    return ToText(sum);
}

BasketLine BasketGrid::ReadBasketLine(int k, const QString& saleNumber) const {
    const BasketEntry& e = model_->Entry(k - 1);
    return {saleNumber, e.barcode, e.name, e.unit, e.spec, e.unitPrice, e.quantity, e.subtotal};
}

bool BasketGrid::PopUpMenuAt(const QPoint& globalPos) {
    if (model_->EntryCount() == 0) return false;
    menu_->popup(globalPos);
    return true;
}

void BasketGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton) PopUpMenuAt(event->globalPosition().toPoint());
}

void BasketGrid::LayOutEntries() {
    clearSpans();
    for (int i = 0; i < model_->EntryCount(); ++i) {
        const int row = i * kRows;
        setSpan(row, BasketModel::kGoods, 1, 2);
        setSpan(row + 1, BasketModel::kGoods, 1, 2);
        for (int c = BasketModel::kUnitPrice; c <= BasketModel::kSubtotal; ++c) {
            setSpan(row, c, kRows, 1);
        }
        setRowHeight(row, 18);
        setRowHeight(row + 1, 33);
        setRowHeight(row + 2, 18);
    }
}

}  // namespace varnhold
