#include "purchasing/Restock.h"

#include "common/Convert.h"
#include "purchasing/PurchaseList.h"
#include "store/ScaleGoods.h"
#include "store/StockMinimums.h"

namespace varnhold {

Result<std::vector<PurchaseLineValues>> RestockLines(StoreDatabase& store) {
    const Result<std::vector<LowStock>> low = FindLowStock(store);
    if (!low) return low.Error();
    std::vector<PurchaseLineValues> lines;
    for (const LowStock& goods : *low) {
        // Stock below 0 without a minimum is low, but how much to buy is not known.
        if (!goods.minimum) continue;
        const Decimal wanted = *goods.minimum + *goods.minimum - goods.quantity;
        if (!(wanted > Decimal())) continue;
        const StockRecord& stock = goods.goods;
        // Goods sold by weight are bought back to the gram.
        const bool weighed = IsWeighedGoods(stock);
        const std::optional<QString> quantity = weighed ? WeightText(wanted) : wanted.ToText();
        if (!quantity) continue;
        lines.push_back({stock.barcode, stock.name, stock.cost, stock.price, stock.wholesalePrice,
                         *quantity, weighed});
    }
    return lines;
}

Result<RestockOutcome> AddRestockLines(StoreDatabase& store, PurchaseList& list) {
    const Result<std::vector<PurchaseLineValues>> lines = RestockLines(store);
    if (!lines) return lines.Error();
    RestockOutcome outcome;
    outcome.suggested = static_cast<int>(lines->size());
    for (const PurchaseLineValues& line : *lines) {
        if (list.FindLine(line.barcode, line.name) >= 0) {
            ++outcome.listed;
            continue;
        }
        // The prices stand in the stock as they were once typed; the list takes them only as
        // it takes typed ones (a selling price above the purchase price, say).
        const Result<PurchaseLineValues> checked =
            CheckPurchaseLine({line.barcode, line.name, line.cost, line.retailPrice,
                               line.wholesalePrice, line.quantity, false, line.weighed});
        if (!checked ||
            !list.AddLine(*checked, FindCatalogueFields(store, line.barcode, line.name))) {
            outcome.refused << line.name;
            continue;
        }
        ++outcome.added;
    }
    return outcome;
}

}  // namespace varnhold
