#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "checkout/Receipt.h"
#include "checkout/ReceiptSettings.h"
#include "common/DateTime.h"
#include "common/Money.h"
#include "common/Result.h"
#include "store/Tables.h"

namespace varnhold {

class StoreDatabase;

// The day's close (交班): what the till took and gave back since the previous close, counted
// from the documents themselves, and the cash the drawer should hold.
//
// A close covers the records stored after the previous close's, by their place in each table,
// never by their times: a sale stored while the clock was set back, or into another year's
// tables, still falls into exactly one close. The previous close's 截止位置 says how many
// records of each table it covered ("2025出库单=120,2026出库单=345,2026退货单=3,作废记录=7");
// a table it does not name was not reached at all.

// The sales and returns of one payment method.
struct MethodFigures {
    QString method;
    int salesCount = 0;  // sales that took money by this method
    Money salesAmount;
    int returnCount = 0;  // returns refunded by this method
    Money returnAmount;
    bool operator==(const MethodFigures&) const = default;
};

// What a close covers, as it stands before the cash is counted.
struct CloseFigures {
    QString number;     // 交班号 the close is stored under: 20260001
    QString startTime;  // the previous close's end, as stored
    QString endTime;
    // The four methods of the counter in their order, then any other method the documents
    // name, in the order first met.
    std::vector<MethodFigures> methods;
    int salesCount = 0;
    Money salesAmount;
    int returnCount = 0;
    Money returnAmount;
    int voidCount = 0;
    Money voidAmount;
    Money cashSales;
    Money cashRefunds;
    Money floatPrefill;   // the float the previous close left in the drawer; 0 at the first
    QString coveredUpTo;  // 截止位置 of this close
    bool operator==(const CloseFigures&) const = default;
};

// Collects what a close at `now` covers. Amounts are read from their stored texts; a text that
// reads as no amount fails the collection with the document that holds it, rather than
// counting a wrong sum. A sale without 收款记录 was paid in cash; a return without 支付方式
// was refunded in cash.
Result<CloseFigures> CollectClose(StoreDatabase& store, DateTime now);

// The cash the drawer should hold: the float plus cash taken less cash refunded; nothing when
// beyond what an amount holds.
std::optional<Money> ExpectedCash(Money openingFloat, const CloseFigures& figures);

// A close as it was stored.
struct StoredClose {
    CloseFigures figures;
    CloseRecord record;  // 交班记录 as written
    Money openingFloat;
    Money expectedCash;
    Money countedCash;
    Money difference;  // counted less expected
    Money keptFloat;
};

// Books the close at `now` in one transaction: its figures are collected again inside it, so
// that what is stored matches exactly the documents it covers, and it writes one 交班记录 and
// one 交班明细 per method and kind (销售, 退货) that has any. All of it or nothing.
Result<StoredClose> BookClose(StoreDatabase& store, Money openingFloat, Money countedCash,
                              Money keptFloat, DateTime now);

// The printed close: the shop, "交班单" and its number, the times, sales and returns per method,
// voids, then the float, expected cash, counted cash, difference and the float kept.
std::vector<ReceiptRow> CloseSlipRows(const ShopDetails& shop, const StoredClose& close);

// The name a close's slip is printed under: "交班-20260001".
QString CloseSlipName(const QString& number);

}  // namespace varnhold
