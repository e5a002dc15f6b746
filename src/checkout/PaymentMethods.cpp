/*
 * Keeps the fixed order of tender methods and cycles through it, wrapping from last to first.
 */
#include "checkout/PaymentMethods.h"

namespace varnhold {

const QStringList& PaymentMethods() {
    static const QStringList methods = {QStringLiteral("现金"), QStringLiteral("微信"),
                                        QStringLiteral("支付宝"), QStringLiteral("银行卡"),
                                        QStringLiteral("会员余额")};
    return methods;
}

QString CashMethod() { return PaymentMethods().front(); }

QString MemberBalanceMethod() { return PaymentMethods().at(4); }

QString NextPaymentMethod(const QString& method, bool memberOnSale) {
    const QStringList& methods = PaymentMethods();
    const qsizetype at = methods.indexOf(method);
    // An unknown method starts over at 现金; 银行卡 goes to 会员余额, and 会员余额 to 现金.
    const QString next = methods.at(at < 0 ? 0 : (at + 1) % methods.size());
    // Without a member on the sale, 会员余额 is passed over; the recursion goes only one level deep.
    if (next == MemberBalanceMethod() && !memberOnSale) return NextPaymentMethod(next, true);
    return next;
}

}  // namespace varnhold
