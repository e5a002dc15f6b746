#include "purchasing/PurchaseLookup.h"

#include "store/Tables.h"

namespace varnhold {
namespace {

PurchaseGoods FromStock(const StockRecord& stock) {
    return {PurchaseGoods::Source::Stock, stock.barcode, stock.name, stock.cost, stock.price,
            stock.wholesalePrice};
}

}  // namespace

QString PurchaseSearchLine::Text() const {
    if (!IsGoods()) return helpText;
    const QString gap = QStringLiteral("  ");
    return barcode + gap + name + gap + spec;
}

std::vector<PurchaseSearchLine> QuickSearchCatalogue(StoreDatabase& store, const QString& part,
                                                     const std::function<bool()>& goOn) {
    std::vector<PurchaseSearchLine> lines;
    store.Connection().ClearLastError();
    if (part.isEmpty()) return lines;
    // The search runs at every keystroke over the whole catalogue: it reads only what a line
    // shows.
    const bool read = CatalogueTable(store)
                          .ForEachContaining(&CatalogueRecord::name, part,
                                             [&](CatalogueRecord&& goods) {
                                                 if (!goOn()) return false;
                                                 lines.push_back({std::move(goods.barcode),
                                                                  std::move(goods.name),
                                                                  std::move(goods.spec),
                                                                  {}});
                                                 return true;
                                             },
                                             {&CatalogueRecord::barcode, &CatalogueRecord::name,
                                              &CatalogueRecord::spec})
                          .Ok();
    if (!read) lines.clear();
    return lines;
}

PurchaseGoods LookUpPurchaseGoods(StoreDatabase& store, const QString& barcode) {
    if (const std::optional<StockRecord> stock =
            StockTable(store).FindFirst({{&StockRecord::barcode, barcode}}).ValueOr({})) {
        return FromStock(*stock);
    }
    const std::optional<CatalogueRecord> goods =
        CatalogueTable(store).FindFirst({{&CatalogueRecord::barcode, barcode}}).ValueOr({});
    if (goods && !goods->name.isEmpty()) {
        return {PurchaseGoods::Source::Catalogue, goods->barcode, goods->name, {}, {}, {}};
    }
    return {};
}

PurchaseGoods FindChosenGoods(StoreDatabase& store, const QString& barcode, const QString& name) {
    if (const std::optional<StockRecord> stock =
            StockTable(store)
                .FindFirst({{&StockRecord::barcode, barcode}, {&StockRecord::name, name}})
                .ValueOr({})) {
        return FromStock(*stock);
    }
    if (const std::optional<CatalogueRecord> goods =
            CatalogueTable(store)
                .FindFirst({{&CatalogueRecord::barcode, barcode}, {&CatalogueRecord::name, name}})
                .ValueOr({})) {
        return {PurchaseGoods::Source::Catalogue, goods->barcode, goods->name, {}, {}, {}};
    }
    return {};
}

}  // namespace varnhold
