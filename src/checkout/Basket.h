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

    Money Subtotal() const { return varnhold::Subtotal(unitPrice, quantity).value(); }
};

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
    void SetUnitPrice(int i, Money price) { entries_[i].unitPrice = price; }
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
