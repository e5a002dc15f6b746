#pragma once

#include <QString>
#include <QStringList>

#include "common/DateTime.h"
#include "common/Result.h"

namespace varnhold {

class StoreDatabase;
struct PriceAdjustment;

// The goods chosen for a price adjustment, as their row of the goods list showed them.
struct AdjustTarget {
    QString barcode;    // 条码
    QString name;       // 商品名称
    QString cost;       // 进价
    QString price;      // 售价 before the change
    QString wholesale;  // 批发价 before the change
    bool operator==(const AdjustTarget&) const = default;
};
AdjustTarget AdjustTargetOfRow(const QStringList& goodsCells);

// The message of the first check an adjustment fails, in the order the user is told them: no
// goods chosen, no reason chosen (reason < 0), no new price, a new price that is no plain
// decimal of at most 7 digits before the point and 2 after it, or is 0. Empty when it may be
// written.
Status CheckPriceAdjustment(bool goodsChosen, int reason, const QString& newWholesale,
                            const QString& newRetail);

// Stores one price adjustment at `time`, all or nothing: a record of that year's 调价单 with
// the given barcode, name, old and new prices (as typed) and reason, numbered by the count of
// the table's records including itself, and the new prices in every stock record of that
// barcode and name. A new price left empty keeps the stock's price as it is, while the record
// keeps the empty text. Fails when nothing was stored.
Status WriteAdjustment(StoreDatabase& store, DateTime time, PriceAdjustment adjustment);

}  // namespace varnhold
