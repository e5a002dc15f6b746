#include "purchasing/PurchaseLookup.h"

#include "store/Tables.h"

namespace varnhold {
namespace {

PurchaseGoods FromStock(const StockRecord& stock) {
    return {PurchaseGoods::Source::Stock, stock.barcode, stock.name, stock.cost, stock.price,
            stock.wholesalePrice};
}

}  // namespace

std::vector<PurchaseSearchLine> QuickSearchCatalogue(StoreDatabase& store, const QString& part) {
    std::vector<PurchaseSearchLine> lines;
    store.ClearLastError();
    if (part.isEmpty()) return lines;
    // The search runs at every keystroke over the whole catalogue: it reads only what a line
    // shows.
    const std::vector<CatalogueRecord> found = CatalogueTable(store).FindContaining(
        &CatalogueRecord::name, part,
        {&CatalogueRecord::barcode, &CatalogueRecord::name, &CatalogueRecord::spec});
    lines.reserve(found.size());
    const QString gap = QStringLiteral("  ");
    for (const CatalogueRecord& goods : found) {
        lines.push_back(
            {goods.barcode, goods.name, goods.barcode + gap + goods.name + gap + goods.spec});
    }
    return lines;
}

PurchaseGoods LookUpPurchaseGoods(StoreDatabase& store, const QString& barcode) {
    if (const std::optional<StockRecord> stock =
            StockTable(store).FindFirst({{&StockRecord::barcode, barcode}})) {
        return FromStock(*stock);
    }
    const std::optional<CatalogueRecord> goods =
        CatalogueTable(store).FindFirst({{&CatalogueRecord::barcode, barcode}});
    if (goods && !goods->name.isEmpty()) {
        return {PurchaseGoods::Source::Catalogue, goods->barcode, goods->name, {}, {}, {}};
    }
    return {};
}

PurchaseGoods FindChosenGoods(StoreDatabase& store, const QString& barcode, const QString& name) {
    if (const std::optional<StockRecord> stock = StockTable(store).FindFirst(
            {{&StockRecord::barcode, barcode}, {&StockRecord::name, name}})) {
        return FromStock(*stock);
    }
    if (const std::optional<CatalogueRecord> goods = CatalogueTable(store).FindFirst(
            {{&CatalogueRecord::barcode, barcode}, {&CatalogueRecord::name, name}})) {
        return {PurchaseGoods::Source::Catalogue, goods->barcode, goods->name, {}, {}, {}};
    }
    return {};
}

}  // namespace varnhold
