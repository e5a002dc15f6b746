#include "checkout/Basket.h"

#include "common/Convert.h"

namespace varnhold {

BasketEntry EntryOfGoods(const MatchRecord& match, Money price, long long pieces) {
    const bool readsExactly = Decimal::FromText(match.price) == Decimal::Of(price);
    return {match.barcode,
            match.name,
            match.unit,
            match.spec,
            price,
            pieces,
            readsExactly ? match.price : QString()};
}

int Basket::FindEntry(const QString& barcode, const QString& name) const {
    for (int i = 0; i < EntryCount(); ++i) {
        if (entries_[i].barcode == barcode && entries_[i].name == name) return i;
    }
    return -1;
}

Basket::Added Basket::AddToBasket(const MatchRecord& match, long long pieces) {
    if (match.price.isEmpty()) return Added::kNothing;
    // Goods are never sold at a price other than the one stored.
    const std::optional<Money> price = ReadStoredPrice(match.price);
    if (!price) return Added::kNothing;
    const int i = FindEntry(match.barcode, match.name);
    if (i >= 0) {
        // The entry keeps the unit price it shows, also one the cashier typed over the stock
        // price.
        entries_[i].quantity += pieces;
        return Added::kMorePieces;
    }
    entries_.insert(entries_.begin(), EntryOfGoods(match, *price, pieces));
    return Added::kNewEntry;
}

void Basket::RemoveEntry(int i) {
    if (i >= 0 && i < EntryCount()) entries_.erase(entries_.begin() + i);
}

Money Basket::BasketTotalAmount() const {
    std::optional<Money> sum = Money();
    for (const BasketEntry& e : entries_) sum += e.Subtotal();
    return sum.value();
}

long long Basket::BasketTotalQuantity() const {
    // Quantities are typed with at most five digits and grow by one a scan: no overflow.
    long long sum = 0;
    for (const BasketEntry& e : entries_) sum += e.quantity;
    return sum;
}

BasketLine Basket::ReadBasketLine(int k, const QString& saleNumber) const {
    const BasketEntry& e = entries_[k - 1];
    return {saleNumber,
            e.barcode,
            e.name,
            e.unit,
            e.spec,
            e.unitPrice.ToText(),
            ToText(e.quantity),
            e.Subtotal().ToText()};
}

}  // namespace varnhold
