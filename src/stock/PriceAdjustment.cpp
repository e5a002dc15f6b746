/*
 * Turns a goods row into the adjustment target, checks the owner's entries on the price adjustment
 * panel, and writes one adjustment. WriteAdjustment does not check prices itself: it stores the
 * new price texts exactly as given, in the year's adjustment table and in stock, so the entries
 * must pass CheckPriceAdjustment first.
 */
#include "stock/PriceAdjustment.h"

#include <vector>

#include "common/Convert.h"
#include "common/Money.h"
#include "stock/StockList.h"
#include "store/Tables.h"

namespace varnhold {

AdjustTarget AdjustTargetOfRow(const QStringList& goodsCells) {
    using namespace goods_column;
    return {goodsCells.value(kBarcode), goodsCells.value(kName), goodsCells.value(kCost),
            goodsCells.value(kPrice), goodsCells.value(kWholesale)};
}

Status CheckPriceAdjustment(bool goodsChosen, int reason, const QString& newWholesale,
                            const QString& newRetail) {
    if (!goodsChosen) return Fail(QStringLiteral("没有选中需调价的商品。"));
    if (reason < 0) return Fail(QStringLiteral("必需选择一个调价的原因。"));
    if (newWholesale.isEmpty() && newRetail.isEmpty()) {
        return Fail(QStringLiteral("没有可供修改的数据，操作被取消。"));
    }
    // New prices are taken as the purchase page takes selling prices, and stored as typed;
    // a price of 0 is none.
    constexpr int kPriceDecimals = 2;
    // An empty price is skipped so that either price may be changed alone. Each filled price must
    // read as a plain price with two decimals and be above zero, so a typed 0 fails.
    for (const QString& price : {newWholesale, newRetail}) {
        if (price.isEmpty()) continue;
        const std::optional<Decimal> value = ReadPlainPrice(price, kPriceDecimals);
        if (!value || !(*value > Decimal())) return Fail(QStringLiteral("数据有误。"));
    }
    return Done();
}

Status WriteAdjustment(StoreDatabase& store, DateTime time, PriceAdjustment adjustment) {
    const int year = Year(time);
    adjustment.time = DateTimeText(time);
    std::vector<FieldValue<StockRecord>> changes;
    // Only the filled prices become stock changes. With both empty, only the record is appended.
    if (!adjustment.newRetail.isEmpty()) {
        changes.push_back({&StockRecord::price, adjustment.newRetail});
    }
    if (!adjustment.newWholesale.isEmpty()) {
        changes.push_back({&StockRecord::wholesalePrice, adjustment.newWholesale});
    }
    // A year's tables that cannot be made, or a refused commit, leave no step's reason behind.
    Failure why = Fail(QStringLiteral("数据库操作失败。"));
    // Keeps the failing step's own reason for the caller and returns false, so the transaction
    // stores nothing.
    const auto failed = [&why](const Failure& step) {
        why = step;
        return false;
    };
    const bool stored = store.RunInTransaction([&] {
        if (!store.EnsureYearTables(year)) return false;
        PriceAdjustmentTable adjustments(store, year);
        // A count that failed must not number the record 1 again.
        const Result<int> count = adjustments.Count();
        if (!count) return failed(count.Error());
        // With 4 records already in the year's table, this one is numbered 5.
        adjustment.number = ToText(*count + 1);
        const Status appended = adjustments.Append(adjustment);
        if (!appended) return failed(appended.Error());
        if (changes.empty()) return true;
        // Every stock record matching both the barcode and the name takes the new prices.
        const Status changed = StockTable(store).SetEvery(
            {{&StockRecord::barcode, adjustment.barcode}, {&StockRecord::name, adjustment.name}},
            changes);
        return changed ? true : failed(changed.Error());
    });
    if (!stored) return why;
    return Done();
}

}  // namespace varnhold
