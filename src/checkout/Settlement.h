#pragma once

#include <QString>
#include <vector>

#include "checkout/CheckoutTypes.h"
#include "common/DateTime.h"

namespace varnhold {

class StoreDatabase;

// The basket's figures that go into the sales document.
struct SaleSummary {
    QString saleNumber;
    QString totalQuantity;  // 品类数
    QString totalAmount;    // 总金额
};

bool WriteSaleHeader(StoreDatabase& store, int year, const SaleSummary& sale, DateTime time,
                     int entryCount);
// Writes the 出库详单 record of one line and lowers its stock.
bool WriteSaleLine(StoreDatabase& store, int year, const BasketLine& line);
// Lowers the first stock record of the line's barcode and name; no such record is no failure.
// Goods of a self-barcode split count loose pieces in 自拆分 and take whole packs off 数量.
bool LowerStock(StoreDatabase& store, bool selfBarcode, const BasketLine& line, int packPieces);

// Stores one sale, its lines (in the given order) and the stock changes together, or nothing.
// On failure `reason` tells why in plain words.
bool SettleSale(StoreDatabase& store, const SaleSummary& sale, const std::vector<BasketLine>& lines,
                DateTime time, QString* reason);

}  // namespace varnhold
