/*
 * Reads the store on behalf of the purchase page: a name search over the catalogue for the quick
 * search list, and two lookups that fill the entry boxes. Both lookups try the stock table first,
 * which carries prices, and fall back to the catalogue, which gives only a barcode and a name. A
 * store failure comes back as the Result's error rather than as empty goods.
 */
#include "purchasing/PurchaseLookup.h"

#include "store/Tables.h"

namespace varnhold {
namespace {

PurchaseGoods FromStock(const StockRecord& stock) {
    // The stock record's cost becomes the purchase price and its price the retail price, in the
    // field order of PurchaseGoods that follows the source.
    return {PurchaseGoods::Source::Stock, stock.barcode, stock.name, stock.cost, stock.price,
            stock.wholesalePrice};
}

}  // namespace

QString PurchaseSearchLine::Text() const {
    if (!IsGoods()) return helpText;
    const QString gap = QStringLiteral("  ");
    return barcode + gap + name + gap + spec;
}

Result<std::vector<PurchaseSearchLine>> QuickSearchCatalogue(StoreDatabase& store,
                                                             const QString& part,
                                                             const std::function<bool()>& goOn) {
    std::vector<PurchaseSearchLine> lines;
    // The empty text gives an empty list without touching the table.
    if (part.isEmpty()) return lines;
    // The search runs at every keystroke over the whole catalogue: it reads only what a line
    // shows.
    const Status read = CatalogueTable(store).ForEachContaining(
        &CatalogueRecord::name, part,
        [&](CatalogueRecord&& goods) {
            // Asking goOn before each match lets a caller that no longer needs the answer stop the
            // scan at the next match.
            if (!goOn()) return false;
            lines.push_back(
                {std::move(goods.barcode), std::move(goods.name), std::move(goods.spec), {}});
            return true;
        },
        {&CatalogueRecord::barcode, &CatalogueRecord::name, &CatalogueRecord::spec});
    if (!read) return read.Error();
    return lines;
}

Result<PurchaseGoods> LookUpPurchaseGoods(StoreDatabase& store, const QString& barcode) {
    const Result<std::optional<StockRecord>> stock =
        StockTable(store).FindFirst({{&StockRecord::barcode, barcode}});
    if (!stock) return stock.Error();
    // Stock wins even when the catalogue also holds the barcode, because only stock carries
    // prices.
    if (*stock) return FromStock(**stock);
    const Result<std::optional<CatalogueRecord>> goods =
        CatalogueTable(store).FindFirst({{&CatalogueRecord::barcode, barcode}});
    if (!goods) return goods.Error();
    // A catalogue record with an empty name counts as no goods, so the page clears the boxes and
    // asks for a name to be typed.
    if (*goods && !(*goods)->name.isEmpty()) {
        return PurchaseGoods{
            PurchaseGoods::Source::Catalogue, (*goods)->barcode, (*goods)->name, {}, {}, {}};
    }
    return PurchaseGoods{};
}

Result<PurchaseGoods> FindChosenGoods(StoreDatabase& store, const QString& barcode,
                                      const QString& name) {
    const Result<std::optional<StockRecord>> stock =
        StockTable(store).FindFirst({{&StockRecord::barcode, barcode}, {&StockRecord::name, name}});
    if (!stock) return stock.Error();
    if (*stock) return FromStock(**stock);
    const Result<std::optional<CatalogueRecord>> goods = CatalogueTable(store).FindFirst(
        {{&CatalogueRecord::barcode, barcode}, {&CatalogueRecord::name, name}});
    if (!goods) return goods.Error();
    // No name check is needed here: the record was matched on the chosen line's own name.
    if (*goods) {
        return PurchaseGoods{
            PurchaseGoods::Source::Catalogue, (*goods)->barcode, (*goods)->name, {}, {}, {}};
    }
    return PurchaseGoods{};
}

}  // namespace varnhold
