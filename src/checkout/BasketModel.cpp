#include "checkout/BasketModel.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace varnhold {

namespace {

QFont PixelFont(int height) {
    QFont font;
    font.setPixelSize(height);
    return font;
}

}  // namespace

int BasketModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : EntryCount() * kRowsPerEntry;
}

int BasketModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 5; }

QVariant BasketModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const BasketEntry& e = entries_[index.row() / kRowsPerEntry];
    const int part = index.row() % kRowsPerEntry;
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            if (column == kUnitPrice) return part == 0 ? e.unitPrice : QString();
            if (column == kQuantity) return part == 0 ? e.quantity : QString();
            if (column == kSubtotal) return part == 0 ? e.subtotal : QString();
            if (part == 0) return column == kGoods ? e.barcode : QString();
            if (part == 1) return column == kGoods ? e.name : QString();
            return column == kGoods ? e.unit : e.spec;
        case Qt::FontRole:
            if (column >= kUnitPrice) return PixelFont(38);
            if (part == 1) return PixelFont(28);
            return {};
        case Qt::ForegroundRole:
            if (column < kUnitPrice && part != 1) return QBrush(QColor(128, 128, 128));
            return {};
        case Qt::TextAlignmentRole:
            if (column >= kUnitPrice) return int(Qt::AlignCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

bool BasketModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    BasketEntry& e = entries_[index.row() / kRowsPerEntry];
    (index.column() == kUnitPrice ? e.unitPrice : e.quantity) = value.toString();
    emit dataChanged(index, index);
    emit EntryEdited();
    return true;
}

Qt::ItemFlags BasketModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const bool priceOrQuantity = index.column() == kUnitPrice || index.column() == kQuantity;
    if (priceOrQuantity && index.row() % kRowsPerEntry == 0) f |= Qt::ItemIsEditable;
    return f;
}

QVariant BasketModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char16_t* const kTitles[] = {u"商品", u"", u"单价", u"数量", u"小计"};
    if (section < 0 || section >= 5) return {};
    return QString::fromUtf16(kTitles[section]);
}

int BasketModel::FindEntry(const QString& barcode, const QString& name) const {
    for (int i = 0; i < EntryCount(); ++i) {
        if (entries_[i].barcode == barcode && entries_[i].name == name) return i;
    }
    return -1;
}

void BasketModel::InsertEntryOnTop(const BasketEntry& entry) {
    beginInsertRows({}, 0, kRowsPerEntry - 1);
    entries_.insert(entries_.begin(), entry);
    endInsertRows();
}

void BasketModel::SetQuantityAndSubtotal(int i, const QString& quantity, const QString& subtotal) {
    entries_[i].quantity = quantity;
    entries_[i].subtotal = subtotal;
    const int row = i * kRowsPerEntry;
    emit dataChanged(index(row, kQuantity), index(row, kSubtotal));
}

void BasketModel::SetSubtotal(int i, const QString& subtotal) {
    entries_[i].subtotal = subtotal;
    const int row = i * kRowsPerEntry;
    emit dataChanged(index(row, kSubtotal), index(row, kSubtotal));
}

void BasketModel::RemoveEntry(int i) {
    if (i < 0 || i >= EntryCount()) return;
    beginRemoveRows({}, i * kRowsPerEntry, i * kRowsPerEntry + kRowsPerEntry - 1);
    entries_.erase(entries_.begin() + i);
    endRemoveRows();
}

void BasketModel::Clear() {
    beginResetModel();
    entries_.clear();
    endResetModel();
}

}  // namespace varnhold
