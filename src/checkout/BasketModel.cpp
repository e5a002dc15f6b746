/*
 * Maps each basket entry to three table rows and tells the view of every change. New entries are
 * inserted at the top, the rows just below an entry come or go with its free entry, and a card
 * change resets everything. Changes that may add or drop a free entry are made on a copy of the
 * basket, so the old and new baskets can be compared before the matching row notices are sent.
 * newest_ follows the highlighted entry through every insert and removal. Refusals reach the
 * cashier through EntryRefused.
 */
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
    // Two entries give six rows. An index with a parent has no rows below it.
    return parent.isValid() ? 0 : EntryCount() * kRowsPerEntry;
}

int BasketModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant BasketModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    // Row 7 gives entry 2, part 1, its name row.
    const BasketEntry& e = basket_.Entry(index.row() / kRowsPerEntry);
    const int part = index.row() % kRowsPerEntry;
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // The amount cells span all three rows of an entry, so only part 0 carries their text.
            if (column >= kUnitPrice && part != 0) return QString();
            if (column == kUnitPrice) return e.UnitPriceText();
            if (column == kQuantity) return e.QuantityText();
            if (column == kSubtotal) return e.Subtotal().ToText();
            if (part == 0) return column == kGoods ? e.barcode : QString();
            if (part == 1) return column == kGoods ? e.DisplayName() : QString();
            // In part 2 the unit goes in column 0 and the specification in column 1; this is the
            // one row where the goods columns are not merged.
            return column == kGoods ? e.unit : e.spec;
        case Qt::FontRole:
            if (column >= kUnitPrice) return PixelFont(38);
            if (part == 1) return PixelFont(28);
            return {};
        case Qt::ForegroundRole:
            // The barcode row and the unit row are grey, and the name row keeps the default
            // colour.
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
    // The flags check allows writes only to the first row of a price or quantity cell, on a paid
    // entry that no scale label fixes.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const int i = index.row() / kRowsPerEntry;
    const QString typed = value.toString();
    if (index.column() == kUnitPrice) {
        const std::optional<Money> price = ReadPriceEntry(typed);
        if (!price) {
            emit EntryRefused(QStringLiteral("单价只能是整数部分不超过7位、小数不超过2位的数字。"));
            return false;
        }
        basket_.SetUnitPrice(i, *price);
        EntryChanged(i);
    } else {
        const std::optional<long long> quantity = ReadQuantityEntry(typed);
        if (!quantity) {
            emit EntryRefused(QStringLiteral("数量只能是不超过5位的整数，退货时在前面加负号。"));
            return false;
        }
        // The quantity is set on a copy because it may bring or drop a free entry below.
        // ReplaceAround then compares the two baskets to send the right row notices.
        Basket next = basket_;
        next.SetQuantity(i, *quantity);
        ReplaceAround(i, std::move(next));
    }
    emit EntryEdited();
    return true;
}

Qt::ItemFlags BasketModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const bool priceOrQuantity = index.column() == kUnitPrice || index.column() == kQuantity;
    // Free pieces follow the entry above them: they are not typed over.
    const int i = index.row() / kRowsPerEntry;
    // The entry index is checked because the view may ask about a row past the end.
    const bool free = i < EntryCount() && basket_.Entry(i).free;
    if (priceOrQuantity && index.row() % kRowsPerEntry == 0 && !free && !IsFixedByLabel(index)) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

bool BasketModel::IsFixedByLabel(const QModelIndex& index) const {
    // An invalid index has row -1, which divides to entry 0, so isValid must be tested first.
    const int i = index.row() / kRowsPerEntry;
    return index.isValid() && i < EntryCount() && basket_.Entry(i).label &&
           (index.column() == kUnitPrice || index.column() == kQuantity);
}

void BasketModel::TellFixedByLabel() {
    emit EntryRefused(QStringLiteral("按秤码标签售出的商品，重量和金额以标签为准，不能修改。"));
}

void BasketModel::AddLabel(const MatchRecord& match, const ScaleLabel& label) {
    if (!ReadStoredPrice(match.price)) {
        emit EntryRefused(QStringLiteral("商品售价无效：%1。").arg(match.price));
        return;
    }
    const int before = newest_;
    beginInsertRows({}, 0, kRowsPerEntry - 1);
    basket_.AddLabel(match, label);
    newest_ = 0;
    endInsertRows();
    // The previously newest entry has moved down one, so it is redrawn without the highlight:
    // entry 0 becomes entry 1.
    if (before >= 0) EntryChanged(before + 1);
}

