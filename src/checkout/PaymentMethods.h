#pragma once

#include <QString>
#include <QStringList>

namespace varnhold {

// How a customer pays at the counter, in the order 支付方式框 lists them and F3 steps through
// them. Cash comes first: it is what the counter takes when the cashier chooses nothing. New
// ways of paying join after these, so stored names keep their meaning.
const QStringList& PaymentMethods();
QString CashMethod();  // 现金
// 会员余额: paid from the stored value of the member on the sale.
QString MemberBalanceMethod();
// The method after `method` in the list, back to the first after the last. 会员余额 is passed
// over while no member is on the sale.
QString NextPaymentMethod(const QString& method, bool memberOnSale = false);

}  // namespace varnhold
