#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "common/Result.h"
#include "purchasing/PurchaseLines.h"

namespace varnhold {

class PurchaseDialogs;
class StoreDatabase;
struct PurchaseDocument;

// A purchase as the page hands it over.
struct PurchaseOrder {
    QString documentNumber;  // the number shown in the caption of 分组框4
    QString supplierNumber;  // the supplier's own document number, or empty
    QString supplier;
    std::vector<PurchaseRow> rows;
};

// Whether no purchase document of the year carries this supplier's document number, or why the
// store could not be read.
Result<bool> IsSupplierNumberFree(StoreDatabase& store, int year, const QString& number);
// Appends the document unless one of the year's documents has its number, or its supplier's
// number (when that is not empty): whether it was appended, or why the store failed.
Result<bool> WritePurchaseDocument(StoreDatabase& store, int year,
                                   const PurchaseDocument& document);
// Appends the detail record of a row, then completes the catalogue from it.
Status WritePurchaseLine(StoreDatabase& store, int year, const PurchaseOrder& order,
                         const PurchaseRow& row);
// Completes the catalogue goods of the row's barcode with the row's non-empty columns 0 to 5,
// or adds goods holding only barcode and name. Of several goods sharing the barcode, the one
// of the row's name is completed, else the first.
Status UpdateCatalogueFromLine(StoreDatabase& store, const PurchaseRow& row);
// Merges the row into the stock record of its barcode and name, or adds one: the quantity
// grows, and the average purchase price weighs the stock at its last purchase price against
// the row. Fails when nothing was written: because the stock's amounts would go beyond what an
// amount holds, or with "不明原因库存保存失败！" when the store failed.
Status AddLineToStock(StoreDatabase& store, const PurchaseRow& row);

// How a save ended that met no failure.
enum class PurchaseSave {
    Saved,
    NotConfirmed,         // the user did not confirm the purchase: nothing changes
    SupplierNumberTaken,  // a purchase of this year carries the supplier's number already
};

// Books the purchase after the user confirms it: the document, a detail record per row, the
// catalogue and the stock, into the tables of the clock's year, all together or nothing.
Result<PurchaseSave> SavePurchase(StoreDatabase& store, PurchaseDialogs& dialogs,
                                  const PurchaseOrder& order);

}  // namespace varnhold
