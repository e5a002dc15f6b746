#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "common/DateTime.h"
#include "common/Money.h"
#include "common/Result.h"

namespace varnhold {

class StoreDatabase;

// How long goods keep: a count of days, calendar months or calendar years.
struct ShelfLife {
    enum class Unit { Days, Months, Years };
    int count = 0;
    Unit unit = Unit::Days;
    bool operator==(const ShelfLife&) const = default;
};

// A catalogue's 保质期 as people write it: a whole number followed by 天 or 日, 个月 or 月, or 年
// ("180天", "18个月", "2年"; full-width digits too). Anything else, a count of 0 included, is not
// read at all: the list of goods near their expiry never guesses a shelf life.
std::optional<ShelfLife> ReadShelfLife(const QString& text);

// The day goods made on `madeOn` expire. Months and years are calendar ones; a day the month
// does not have becomes the month's last (31 January and one month is the end of February).
DateTime ExpiryDate(DateTime madeOn, const ShelfLife& life);

// One line of the list of goods near their expiry: a delivery still in stock, or the goods whose
// deliveries in stock cannot be judged (expiry "无法判断", no days left).
struct NearExpiryRow {
    QString barcode;     // 条码
    QString name;        // 商品名称
    QString madeOn;      // 生产日期, as typed on the purchase
    QString shelfLife;   // 保质期, as the catalogue has it
    QString expiresOn;   // 到期日期: DateTimeText of the day, or "无法判断"
    int daysLeft = 0;    // 剩余天数: negative once expired; 0 for a line that cannot be judged
    Decimal inStock;     // 估计在库数量: pieces, or kilograms for goods sold by weight
    bool judged = true;  // false for the "无法判断" line
    bool weighed = false;  // goods sold by weight

    bool Expired() const { return judged && daysLeft < 0; }
    bool operator==(const NearExpiryRow&) const = default;
};

// Deliveries still in stock that expire within `days` days of today, those already expired
// first, then by expiry date; after them, once per goods, the deliveries whose 保质期 or 生产日期
// cannot be read. Stock in hand is taken to be the newest deliveries: each goods' stock is shared
// out over its purchase lines from the newest back (years newest first, each year's lines from
// its last), and a delivery that gets none of it is sold through and not listed. Deliveries
// without either a 保质期 or a 生产日期 are not listed.
Result<std::vector<NearExpiryRow>> ListNearExpiry(StoreDatabase& store, int days);

}  // namespace varnhold
