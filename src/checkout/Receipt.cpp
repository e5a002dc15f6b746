/*
 * Turns a settled basket into a Receipt of plain values, then turns that Receipt into printable
 * rows from top to bottom. MakeReceipt copies the totals, savings and each entry while the basket
 * still holds them. ReceiptRows lays them out with AppendShopHeader for the head, then sale
 * details, goods, totals and payment.
 */
#include "checkout/Receipt.h"

#include "checkout/Tender.h"
#include "common/Convert.h"

namespace varnhold {

// The totals, the savings and the lines are all read from the basket at the moment of the call, so
// it must come before the basket is cleared.
Receipt MakeReceipt(const ShopDetails& shop, const QString& saleNumber, DateTime time,
                    const Basket& basket, std::optional<Money> tendered,
                    const QString& paymentMethod, const QString& cardNumber) {
    Receipt receipt{shop,
                    saleNumber,
                    time,
                    {},
                    basket.BasketTotalQuantity(),
                    basket.BasketTotalAmount(),
                    tendered,
                    paymentMethod,
                    basket.Savings(),
                    cardNumber};
    for (int i = 0; i < basket.EntryCount(); ++i) {
        const BasketEntry& e = basket.Entry(i);
        // Only an entry with a scale label gets a weight text; the rest leave it empty, and that
        // is how ReceiptRows chooses between weight and quantity.
        receipt.lines.push_back({e.DisplayName(), e.quantity, e.unitPrice, e.Subtotal(),
                                 e.label ? e.label->WeightText() : QString()});
    }
    return receipt;
}

void AppendShopHeader(std::vector<ReceiptRow>& rows, const ShopDetails& shop) {
    // Skipping empty text means an unknown name or address leaves no blank row.
    auto centred = [&rows](const QString& text, bool large = false) {
        if (!text.isEmpty()) rows.push_back({ReceiptRow::Kind::kCentred, text, QString(), large});
    };
    centred(shop.name, true);
    centred(shop.address);
    // The phone is tested before its prefix is added, because the prefixed text would never be
    // empty.
    if (!shop.phone.isEmpty()) centred(QStringLiteral("电话：") + shop.phone);
}

std::vector<ReceiptRow> ReceiptRows(const Receipt& receipt) {
    using Kind = ReceiptRow::Kind;
    std::vector<ReceiptRow> rows;
    auto centred = [&rows](const QString& text, bool large = false) {
        if (!text.isEmpty()) rows.push_back({Kind::kCentred, text, QString(), large});
    };
    auto pair = [&rows](const QString& left, const QString& right, bool large = false) {
        rows.push_back({Kind::kLeftRight, left, right, large});
    };
    auto rule = [&rows] { rows.push_back({Kind::kRule, QString(), QString(), false}); };

    AppendShopHeader(rows, receipt.shop);
    rule();
    pair(QStringLiteral("销售单号：") + receipt.saleNumber, QString());
    pair(QStringLiteral("时间：") + DateTimeText(receipt.time), QString());
    rule();
    for (const Receipt::Line& line : receipt.lines) {
        pair(line.name, QString());
        // A label weight of "0.524" prints as "0.524kg"; without a weight, the piece count prints
        // instead.
        const QString quantity =
            line.weight.isEmpty() ? ToText(line.quantity) : line.weight + QStringLiteral("kg");
        pair(QStringLiteral("  %1 × %2").arg(quantity, CentsText(line.unitPrice)),
             CentsText(line.subtotal));
    }
    rule();
    pair(QStringLiteral("件数"), ToText(receipt.pieces));
    pair(QStringLiteral("合计"), CentsText(receipt.total), true);
    // 优惠 appears only when something was actually saved, that is, when the savings are above zero.
    if (receipt.saved > Money()) pair(QStringLiteral("优惠"), CentsText(receipt.saved));
    if (!receipt.paymentMethod.isEmpty()) pair(QStringLiteral("支付方式"), receipt.paymentMethod);
    if (receipt.tendered) {
        pair(QStringLiteral("实收"), CentsText(*receipt.tendered));
        // The change was counted when the sale was settled: it is an amount.
        if (const std::optional<Money> change = *receipt.tendered - receipt.total) {
            pair(QStringLiteral("找零"), CentsText(*change));
        }
    }
    if (!receipt.cardNumber.isEmpty()) pair(QStringLiteral("会员卡号"), receipt.cardNumber);
    rule();
    centred(QStringLiteral("谢谢惠顾"));
    return rows;
}

}  // namespace varnhold
