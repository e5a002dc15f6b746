#include "checkout/Lookup.h"

#include "common/Convert.h"
#include "store/GoodsDescription.h"
#include "store/Tables.h"

namespace varnhold {

QString CustomPriceText(const QString& typed) {
    // The input box takes only short plain prices, which are always amounts.
    const std::optional<Money> price = Money::FromText(typed);
    return price ? price->ToText() : QString();
}

// The prompt's text is one and the same on every platform, its lines broken with CR LF; the
// input box shows each pair as one line break.
QString CustomPricePrompt(const QString& barcode, const QString& unit, const QString& spec,
                          const QString& name) {
    return QStringLiteral("条码：") + barcode + QStringLiteral("    单位：") + unit +
           QStringLiteral("    规格型号：") + spec + QStringLiteral("\r\n商品名称：") + name +
           QStringLiteral("\r\n自定义零售价：");
}

std::optional<QString> AskPrice(PricingDialogs& dialogs, const QString& cost,
                                const QString& barcode, const QString& unit, const QString& spec,
                                const QString& name) {
    // A purchase price beyond any amount offers nothing: the cashier types the price.
    const std::optional<Money> offer = SystemPrice(Decimal::FromText(cost));
    if (offer && dialogs.ConfirmSystemPrice(offer->ToText())) return offer->ToText();
    const std::optional<QString> typed =
        dialogs.AskCustomPrice(CustomPricePrompt(barcode, unit, spec, name));
    if (!typed) return std::nullopt;
    return CustomPriceText(*typed);
}

MatchRecord MatchOfStock(const StockRecord& stock) {
    return {stock.barcode, stock.name, stock.unit, stock.spec, stock.price};
}

Result<std::optional<MatchRecord>> PriceOnTheSpot(StoreDatabase& store, const StockRecord& stock,
                                                  PricingDialogs& dialogs) {
    MatchRecord match = MatchOfStock(stock);
    const std::optional<QString> price =
        AskPrice(dialogs, stock.cost, match.barcode, match.unit, match.spec, match.name);
    if (!price) return std::optional<MatchRecord>();
    const Status stored = StockTable(store).Set(stock.rowId, {{&StockRecord::price, *price}});
    if (!stored) return stored.Error();
    match.price = *price;
    return std::optional<MatchRecord>(match);
}

Result<LookupResult> LookUpBarcode(StoreDatabase& store, const QString& barcode,
                                   PricingDialogs& dialogs) {
    StockTable stock(store);
    LookupResult result;
    // A lookup that failed is no unknown barcode: no pack is opened, the caller tells why.
    const Result<std::vector<StockRecord>> found =
        stock.FindEvery({{&StockRecord::barcode, barcode}});
    if (!found) return found.Error();
    for (const StockRecord& goods : *found) {
        if (goods.price.isEmpty()) {
            // Unpriced goods win over priced ones met before: they are what the cashier holds.
            const Result<std::optional<MatchRecord>> priced = PriceOnTheSpot(store, goods, dialogs);
            if (!priced) return priced.Error();
            if (*priced) return LookupResult{{**priced}, false};
            return LookupResult{{}, true};
        }
        result.matches.push_back(MatchOfStock(goods));
    }
    if (!result.matches.empty()) return result;

    OpenSplitPack(store, barcode, dialogs);
    const Result<std::optional<StockRecord>> child =
        stock.FindFirst({{&StockRecord::barcode, barcode}});
    if (!child) return child.Error();
    if (!*child) return LookupResult();
    const MatchRecord match = MatchOfStock(**child);
    // A freshly opened child whose price question was cancelled waits unpriced.
    if (match.price.isEmpty()) return LookupResult{{}, true};
    return LookupResult{{match}, false};
}

bool CreateSplitChildStock(StoreDatabase& store, const CatalogueRecord& child,
                           const QString& packPieces, Money childCost, const QString& price) {
    StockRecord goods;
    CopyGoodsDescription(child, goods);
    goods.cost = childCost.ToText();
    goods.quantity = packPieces;
    const std::optional<Money> value = StockValue(Decimal::Of(childCost), ToInt(packPieces));
    if (!value) return false;
    goods.value = value->ToText();
    goods.price = price;
    return StockTable(store).Append(goods).Ok();
}

bool OpenSplitPack(StoreDatabase& store, const QString& childBarcode, PricingDialogs& dialogs) {
    CatalogueTable catalogue(store);
    StockTable stock(store);
    const std::optional<CatalogueRecord> parentEntry =
        catalogue.FindFirst({{&CatalogueRecord::splitBarcode, childBarcode}}).ValueOr({});
    if (!parentEntry) return false;
    const int pieces = ToInt(parentEntry->packPieces);
    // Without a pack size there is nothing to share the purchase price by.
    if (pieces <= 0) return false;

    const std::optional<CatalogueRecord> child =
        catalogue.FindFirst({{&CatalogueRecord::barcode, childBarcode}}).ValueOr({});
    if (!child) return false;
    const std::optional<StockRecord> parent =
        stock.FindFirst({{&StockRecord::barcode, parentEntry->barcode}}).ValueOr({});
    if (!parent) return false;

    const Decimal parentCost = Decimal::FromText(parent->cost);
    // 64 bits: a parent already at the lowest integer still loses its pack.
    const long long packsLeft = ToInt(parent->quantity) - 1LL;
    const std::optional<Money> childCost = SplitChildCost(parentCost, pieces);
    const std::optional<Money> parentValue = StockValue(parentCost, packsLeft);
    // A purchase price beyond any amount opens no pack: no stock figure would be true.
    if (!childCost || !parentValue) return false;

    // Ask before writing, so that no transaction stays open while a dialog waits. A cancelled
    // price still opens the pack; the child then waits unpriced for its next scan.
    const QString price = AskPrice(dialogs, childCost->ToText(), child->barcode, child->unit,
                                   child->spec, child->name)
                              .value_or(QString());
    return store.RunInTransaction([&] {
        return stock.Set(parent->rowId, {{&StockRecord::quantity, ToText(packsLeft)},
                                         {&StockRecord::value, parentValue->ToText()}}) &&
               CreateSplitChildStock(store, *child, parentEntry->packPieces, *childCost, price);
    });
}

Result<std::vector<SearchLine>> SearchStockByName(StoreDatabase& store, const QString& part) {
    std::vector<SearchLine> lines;
    if (!store.IsOpen() || part.isEmpty()) return lines;
    // The search runs at every keystroke over the whole stock: it reads only what the line shows.
    const Status read = StockTable(store).ForEachContaining(
        &StockRecord::name, part,
        [&lines](StockRecord&& goods) {
            lines.push_back({goods.barcode, goods.barcode + QStringLiteral("  ") + goods.name +
                                                QStringLiteral("  ") + goods.spec});
            return true;
        },
        {&StockRecord::barcode, &StockRecord::name, &StockRecord::spec});
    if (!read) return read.Error();
    return lines;
}

}  // namespace varnhold