QVariant BasketModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // "商品" heads the goods columns 0 and 1 together; the grid draws them as one cell.
    static const char16_t* const kTitles[] = {u"商品", u"", u"单价", u"数量", u"小计"};
    if (section < 0 || section >= kColumnCount) return {};
    return QString::fromUtf16(kTitles[section]);
}

void BasketModel::AddToBasket(const MatchRecord& match, long long pieces,
                              const GoodsOffers& offers) {
    // Goods with no price are left out without a message.
    if (match.price.isEmpty()) return;  // unpriced goods stay out
    if (!ReadStoredPrice(match.price)) {
        emit EntryRefused(QStringLiteral("商品售价无效：%1。").arg(match.price));
        return;
    }
    const int before = newest_;
    Basket next = basket_;
    next.AddToBasket(match, pieces, offers);
    // The lookup is done in the basket as it was before the change. A match means the scan added
    // to an existing entry.
    const int existing = basket_.FindEntry(match.barcode, match.name);
    if (existing >= 0) {
        // The entry highlighted so far moves down when a free entry comes above it.
        ReplaceAround(existing, std::move(next));
        const int previous = newest_;
        newest_ = existing;
        if (previous >= 0 && previous != existing) EntryChanged(previous);
        EntryChanged(existing);
        return;
    }
    // The new entry goes on top, with its free entry under it when it comes with one.
    const int added = next.EntryCount() - basket_.EntryCount();
    beginInsertRows({}, 0, added * kRowsPerEntry - 1);
    basket_ = std::move(next);
    newest_ = 0;
    endInsertRows();
    // The old newest entry moved down by the number of entries added above it, so 0 becomes 2.
    if (before >= 0) EntryChanged(before + added);
}

void BasketModel::RemoveEntry(int i) {
    if (i < 0 || i >= EntryCount()) return;
    // A paid entry takes its free entry with it, so entry 1 that has one removes rows 3 to 8.
    const int count = basket_.HasFreeEntry(i) ? 2 : 1;
    beginRemoveRows({}, i * kRowsPerEntry, (i + count) * kRowsPerEntry - 1);
    basket_.RemoveEntry(i);
    // With i = 1 and count = 2, a newest of 1 or 2 is cleared, 4 becomes 2, and 0 stays.
    if (newest_ >= i && newest_ < i + count) {
        newest_ = -1;
    } else if (newest_ >= i + count) {
        newest_ -= count;
    }
    endRemoveRows();
}

void BasketModel::ReplaceAround(int i, Basket next) {
    const bool had = basket_.HasFreeEntry(i);
    const bool has = next.HasFreeEntry(i);
    // This is the first row of entry i + 1, where the free entry sits.
    const int below = (i + 1) * kRowsPerEntry;
    if (!had && has) {
        beginInsertRows({}, below, below + kRowsPerEntry - 1);
        basket_ = std::move(next);
        if (newest_ > i) ++newest_;
        endInsertRows();
    } else if (had && !has) {
        beginRemoveRows({}, below, below + kRowsPerEntry - 1);
        basket_ = std::move(next);
        // The highlighted entry was the free entry, which is now gone.
        if (newest_ == i + 1) newest_ = -1;
        if (newest_ > i + 1) --newest_;
        endRemoveRows();
    } else {
        basket_ = std::move(next);
        // The free entry's figures may have changed along with the paid entry's.
        if (has) EntryChanged(i + 1);
    }
    EntryChanged(i);
}

void BasketModel::SetCard(std::optional<CardDiscount> card) {
    // Every entry is priced again, so one reset stands in for row-by-row notices. newest_ is left
    // as it is.
    beginResetModel();
    basket_.SetCard(std::move(card));
    endResetModel();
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
    // Rows 3i to 3i + 2 across all five columns are redrawn, so the spanned cells repaint whole.
    emit dataChanged(index(row, 0), index(row + kRowsPerEntry - 1, kColumnCount - 1));
}

}  // namespace varnhold
