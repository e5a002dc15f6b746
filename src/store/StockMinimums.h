#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "common/Money.h"
#include "common/Result.h"
#include "store/Tables.h"

namespace varnhold {

// The minimums of 库存下限: how few pieces of goods may be in stock before they are bought
// again; for goods sold by weight, how few kilograms (to the gram). Goods are a stock record, known
// by its barcode and name, since goods of one barcode may be stocked under several names; each has
// one minimum or none.

// The largest minimum: twice it is still a quantity a purchase line takes (6 digits).
inline constexpr long long kLargestStockMinimum = 99999;

// A minimum as the owner types it: a whole number from 0 to kLargestStockMinimum, blanks
// around it ignored and full-width digits counted. Nothing for an empty answer, which takes
// the minimum away; any other text fails with the reason to show.
Result<std::optional<long long>> ReadMinimumEntry(const QString& typed);

// The minimum a stored 下限 holds; nothing when it holds no whole number from 0 up (an empty
// or damaged text sets no minimum).
std::optional<long long> StoredMinimum(const QString& text);

// The same for goods sold by weight: kilograms from 0 to kLargestStockMinimum with at most
// three decimals ("2.5", "0.250", "3"); blanks around it ignored, full-width forms counted.
Result<std::optional<Decimal>> ReadWeightMinimumEntry(const QString& typed);
std::optional<Decimal> StoredWeightMinimum(const QString& text);

// The goods a minimum is set for, as the stock record shows them.
struct MinimumGoods {
    QString barcode, name, unit, spec;
};

// Gives the goods this minimum: their record of 库存下限 is changed, or added when they have
// none, and they are left with that one record.
Status SetStockMinimum(StoreDatabase& store, const MinimumGoods& goods, long long minimum);
// The same for goods sold by weight, written as a weight ("2.500").
Status SetWeightMinimum(StoreDatabase& store, const MinimumGoods& goods, const Decimal& kilograms);
// Takes the minimum of the goods away; done also when they had none.
Status RemoveStockMinimum(StoreDatabase& store, const QString& barcode, const QString& name);
// The minimum of the goods (their first record's), nothing when they have none.
Result<std::optional<long long>> StockMinimumOf(StoreDatabase& store, const QString& barcode,
                                                const QString& name);
// The minimum of goods sold by weight, in kilograms.
Result<std::optional<Decimal>> WeightMinimumOf(StoreDatabase& store, const QString& barcode,
                                               const QString& name);
// Every record of 库存下限 in table order.
Result<std::vector<StockMinimum>> ReadStockMinimums(StoreDatabase& store);

// Whether stock is low: at or below its minimum; below 0 it is low with a minimum or without.
bool IsLowStock(long long quantity, std::optional<long long> minimum);
bool IsLowStock(const Decimal& quantity, const std::optional<Decimal>& minimum);

// A stock record that is low, with its quantity as the program counts it (whole pieces, or
// kilograms for goods sold by weight) and its minimum, if it has one.
struct LowStock {
    StockRecord goods;
    Decimal quantity;
    std::optional<Decimal> minimum;
};
// Every low stock record in table order; only those of `category` (byte for byte) when one is
// given.
Result<std::vector<LowStock>> FindLowStock(StoreDatabase& store,
                                           const std::optional<QString>& category = std::nullopt);

}  // namespace varnhold
