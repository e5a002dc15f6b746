#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "common/DateTime.h"
#include "common/Money.h"
#include "common/Result.h"

namespace varnhold {

class StoreDatabase;
struct Promotion;

// A member's card as it prices a sale: the name of its type and the whole percentage of the
// list price it pays (100 pays the full price, 90 is a 9折 card).
struct CardDiscount {
    QString name;  // 卡类型
    int percent = 100;
    bool operator==(const CardDiscount&) const = default;
};

// What the running promotions offer one goods: the 折扣 promotion that sells it cheapest, and
// the first 满赠 promotion entered that covers it.
struct GoodsOffers {
    QString discountName;
    int discountPercent = 0;  // 0: no 折扣 promotion covers the goods
    QString giftName;
    long long buyCount = 0;  // 0: no 满赠 promotion covers the goods
    long long freeCount = 0;
    bool operator==(const GoodsOffers&) const = default;
};

// The price of a goods at `percent` of its list price, rounded half away from zero to the
// cent on the exact product: 0.95 at 90 is 0.86 (0.855 rounded up).
Money DiscountedPrice(Money list, int percent);

// Whether a promotion runs on the day of `now`: 有效性 "是" and the day within 起始日期 to
// 截止日期, both included.
bool PromotionRuns(const Promotion& promotion, DateTime now);
// Whether a promotion takes in the goods of this barcode, whose stock record has `category`.
bool PromotionCovers(const Promotion& promotion, const QString& barcode, const QString& category);
// What the promotions of the list that run on the day of `now` offer the goods. Among 折扣
// promotions the lowest price wins (the first entered on a tie); a 折扣 or a 满赠 promotion
// with figures that make no offer (折扣 outside 1-99, no pieces to buy or to give) is left out.
GoodsOffers OffersFor(const std::vector<Promotion>& promotions, DateTime now,
                      const QString& barcode, const QString& category);
// Whether any of the promotions running on the day of `now` chooses goods by their category:
// only then does pricing need the goods' 商品类别.
bool AnyPromotionByCategory(const std::vector<Promotion>& promotions, DateTime now);

// The price an entry is charged and what gave it.
struct EntryPrice {
    Money price;
    QString offer;             // the card type or promotion that lowered it; empty at list price
    bool byPromotion = false;  // priced by a promotion
    bool operator==(const EntryPrice&) const = default;
};
// The lowest of the list price, the card's price and the 折扣 promotion's price; a card and a
// promotion are never combined, and on a tie the promotion is named.
EntryPrice PriceOfEntry(Money list, const std::optional<CardDiscount>& card,
                        const GoodsOffers& offers);
// The free pieces a 满赠 offer gives for `quantity` pieces bought: 赠送数量 for every whole
// 购买数量; none below it, and none without a 满赠 offer.
long long FreePieces(long long quantity, const GoodsOffers& offers);

// The promotions of the store that run on the day of `now`, in the order entered.
Result<std::vector<Promotion>> RunningPromotions(StoreDatabase& store, DateTime now);

// What the promotions running on the day of `now` offer the goods of this barcode and name,
// read from the store as the goods go into the basket (so a promotion started or ended during
// the day counts from the next scan); the stock record's 商品类别 is read only when a running
// promotion chooses by category. No offers when the store cannot tell.
GoodsOffers ReadGoodsOffers(StoreDatabase& store, const QString& barcode, const QString& name,
                            DateTime now);

// The points a sale of this total earns: one for every whole yuan paid, none for a total of
// nothing or less.
long long PointsOf(Money total);

// A member as the counter shows and prices it.
struct CounterMember {
    QString card;  // 账号
    QString name;  // 姓名
    CardDiscount discount;
    Money balance;  // 现金余额
    long long points = 0;
};
// The member of a card typed or scanned at the counter. An unknown card and a card reported
// lost are refused with a message for the cashier. A card of a type the store does not list
// pays the full price.
Result<CounterMember> LookUpMember(StoreDatabase& store, const QString& card);
// "会员：张三　9折卡　余额 120.00　积分 35"
QString MemberInfoText(const CounterMember& member);
// The messages of a card refused at the counter.
QString UnknownCardMessage(const QString& card);
QString LostCardMessage(const QString& card);

}  // namespace varnhold
