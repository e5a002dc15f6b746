#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace varnhold {

class StoreDatabase;

// One line of the quick search: barcode, name and specification two blanks apart. The goods'
// barcode and name ride along, so that a line is found whole whatever blanks they hold.
struct PurchaseSearchLine {
    QString barcode;
    QString name;
    QString text;
};
// Catalogue goods whose 商品名称 holds the text (byte for byte, case counts), in table order.
// Nothing for the empty text, or when the store failed (store.LastError() tells why).
std::vector<PurchaseSearchLine> QuickSearchCatalogue(StoreDatabase& store, const QString& part);

// What the store knows of goods about to be bought.
struct PurchaseGoods {
    enum class Source { None, Stock, Catalogue };
    Source source = Source::None;
    QString barcode, name, cost, retailPrice, wholesalePrice;
};
// The goods of a barcode typed or scanned on the purchase page: the first stock record of the
// barcode with its name and prices, else the name of the first catalogue goods of the barcode
// when it has one, else nothing.
PurchaseGoods LookUpPurchaseGoods(StoreDatabase& store, const QString& barcode);
// The goods of a quick search line: the stock record of this barcode and name with its prices,
// else the catalogue goods of this barcode and name, else nothing.
PurchaseGoods FindChosenGoods(StoreDatabase& store, const QString& barcode, const QString& name);

}  // namespace varnhold
