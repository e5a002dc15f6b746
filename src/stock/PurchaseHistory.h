#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "common/Result.h"

namespace varnhold {

class ListView;
class StoreDatabase;

// The purchase history of goods (超级列表框1): 自动单号, 供货商, 数量, 进价, 货源类型.
void SetUpPurchaseHistoryList(ListView& list);

// The supplier of a purchase document, looked up in the purchase documents of the year its
// number begins with; empty when no document has this number.
Result<QString> FindSupplierOfPurchase(StoreDatabase& store, const QString& number);

// The purchase lines of a barcode in this year's purchase lines, in table order, each as the
// cells of a history row: the document number, its supplier, quantity, purchase price, and
// "赠品" for a gift or "正常进货" otherwise.
Result<std::vector<QStringList>> PurchaseHistoryRows(StoreDatabase& store, const QString& barcode);

}  // namespace varnhold
