#pragma once

#include <QTableView>

#include "checkout/BasketModel.h"

class QMenu;

namespace varnhold {

// The grid 高级表格1 that shows the sale basket. It fills its width: the name column takes
// what the fixed columns leave.
class BasketGrid : public QTableView {
    Q_OBJECT
public:
    // Design widths of the columns; the name column (1) gets the rest of the grid's width.
    static constexpr int kColumnWidths[BasketModel::kColumnCount] = {60, 240, 100, 80, 100};

    explicit BasketGrid(QWidget* parent = nullptr);
    using QTableView::edit;

    BasketModel* Model() const { return model_; }
    const Basket& Items() const { return model_->Items(); }
    int EntryCount() const { return model_->EntryCount(); }

    // Removes the entry of the selected row; nothing when no row is selected.
    void RemoveBasketEntry();

    QMenu* PopupMenu() const { return menu_; }
    // Pops up the "高级表格" menu at a global position; false (no menu) on an empty basket.
    bool PopUpMenuAt(const QPoint& globalPos);

signals:
    // Entries or figures changed by the cashier in the grid: the totals need refreshing.
    void TotalsChanged();
    // The cashier is done in the grid (an edit closed, an entry removed): the next scan
    // belongs in the barcode box.
    void CashierDone();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    // The cashier opening the price or quantity of a scale label's entry is told that the
    // label fixes them.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    void LayOutEntries();
    void RemoveSelectedEntryAndReturn();

    BasketModel* model_;
    QMenu* menu_;
};

}  // namespace varnhold
