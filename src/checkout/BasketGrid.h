#pragma once

#include <QTableView>

#include "checkout/BasketModel.h"
#include "checkout/CheckoutTypes.h"

class QMenu;

namespace varnhold {

// The grid 高级表格1: the one place where the sale basket lives.
class BasketGrid : public QTableView {
    Q_OBJECT
public:
    explicit BasketGrid(QWidget* parent = nullptr);

    BasketModel* Model() const { return model_; }
    int EntryCount() const { return model_->EntryCount(); }

    // Adds priced goods as a new entry on top, or raises the quantity of its entry. Goods
    // without a selling price are ignored. Does not touch the total labels.
    void AddToBasket(const MatchRecord& match);
    // Recomputes every subtotal from its unit price and the whole part of its quantity.
    void RecomputeSubtotals();
    // Removes the entry of the selected row; nothing when no row is selected.
    void RemoveBasketEntry();
    void RemoveAllEntries();
    // Single-precision sum of the subtotals, six significant digits; "0" when empty.
    QString BasketTotalAmount() const;
    // Integer sum of the quantities.
    QString BasketTotalQuantity() const;
    // Entry k (1 = top) as settlement stores it.
    BasketLine ReadBasketLine(int k, const QString& saleNumber) const;

    QMenu* PopupMenu() const { return menu_; }
    // Pops up the "高级表格" menu at a global position; false (no menu) on an empty basket.
    bool PopUpMenuAt(const QPoint& globalPos);

signals:
    // Entries or figures changed by the cashier in the grid: the totals need refreshing.
    void TotalsChanged();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void LayOutEntries();

    BasketModel* model_;
    QMenu* menu_;
};

}  // namespace varnhold
