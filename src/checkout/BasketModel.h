#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <vector>

namespace varnhold {

// One goods of the sale being rung up, as the grid shows it.
struct BasketEntry {
    QString barcode;
    QString name;
    QString unit;
    QString spec;
    QString unitPrice;
    QString quantity;
    QString subtotal;
};

// The sale basket behind the grid 高级表格1. Entry i (0 = newest, on top) is drawn in rows
// 3i to 3i+2: barcode, name, unit and specification on the left; unit price, quantity and
// subtotal in cells that span the three rows. Only unit price and quantity can be edited.
class BasketModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kGoods = 0, kGoodsDetail = 1, kUnitPrice = 2, kQuantity = 3, kSubtotal = 4 };
    static constexpr int kRowsPerEntry = 3;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int EntryCount() const { return static_cast<int>(entries_.size()); }
    const BasketEntry& Entry(int i) const { return entries_[i]; }
    // Index of the first entry holding these goods, or -1.
    int FindEntry(const QString& barcode, const QString& name) const;
    void InsertEntryOnTop(const BasketEntry& entry);
    void SetQuantityAndSubtotal(int i, const QString& quantity, const QString& subtotal);
    void SetSubtotal(int i, const QString& subtotal);
    void RemoveEntry(int i);
    void Clear();

signals:
    // The cashier finished editing a unit price or quantity.
    void EntryEdited();

private:
    std::vector<BasketEntry> entries_;
};

}  // namespace varnhold
