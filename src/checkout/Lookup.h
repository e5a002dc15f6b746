#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "checkout/CheckoutTypes.h"
#include "checkout/PricingDialogs.h"

namespace varnhold {

class StoreDatabase;
struct FoundRecord;

// The selling price offered for unpriced goods: the purchase price rounded to whole yuan,
// marked up by 1.3 and rounded to whole yuan again ("2.5" offers "4", "0.4" offers "0").
QString SystemPrice(const QString& cost);
// The text stored for a custom price as typed: single precision, six significant digits.
QString CustomPriceText(const QString& typed);
// The prompt of the custom-price input box.
QString CustomPricePrompt(const QString& barcode, const QString& unit, const QString& spec,
                          const QString& name);
// Asks the cashier for the price of unpriced goods: the system price, or a typed one.
// Nothing when the cashier cancelled.
std::optional<QString> AskPrice(PricingDialogs& dialogs, const QString& cost,
                                const QString& barcode, const QString& unit, const QString& spec,
                                const QString& name);

MatchRecord MatchOfStock(const QStringList& stockValues);

// Every stock record of the barcode as a candidate, in table order. Unpriced goods are priced
// on the spot and are then the only result; a barcode that is only a split child's opens one
// pack of its parent. May ask the cashier and writes 库存表. Nothing when the store failed;
// store.LastError() then tells why.
std::vector<MatchRecord> LookUpBarcode(StoreDatabase& store, const QString& barcode,
                                       PricingDialogs& dialogs);
// Prices one unpriced stock record and stores the price; nothing when cancelled or unstored.
std::optional<MatchRecord> PriceOnTheSpot(StoreDatabase& store, const FoundRecord& stock,
                                          PricingDialogs& dialogs);
// Opens one pack of the split parent whose child barcode this is: the parent loses a pack and
// the child gets a stock record holding its pieces, both stored together. False when no pack
// could be opened (no parent, no positive pack size, no parent stock, no child catalogue).
bool OpenSplitPack(StoreDatabase& store, const QString& childBarcode, PricingDialogs& dialogs);
// Appends the stock record of a freshly opened split child: first six catalogue fields of the
// child, 进价 from the parent's per piece, the pack's pieces, and the price (may be empty).
bool CreateSplitChildStock(StoreDatabase& store, const QStringList& childCatalogue,
                           const QString& packPieces, const QString& childCost,
                           const QString& price);
// 进价 of a split child: the parent's purchase price per piece, to two decimals.
QString SplitChildCost(const QString& parentCost, int pieces);

// One line of the name search: barcode, name and specification, two blanks apart.
struct SearchLine {
    QString barcode;
    QString text;
};
// Stock goods whose 商品名称 contains the text (exact, case-sensitive), in table order.
// Nothing when the store failed; store.LastError() then tells why.
std::vector<SearchLine> SearchStockByName(StoreDatabase& store, const QString& part);

}  // namespace varnhold
