/*
 * Checks promotions before they are stored in 促销活动 and turns stored ones into the short texts the
 * list shows. AddPromotion works on a copy of the given promotion. It trims and measures the name,
 * then runs CheckOffer and CheckGoods, which both check the row and rewrite it in place, emptying
 * the fields the chosen kind or goods choice does not use. It then reads both dates and appends
 * the row in force with the current time. Stored rows are read again through StoredPercent and
 * ReadDay, so a value the checks would refuse shows as empty text or counts as ended instead of
 * failing.
 */
#include "store/Promotions.h"

#include <QRegularExpression>
#include <QSet>
#include <optional>

#include "common/Convert.h"
#include "common/Gbk.h"

namespace varnhold {
namespace {

// The most pieces a 满赠 counts: five digits, as the other counts of the program.
constexpr int kLargestPromotionCount = 99999;

// A count of a 满赠 as typed: a whole number from 1 up; nothing for anything else.
std::optional<int> ReadCount(const QString& typed) {
    // At most five digits, so toInt stays in range; leading zeros match, so "007" reads as 7,
    // while "0" and "00000" pass the pattern and are refused below.
    static const QRegularExpression kWhole(QStringLiteral("^[0-9]{1,5}$"));
    const QString text = FoldFullWidth(typed).trimmed();
    if (!kWhole.match(text).hasMatch()) return std::nullopt;
    const int count = text.toInt();
    if (count < 1 || count > kLargestPromotionCount) return std::nullopt;
    return count;
}

// A stored day: exactly yyyy-MM-dd and a real day of the calendar.
std::optional<DateTime> ReadDay(const QString& text) {
    // The pattern checks only the shape; a text of that shape which ToDate turns into
    // EmptyDateTime is refused as well.
    static const QRegularExpression kDay(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    if (!kDay.match(text).hasMatch()) return std::nullopt;
    const DateTime day = ToDate(text);
    if (day == EmptyDateTime) return std::nullopt;
    return day;
}

// A 折扣 as stored: a whole percentage from 1 to 99.
std::optional<int> StoredPercent(const QString& text) {
    // At most two digits caps the percentage at 99; "0" and "00" match but are refused as below 1.
    static const QRegularExpression kPercent(QStringLiteral("^[0-9]{1,2}$"));
    if (!kPercent.match(text).hasMatch()) return std::nullopt;
    const int percent = text.toInt();
    if (percent < 1) return std::nullopt;
    return percent;
}

// The goods part of a promotion, checked, with only the field its choice uses filled.
Status CheckGoods(StoreDatabase& store, Promotion& row) {
    // Each branch empties the fields the other choices use, so the stored row holds only the goods
    // field of its own choice.
    if (row.scope == kAllGoods) {
        row.category.clear();
        row.barcodes.clear();
        return Done();
    }
    if (row.scope == kOneCategory) {
        row.barcodes.clear();
        if (row.category.isEmpty()) return Fail(QStringLiteral("请选择参加活动的商品类别。"));
        // Both option and stock tables are read on every check; a failed read returns the store's
        // reason rather than a message about the category.
        const Result<QStringList> categories = ShopCategories(store);
        if (!categories) return categories.Error();
        if (!categories->contains(row.category)) {
            return Fail(QStringLiteral("商品类别“%1”不存在。").arg(row.category));
        }
        return Done();
    }
    if (row.scope == kChosenGoods) {
        row.category.clear();
        const QStringList barcodes = SplitPromotionBarcodes(row.barcodes);
        if (barcodes.isEmpty()) return Fail(QStringLiteral("请输入参加活动的商品条码。"));
        StockTable stock(store);
        QStringList unknown;
        // Every barcode is looked up, so the refusal lists all unknown ones at once: unknown 6901
        // and 6902 give “6901”、“6902”.
        for (const QString& barcode : barcodes) {
            const Result<std::optional<StockRecord>> found =
                stock.FindFirst({{&StockRecord::barcode, barcode}});
            if (!found) return found.Error();
            if (!found->has_value()) unknown << barcode;
        }
        if (!unknown.isEmpty()) {
            return Fail(QStringLiteral("库存中没有条码为%1的商品。")
                            .arg(QStringLiteral("“") + unknown.join(QStringLiteral("”、“")) +
                                 QStringLiteral("”")));
        }
        // Stored in split form, with blanks and repeats gone: "6901 6902,6901" is stored as
        // "6901,6902".
        row.barcodes = barcodes.join(QLatin1Char(','));
        return Done();
    }
    return Fail(QStringLiteral("商品选择只能是全部商品、单类商品或特定商品。"));
}

// The offer part of a promotion, checked, with only the fields its kind uses filled.
Status CheckOffer(Promotion& row) {
    if (row.kind == kDiscountPromotion) {
        row.buyCount.clear();
        row.freeCount.clear();
        // The stored text is rewritten from the number read, so " 08" is stored as "8".
        const std::optional<int> percent = StoredPercent(row.percent.trimmed());
        // Stored 1 to 99 are 0.1 to 9.9 折, hence the message in 折.
        if (!percent) return Fail(QStringLiteral("折扣应在0.1折到9.9折之间。"));
        row.percent = ToText(*percent);
        return Done();
    }
    if (row.kind == kFreeGoodsPromotion) {
        row.percent.clear();
        const std::optional<int> buy = ReadCount(row.buyCount);
        if (!buy) {
            return Fail(
                QStringLiteral("购买数量只能是1到%1之间的整数。").arg(kLargestPromotionCount));
        }
        // Both counts must read; each is stored rewritten from its number, so "007" becomes "7".
        const std::optional<int> free = ReadCount(row.freeCount);
        if (!free) {
            return Fail(
                QStringLiteral("赠送数量只能是1到%1之间的整数。").arg(kLargestPromotionCount));
        }
        row.buyCount = ToText(*buy);
        row.freeCount = ToText(*free);
        return Done();
    }
    return Fail(QStringLiteral("活动类型只能是折扣或满赠。"));
}

}  // namespace

Result<int> ReadDiscountEntry(const QString& typed) {
    const QString text = FoldFullWidth(typed).trimmed();
    if (text.isEmpty()) return Fail(QStringLiteral("请输入折扣。"));
    // Checked before the range, so "8.55" gets the message on decimals, not the range one.
    static const QRegularExpression kManyDecimals(QStringLiteral("^[0-9]*\\.[0-9]{2,}$"));
    if (kManyDecimals.match(text).hasMatch()) {
        return Fail(QStringLiteral("折扣最多只能有一位小数，例如8.5折。"));
    }
    static const QRegularExpression kTenths(QStringLiteral("^([0-9])(?:\\.([0-9]))?$"));
    const QRegularExpressionMatch tenths = kTenths.match(text);
    // "8.5" gives 8*10+5 = 85; "8" leaves capture 2 empty, which reads as 0, giving 80; "0.5"
    // gives 5; "10" or "abc" do not match and give 0, refused below like "0".
    const int percent =
        tenths.hasMatch() ? tenths.captured(1).toInt() * 10 + tenths.captured(2).toInt() : 0;
    if (percent < 1) {
        return Fail(QStringLiteral("折扣应在0.1折到9.9折之间，例如8折填8，8.5折填8.5。"));
    }
    return percent;
}

QStringList SplitPromotionBarcodes(const QString& text) {
    static const QRegularExpression kSeparators(QStringLiteral("[,\\s]+"));
    QStringList barcodes;
    QSet<QString> seen;
    // Splitting happens after folding; SkipEmptyParts drops the empty pieces of leading or doubled
    // separators, and seen keeps each barcode at its first place.
    for (const QString& barcode : FoldFullWidth(text).split(kSeparators, Qt::SkipEmptyParts)) {
        if (!seen.contains(barcode)) {
            seen.insert(barcode);
            barcodes << barcode;
        }
    }
    return barcodes;
}

Result<QStringList> ShopCategories(StoreDatabase& store) {
    QStringList categories;
    QSet<QString> seen;
    // note returns true for every record, skipped or not.
    const auto note = [&](const QString& category) {
        if (!category.isEmpty() && !seen.contains(category)) {
            seen.insert(category);
            categories << category;
        }
        return true;
    };
    // The option list is scanned first, so its order leads; stock only adds categories not seen
    // yet, and only the category field is asked for.
    const Status options = OptionTable(store).ForEach(
        [&](const OptionRecord& record) { return note(record.category); },
        {&OptionRecord::category});
    if (!options) return options.Error();
    const Status stock = StockTable(store).ForEach(
        [&](const StockRecord& record) { return note(record.category); }, {&StockRecord::category});
    if (!stock) return stock.Error();
    return categories;
}

Result<Promotion> AddPromotion(StoreDatabase& store, const Promotion& promotion) {
    Promotion row = promotion;
    // rowId is set to 0 whatever the caller passed before the row is appended.
    row.rowId = 0;
    row.name = row.name.trimmed();
    if (row.name.isEmpty()) return Fail(QStringLiteral("请输入活动名称。"));
    // Bytes, not characters: 25 Han characters already reach 50.
    if (GbkLength(row.name) > kLongestPromotionName) {
        return Fail(QStringLiteral("活动名称太长，最多%1个字节（一个汉字占两个字节）。")
                        .arg(kLongestPromotionName));
    }
    // Offer, then goods (which reads the store), then dates; the first refusal is returned and
    // nothing is appended.
    if (const Status offer = CheckOffer(row); !offer) return offer.Error();
    if (const Status goods = CheckGoods(store, row); !goods) return goods.Error();
    const std::optional<DateTime> start = ReadDay(row.startDate);
    if (!start) return Fail(QStringLiteral("起始日期“%1”无效。").arg(row.startDate));
    const std::optional<DateTime> end = ReadDay(row.endDate);
    if (!end) return Fail(QStringLiteral("截止日期“%1”无效。").arg(row.endDate));
    // Equal days are allowed: a promotion of a single day.
    if (*start > *end) return Fail(QStringLiteral("起始日期不能晚于截止日期。"));
    row.valid = QStringLiteral("是");
    row.time = DateTimeText(Now());
    if (const Status stored = PromotionTable(store).Append(row); !stored) return stored.Error();
    return row;
}

Status EndPromotion(StoreDatabase& store, long long rowId) {
    // Only 有效性 changes; the dates stay, and StateOfPromotion then gives Stopped before checking
    // them.
    return PromotionTable(store).Set(rowId, {{&Promotion::valid, QStringLiteral("否")}});
}

Result<std::vector<Promotion>> ReadPromotions(StoreDatabase& store) {
    return PromotionTable(store).ScanAll();
}

PromotionState StateOfPromotion(const Promotion& promotion, DateTime day) {
    // Checked before the dates, so a promotion ended early stays Stopped past its end date.
    if (promotion.valid != QStringLiteral("是")) return PromotionState::Stopped;
    const std::optional<DateTime> start = ReadDay(promotion.startDate);
    const std::optional<DateTime> end = ReadDay(promotion.endDate);
    if (!start || !end) return PromotionState::Ended;
    // With the time dropped, the end day itself counts as running all day long.
    const DateTime date = DateOnly(day);
    if (date < *start) return PromotionState::NotStarted;
    if (date > *end) return PromotionState::Ended;
    return PromotionState::Running;
}

QString PromotionStateText(PromotionState state) {
    switch (state) {
        case PromotionState::NotStarted:
            return QStringLiteral("未开始");
        case PromotionState::Running:
            return QStringLiteral("进行中");
        case PromotionState::Ended:
            return QStringLiteral("已结束");
        case PromotionState::Stopped:
            return QStringLiteral("已停止");
    }
    // Reached only for a value outside the four states.
    return {};
}

QString PromotionOffer(const Promotion& promotion) {
    if (promotion.kind == kDiscountPromotion) {
        const std::optional<int> percent = StoredPercent(promotion.percent);
        if (!percent) return {};
        // 85 gives "8" and ".5", so "8.5折"; 80 gives "8折"; 5 gives "0.5折".
        const QString tenths =
            *percent % 10 == 0 ? QString() : QStringLiteral(".%1").arg(*percent % 10);
        return QStringLiteral("%1%2折").arg(*percent / 10).arg(tenths);
    }
    if (promotion.kind == kFreeGoodsPromotion) {
        // The counts are shown as stored, without reading them again.
        return QStringLiteral("买%1赠%2").arg(promotion.buyCount, promotion.freeCount);
    }
    return {};
}

QString PromotionGoods(const Promotion& promotion) {
    if (promotion.scope == kOneCategory) {
        // The stored choice text begins the label, followed by a full-width colon.
        return promotion.scope + QStringLiteral("：") + promotion.category;
    }
    if (promotion.scope == kChosenGoods) {
        return promotion.scope + QStringLiteral("：") + promotion.barcodes;
    }
    return promotion.scope;
}

}  // namespace varnhold
