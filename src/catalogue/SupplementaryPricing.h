#pragma once

#include <QSet>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "store/Tables.h"
#include "widgets/ListView.h"

namespace varnhold {

// Catalogue goods have a stock record when some stock record carries their barcode as 条码
// and their name as 商品名称 (byte for byte).
bool HasStockRecord(StoreDatabase& store, const QString& barcode, const QString& name);

// The barcode and name of every stock record, read in one pass, so that a whole catalogue is
// checked against the stock at once.
class StockKeys {
public:
    // The keys, or why the store could not be read.
    static Result<StockKeys> Read(StoreDatabase& store);
    bool Has(const QString& barcode, const QString& name) const {
        return keys_.contains({barcode, name});
    }

private:
    QSet<std::pair<QString, QString>> keys_;
};

// The first row (0-based, from the top) of a catalogue list whose goods have no stock record,
// or -1 when all have one.
int FirstUnpricedRow(const std::vector<ListRow>& rows, const StockKeys& stock);

// The goods chosen for pricing as the page shows them: the seventeen fields, one a line.
QString PricingGoodsText(const CatalogueRecord& goods);

// The stock record that pricing creates for catalogue goods: the descriptive fields of the
// catalogue, the selling price, and 自拆分 "1" for a pack sold by the piece under its own
// barcode; no purchase price and no quantity.
StockRecord PricedStockOf(const CatalogueRecord& goods, const QString& price);

enum class PricingOutcome {
    Created,
    AlreadyStocked,  // the goods had a stock record, which stays as it was
};
// Creates the goods' stock record with the price, unless it has one; or why the store failed.
Result<PricingOutcome> CreatePricedStock(StoreDatabase& store, const CatalogueRecord& goods,
                                         const QString& price);

}  // namespace varnhold
