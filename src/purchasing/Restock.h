#pragma once

#include <QStringList>
#include <vector>

#include "common/Result.h"
#include "purchasing/PurchaseLines.h"

namespace varnhold {

class PurchaseList;
class StoreDatabase;

// The lines that buy low goods back: every stock record with a minimum whose quantity is at or
// below it, at its last purchase price (进价) and its selling prices, for as many pieces as
// bring it to twice its minimum. Goods that would need none (a minimum of 0 with nothing in
// stock) are left out. In the order of the stock table.
Result<std::vector<PurchaseLineValues>> RestockLines(StoreDatabase& store);

// What filling a purchase list with the restock lines did.
struct RestockOutcome {
    int suggested = 0;    // goods that need buying
    int added = 0;        // lines added to the list
    int listed = 0;       // goods the list held already, left as they were
    QStringList refused;  // names of goods whose prices the list does not take as they stand
};
// Adds the restock lines of the goods that the list does not hold yet, each checked as a typed
// line is and completed from the catalogue as a typed line is. Nothing is stored.
Result<RestockOutcome> AddRestockLines(StoreDatabase& store, PurchaseList& list);

}  // namespace varnhold
