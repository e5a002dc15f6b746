#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "checkout/Basket.h"
#include "checkout/ReceiptSettings.h"
#include "common/DateTime.h"

namespace varnhold {

// A settled sale as its receipt tells it: plain values, taken from the basket before it is
// emptied, so that F9 can print it again later.
struct Receipt {
    ShopDetails shop;
    QString saleNumber;
    DateTime time = 0;
    struct Line {
        QString name;
        long long quantity = 0;
        Money unitPrice;
        Money subtotal;
        QString weight{};  // goods sold by a scale label: the label's weight ("0.524")
    };
    std::vector<Line> lines;  // as the sale stores them: the basket's top entry first
    long long pieces = 0;
    Money total;
    std::optional<Money> tendered;  // 实收 and the change, when the cashier typed it
    QString paymentMethod;          // 支付方式, named on the receipt when known
    Money saved{};                  // 优惠: what cards and promotions took off the list prices
    QString cardNumber{};           // the member's card, when a member bought
};

// The lines carry the names the grid shows ("可乐（赠）").
Receipt MakeReceipt(const ShopDetails& shop, const QString& saleNumber, DateTime time,
                    const Basket& basket, std::optional<Money> tendered,
                    const QString& paymentMethod = QString(),
                    const QString& cardNumber = QString());

// One printed row: a text on the left and one on the right (a row that has only a left text
// may wrap), or a text centred over the whole width.
struct ReceiptRow {
    enum class Kind { kLeftRight, kCentred, kRule };
    Kind kind = Kind::kLeftRight;
    QString left;
    QString right;
    bool large = false;  // the shop's name and the total stand out
    bool operator==(const ReceiptRow&) const = default;
};

// The rows of a receipt from top to bottom: the shop, 销售单号 and time, each goods (its name,
// then quantity × price and subtotal; a scale label's weight "0.524kg" in place of the quantity),
// the piece count, the total, 优惠 when something was
// saved, 支付方式 when known, 实收 and 找零 when given, the member's card, and "谢谢惠顾".
std::vector<ReceiptRow> ReceiptRows(const Receipt& receipt);
// The head of every slip: the shop's name (large), its address and its telephone, as far as
// they are known.
void AppendShopHeader(std::vector<ReceiptRow>& rows, const ShopDetails& shop);

}  // namespace varnhold
