#include "store/StockMinimums.h"

#include <QHash>
#include <QRegularExpression>
#include <utility>

#include "common/Convert.h"

namespace varnhold {
namespace {

// A whole number from 0 up, at most as long as the largest minimum.
std::optional<long long> WholeMinimum(const QString& text) {
    static const QRegularExpression kWhole(QStringLiteral("^[0-9]{1,5}$"));
    if (!kWhole.match(text).hasMatch()) return std::nullopt;
    return text.toLongLong();
}

// A failed step inside a transaction, or the engine's refusal of the commit.
Status Written(bool stored, const Status& step) {
    if (!step) return step;
    if (!stored) return Fail(QStringLiteral("数据库操作失败。"));
    return Done();
}

}  // namespace

Result<std::optional<long long>> ReadMinimumEntry(const QString& typed) {
    const QString text = FoldFullWidth(typed).trimmed();
    if (text.isEmpty()) return std::optional<long long>();
    const std::optional<long long> minimum = WholeMinimum(text);
    if (!minimum) {
        return Fail(QStringLiteral("库存下限只能是0到%1的整数。").arg(kLargestStockMinimum));
    }
    return minimum;
}

std::optional<long long> StoredMinimum(const QString& text) { return WholeMinimum(text.trimmed()); }

Status SetStockMinimum(StoreDatabase& store, const MinimumGoods& goods, long long minimum) {
    StockMinimumTable minimums(store);
    const StockMinimum row{0, goods.barcode, goods.name, goods.unit, goods.spec, ToText(minimum)};
    Status step;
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
        for (std::size_t i = 1; step && i < held->size(); ++i)
            step = minimums.Delete((*held)[i].rowId);
        return step.Ok();
    });
    return Written(stored, step);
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
    return StoredMinimum((*record)->minimum);
}

Result<std::vector<StockMinimum>> ReadStockMinimums(StoreDatabase& store) {
    return StockMinimumTable(store).ScanAll();
}

bool IsLowStock(long long quantity, std::optional<long long> minimum) {
    return quantity < 0 || (minimum && quantity <= *minimum);
}

Result<std::vector<LowStock>> FindLowStock(StoreDatabase& store,
                                           const std::optional<QString>& category) {
    const Result<std::vector<StockMinimum>> records = ReadStockMinimums(store);
    if (!records) return records.Error();
    // The first record of the goods counts, should there be several.
    QHash<std::pair<QString, QString>, long long> minimums;
    minimums.reserve(static_cast<qsizetype>(records->size()));
    for (const StockMinimum& record : *records) {
        const std::optional<long long> minimum = StoredMinimum(record.minimum);
        const std::pair<QString, QString> goods{record.barcode, record.name};
        if (minimum && !minimums.contains(goods)) minimums.insert(goods, *minimum);
    }

    std::vector<LowStock> low;
    const auto check = [&](const StockRecord& stock) {
        const long long quantity = ToInt(stock.quantity);
        const auto found = minimums.constFind({stock.barcode, stock.name});
        const std::optional<long long> minimum =
            found == minimums.constEnd() ? std::nullopt : std::optional<long long>(*found);
        if (IsLowStock(quantity, minimum)) low.push_back({stock, quantity, minimum});
    };
    StockTable stock(store);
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
        if (!read) return read.Error();
    }
    return low;
}

}  // namespace varnhold
