#include "checkout/BasketModel.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include "common/Convert.h"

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

int BasketModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant BasketModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const BasketEntry& e = basket_.Entry(index.row() / kRowsPerEntry);
    const int part = index.row() % kRowsPerEntry;
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            if (column >= kUnitPrice && part != 0) return QString();
            if (column == kUnitPrice) return e.UnitPriceText();
            if (column == kQuantity) return ToText(e.quantity);
            if (column == kSubtotal) return e.Subtotal().ToText();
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
        case Qt::BackgroundRole:
            // The cashier sees at a glance what the last scan did.
            if (index.row() / kRowsPerEntry == newest_) return QBrush(QColor(255, 244, 196));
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
    const int i = index.row() / kRowsPerEntry;
    const QString typed = value.toString();
    if (index.column() == kUnitPrice) {
        const std::optional<Money> price = ReadPriceEntry(typed);
        if (!price) {
            emit EntryRefused(
                QStringLiteral("单价只能是整数部分不超过7位、小数不超过2位的数字。"));
            return false;
        }
        basket_.SetUnitPrice(i, *price);
    } else {
        const std::optional<long long> quantity = ReadQuantityEntry(typed);
        if (!quantity) {
            emit EntryRefused(
                QStringLiteral("数量只能是不超过5位的整数，退货时在前面加负号。"));
            return false;
        }
        basket_.SetQuantity(i, *quantity);
    }
    EntryChanged(i);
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
    // "商品" heads the goods columns 0 and 1 together; the grid draws them as one cell.
    static const char16_t* const kTitles[] = {u"商品", u"", u"单价", u"数量", u"小计"};
    if (section < 0 || section >= kColumnCount) return {};
    return QString::fromUtf16(kTitles[section]);
}

void BasketModel::AddToBasket(const MatchRecord& match, long long pieces) {
    if (match.price.isEmpty()) return;  // unpriced goods stay out
    if (!ReadStoredPrice(match.price)) {
        emit EntryRefused(QStringLiteral("商品售价无效：%1。").arg(match.price));
        return;
    }
    const int before = newest_;
    const int existing = basket_.FindEntry(match.barcode, match.name);
    if (existing >= 0) {
        basket_.AddToBasket(match, pieces);
        newest_ = existing;
        if (before >= 0 && before != existing) EntryChanged(before);
        EntryChanged(existing);
        return;
    }
    beginInsertRows({}, 0, kRowsPerEntry - 1);
    basket_.AddToBasket(match, pieces);
    newest_ = 0;
    endInsertRows();
    if (before >= 0) EntryChanged(before + 1);
}

void BasketModel::RemoveEntry(int i) {
    if (i < 0 || i >= EntryCount()) return;
    beginRemoveRows({}, i * kRowsPerEntry, i * kRowsPerEntry + kRowsPerEntry - 1);
    basket_.RemoveEntry(i);
    if (newest_ == i) newest_ = -1;
    if (newest_ > i) --newest_;
    endRemoveRows();
}

void BasketModel::Clear() {
    beginResetModel();
    basket_.Clear();
    newest_ = -1;
    endResetModel();
}

void BasketModel::Restore(std::vector<BasketEntry> entries) {
    beginResetModel();
    basket_.Restore(std::move(entries));
    newest_ = -1;
    endResetModel();
}

void BasketModel::EntryChanged(int i) {
    const int row = i * kRowsPerEntry;
    emit dataChanged(index(row, 0), index(row + kRowsPerEntry - 1, kColumnCount - 1));
}

}  // namespace varnhold
