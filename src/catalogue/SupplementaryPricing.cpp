/*
 * Checks catalogue goods against the stock table by barcode and name, and creates their first
 * stock record when they are priced. StockKeys::Read loads every key into a set in one query, so
 * FirstUnpricedRow can test each list row without going to the store. CreatePricedStock looks the
 * goods up again inside a transaction and appends PricedStockOf's record only when none is found.
 */
#include "catalogue/SupplementaryPricing.h"

#include "catalogue/GoodsSplit.h"
#include "store/GoodsDescription.h"

namespace varnhold {

bool HasStockRecord(StoreDatabase& store, const QString& barcode, const QString& name) {
    return StockTable(store)
        .FindFirst({{&StockRecord::barcode, barcode}, {&StockRecord::name, name}})
        .ValueOr(std::nullopt)
        .has_value();
}

Result<StockKeys> StockKeys::Read(StoreDatabase& store) {
    // Every record holds the empty text; only the two fields of the key are read.
    const Result<std::vector<StockRecord>> read = StockTable(store).FindContaining(
        &StockRecord::name, QString(), {&StockRecord::barcode, &StockRecord::name});
    if (!read) return read.Error();
    const std::vector<StockRecord>& stock = *read;
    StockKeys keys;
    keys.keys_.reserve(static_cast<qsizetype>(stock.size()));
    // Stock records sharing a barcode and name collapse into one key.
    for (const StockRecord& record : stock) keys.keys_.insert({record.barcode, record.name});
    return keys;
}

int FirstUnpricedRow(const std::vector<ListRow>& rows, const StockKeys& stock) {
    constexpr int kBarcode = CatalogueTable::PositionOf(&CatalogueRecord::barcode);
    constexpr int kName = CatalogueTable::PositionOf(&CatalogueRecord::name);
    for (size_t r = 0; r < rows.size(); ++r) {
        // Rows are compared by the barcode and name text their cells show.
        if (!stock.Has(rows[r].cells.value(kBarcode), rows[r].cells.value(kName))) {
            return static_cast<int>(r);
        }
    }
    return -1;
}

QString PricingGoodsText(const CatalogueRecord& goods) {
    QString text;
    // Every field, the last included, ends with a newline.
    for (const QString& field : CatalogueTable::ValuesOf(goods)) text += field + QLatin1Char('\n');
    return text;
}

StockRecord PricedStockOf(const CatalogueRecord& goods, const QString& price) {
    StockRecord stock;
    CopyGoodsDescription(goods, stock);
    stock.mainParameter = goods.keyFigure;
    stock.parameter = goods.figure;
    stock.price = price;
    // A pack sold by the piece under its own barcode starts its piece count (自拆分) at 1 here.
    stock.openPieces = goods.splitBarcode == kSelfBarcodeMarker ? QStringLiteral("1") : QString();
    return stock;
}

Result<PricingOutcome> CreatePricedStock(StoreDatabase& store, const CatalogueRecord& goods,
                                         const QString& price) {
    // Stays false when a record is found, which tells AlreadyStocked from Created after the
    // commit.
    bool created = false;
    // A refused commit leaves no step's reason behind.
    Failure why = Fail(QStringLiteral("数据库操作失败。"));
    const bool ok = store.RunInTransaction([&] {
        StockTable stock(store);
        const Result<std::optional<StockRecord>> found = stock.FindFirst(
            {{&StockRecord::barcode, goods.barcode}, {&StockRecord::name, goods.name}});
        if (!found) {
            why = found.Error();
            return false;
        }
        // An existing record commits an empty transaction: nothing is written.
        if (found->has_value()) return true;
        const auto added = stock.Append(PricedStockOf(goods, price));
        if (!added) {
            why = added.Error();
            return false;
        }
        created = true;
        return true;
    });
    if (!ok) return why;
    // Only a committed transaction gets here.
    return created ? PricingOutcome::Created : PricingOutcome::AlreadyStocked;
}

}  // namespace varnhold
