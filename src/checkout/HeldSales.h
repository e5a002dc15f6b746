#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "app/ScaleCodes.h"
#include "checkout/Basket.h"
#include "common/DateTime.h"
#include "common/Result.h"

namespace varnhold {

class StoreDatabase;

// Parked baskets ("挂单"): a basket set aside under a number from 1 to 9 while the next
// customer pays, kept in the store's table 挂单 so that it outlives a restart.
inline constexpr int kHeldSaleSlots = 9;

// One parked basket as the list of 取单 shows it.
struct HeldSale {
    int number = 0;
    QString time;  // 挂单时间, as stored
    long long pieces = 0;
    std::optional<Money> total;  // nothing when a price parked is no price, or the sum no amount
    bool operator==(const HeldSale&) const = default;
};

// Every parked basket, in the order they were parked (the newest last). A parked scale label
// counts as one piece at the amount its code gives under the rules.
Result<std::vector<HeldSale>> ListHeldSales(StoreDatabase& store,
                                            const std::vector<ScaleRule>& rules = {});
// The smallest number from 1 to 9 that no parked basket holds; nothing when all nine do.
Result<std::optional<int>> NextHeldSaleNumber(StoreDatabase& store);

// Parks the basket's entries, top first, with their prices as shown, under the next free number
// at `time`, all entries or none. The number it was parked under. An entry of a scale label is
// parked as its label: its code in 条码 and its weight in 数量.
Result<int> ParkBasket(StoreDatabase& store, const Basket& basket, DateTime time);
// Takes parked basket `number` out of the store: its entries, top first, and its records are
// removed in the same transaction, so a basket brought back can never be brought back (and
// settled) again. Fails when it is not there, the store failed, or a price parked is no price
// the counter sells at (ReadStoredPrice). A parked scale label is read again under the rules:
// it comes back with its goods, weight and amount exactly, at the price it was parked at, or
// the basket stays parked and the failure tells why.
Result<std::vector<BasketEntry>> TakeHeldSale(StoreDatabase& store, int number,
                                              const std::vector<ScaleRule>& rules = {});

}  // namespace varnhold
