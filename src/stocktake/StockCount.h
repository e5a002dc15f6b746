#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "common/DateTime.h"
#include "common/Money.h"
#include "common/Result.h"

namespace varnhold {

class StoreDatabase;
struct StockRecord;

// A stock count (盘点) runs in the store: the count under way is 盘点中 with its goods in
// 盘点中明细, so it survives a restart; finishing it books a 盘点单 with its 盘点详单 and sets
// the stock to what was counted.

// The count under way: its number and when it began (as stored).
struct OpenCountInfo {
    QString number;     // 盘点单号
    QString startTime;  // 开始时间
};

// One counted goods of the count under way.
struct CountRow {
    long long lineId = 0;       // the record in 盘点中明细
    long long stockRecord = 0;  // the counted record of 库存表
    QString barcode;            // 条码
    QString name;               // 商品名称
    QString unit;               // 单位
    QString spec;               // 规格型号
    Decimal book;               // 账面数量: the stock when first counted
    Decimal counted;            // 实盘数量
    Decimal unitCost;           // 综合进价, else 进价, of the stock record
    bool weighed = false;       // goods sold by weight, counted in kilograms

    // A quantity of the row as the count shows and keeps it: a weight with its three
    // decimals, a number of pieces as it is.
    QString QuantityText(const Decimal& quantity) const;

    // 差异: counted less book.
    Decimal Difference() const { return counted - book; }
    // 差异金额: the difference at the unit cost, to the cent; nothing beyond any amount.
    std::optional<Money> DifferenceValue() const;
};

// The gains and losses of a count. Losses are the amount missing (0 or more).
struct CountTotals {
    int gainKinds = 0;  // goods counted above their book quantity
    int lossKinds = 0;  // goods counted below it
    Money gains;
    Money losses;
};
// Adds up the difference values of the rows; nothing beyond any amount.
std::optional<CountTotals> TotalsOf(const std::vector<CountRow>& rows);

// The count under way with its goods in the order first counted.
struct CountSheet {
    OpenCountInfo count;
    std::vector<CountRow> rows;
};

// Units of goods sold by weight, whose counted quantity may have decimals.
bool IsWeightUnit(const QString& unit);

// A scan typed into the barcode box: "N*barcode" counts N pieces (N a whole number of 1 to 4
// digits and not 0; digits and star may be full-width). Anything else is one piece of the
// whole text.
struct CountScan {
    long long pieces = 1;
    QString barcode;
    bool operator==(const CountScan&) const = default;
};
CountScan ReadCountScan(const QString& typed);

// A typed 实盘数量: a whole number of 0 or more, or for goods sold by weight (a unit of weight,
// or `weighed` goods with a scale code) a number with up to three decimals; full-width forms
// count as their ASCII ones. Otherwise the reason.
Result<Decimal> ReadCountedQuantity(const QString& typed, const QString& unit,
                                    bool weighed = false);

// The count under way, if any.
Result<std::optional<OpenCountInfo>> FindOpenCount(StoreDatabase& store);
// The count under way with its goods; fails when there is none.
Result<CountSheet> LoadOpenCount(StoreDatabase& store);

// The number the next count begun at `now` takes: the date (yyyymmdd) and the count of that
// day's counts (finished in the year, and the one under way) plus one, in four digits.
Result<QString> NextCountNumber(StoreDatabase& store, DateTime now);
// Begins a count at `now`; refused while one is under way. Answers its number.
Result<QString> StartCount(StoreDatabase& store, DateTime now);

// The stock records of a barcode, in table order; the counter's words when there is none.
Result<std::vector<StockRecord>> FindCountGoods(StoreDatabase& store, const QString& barcode);
// Counts `pieces` more of a stock record into the count under way. The first count of a
// record takes its 数量 as the book quantity. Answers the goods' row as it now stands.
Result<CountRow> AddToCount(StoreDatabase& store, const StockRecord& goods, const Decimal& pieces);
// Sets the counted quantity of a row of the count under way, read as ReadCountedQuantity
// reads it. Answers the row as it now stands.
Result<CountRow> SetCountedQuantity(StoreDatabase& store, const CountRow& row,
                                    const QString& typed);

// What finishing a count booked.
struct FinishedCount {
    QString number;
    int kinds = 0;     // 品种数: the goods of its lines
    Money gainOrLoss;  // 盈亏金额
};
// Finishes the count under way in one transaction: every counted stock record's 数量 becomes
// the counted quantity plus what sales and purchases moved since it was first counted (its
// 数量 now less the book quantity), with 小计 at its 进价; with `zeroUncounted`, every stock
// record not counted whose 数量 is not 0 is set to 0 and kept as a line counted 0. Writes the
// year's 盘点单 and 盘点详单 and removes the count under way. Nothing changes when it fails.
Result<FinishedCount> FinishCount(StoreDatabase& store, bool zeroUncounted, DateTime now,
                                  const QString& operatorName = QString());
// Drops the count under way and its goods; the stock stays as it is.
Status AbandonCount(StoreDatabase& store);

}  // namespace varnhold
