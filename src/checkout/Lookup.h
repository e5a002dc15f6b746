#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "checkout/CheckoutTypes.h"
#include "checkout/PricingDialogs.h"
#include "common/Money.h"
#include "common/Result.h"

namespace varnhold {

class StoreDatabase;
struct CatalogueRecord;
struct StockRecord;

// The text stored for a custom price as typed: the amount to the cent.
QString CustomPriceText(const QString& typed);
// The prompt of the custom-price input box.
QString CustomPricePrompt(const QString& barcode, const QString& unit, const QString& spec,
                          const QString& name);
// Asks the cashier for the price of unpriced goods: the system price, or a typed one.
// Nothing when the cashier cancelled.
std::optional<QString> AskPrice(PricingDialogs& dialogs, const QString& cost,
                                const QString& barcode, const QString& unit, const QString& spec,
                                const QString& name);

MatchRecord MatchOfStock(const StockRecord& stock);

// What a barcode lookup found.
struct LookupResult {
    // Priced candidates in table order.
    std::vector<MatchRecord> matches;
    // The goods were unpriced and the cashier cancelled the price question: nothing to sell,
    // though the goods exist.
    bool priceCancelled = false;
};

// Every stock record of the barcode as a candidate, in table order. Unpriced goods are priced
// on the spot and are then the only result; a barcode that is only a split child's opens one
// pack of its parent. May ask the cashier and writes 库存表. Fails when the store failed.
Result<LookupResult> LookUpBarcode(StoreDatabase& store, const QString& barcode,
                                   PricingDialogs& dialogs);
// Prices one unpriced stock record and stores the price; nothing when cancelled.
Result<std::optional<MatchRecord>> PriceOnTheSpot(StoreDatabase& store, const StockRecord& stock,
                                                  PricingDialogs& dialogs);
// Opens one pack of the split parent whose child barcode this is: the parent loses a pack and
// the child gets a stock record holding its pieces, both stored together. False when no pack
// could be opened (no parent, no positive pack size, no parent stock, no child catalogue).
bool OpenSplitPack(StoreDatabase& store, const QString& childBarcode, PricingDialogs& dialogs);
// Appends the stock record of a freshly opened split child: first six catalogue fields of the
// child, 进价 from the parent's per piece, the pack's pieces, and the price (may be empty).
bool CreateSplitChildStock(StoreDatabase& store, const CatalogueRecord& child,
                           const QString& packPieces, Money childCost, const QString& price);

// One line of the name search: barcode, name and specification, two blanks apart.
struct SearchLine {
    QString barcode;
    QString text;
};
// Stock goods whose 商品名称 contains the text (exact, case-sensitive), in table order.
Result<std::vector<SearchLine>> SearchStockByName(StoreDatabase& store, const QString& part);

}  // namespace varnhold
