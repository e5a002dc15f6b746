/*
 * Writes a cancelled basket as one 作废记录 row holding its time, sale number, pieces and amount. It
 * refuses when the database is not open and passes on the table's reason when the append fails.
 */
#include "checkout/Voids.h"

#include "common/Convert.h"
#include "store/Tables.h"

namespace varnhold {

Status RecordVoid(StoreDatabase& store, const CancelledBasket& basket, DateTime time) {
    if (!store.IsOpen()) return Fail(QStringLiteral("数据库没有打开，作废记录无法保存。"));
    VoidRecord record;
    record.time = DateTimeText(time);
    record.saleNumber = basket.saleNumber;
    record.pieces = ToText(basket.pieces);
    record.amount = basket.amount.ToText();
    const Status stored = VoidTable(store).Append(record);
    if (!stored) return Fail(QStringLiteral("作废记录未能写入数据库：") + stored.Reason());
    return Done();
}

}  // namespace varnhold
