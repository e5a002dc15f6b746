#include "checkout/Lookup.h"

#include <sqlite3.h>

#include "checkout/StoreFields.h"
#include "common/Convert.h"
#include "store/StoreDatabase.h"

namespace varnhold {

namespace {

const QString kStock = QStringLiteral("库存表");
const QString kCatalogue = QStringLiteral("商品基本信息");

}  // namespace

QString CustomPriceText(const QString& typed) { return Money::FromText(typed).ToText(); }

// The prompt breaks its lines with CR LF, the form the program has always written; the input
// box shows each pair as one line break.
QString CustomPricePrompt(const QString& barcode, const QString& unit, const QString& spec,
                          const QString& name) {
    return QStringLiteral("条码：") + barcode + QStringLiteral("    单位：") + unit +
           QStringLiteral("    规格型号：") + spec + QStringLiteral("\r\n商品名称：") + name +
           QStringLiteral("\r\n自定义零售价：");
}

std::optional<QString> AskPrice(PricingDialogs& dialogs, const QString& cost,
                                const QString& barcode, const QString& unit, const QString& spec,
                                const QString& name) {
    const QString offer = SystemPrice(Decimal::FromText(cost)).ToText();
    if (dialogs.ConfirmSystemPrice(offer)) return offer;
    const std::optional<QString> typed =
        dialogs.AskCustomPrice(CustomPricePrompt(barcode, unit, spec, name));
    if (!typed) return std::nullopt;
    return CustomPriceText(*typed);
}

MatchRecord MatchOfStock(const QStringList& v) {
    using namespace fields;
    return {v.value(kStockBarcode), v.value(kStockName), v.value(kStockUnit), v.value(kStockSpec),
            v.value(kStockPrice)};
}

std::optional<MatchRecord> PriceOnTheSpot(StoreDatabase& store, const FoundRecord& stock,
                                          PricingDialogs& dialogs) {
    using namespace fields;
    MatchRecord match = MatchOfStock(stock.values);
    const std::optional<QString> price = AskPrice(
        dialogs, stock.values.value(kStockCost), match.barcode, match.unit, match.spec, match.name);
    if (!price) return std::nullopt;
    if (!store.UpdateRecord(kStock, stock.rowId, {QStringLiteral("售价")}, {*price})) {
        return std::nullopt;
    }
    match.price = *price;
    return match;
}

LookupResult LookUpBarcode(StoreDatabase& store, const QString& barcode, PricingDialogs& dialogs) {
    const QStringList key{QStringLiteral("条码")};
    LookupResult result;
    store.ClearLastError();
    const std::vector<FoundRecord> found = store.FindRecords(kStock, key, {barcode}, true);
    // A lookup that failed is no unknown barcode: no pack is opened, the caller tells why.
    if (!store.LastError().isEmpty()) return {};
    for (const FoundRecord& stock : found) {
        if (stock.values.value(fields::kStockPrice).isEmpty()) {
            // Unpriced goods win over priced ones met before: they are what the cashier holds.
            const std::optional<MatchRecord> priced = PriceOnTheSpot(store, stock, dialogs);
            if (priced) return {{*priced}, false};
            return {{}, true};
        }
        result.matches.push_back(MatchOfStock(stock.values));
    }
    if (!result.matches.empty()) return result;

    OpenSplitPack(store, barcode, dialogs);
    const std::vector<FoundRecord> child = store.FindRecords(kStock, key, {barcode}, false);
    if (child.empty()) return {};
    const MatchRecord match = MatchOfStock(child.front().values);
    // A freshly opened child whose price question was cancelled waits unpriced.
    if (match.price.isEmpty()) return {{}, true};
    return {{match}, false};
}

bool CreateSplitChildStock(StoreDatabase& store, const QStringList& child,
                           const QString& packPieces, Money childCost, const QString& price) {
    using namespace fields;
    const QString value = StockValue(Decimal::Of(childCost), ToInt(packPieces)).ToText();
    return store.AppendRecord(
        kStock,
        {QStringLiteral("商品类别"), QStringLiteral("品牌商标"), QStringLiteral("条码"),
         QStringLiteral("商品名称"), QStringLiteral("单位"), QStringLiteral("规格型号"),
         QStringLiteral("进价"), QStringLiteral("数量"), QStringLiteral("小计"),
         QStringLiteral("售价")},
        {child.value(kCatCategory), child.value(kCatBrand), child.value(kCatBarcode),
         child.value(kCatName), child.value(kCatUnit), child.value(kCatSpec), childCost.ToText(),
         packPieces, value, price});
}

bool OpenSplitPack(StoreDatabase& store, const QString& childBarcode, PricingDialogs& dialogs) {
    using namespace fields;
    const std::vector<FoundRecord> parentCat =
        store.FindRecords(kCatalogue, {QStringLiteral("条码")}, {childBarcode}, false);
    if (parentCat.empty()) return false;
    const QString parentBarcode = parentCat.front().values.value(kCatBarcode);
    const QString packPieces = parentCat.front().values.value(kCatPackPieces);
    const int pieces = ToInt(packPieces);
    // Without a pack size there is nothing to share the purchase price by.
    if (pieces <= 0) return false;

    const std::vector<FoundRecord> childCat =
        store.FindRecords(kCatalogue, {QStringLiteral("商品条码")}, {childBarcode}, false);
    if (childCat.empty()) return false;
    const std::vector<FoundRecord> parentStock =
        store.FindRecords(kStock, {QStringLiteral("条码")}, {parentBarcode}, false);
    if (parentStock.empty()) return false;

    const QStringList& parent = parentStock.front().values;
    const Decimal parentCost = Decimal::FromText(parent.value(kStockCost));
    // 64 bits: a parent already at the lowest integer still loses its pack.
    const long long packsLeft = ToInt(parent.value(kStockQuantity)) - 1LL;
    const Money childCost = SplitChildCost(parentCost, pieces);
    const QStringList& child = childCat.front().values;

    // Ask before writing, so that no transaction stays open while a dialog waits. A cancelled
    // price still opens the pack; the child then waits unpriced for its next scan.
    const QString price =
        AskPrice(dialogs, childCost.ToText(), child.value(kCatBarcode), child.value(kCatUnit),
                 child.value(kCatSpec), child.value(kCatName))
            .value_or(QString());
    return store.RunInTransaction([&] {
        return store.UpdateRecord(
                   kStock, parentStock.front().rowId,
                   {QStringLiteral("数量"), QStringLiteral("小计")},
                   {ToText(packsLeft), StockValue(parentCost, packsLeft).ToText()}) &&
               CreateSplitChildStock(store, child, packPieces, childCost, price);
    });
}

std::vector<SearchLine> SearchStockByName(StoreDatabase& store, const QString& part) {
    std::vector<SearchLine> lines;
    store.ClearLastError();
    sqlite3* db = store.Connection().Handle();
    if (db == nullptr || part.isEmpty()) return lines;
    // A substring search cannot use an index; one statement keeps the scan inside the engine.
    static const char* kSql =
        "SELECT \"条码\", \"商品名称\", \"规格型号\" FROM \"库存表\" "
        "WHERE instr(\"商品名称\", ?1) > 0 ORDER BY rowid";
    sqlite3_stmt* statement = nullptr;
    const int prepared = sqlite3_prepare_v2(db, kSql, -1, &statement, nullptr);
    if (prepared != SQLITE_OK) {
        store.Connection().NoteEngineError(prepared);
        return lines;
    }
    const QByteArray utf8 = part.toUtf8();
    sqlite3_bind_text(statement, 1, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
    auto column = [statement](int i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
        return text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, i)) : QString();
    };
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const QString barcode = column(0);
        lines.push_back({barcode, barcode + QStringLiteral("  ") + column(1) +
                                      QStringLiteral("  ") + column(2)});
    }
    sqlite3_finalize(statement);
    // A failing step is no end of the list: the answer is the error.
    if (rc != SQLITE_DONE) {
        store.Connection().NoteEngineError(rc);
        lines.clear();
    }
    return lines;
}

}  // namespace varnhold
