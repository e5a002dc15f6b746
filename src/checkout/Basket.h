#pragma once

#include <QString>
#include <vector>

#include "checkout/CheckoutTypes.h"
#include "common/Money.h"

namespace varnhold {

// One goods of the sale being rung up. Its subtotal is always its unit price times its
// quantity: what the grid shows is what is charged. A basket takes no price above 9999999.99
// (typed or stored), so a subtotal of an entry, and the sum of a basket's entries, are always
// amounts.
struct BasketEntry {
    QString barcode;
    QString name;
    QString unit;
    QString spec;
    Money unitPrice;
    long long quantity = 1;
    // The unit price in the form the goods' 售价 is stored in ("1.50"), while it is the price
    // charged; empty once the cashier typed another price.
    QString priceText;

    Money Subtotal() const { return varnhold::Subtotal(unitPrice, quantity).value(); }
    // What the unit price cell shows: the stored form, else the amount (1.5).
    QString UnitPriceText() const { return priceText.isEmpty() ? unitPrice.ToText() : priceText; }
};

// A new entry of `pieces` of the goods `match`, charged at `price` (what its 售价 text reads),
// and showing the text itself where it reads exactly that amount ("1.50", "3"); a text with
// more decimals than the cent ("1.555") shows the amount charged instead.
BasketEntry EntryOfGoods(const MatchRecord& match, Money price, long long pieces);

// The sale basket: its entries, newest first, and its totals.
class Basket {
public:
    int EntryCount() const { return static_cast<int>(entries_.size()); }
    const BasketEntry& Entry(int i) const { return entries_[i]; }
    // Index of the first entry holding these goods (same barcode and name), or -1.
    int FindEntry(const QString& barcode, const QString& name) const;

    // What AddToBasket did.
    enum class Added { kNothing, kNewEntry, kMorePieces };
    // Priced goods go in as a new entry on top, or raise the quantity of their entry by one at
    // the entry's own unit price; goods without a selling price, or with one that is no price
    // (ReadStoredPrice), are left out. `pieces` puts that many in at once.
    Added AddToBasket(const MatchRecord& match, long long pieces = 1);
    // Puts back entries as they were (top first), replacing what the basket held.
    void Restore(std::vector<BasketEntry> entries) { entries_ = std::move(entries); }
    // A typed price shows as the amount it reads.
    void SetUnitPrice(int i, Money price) {
        entries_[i].unitPrice = price;
        entries_[i].priceText.clear();
    }
    void SetQuantity(int i, long long quantity) { entries_[i].quantity = quantity; }
    void RemoveEntry(int i);
    void Clear() { entries_.clear(); }

    Money BasketTotalAmount() const;
    long long BasketTotalQuantity() const;
    // Entry k (1 = top) as settlement stores it.
    BasketLine ReadBasketLine(int k, const QString& saleNumber) const;

private:
    std::vector<BasketEntry> entries_;
};

}  // namespace varnhold
