#pragma once

#include <QAbstractTableModel>
#include <QString>

#include "checkout/Basket.h"

namespace varnhold {

// Presents the sale basket to the grid 高级表格1. Entry i (0 = newest, on top) is drawn in rows
// 3i to 3i+2: barcode, name, unit and specification on the left; unit price, quantity and
// subtotal in cells that span the three rows. Only unit price and quantity can be edited, and
// only with what the counter accepts (see ReadPriceEntry and ReadQuantityEntry).
class BasketModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kGoods = 0, kGoodsDetail = 1, kUnitPrice = 2, kQuantity = 3, kSubtotal = 4 };
    static constexpr int kRowsPerEntry = 3;
    static constexpr int kColumnCount = 5;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const Basket& Items() const { return basket_; }
    int EntryCount() const { return basket_.EntryCount(); }
    // Basket::AddToBasket, shown at once.
    void AddToBasket(const MatchRecord& match, long long pieces = 1,
                     const GoodsOffers& offers = {});
    // Basket::AddLabel, shown at once.
    void AddLabel(const MatchRecord& match, const ScaleLabel& label);
    // Whether the cell is the price or quantity of a scale label's entry, which the label
    // fixes; the cashier trying to type over it is told so (EntryRefused).
    bool IsFixedByLabel(const QModelIndex& index) const;
    void TellFixedByLabel();
    void RemoveEntry(int i);
    void Clear();
    // Basket::Restore, shown at once.
    void Restore(std::vector<BasketEntry> entries);
    // Basket::SetCard: every entry priced again, shown at once.
    void SetCard(std::optional<CardDiscount> card);
    // The entry the last scan put in or added to, drawn highlighted; -1 when none.
    int NewestEntry() const { return newest_; }

signals:
    // The cashier changed a unit price or quantity.
    void EntryEdited();
    // The cashier typed a value the cell does not take; the message says what it takes.
    void EntryRefused(const QString& message);

private:
    // Every cell of entry i is redrawn: its unit price, quantity and subtotal span three rows.
    void EntryChanged(int i);
    // Takes `next`, the basket after a change to paid entry i: the entry itself changed, and a
    // free entry under it may have come, gone or changed.
    void ReplaceAround(int i, Basket next);

    Basket basket_;
    int newest_ = -1;
};

}  // namespace varnhold
