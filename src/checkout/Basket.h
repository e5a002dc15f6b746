#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "checkout/CheckoutTypes.h"
#include "checkout/MemberPricing.h"
#include "common/Money.h"

namespace varnhold {

// One goods of the sale being rung up. Its subtotal is its unit price times its quantity: what
// the grid shows is what is charged. The one exception is goods sold by a scale label: the
// entry is one piece whose subtotal is the label's amount, and its quantity cell shows the
// label's weight. A basket takes no price above 9999999.99 (typed or stored), so a subtotal of
// an entry, and the sum of a basket's entries, are always amounts.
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
    // The goods' list price (售价) and its stored form, which the entry goes back to when no
    // card or promotion lowers it.
    Money listPrice{};
    QString listPriceText{};
    // What running promotions offer the goods.
    GoodsOffers offers{};
    // The card type or promotion that priced the entry below its list price (for a free entry,
    // the 满赠 promotion that gives it); empty otherwise.
    QString offer{};
    bool byPromotion = false;
    // The cashier typed the price: it stays as typed.
    bool typedPrice = false;
    // Pieces given free under a 满赠 promotion, at 0, right under the entry they come with.
    bool free = false;
    // Goods sold by a scale label: one piece at the label's weight and amount, never merged
    // with another entry, its price and quantity never typed over.
    std::optional<ScaleLabel> label{};

    Money Subtotal() const {
        return label ? label->amount : varnhold::Subtotal(unitPrice, quantity).value();
    }
    // What the quantity cell shows: the label's weight ("0.524"), else the pieces.
    QString QuantityText() const;
    // What the unit price cell shows: the stored form, else the amount (1.5).
    QString UnitPriceText() const { return priceText.isEmpty() ? unitPrice.ToText() : priceText; }
    // The name as the grid and the receipt show it: "可乐（活动）" for a promotion's price,
    // "可乐（赠）" for free pieces. The name stored with the sale stays the goods' own.
    QString DisplayName() const;
};

// A new entry of `pieces` of the goods `match`, charged at `price` (what its 售价 text reads),
// and showing the text itself where it reads exactly that amount ("1.50", "3"); a text with
// more decimals than the cent ("1.555") shows the amount charged instead.
BasketEntry EntryOfGoods(const MatchRecord& match, Money price, long long pieces);

// The sale basket: its entries, newest first, and its totals.
//
// Entries are priced by the member's card on the sale and by the promotions the goods take part
// in (PriceOfEntry), from their list price; a price the cashier typed stays. Goods of a 满赠
// promotion bought in the quantity it asks for get a free entry right under theirs, kept in
// step with their quantity.
class Basket {
public:
    int EntryCount() const { return static_cast<int>(entries_.size()); }
    const BasketEntry& Entry(int i) const { return entries_[i]; }
    // Index of the first paid entry holding these goods (same barcode and name), or -1; an
    // entry of a scale label holds only its label.
    int FindEntry(const QString& barcode, const QString& name) const;
    // Whether entry i has a free entry right under it.
    bool HasFreeEntry(int i) const;

    // The member's card on the sale; none prices at list price. Every entry is priced again.
    void SetCard(std::optional<CardDiscount> card);
    const std::optional<CardDiscount>& Card() const { return card_; }

    // What AddToBasket did.
    enum class Added { kNothing, kNewEntry, kMorePieces };
    // Priced goods go in as a new entry on top, or raise the quantity of their entry by one at
    // the entry's own unit price; goods without a selling price, or with one that is no price
    // (ReadStoredPrice), are left out. `pieces` puts that many in at once.
    // A new entry takes `offers` and is priced by them and by the card.
    Added AddToBasket(const MatchRecord& match, long long pieces = 1,
                      const GoodsOffers& offers = {});
    // Goods sold by a scale label go in as a new entry on top, at the label's weight and amount
    // whatever card or promotion the sale has; goods without a price that reads are left out.
    Added AddLabel(const MatchRecord& match, const ScaleLabel& label);
    // Puts back entries (top first), replacing what the basket held: the prices they hold are
    // their list prices, priced again by their offers and the card; free entries are made anew.
    void Restore(std::vector<BasketEntry> entries);
    // A typed price shows as the amount it reads and stays as typed.
    void SetUnitPrice(int i, Money price);
    // The free entry under a paid one follows its quantity.
    void SetQuantity(int i, long long quantity);
    // Removing a paid entry removes its free entry too.
    void RemoveEntry(int i);
    void Clear() { entries_.clear(); }
    // The basket at list prices: no card, no free entries, typed prices as typed. A parked
    // basket is kept so; the offers are worked out again when it comes back.
    Basket AtListPrices() const;

    // What the customer saved: list price less price charged over the entries a card or
    // promotion priced, and the list value of the free pieces.
    Money Savings() const;
    // The names of what lowered the sale's prices, joined by "、": the card type first, then
    // the promotions as the entries name them; empty when nothing did.
    QString OfferNames() const;

    Money BasketTotalAmount() const;
    long long BasketTotalQuantity() const;
    // Entry k (1 = top) as settlement stores it.
    BasketLine ReadBasketLine(int k, const QString& saleNumber) const;

private:
    void Price(BasketEntry& entry) const;
    // Puts the free entry under paid entry i in step with its quantity.
    void SyncFreeEntry(int i);
    void SyncFreeEntries();

    std::vector<BasketEntry> entries_;
    std::optional<CardDiscount> card_;
};

}  // namespace varnhold
