#include "checkout/PaymentMethods.h"

namespace varnhold {

const QStringList& PaymentMethods() {
    static const QStringList methods = {QStringLiteral("现金"), QStringLiteral("微信"),
                                        QStringLiteral("支付宝"), QStringLiteral("银行卡")};
    return methods;
}

QString CashMethod() { return PaymentMethods().front(); }

QString NextPaymentMethod(const QString& method) {
    const QStringList& methods = PaymentMethods();
    const qsizetype at = methods.indexOf(method);
    return methods.at(at < 0 ? 0 : (at + 1) % methods.size());
}

}  // namespace varnhold
