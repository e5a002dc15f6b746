#pragma once

#include <QString>

#include "common/DateTime.h"
#include "common/Money.h"
#include "common/Result.h"

namespace varnhold {

class StoreDatabase;

// A basket the cashier cancelled with goods in it: what it held and the number it would have
// been sold under.
struct CancelledBasket {
    QString saleNumber;
    long long pieces = 0;
    Money amount;
};

// Keeps the cancel in 作废记录 at `time`, so that the day's close can show what was rung up and
// taken back; a failure says why in plain words.
Status RecordVoid(StoreDatabase& store, const CancelledBasket& basket, DateTime time);

}  // namespace varnhold
