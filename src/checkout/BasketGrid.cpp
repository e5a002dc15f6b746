/*
 * Shows the basket model as a table in which each entry takes three rows, with the goods columns
 * merged in the header and the amount columns spanning each entry's rows. Row inserts, removals
 * and resets in the model all rerun the span and row-height layout, because spans sit on row
 * numbers rather than on entries. The popup menu's single action and the Delete key both remove an
 * entry. Both then ask for the totals to refresh and hand the cashier back to scanning; a closed
 * editor hands back the same way.
 */
#include "checkout/BasketGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include "widgets/PopupMenus.h"

namespace varnhold {

namespace {

// A view row divided by this gives its entry: row 7 is entry 2.
constexpr int kRows = BasketModel::kRowsPerEntry;

// The header row: "商品" stands in one cell over the goods columns 0 and 1.
class BasketHeader : public QHeaderView {
public:
    explicit BasketHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        if (logicalIndex != BasketModel::kGoods && logicalIndex != BasketModel::kGoodsDetail) {
            QHeaderView::paintSection(painter, rect, logicalIndex);
            return;
        }
        // Either half draws the whole merged cell, so a repaint of one half stays whole.
        const int left = sectionViewportPosition(BasketModel::kGoods);
        const int width = sectionSize(BasketModel::kGoods) + sectionSize(BasketModel::kGoodsDetail);
        QHeaderView::paintSection(painter, QRect(left, rect.top(), width, rect.height()),
                                  BasketModel::kGoods);
    }
};

// Amounts are never cut short: a unit price, quantity or subtotal wider than its cell is drawn
// in a smaller font, down to a size that still reads.
class AmountDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Only the amount columns shrink, and only when the font is set in pixels. A point-sized
        // font reports a pixelSize of -1 and is left alone. The model gives these cells a 38-pixel
        // font.
        if (index.column() < BasketModel::kUnitPrice || option->font.pixelSize() <= 0) return;
        const QStyle* style = option->widget ? option->widget->style() : QApplication::style();
        // The width left for text is the cell width minus the focus frame margin plus one pixel,
        // on each side.
        const int margins =
            2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option->widget) + 1);
        const int room = option->rect.width() - margins;
        constexpr int kSmallest = 12;
        // The font steps down one pixel at a time, so a 38-pixel amount ends between 38 and 12. At
        // 12 it is drawn even if it still does not fit.
        while (option->font.pixelSize() > kSmallest &&
               QFontMetrics(option->font).horizontalAdvance(option->text) > room) {
            option->font.setPixelSize(option->font.pixelSize() - 1);
        }
    }
};

}  // namespace

BasketGrid::BasketGrid(QWidget* parent)
    : QTableView(parent),
      model_(new BasketModel(this)),
      menu_(CreatePopupMenu({QStringLiteral("高级表格"), {QStringLiteral("删除")}}, this)) {
    setObjectName(QStringLiteral("高级表格1"));
    setHorizontalHeader(new BasketHeader(this));
    setItemDelegate(new AmountDelegate(this));
    setModel(model_);
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::SelectedClicked);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* header = horizontalHeader();
    header->setFixedHeight(40);
    header->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(0, 136, 255); color: white;"
                       " font-weight: bold; font-size: 24px; border: none; }"));
    // Column 1 is the only one that stretches, so the grid fills its width without horizontal
    // scrolling.
    for (int c = 0; c < BasketModel::kColumnCount; ++c) {
        header->resizeSection(c, kColumnWidths[c]);
        header->setSectionResizeMode(
            c, c == BasketModel::kGoodsDetail ? QHeaderView::Stretch : QHeaderView::Fixed);
    }

    // The menu's first item is its only one, the remove action.
    connect(MenuItems(*menu_).front(), &QAction::triggered, this,
            &BasketGrid::RemoveSelectedEntryAndReturn);
    connect(model_, &BasketModel::EntryEdited, this, &BasketGrid::TotalsChanged);
    // New or removed entries need their merged cells and row heights.
    connect(model_, &QAbstractItemModel::rowsInserted, this, &BasketGrid::LayOutEntries);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &BasketGrid::LayOutEntries);
    connect(model_, &QAbstractItemModel::modelReset, this, &BasketGrid::LayOutEntries);
}

void BasketGrid::RemoveBasketEntry() {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return;
    int row = -1;
    // Whole-row selection selects every cell of a row. The highest selected row divided by three
    // gives the entry, so any row from 3 to 5 removes entry 1.
    for (const QModelIndex& index : selected) row = std::max(row, index.row());
    model_->RemoveEntry(row / kRows);
}

// Both signals are emitted even when nothing was selected and nothing was removed.
void BasketGrid::RemoveSelectedEntryAndReturn() {
    RemoveBasketEntry();
    emit TotalsChanged();
    emit CashierDone();
}

bool BasketGrid::PopUpMenuAt(const QPoint& globalPos) {
    if (model_->EntryCount() == 0) return false;
    menu_->popup(globalPos);
    return true;
}

void BasketGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    // The base class handles the release first. The menu opens without blocking and acts on
    // whatever row is then selected.
    if (event->button() == Qt::RightButton) PopUpMenuAt(event->globalPosition().toPoint());
}

void BasketGrid::keyPressEvent(QKeyEvent* event) {
    // The Delete key does what the menu's "删除" does.
    if (event->key() == Qt::Key_Delete && selectionModel()->hasSelection()) {
        RemoveSelectedEntryAndReturn();
        return;
    }
    QTableView::keyPressEvent(event);
}

void BasketGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, hint);
    // The grid takes the focus back from an editor closed by Enter or Esc; an editor closed
    // because the cashier clicked elsewhere leaves the focus where the click put it.
    if (hasFocus()) emit CashierDone();
}

bool BasketGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Only triggers the grid accepts lead to the message, so a plain click on a label cell stays
    // silent. Label cells are not editable in the model, so without this check the base class
    // would refuse the edit with no word.
    if ((trigger & editTriggers()) && model_->IsFixedByLabel(index)) {
        model_->TellFixedByLabel();
        return false;
    }
    return QTableView::edit(index, trigger, event);
}

void BasketGrid::LayOutEntries() {
    // Old spans are cleared first because they stay on row numbers. After entry 0 is removed, its
    // spans would otherwise lie over the next entry's rows.
    clearSpans();
    for (int i = 0; i < model_->EntryCount(); ++i) {
        const int row = i * kRows;
        // The barcode and name rows merge columns 0 and 1. The third row keeps them apart for the
        // unit and the specification.
        setSpan(row, BasketModel::kGoods, 1, 2);
        setSpan(row + 1, BasketModel::kGoods, 1, 2);
        for (int c = BasketModel::kUnitPrice; c <= BasketModel::kSubtotal; ++c) {
            setSpan(row, c, kRows, 1);
        }
        // Each entry is 18 + 33 + 18 = 69 pixels high, and the tall middle row holds the 28-pixel
        // name.
        setRowHeight(row, 18);
        setRowHeight(row + 1, 33);
        setRowHeight(row + 2, 18);
    }
}

}  // namespace varnhold
