#pragma once

#include <QString>
#include <vector>

#include "checkout/CheckoutTypes.h"
#include "common/DateTime.h"
#include "common/Result.h"

namespace varnhold {

class StoreDatabase;

// The basket's figures that go into the sales document.
struct SaleSummary {
    QString saleNumber;
    QString totalQuantity;  // 品类数
    QString totalAmount;    // 总金额
    // 支付方式: how the whole total was paid
    QString paymentMethod = QStringLiteral("现金");
    // 客户卡号: the member's card; empty for an ordinary customer.
    QString cardNumber{};
    // 优惠项目 and 优惠额度: what lowered the prices and the amount saved; empty when nothing.
    QString offers{};
    QString saved{};
    // The member's password as typed, for a payment from the member's stored value.
    QString memberPassword{};
};

bool WriteSaleHeader(StoreDatabase& store, int year, const SaleSummary& sale, DateTime time,
                     int entryCount);
// Writes the 出库详单 record of one line and lowers its stock.
bool WriteSaleLine(StoreDatabase& store, int year, const BasketLine& line);
// Lowers the first stock record of the line's barcode and name; no such record is no failure.
// Goods of a self-barcode split count loose pieces in 自拆分 and take whole packs off 数量;
// weighed goods (a scale code in 代码) and lines sold by weight take the weight off exactly.
bool LowerStock(StoreDatabase& store, bool selfBarcode, const BasketLine& line, int packPieces);

// The number a sale settled at `time` is stored under: the number the counter shows while it
// carries the date of `time`. Once the date has changed since it was shown (a sale rung up
// before midnight and settled after it), or when none is shown, the next number made at
// `time`: a sale's number, the year of the tables it is written into and its 录入时间 agree.
QString SaleNumberAt(StoreDatabase& store, const QString& shown, DateTime time);

// Stores one sale, its lines (in the given order), its payment (收款记录: the total by its
// method) and the stock changes together, or nothing; a failure tells why in plain words.
// A member's sale also counts on the member's record (使用次数, 消费总额, 最后使用日期 and the
// points earned) and, paid by 会员余额, takes the total off 现金余额; the member is read again
// inside the transaction, so a card lost meanwhile, a wrong password or a short balance
// stores nothing.
Status SettleSale(StoreDatabase& store, const SaleSummary& sale,
                  const std::vector<BasketLine>& lines, DateTime time);

}  // namespace varnhold
