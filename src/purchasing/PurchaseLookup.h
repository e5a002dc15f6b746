#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "common/Result.h"

namespace varnhold {

class StoreDatabase;

// One line of the quick search: the goods' barcode, name and specification, so that a line is
// found whole whatever blanks they hold. A help line is no goods and finds nothing.
struct PurchaseSearchLine {
    QString barcode, name, spec;
    QString helpText;

    bool IsGoods() const { return helpText.isEmpty(); }
    // Barcode, name and specification two blanks apart; the text of a help line.
    QString Text() const;
};
// Catalogue goods whose 商品名称 holds the text (byte for byte, case counts), in table order.
// `goOn` is asked before each goods found; the search stops when it answers false. Nothing for
// the empty text; why, when the store failed.
Result<std::vector<PurchaseSearchLine>> QuickSearchCatalogue(
    StoreDatabase& store, const QString& part,
    const std::function<bool()>& goOn = [] { return true; });

// What the store knows of goods about to be bought.
struct PurchaseGoods {
    enum class Source { None, Stock, Catalogue };
    Source source = Source::None;
    QString barcode, name, cost, retailPrice, wholesalePrice;
};
// The goods of a barcode typed or scanned on the purchase page: the first stock record of the
// barcode with its name and prices, else the name of the first catalogue goods of the barcode
// when it has one, else nothing; or why the store failed.
Result<PurchaseGoods> LookUpPurchaseGoods(StoreDatabase& store, const QString& barcode);
// The goods of a quick search line: the stock record of this barcode and name with its prices,
// else the catalogue goods of this barcode and name, else nothing; or why the store failed.
Result<PurchaseGoods> FindChosenGoods(StoreDatabase& store, const QString& barcode,
                                      const QString& name);

}  // namespace varnhold
