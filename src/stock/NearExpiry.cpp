#include "stock/NearExpiry.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <utility>

#include "common/Convert.h"
#include "store/ScaleGoods.h"
#include "store/Tables.h"

namespace varnhold {
namespace {

using GoodsKey = std::pair<QString, QString>;  // 条码, 商品名称

// What the list needs of one goods in stock.
struct GoodsInStock {
    QString barcode, name;
    Decimal quantity;
    bool weighed = false;  // sold by weight: quantities in kilograms to the gram
    QString shelfLife;
    bool catalogued = false;
    // Its deliveries as the years' tables hold them: oldest year first, each in table order.
    std::vector<std::pair<QString, QString>> deliveries;  // 生产日期, 数量
};

// A stored quantity as the goods count it: kilograms for goods sold by weight, else whole
// pieces.
Decimal QuantityOf(const QString& text, bool weighed) {
    // Whole pieces as a decimal without a detour through a text: a long list reads many.
    return weighed ? Decimal::FromText(text)
                   : Decimal::Of(Money::FromCents(static_cast<std::int64_t>(ToInt(text)) * 100));
}

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

std::optional<ShelfLife> ReadShelfLife(const QString& text) {
    const QString folded = FoldFullWidth(text).trimmed();
    // More digits than this are no shelf life anyone writes.
    constexpr int kMaxDigits = 5;
    qsizetype i = 0;
    int count = 0;
    while (i < folded.size() && IsDigit(folded[i])) {
        if (i == kMaxDigits) return std::nullopt;
        count = count * 10 + (folded[i].unicode() - u'0');
        ++i;
    }
    if (i == 0 || count == 0) return std::nullopt;
    const QStringView unit = QStringView(folded).mid(i);
    static const std::pair<QStringView, ShelfLife::Unit> kUnits[] = {
        {u"天", ShelfLife::Unit::Days},     {u"日", ShelfLife::Unit::Days},
        {u"个月", ShelfLife::Unit::Months}, {u"月", ShelfLife::Unit::Months},
        {u"年", ShelfLife::Unit::Years},
    };
    for (const auto& [word, kind] : kUnits) {
        if (unit == word) return ShelfLife{count, kind};
    }
    return std::nullopt;
}

DateTime ExpiryDate(DateTime madeOn, const ShelfLife& life) {
    if (life.unit == ShelfLife::Unit::Days) return DateOnly(madeOn) + life.count;
    const DateParts made = SplitDateTime(madeOn);
    const int months = life.unit == ShelfLife::Unit::Years ? life.count * 12 : life.count;
    const int fromJanuary = made.month - 1 + months;
    const int year = made.year + fromJanuary / 12;
    const int month = fromJanuary % 12 + 1;
    // A year past the calendar's end has no month lengths: the day then rolls over as it may.
    const int monthLength = DaysInMonth(year, month);
    const int day = monthLength == 0 ? made.day : std::min(made.day, monthLength);
    return MakeDateTime(year, month, day);
}

Result<std::vector<NearExpiryRow>> ListNearExpiry(StoreDatabase& store, int days) {
    // Goods with stock, in the stock table's order.
    std::vector<GoodsInStock> goods;
    QHash<GoodsKey, std::size_t> byKey;
    StockTable stock(store);
    const Status stockRead = stock.ForEach(
        [&](const StockRecord& record) {
            const GoodsKey key{record.barcode, record.name};
            const auto known = byKey.constFind(key);
            if (known != byKey.cend()) {
                GoodsInStock& same = goods[*known];
                same.quantity = same.quantity + QuantityOf(record.quantity, same.weighed);
            } else {
                const bool weighed = IsWeighedGoods(record);
                byKey.insert(key, goods.size());
                goods.push_back({record.barcode,
                                 record.name,
                                 QuantityOf(record.quantity, weighed),
                                 weighed,
                                 {},
                                 false,
                                 {}});
            }
            return true;
        },
        {&StockRecord::barcode, &StockRecord::name, &StockRecord::code, &StockRecord::quantity});
    if (!stockRead) return stockRead.Error();

    // The first catalogue record of the goods gives its shelf life.
    CatalogueTable catalogue(store);
    const Status catalogueRead = catalogue.ForEach(
        [&](const CatalogueRecord& record) {
            const auto known = byKey.constFind(GoodsKey{record.barcode, record.name});
            if (known != byKey.cend() && !goods[*known].catalogued) {
                goods[*known].catalogued = true;
                goods[*known].shelfLife = record.shelfLife;
            }
            return true;
        },
        {&CatalogueRecord::barcode, &CatalogueRecord::name, &CatalogueRecord::shelfLife});
    if (!catalogueRead) return catalogueRead.Error();

    const Result<std::vector<int>> years = store.YearsWithTable(PurchaseLineTable::kName);
    if (!years) return years.Error();
    for (const int year : *years) {
        PurchaseLineTable lines(store, year);
        const Status linesRead = lines.ForEach(
            [&](const PurchaseLine& line) {
                const auto known = byKey.constFind(GoodsKey{line.barcode, line.name});
                if (known != byKey.cend()) {
                    goods[*known].deliveries.emplace_back(line.madeOn, line.quantity);
                }
                return true;
            },
            {&PurchaseLine::barcode, &PurchaseLine::name, &PurchaseLine::madeOn,
             &PurchaseLine::quantity});
        if (!linesRead) return linesRead.Error();
    }

    const DateTime today = DateOnly(Now());
    std::vector<NearExpiryRow> judged;
    std::vector<NearExpiryRow> unjudged;
    for (const GoodsInStock& g : goods) {
        Decimal left = g.quantity;
        const std::optional<ShelfLife> life = ReadShelfLife(g.shelfLife);
        const bool shelfLifeGiven = !g.shelfLife.trimmed().isEmpty();
        NearExpiryRow doubtful{g.barcode, g.name, {},    g.shelfLife, QStringLiteral("无法判断"),
                               0,         {},     false, g.weighed};
        // The newest deliveries are the ones still on the shelf.
        for (auto delivery = g.deliveries.rbegin();
             delivery != g.deliveries.rend() && left > Decimal(); ++delivery) {
            const auto& [madeOnText, quantityText] = *delivery;
            const Decimal quantity = QuantityOf(quantityText, g.weighed);
            if (!(quantity > Decimal())) continue;
            const Decimal share = quantity < left ? quantity : left;
            left = left - share;
            if (!shelfLifeGiven && madeOnText.trimmed().isEmpty()) continue;
            const DateTime madeOn = ToDate(madeOnText);
            if (!life || madeOn == EmptyDateTime) {
                // The newest such delivery shows what was typed.
                if (doubtful.inStock == Decimal()) doubtful.madeOn = madeOnText;
                doubtful.inStock = doubtful.inStock + share;
                continue;
            }
            const DateTime expires = ExpiryDate(madeOn, *life);
            const int daysLeft = static_cast<int>(std::lround(expires - today));
            if (daysLeft > days) continue;
            judged.push_back({g.barcode, g.name, madeOnText, g.shelfLife, DateTimeText(expires),
                              daysLeft, share, true, g.weighed});
        }
        if (doubtful.inStock > Decimal()) unjudged.push_back(std::move(doubtful));
    }
    // The expired ones expire earliest: by days left is by expiry date, the expired first.
    std::ranges::stable_sort(judged, {}, &NearExpiryRow::daysLeft);
    judged.insert(judged.end(), std::make_move_iterator(unjudged.begin()),
                  std::make_move_iterator(unjudged.end()));
    return judged;
}

}  // namespace varnhold
