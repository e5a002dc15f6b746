/*
 * Decides what a basket entry costs under promotions and member cards. Promotions are narrowed to
 * those running that day, then OffersFor keeps, per goods, the cheapest 折扣 and the first 满赠 found.
 * PriceOfEntry chooses among the list, card and promotion prices, and FreePieces turns a 满赠 offer
 * into a gift count. LookUpMember supplies the card's percentage from its card type.
 * ReadGoodsOffers reads the store on every call, so nothing is cached between scans.
 */
#include "checkout/MemberPricing.h"

#include "checkout/Tender.h"
#include "common/Convert.h"
#include "store/StoreDatabase.h"
#include "store/Tables.h"

namespace varnhold {
namespace {

const QString kYes = QStringLiteral("是");
// A member whose 有效性 reads 否 is refused as lost; any other value, blank included, leaves the card
// usable.
const QString kLost = QStringLiteral("否");
const QString kDiscountKind = QStringLiteral("折扣");
const QString kGiftKind = QStringLiteral("满赠");

// The 折扣 of a promotion, when it is one the promotion can sell at.
std::optional<int> PromotionPercent(const Promotion& promotion) {
    // Full-width digits are folded first; any percentage outside 1-99 is dropped, since 100 lowers
    // nothing.
    const int percent = ToInt(FoldFullWidth(promotion.percent).trimmed());
    if (percent < 1 || percent > 99) return std::nullopt;
    return percent;
}

}  // namespace

Money DiscountedPrice(Money list, int percent) {
    // Prices stay below ten million yuan: the product is always held.
    return Decimal::Of(list).Times(percent).DividedToCents(100).value_or(list);
}

bool PromotionRuns(const Promotion& promotion, DateTime now) {
    if (promotion.valid.trimmed() != kYes) return false;
    const DateTime start = ToDate(promotion.startDate.trimmed());
    const DateTime end = ToDate(promotion.endDate.trimmed());
    // A promotion with either date unreadable never runs, rather than running without a bound.
    if (start == EmptyDateTime || end == EmptyDateTime) return false;
    // Only the day is compared, so a promotion ending on a day still runs at any hour of it.
    const DateTime today = DateOnly(now);
    return start <= today && today <= end;
}

bool PromotionCovers(const Promotion& promotion, const QString& barcode, const QString& category) {
    const QString scope = promotion.scope.trimmed();
    if (scope == QStringLiteral("全部商品")) return true;
    if (scope == QStringLiteral("单类商品")) {
        // An empty category never matches, even a promotion whose category is also blank.
        return !category.isEmpty() && promotion.category.trimmed() == category.trimmed();
    }
    if (scope == QStringLiteral("特定商品")) {
        // Barcodes may have been typed with full-width commas or blanks around them.
        const QStringList codes =
            FoldFullWidth(promotion.barcodes).replace(u'，', u',').split(u',');
        // For " 6901 ，6902" the parts " 6901 " and "6902" are trimmed before comparing; the
        // scanned barcode itself is compared as given.
        for (const QString& code : codes) {
            if (!code.trimmed().isEmpty() && code.trimmed() == barcode) return true;
        }
    }
    return false;
}

GoodsOffers OffersFor(const std::vector<Promotion>& promotions, DateTime now,
                      const QString& barcode, const QString& category) {
    GoodsOffers offers;
    for (const Promotion& promotion : promotions) {
        if (!PromotionRuns(promotion, now) || !PromotionCovers(promotion, barcode, category)) {
            continue;
        }
        const QString kind = promotion.kind.trimmed();
        if (kind == kDiscountKind) {
            const std::optional<int> percent = PromotionPercent(promotion);
            // A lower percentage never gives a higher price once rounded.
            if (percent && (offers.discountPercent == 0 || *percent < offers.discountPercent)) {
                offers.discountName = promotion.name;
                offers.discountPercent = *percent;
            }
        } else if (kind == kGiftKind && offers.buyCount == 0) {
            const long long buy = ToInt(FoldFullWidth(promotion.buyCount).trimmed());
            const long long free = ToInt(FoldFullWidth(promotion.freeCount).trimmed());
            if (buy > 0 && free > 0) {
                offers.giftName = promotion.name;
                offers.buyCount = buy;
                offers.freeCount = free;
            }
        }
    }
    return offers;
}

bool AnyPromotionByCategory(const std::vector<Promotion>& promotions, DateTime now) {
    for (const Promotion& promotion : promotions) {
        if (PromotionRuns(promotion, now) &&
            promotion.scope.trimmed() == QStringLiteral("单类商品"))
            return true;
    }
    return false;
}

EntryPrice PriceOfEntry(Money list, const std::optional<CardDiscount>& card,
                        const GoodsOffers& offers) {
    EntryPrice best{list, QString(), false};
    if (offers.discountPercent > 0) {
        const Money promoted = DiscountedPrice(list, offers.discountPercent);
        if (promoted < best.price) best = {promoted, offers.discountName, true};
    }
    // A 100 card lowers nothing and is skipped; LookUpMember gives percentages from 1 to 100 only.
    if (card && card->percent < 100) {
        const Money carded = DiscountedPrice(list, card->percent);
        // On a tie the promotion keeps the entry.
        if (carded < best.price) best = {carded, card->name, false};
    }
    return best;
}

long long FreePieces(long long quantity, const GoodsOffers& offers) {
    if (offers.buyCount <= 0 || offers.freeCount <= 0 || quantity < offers.buyCount) return 0;
    // Buy 3 get 1 with 7 pieces: 7 / 3 = 2 whole groups, so 2 free pieces.
    return quantity / offers.buyCount * offers.freeCount;
}

Result<std::vector<Promotion>> RunningPromotions(StoreDatabase& store, DateTime now) {
    std::vector<Promotion> running;
    PromotionTable table(store);
    const Status read = table.ForEach([&](const Promotion& promotion) {
        if (PromotionRuns(promotion, now)) running.push_back(promotion);
        return true;
    });
    if (!read) return read.Error();
    return running;
}

GoodsOffers ReadGoodsOffers(StoreDatabase& store, const QString& barcode, const QString& name,
                            DateTime now) {
    // A shop runs a few promotions at a time: reading them costs a scan less than finding
    // the goods does.
    const Result<std::vector<Promotion>> running = RunningPromotions(store, now);
    // A failed read is treated like no running promotion: the goods sell at list price and no
    // failure is reported.
    if (!running || running->empty()) return {};
    QString category;
    if (AnyPromotionByCategory(*running, now)) {
        const Result<std::optional<StockRecord>> stock = StockTable(store).FindFirst(
            {{&StockRecord::barcode, barcode}, {&StockRecord::name, name}});
        // A failed or missing stock lookup leaves the category empty, so 单类商品 promotions pass
        // these goods by.
        if (stock && *stock) category = (*stock)->category;
    }
    return OffersFor(*running, now, barcode, category);
}

// 12.99 is 1299 cents, so 1299 / 100 = 12 points.
long long PointsOf(Money total) { return total.Cents() > 0 ? total.Cents() / 100 : 0; }

QString UnknownCardMessage(const QString& card) { return QStringLiteral("未找到会员卡：") + card; }

QString LostCardMessage(const QString& card) {
    return QStringLiteral("会员卡%1已挂失，不能使用").arg(card);
}

Result<CounterMember> LookUpMember(StoreDatabase& store, const QString& card) {
    // The typed card is folded and trimmed so that a full-width or padded entry matches the stored
    // account.
    const QString account = FoldFullWidth(card).trimmed();
    if (account.isEmpty()) return Fail(QStringLiteral("请输入会员卡号。"));
    const Result<std::optional<MemberRecord>> found =
        MemberTable(store).FindFirst({{&MemberRecord::account, account}});
    if (!found) return found.Error();
    if (!*found) return Fail(UnknownCardMessage(account));
    const MemberRecord& record = **found;
    // Only a card marked lost is refused; the card type is looked up afterwards.
    if (record.valid.trimmed() == kLost) return Fail(LostCardMessage(account));

    CounterMember member;
    member.card = account;
    member.name = record.name;
    member.discount.name = record.kind;
    const Result<std::optional<CardType>> type =
        CardTypeTable(store).FindFirst({{&CardType::name, record.kind}});
    if (!type) return type.Error();
    if (*type) {
        const int percent = ToInt(FoldFullWidth((*type)->percent).trimmed());
        // A missing card type or a percentage outside 1-100 leaves the default 100, so the member
        // pays full price.
        if (percent >= 1 && percent <= 100) member.discount.percent = percent;
    }
    // An unreadable 现金余额 falls back to a default Money instead of failing the lookup.
    member.balance = Money::FromText(record.cashBalance).value_or(Money());
    member.points = ToInt(record.points);
    return member;
}

QString MemberInfoText(const CounterMember& member) {
    return QStringLiteral("会员：%1　%2　余额 %3　积分 %4")
        .arg(member.name, member.discount.name, CentsText(member.balance), ToText(member.points));
}

}  // namespace varnhold
