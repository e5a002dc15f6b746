#pragma once

#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "checkout/Receipt.h"
#include "checkout/ReceiptSettings.h"
#include "common/DateTime.h"
#include "common/Money.h"
#include "common/Result.h"

namespace varnhold {

class StoreDatabase;

// One line of a sale as a return sees it: the goods as the sale stored them, what was sold and
// what earlier returns of the sale gave back.
struct SaleLineForReturn {
    int lineNumber = 0;      // 行号: the line's 1-based place among the sale's lines
    QString category;        // 商品类别
    QString brand;           // 品牌商标
    QString barcode;         // 条码
    QString name;            // 商品名称
    QString unit;            // 单位
    QString spec;            // 规格型号
    QString mainParameter;   // 主要参数
    QString parameter;       // 参数
    Money unitPrice;         // 单价
    long long sold = 0;      // 已售
    long long returned = 0;  // 已退, over every earlier return of the sale
    Money subtotal;          // 单项合计: what the customer paid for the line
    Money refunded;          // what earlier returns of the line paid back
    // Goods sold by the piece under their pack's barcode keep the quantity in 自拆分.
    bool byPiece = false;
    // A line sold by a scale label: its weight as stored ("0.524"). Such a line is one piece
    // (已售 1) that comes back whole or not at all.
    QString weight{};

    // What may still come back: never below 0 (a line sold with a minus was itself a return).
    long long Returnable() const;
};

struct SaleForReturn {
    QString saleNumber;
    QString paymentMethod;  // how the sale was paid; the refund goes back the same way
    QString cardNumber;     // 客户卡号: the member the sale was counted on, if any
    std::vector<SaleLineForReturn> lines;  // in the sale's order
};

// A sale of the year of `now` with its lines, what has come back of each, and its payment
// method (现金 for a sale stored without one). Fails with the reason for an empty number, a sale
// of another year, an unknown number or a store that could not be read.
Result<SaleForReturn> LoadSaleForReturn(StoreDatabase& store, const QString& saleNumber,
                                        DateTime now);

// What `pieces` more of the line pay back: the unit price for each, except that the pieces
// that complete the line's return pay back what is left of the line's 单项合计, so that a line
// returned in full refunds to the cent what it took. Nothing beyond what an amount holds.
std::optional<Money> LineRefund(const SaleLineForReturn& line, long long pieces);

// A typed 本次退 of the line: a whole number from 0 (also a blank) to what may still come
// back, full-width digits read as their ASCII forms; otherwise the reason in plain words.
Result<long long> ReadReturnQuantity(const SaleLineForReturn& line, const QString& typed);

// A stored return as its slip tells it.
struct ReturnDone {
    QString returnNumber;  // 退货单号
    QString saleNumber;    // 原销售单号
    DateTime time = 0;
    struct Line {
        QString name;
        long long quantity = 0;
        Money unitPrice;
        Money refund;
        QString weight{};  // a scale label's weight, which comes back whole
    };
    std::vector<Line> lines;  // in the sale's order
    long long pieces = 0;
    Money refund;    // 退款
    QString method;  // 支付方式 of the sale
};

// Stores a return of the sale in one transaction: 本次退 per 行号 (lines not named return
// nothing). The sale and what has come back of it are read again inside the transaction, so
// that no line ever gives back more than was sold, whatever was shown. Writes one 退货单, one
// 退货详单 per returned line and puts the goods back into the stock record the sale took them
// from (a scale label's line its weight, exactly). Sales documents stay as they are. A member's
// sale is taken back on the member too: 消费总额 by the refund and 拥有积分 by its whole yuan
// (neither below 0), and a refund of a sale paid by 会员余额 goes back onto 现金余额.
Result<ReturnDone> BookReturn(StoreDatabase& store, const QString& saleNumber,
                              const std::map<int, long long>& quantities, DateTime now);

// The rows of a return's slip: the shop, "退货单", its number, the sale's number and the time,
// each goods (name, then quantity × price and refund), the piece count, the refund, the
// payment method it goes back by, and a closing line.
std::vector<ReceiptRow> ReturnReceiptRows(const ShopDetails& shop, const ReturnDone& done);

}  // namespace varnhold
