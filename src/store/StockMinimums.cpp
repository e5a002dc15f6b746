/*
 * Reads, stores and checks stock minimums for goods, where each goods is known by its barcode and
 * name together. Typed entries are folded from full-width forms, trimmed and matched against a
 * pattern. Stored texts are read back through the same patterns, so a damaged text reads as no
 * minimum. Each write runs in one store transaction, and the lambda keeps its failing step in a
 * shared Status that Written turns into the result. FindLowStock reads every minimum record once
 * into two maps, then walks the stock records and compares them as Decimals.
 */
#include "store/StockMinimums.h"

#include <QHash>
#include <QRegularExpression>
#include <utility>

#include "common/Convert.h"
#include "store/ScaleGoods.h"

namespace varnhold {
namespace {

// A whole number from 0 up, at most as long as the largest minimum.
std::optional<long long> WholeMinimum(const QString& text) {
    // At most five digits keeps every accepted value within kLargestStockMinimum (99999); a sign,
    // blank or decimal point fails the match, so "-1" or "3.0" gives nothing.
    static const QRegularExpression kWhole(QStringLiteral("^[0-9]{1,5}$"));
    if (!kWhole.match(text).hasMatch()) return std::nullopt;
    return text.toLongLong();
}

// Kilograms from 0 up to the largest minimum, to the gram.
std::optional<Decimal> WeightMinimum(const QString& text) {
    // "2.5", "3" and "2." all match, since the fraction may have zero to three digits; "2.5000"
    // and "-1" do not.
    static const QRegularExpression kWeight(QStringLiteral("^[0-9]{1,5}(\\.[0-9]{0,3})?$"));
    if (!kWeight.match(text).hasMatch()) return std::nullopt;
    return Decimal::FromText(text);
}

// A number of pieces as a decimal, for comparing with weights alike. Counts come from ToInt or
// a minimum of 5 digits, so a hundred times them is a number of cents.
Decimal Pieces(long long count) { return Decimal::Of(Money::FromCents(count * 100)); }

// A failed step inside a transaction, or the engine's refusal of the commit.
Status Written(bool stored, const Status& step) {
    // A failed step is checked first, so its own reason is shown rather than the general message
    // for a refused commit.
    if (!step) return step;
    if (!stored) return Fail(QStringLiteral("数据库操作失败。"));
    return Done();
}

}  // namespace

Result<std::optional<long long>> ReadMinimumEntry(const QString& typed) {
    const QString text = FoldFullWidth(typed).trimmed();
    // An empty answer is a success holding no value, not an error; the caller reads it as taking
    // the minimum away.
    if (text.isEmpty()) return std::optional<long long>();
    const std::optional<long long> minimum = WholeMinimum(text);
    if (!minimum) {
        return Fail(QStringLiteral("库存下限只能是0到%1的整数。").arg(kLargestStockMinimum));
    }
    return minimum;
}

// Unlike typed entries, stored text is not folded from full-width forms, so only ASCII digits read
// back as a minimum.
std::optional<long long> StoredMinimum(const QString& text) { return WholeMinimum(text.trimmed()); }

Result<std::optional<Decimal>> ReadWeightMinimumEntry(const QString& typed) {
    const QString text = FoldFullWidth(typed).trimmed();
    if (text.isEmpty()) return std::optional<Decimal>();
    const std::optional<Decimal> minimum = WeightMinimum(text);
    if (!minimum) {
        return Fail(
            QStringLiteral("库存下限只能是0到%1的数，最多3位小数。").arg(kLargestStockMinimum));
    }
    return minimum;
}

std::optional<Decimal> StoredWeightMinimum(const QString& text) {
    return WeightMinimum(text.trimmed());
}

namespace {

Status WriteMinimum(StoreDatabase& store, const MinimumGoods& goods, const QString& minimum) {
    StockMinimumTable minimums(store);
    // The row id 0 is used only for a new record; an existing one is updated under its own row id
    // below.
    const StockMinimum row{0, goods.barcode, goods.name, goods.unit, goods.spec, minimum};
    Status step;
    // The lambda returns whether every step succeeded, while step keeps the Status of the last
    // step run, so Written can tell a failed step from a failed commit.
    const bool stored = store.RunInTransaction([&] {
        Result<std::vector<StockMinimum>> held = minimums.FindEvery(
            {{&StockMinimum::barcode, goods.barcode}, {&StockMinimum::name, goods.name}});
        if (!held) {
            step = held.Error();
            return false;
        }
        if (held->empty()) {
            step = minimums.Append(row);
            return step.Ok();
        }
        // Goods have one minimum: a second record would leave it open which one counts.
        StockMinimum changed = row;
        changed.rowId = held->front().rowId;
        step = minimums.Update(changed);
        // With three held records, the first is updated and the second and third are deleted; the
        // loop stops at the first failed delete.
        for (std::size_t i = 1; step && i < held->size(); ++i)
            step = minimums.Delete((*held)[i].rowId);
        return step.Ok();
    });
    return Written(stored, step);
}

}  // namespace

Status SetStockMinimum(StoreDatabase& store, const MinimumGoods& goods, long long minimum) {
    return WriteMinimum(store, goods, ToText(minimum));
}

Status SetWeightMinimum(StoreDatabase& store, const MinimumGoods& goods, const Decimal& kilograms) {
    // WeightText gives nothing for a weight it cannot write, and then nothing is stored.
    const std::optional<QString> text = WeightText(kilograms);
    if (!text) return Fail(QStringLiteral("库存下限无效。"));
    return WriteMinimum(store, goods, *text);
}

Status RemoveStockMinimum(StoreDatabase& store, const QString& barcode, const QString& name) {
    StockMinimumTable minimums(store);
    Status step;
    const bool stored = store.RunInTransaction([&] {
        Result<std::vector<StockMinimum>> held =
            minimums.FindEvery({{&StockMinimum::barcode, barcode}, {&StockMinimum::name, name}});
        if (!held) {
            step = held.Error();
            return false;
        }
        // When no record is found the loop does nothing and the lambda reports success, so
        // removing a missing minimum still commits.
        for (const StockMinimum& record : *held) {
            step = minimums.Delete(record.rowId);
            if (!step) return false;
        }
        return true;
    });
    return Written(stored, step);
}

Result<std::optional<long long>> StockMinimumOf(StoreDatabase& store, const QString& barcode,
                                                const QString& name) {
    const Result<std::optional<StockMinimum>> record = StockMinimumTable(store).FindFirst(
        {{&StockMinimum::barcode, barcode}, {&StockMinimum::name, name}});
    if (!record) return record.Error();
    if (!record->has_value()) return std::optional<long long>();
    // Only the first matching record is read; if its text holds no whole number, the result is
    // nothing rather than an error.
    return StoredMinimum((*record)->minimum);
}

Result<std::optional<Decimal>> WeightMinimumOf(StoreDatabase& store, const QString& barcode,
                                               const QString& name) {
    const Result<std::optional<StockMinimum>> record = StockMinimumTable(store).FindFirst(
        {{&StockMinimum::barcode, barcode}, {&StockMinimum::name, name}});
    if (!record) return record.Error();
    if (!record->has_value()) return std::optional<Decimal>();
    // The same record read as a weight: a whole number such as "3" also reads as 3 kilograms.
    return StoredWeightMinimum((*record)->minimum);
}

Result<std::vector<StockMinimum>> ReadStockMinimums(StoreDatabase& store) {
    return StockMinimumTable(store).ScanAll();
}

bool IsLowStock(long long quantity, std::optional<long long> minimum) {
    // With minimum 5, quantity 5 is low and 6 is not; quantity -1 is low even with no minimum.
    return quantity < 0 || (minimum && quantity <= *minimum);
}

bool IsLowStock(const Decimal& quantity, const std::optional<Decimal>& minimum) {
    return quantity < Decimal() || (minimum && quantity <= *minimum);
}

Result<std::vector<LowStock>> FindLowStock(StoreDatabase& store,
                                           const std::optional<QString>& category) {
    const Result<std::vector<StockMinimum>> records = ReadStockMinimums(store);
    if (!records) return records.Error();
    // The first record of the goods that holds a minimum counts, should there be several:
    // whole pieces, or kilograms for goods sold by weight.
    QHash<std::pair<QString, QString>, Decimal> pieceMinimums;
    QHash<std::pair<QString, QString>, Decimal> weightMinimums;
    for (const StockMinimum& record : *records) {
        const std::pair<QString, QString> goods{record.barcode, record.name};
        // One text may fill both maps: "12" is kept as pieces and as kilograms, while "2.5" is
        // kept only as a weight.
        const std::optional<long long> pieces = StoredMinimum(record.minimum);
        // The contains check keeps the first record of each goods, so later duplicates are
        // ignored.
        if (pieces && !pieceMinimums.contains(goods)) pieceMinimums.insert(goods, Pieces(*pieces));
        const std::optional<Decimal> weight = StoredWeightMinimum(record.minimum);
        if (weight && !weightMinimums.contains(goods)) weightMinimums.insert(goods, *weight);
    }

    std::vector<LowStock> low;
    const auto check = [&](const StockRecord& stock) {
        const bool weighed = IsWeighedGoods(stock);
        // Piece counts go through Pieces, as the stored piece minimums did, so both sides are on
        // the same scale: 7 pieces becomes 700 cents.
        const Decimal quantity =
            weighed ? Decimal::FromText(stock.quantity) : Pieces(ToInt(stock.quantity));
        // Weighed goods are compared only with weight minimums, and other goods only with piece
        // minimums.
        const auto& minimums = weighed ? weightMinimums : pieceMinimums;
        const auto found = minimums.constFind({stock.barcode, stock.name});
        const std::optional<Decimal> minimum =
            found == minimums.constEnd() ? std::nullopt : std::optional<Decimal>(*found);
        if (IsLowStock(quantity, minimum)) low.push_back({stock, quantity, minimum});
    };
    StockTable stock(store);
    // With a category, only its records are checked; otherwise ForEach visits every stock record,
    // and the visitor always returns true.
    if (category) {
        // The category's records come through its index.
        const Result<std::vector<StockRecord>> goods =
            stock.FindEvery({{&StockRecord::category, *category}});
        if (!goods) return goods.Error();
        for (const StockRecord& record : *goods) check(record);
    } else {
        const Status read = stock.ForEach([&](const StockRecord& record) {
            check(record);
            return true;
        });
        // A failed read returns the error, and records found low before it are dropped.
        if (!read) return read.Error();
    }
    return low;
}

}  // namespace varnhold
