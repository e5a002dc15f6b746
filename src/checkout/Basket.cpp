/*
 * Keeps the entries of the sale being rung up and prices them. Each paid entry starts from its
 * list price. Price lets the card and the goods' offers lower it, except for free, typed-over and
 * scale-label entries. SyncFreeEntry keeps the gift row directly below a paid entry in step with
 * its quantity. Every change that moves entries keeps each free entry at i + 1 of its paid one.
 * AtListPrices and Restore are a pair: parking takes prices back to list, and restoring prices
 * them again and rebuilds the gifts.
 */
#include "checkout/Basket.h"

#include <QStringList>

#include "common/Convert.h"

namespace varnhold {

BasketEntry EntryOfGoods(const MatchRecord& match, Money price, long long pieces) {
    // For example, "1.50" reads equal to the amount 1.50, so the entry shows "1.50". "1.555"
    // equals no cent amount, so the text is dropped and UnitPriceText shows the amount.
    const bool readsExactly = Decimal::FromText(match.price) == Decimal::Of(price);
    BasketEntry entry{match.barcode,
                      match.name,
                      match.unit,
                      match.spec,
                      price,
                      pieces,
                      readsExactly ? match.price : QString()};
    // The list price is kept apart from the charged one, so Price can always start again from it.
    entry.listPrice = price;
    entry.listPriceText = entry.priceText;
    return entry;
}

QString BasketEntry::DisplayName() const {
    // A free entry's mark wins over the promotion mark.
    if (free) return name + QStringLiteral("（赠）");
    if (byPromotion) return name + QStringLiteral("（活动）");
    return name;
}

QString BasketEntry::QuantityText() const { return label ? label->WeightText() : ToText(quantity); }

int Basket::FindEntry(const QString& barcode, const QString& name) const {
    for (int i = 0; i < EntryCount(); ++i) {
        // Free and label entries never take more pieces; both barcode and name must match.
        if (!entries_[i].free && !entries_[i].label && entries_[i].barcode == barcode &&
            entries_[i].name == name) {
            return i;
        }
    }
    return -1;
}

bool Basket::HasFreeEntry(int i) const {
    // The last entry has nothing under it, and a free entry never has its own free entry.
    if (i < 0 || i + 1 >= EntryCount() || entries_[i].free) return false;
    const BasketEntry& below = entries_[i + 1];
    return below.free && below.barcode == entries_[i].barcode && below.name == entries_[i].name;
}

void Basket::Price(BasketEntry& entry) const {
    // The customer pays what a scale label says: no card or promotion changes its amount.
    if (entry.free || entry.typedPrice || entry.label) return;
    // Pricing always starts from the list price, so pricing an entry again never stacks a
    // discount.
    const EntryPrice priced = PriceOfEntry(entry.listPrice, card_, entry.offers);
    entry.unitPrice = priced.price;
    entry.offer = priced.offer;
    entry.byPromotion = priced.byPromotion;
    // The stored text shows only at list price; a card or promotion price shows as the amount.
    entry.priceText = priced.offer.isEmpty() ? entry.listPriceText : QString();
}

void Basket::SyncFreeEntry(int i) {
    const BasketEntry& paid = entries_[i];
    // Label entries never get free pieces. A count of zero or less removes any free entry there
    // is.
    const long long pieces = paid.label ? 0 : FreePieces(paid.quantity, paid.offers);
    const bool has = HasFreeEntry(i);
    if (pieces <= 0) {
        if (has) entries_.erase(entries_.begin() + i + 1);
        return;
    }
    if (has) {
        entries_[i + 1].quantity = pieces;
        return;
    }
    // The copy keeps barcode and name so that HasFreeEntry recognises it, and keeps the offers.
    BasketEntry free = paid;
    free.unitPrice = Money();
    free.priceText.clear();
    free.quantity = pieces;
    free.offer = paid.offers.giftName;
    free.byPromotion = false;
    free.typedPrice = false;
    free.free = true;
    entries_.insert(entries_.begin() + i + 1, std::move(free));
}

void Basket::SyncFreeEntries() {
    // Working from the bottom, each free entry inserted at i + 1 lands below rows already visited,
    // so it is never synced as if it were paid.
    for (int i = EntryCount() - 1; i >= 0; --i) SyncFreeEntry(i);
}

void Basket::SetCard(std::optional<CardDiscount> card) {
    card_ = std::move(card);
    // Free, typed and label entries come out of Price unchanged.
    for (BasketEntry& e : entries_) Price(e);
}

Basket::Added Basket::AddToBasket(const MatchRecord& match, long long pieces,
                                  const GoodsOffers& offers) {
    if (match.price.isEmpty()) return Added::kNothing;
    // Goods are never sold at a price other than the one stored.
    const std::optional<Money> price = ReadStoredPrice(match.price);
    if (!price) return Added::kNothing;
    // A label entry is never found here, so scanned goods never join a label's entry.
    const int i = FindEntry(match.barcode, match.name);
    if (i >= 0) {
        // The entry keeps the unit price it shows, also one the cashier typed over the stock
        // price.
        entries_[i].quantity += pieces;
        // More pieces may create, grow or leave unchanged the free entry below.
        SyncFreeEntry(i);
        return Added::kMorePieces;
    }
    BasketEntry entry = EntryOfGoods(match, *price, pieces);
    entry.offers = offers;
    Price(entry);
    entries_.insert(entries_.begin(), std::move(entry));
    // The new entry is on top, so its free entry, if any, goes to index 1.
    SyncFreeEntry(0);
    return Added::kNewEntry;
}

Basket::Added Basket::AddLabel(const MatchRecord& match, const ScaleLabel& label) {
    const std::optional<Money> price = ReadStoredPrice(match.price);
    if (!price) return Added::kNothing;
    BasketEntry entry = EntryOfGoods(match, *price, 1);
    // A label entry skips Price, and no free entry is made for it.
    entry.label = label;
    entries_.insert(entries_.begin(), std::move(entry));
    return Added::kNewEntry;
}

void Basket::Restore(std::vector<BasketEntry> entries) {
    entries_ = std::move(entries);
    // Free entries are dropped here because SyncFreeEntries makes them anew.
    std::erase_if(entries_, [](const BasketEntry& e) { return e.free; });
    for (BasketEntry& e : entries_) {
        // Entries come back at the prices they were put away at: their list prices.
        if (!e.typedPrice) {
            e.listPrice = e.unitPrice;
            e.listPriceText = e.priceText;
        }
        Price(e);
    }
    SyncFreeEntries();
}

void Basket::SetUnitPrice(int i, Money price) {
    BasketEntry& e = entries_[i];
    if (e.label) return;  // the label is the price
    e.unitPrice = price;
    // Clearing the text makes the cell show the typed amount. The free entry below is not
    // resynced.
    e.priceText.clear();
    e.typedPrice = true;
    e.offer.clear();
    e.byPromotion = false;
}

void Basket::SetQuantity(int i, long long quantity) {
    if (entries_[i].label) return;  // the label is the weight
    entries_[i].quantity = quantity;
    // A free entry's quantity is set as given, with nothing to sync.
    if (!entries_[i].free) SyncFreeEntry(i);
}

void Basket::RemoveEntry(int i) {
    if (i < 0 || i >= EntryCount()) return;
    // Removing a free entry removes it alone, because HasFreeEntry is false for it.
    const int count = HasFreeEntry(i) ? 2 : 1;
    entries_.erase(entries_.begin() + i, entries_.begin() + i + count);
}

Basket Basket::AtListPrices() const {
    Basket listed;
    for (const BasketEntry& e : entries_) {
        if (e.free) continue;
        BasketEntry kept = e;
        if (!kept.typedPrice) {
            kept.unitPrice = kept.listPrice;
            kept.priceText = kept.listPriceText;
        }
        kept.offer.clear();
        kept.byPromotion = false;
        listed.entries_.push_back(std::move(kept));
    }
    return listed;
}

Money Basket::Savings() const {
    std::optional<Money> saved = Money();
    for (const BasketEntry& e : entries_) {
        if (e.free) {
            // For example, a free entry of 1 at list price 3.00 adds 3.00. Two pieces charged 2.70
            // against a list price of 3.00 add 0.60.
            saved += Subtotal(e.listPrice, e.quantity);
        } else if (!e.offer.isEmpty()) {
            saved += Subtotal(e.listPrice, e.quantity) - std::optional<Money>(e.Subtotal());
        }
    }
    // Prices and quantities stay far inside what an amount holds.
    return saved.value_or(Money());
}

QString Basket::OfferNames() const {
    QStringList names;
    for (const BasketEntry& e : entries_) {
        if (!e.free && !e.byPromotion && !e.offer.isEmpty()) {
            names << e.offer;
            // Card-priced entries all name the card type, so its name is taken once, from the
            // first of them.
            break;
        }
    }
    for (const BasketEntry& e : entries_) {
        // Promotion names follow in entry order, top first, each named once.
        if ((e.free || e.byPromotion) && !e.offer.isEmpty() && !names.contains(e.offer)) {
            names << e.offer;
        }
    }
    return names.join(QStringLiteral("、"));
}

Money Basket::BasketTotalAmount() const {
    std::optional<Money> sum = Money();
    for (const BasketEntry& e : entries_) sum += e.Subtotal();
    // value() rests on the price limit stated for entries.
    return sum.value();
}

long long Basket::BasketTotalQuantity() const {
    // Quantities are typed with at most five digits and grow by one a scan: no overflow. A
    // label's entry is one piece: one item in the bag.
    long long sum = 0;
    for (const BasketEntry& e : entries_) sum += e.quantity;
    return sum;
}

BasketLine Basket::ReadBasketLine(int k, const QString& saleNumber) const {
    // k counts from 1: k = 1 reads entries_[0], the top entry.
    const BasketEntry& e = entries_[k - 1];
    BasketLine line;
    line.saleNumber = saleNumber;
    line.barcode = e.barcode;
    line.name = e.name;
    line.unit = e.unit;
    line.spec = e.spec;
    line.unitPrice = e.unitPrice.ToText();
    // A label entry stores its weight text as the quantity.
    line.quantity = e.QuantityText();
    line.subtotal = e.Subtotal().ToText();
    return line;
}

}  // namespace varnhold
