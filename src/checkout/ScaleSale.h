#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "app/ScaleCodes.h"
#include "checkout/CheckoutTypes.h"
#include "common/Money.h"
#include "common/Result.h"

namespace varnhold {

class StoreDatabase;
class StockTable;
struct StockRecord;

// The weight in kilograms: 524 grams are 0.524.
Decimal KilogramsOf(long long grams);
// What a weight costs at a price per kilogram: the exact product rounded half away from zero
// to the cent (0.335 kg at 12.90 is 4.3215, charged 4.32).
std::optional<Money> WeighedAmount(long long grams, Money pricePerKilogram);
// The weight an amount buys at a price per kilogram, to the gram, halves away from zero;
// nothing at a price of 0.
std::optional<long long> GramsForAmount(Money amount, Money pricePerKilogram);

// The label a decoded scale code makes for goods of this price per kilogram: the weight from
// the code, or the amount's worth at the price when the code carries only the amount; the
// amount from the code, or the weight's worth at the price when it carries only the weight.
// Refused when the price is needed and there is none.
Result<ScaleLabel> LabelOfCode(const QString& code, const ScaleCode& decoded,
                               std::optional<Money> price, const QString& goodsName);

// Goods a scale label sells, and the label.
struct LabelGoods {
    MatchRecord goods;
    ScaleLabel label;
};

// A code that no barcode found, read as a scale label under the rules: nothing when it is no
// scale code. The goods are the stock record whose 代码 is the label's goods code, at their
// 售价, or at `price` when given (a parked label comes back at the price it was parked at).
// Refused, with a message for the cashier, for a wrong check digit, goods code that no goods
// hold ("未找到秤码<PLU>的商品（条码<code>）") and goods without a price.
Result<std::optional<LabelGoods>> LookUpScaleLabel(StoreDatabase& store,
                                                   const std::vector<ScaleRule>& rules,
                                                   const QString& code,
                                                   const std::optional<QString>& price = {});

// Changes the stock of weighed goods by `kilograms` (below 0 takes off): 数量 exact to the gram
// and written as a weight, 小计 its purchase value to the cent.
Status ChangeWeighedStock(StockTable& stock, const StockRecord& record, const Decimal& kilograms);

}  // namespace varnhold
