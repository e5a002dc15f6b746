/*
 * Books a typed purchase into the store tables of the current year. SavePurchase first checks the
 * order and the store, rejecting it before anything is written, then builds the document record.
 * It hands BookDocument a write step and a count step. The write step appends the document with
 * WritePurchaseDocument, then for each row the detail record with WritePurchaseLine (which also
 * completes the catalogue) and the merge into stock with AddLineToStock. The count step counts the
 * year's documents that carry the document's number.
 */
#include "purchasing/PurchaseSaving.h"

#include "common/Convert.h"
#include "common/DateTime.h"
#include "purchasing/PurchaseDialogs.h"
#include "store/DocumentBooking.h"
#include "store/GoodsDescription.h"
#include "store/ScaleGoods.h"
#include "store/Tables.h"

namespace varnhold {

// A number is free when FindFirst finds no document holding it. A failed read passes on as an
// error, never as false.
Result<bool> IsSupplierNumberFree(StoreDatabase& store, int year, const QString& number) {
    const Result<std::optional<PurchaseDocument>> taken =
        PurchaseDocumentTable(store, year).FindFirst({{&PurchaseDocument::supplierNumber, number}});
    if (!taken) return taken.Error();
    return !taken->has_value();
}

Result<bool> WritePurchaseDocument(StoreDatabase& store, int year,
                                   const PurchaseDocument& document) {
    PurchaseDocumentTable documents(store, year);
    const Result<std::optional<PurchaseDocument>> sameNumber =
        documents.FindFirst({{&PurchaseDocument::number, document.number}});
    if (!sameNumber) return sameNumber.Error();
    // A clash is answered with false, not an error, so a taken number can be told apart from a
    // store that failed.
    if (sameNumber->has_value()) return false;
    // An empty supplier's number never clashes.
    if (!document.supplierNumber.isEmpty()) {
        const Result<std::optional<PurchaseDocument>> sameSupplierNumber =
            documents.FindFirst({{&PurchaseDocument::supplierNumber, document.supplierNumber}});
        if (!sameSupplierNumber) return sameSupplierNumber.Error();
        if (sameSupplierNumber->has_value()) return false;
    }
    if (const Status added = documents.Append(document); !added) return added.Error();
    return true;
}

Status WritePurchaseLine(StoreDatabase& store, int year, const PurchaseOrder& order,
                         const PurchaseRow& row) {
    PurchaseLine line;
    line.number = order.documentNumber;
    line.supplierNumber = order.supplierNumber;
    CopyGoodsDescription(row, line);
    line.mainParameter = row.mainParameter;
    line.parameter = row.parameter;
    line.cost = row.cost;
    line.retailPrice = row.retailPrice;
    line.wholesalePrice = row.wholesalePrice;
    line.quantity = row.quantity;
    line.madeOn = row.madeOn;
    line.subtotal = row.subtotal;
    if (row.IsGift()) line.gift = QStringLiteral("1");
    // The catalogue is only touched once the detail record has been appended.
    if (const Status added = PurchaseLineTable(store, year).Append(line); !added) return added;
    return UpdateCatalogueFromLine(store, row);
}

Status UpdateCatalogueFromLine(StoreDatabase& store, const PurchaseRow& row) {
    CatalogueTable catalogue(store);
    // Barcode and name are tried first, then barcode alone. With goods "A" and "B" sharing a
    // barcode, a row named "B" completes "B", and a row named "C" completes whichever the barcode
    // lookup finds first.
    Result<std::optional<CatalogueRecord>> found = catalogue.FindFirst(
        {{&CatalogueRecord::barcode, row.barcode}, {&CatalogueRecord::name, row.name}});
    if (found && !found->has_value()) {
        found = catalogue.FindFirst({{&CatalogueRecord::barcode, row.barcode}});
    }
    // A lookup that failed must not add the goods a second time.
    if (!found) return found.Error();
    const std::optional<CatalogueRecord>& goods = *found;
    if (!goods) {
        CatalogueRecord added;
        added.barcode = row.barcode;
        added.name = row.name;
        return catalogue.Append(added);
    }
    // Only non-empty row columns overwrite, so a row with an empty brand keeps the catalogue's
    // brand. Barcode and name are among them, so goods found by barcode alone take the row's name.
    CatalogueTable::Values changes;
    const std::pair<QString CatalogueRecord::*, const QString*> fields[] = {
        {&CatalogueRecord::category, &row.category}, {&CatalogueRecord::brand, &row.brand},
        {&CatalogueRecord::barcode, &row.barcode},   {&CatalogueRecord::name, &row.name},
        {&CatalogueRecord::unit, &row.unit},         {&CatalogueRecord::spec, &row.spec},
    };
    for (const auto& [field, value] : fields) {
        if (!value->isEmpty()) changes.push_back({field, *value});
    }
    return catalogue.Set(goods->rowId, changes);
}

Status AddLineToStock(StoreDatabase& store, const PurchaseRow& row) {
    // The store's own reason means nothing to the user here: the step names itself.
    const Failure failedWrite = Fail(QStringLiteral("不明原因库存保存失败！"));
    StockTable stock(store);
    const Result<std::optional<StockRecord>> lookup =
        stock.FindFirst({{&StockRecord::barcode, row.barcode}, {&StockRecord::name, row.name}});
    // A lookup that failed must not add the goods a second time.
    if (!lookup) return failedWrite;
    const std::optional<StockRecord>& found = *lookup;

    // New goods count as an empty stock. Goods sold by weight count kilograms to the gram;
    // other goods whole pieces, a typed fraction of a piece left out as it always was.
    StockRecord goods = found.value_or(StockRecord());
    // Whether goods are weighed is read from the stock record found, so new goods are always
    // counted as pieces.
    const bool weighed = found && IsWeighedGoods(*found);
    // For pieces the text goes through ToInt and whole cents: "3" becomes 300 cents, which is the
    // Decimal 3.
    const auto read = [weighed](const QString& quantity) {
        return weighed ? Decimal::FromText(quantity)
                       : Decimal::Of(
                             Money::FromCents(static_cast<std::int64_t>(ToInt(quantity)) * 100));
    };
    const Decimal stockQuantity = found ? read(found->quantity) : Decimal();
    const Decimal stockCost = found ? Decimal::FromText(found->cost) : Decimal();
    const Decimal lineQuantity = read(row.quantity);
    const Decimal lineCost = Decimal::FromText(row.cost);

    // A purchase describes the goods anew, empty columns included.
    CopyGoodsDescription(row, goods);
    goods.mainParameter = row.mainParameter;
    goods.parameter = row.parameter;
    // Goods given free leave the last purchase price of goods in stock as it was.
    if (!found || !row.IsGift()) goods.cost = row.cost;
    goods.price = row.retailPrice;
    goods.wholesalePrice = row.wholesalePrice;
    const Decimal quantity = stockQuantity + lineQuantity;
    // With 10 in stock at a last price of 2.00 and 5 bought at 3.50, the average weighs 20.00
    // against 17.50 over 15 pieces, giving 2.50.
    const std::optional<Money> average =
        AverageCost(stockCost, stockQuantity, lineCost, lineQuantity);
    const std::optional<Money> value =
        average ? StockValue(Decimal::Of(*average), quantity) : std::nullopt;
    // The stock record is not changed when either the value or the quantity text cannot be formed.
    const std::optional<QString> quantityText =
        weighed ? WeightText(quantity) : quantity.RoundedTo(0).ToText();
    if (!value || !quantityText) {
        return Fail(QStringLiteral("%1的库存金额超出范围，本单未保存。").arg(row.name));
    }
    goods.quantity = *quantityText;
    goods.averageCost = average->ToText();
    goods.value = value->ToText();
    // An update is used for goods that were found and an append for new ones. Either write failing
    // reports the fixed message, not the store's reason.
    if (!(found ? stock.Update(goods) : stock.Append(goods))) return failedWrite;
    return Done();
}

Result<PurchaseSave> SavePurchase(StoreDatabase& store, PurchaseDialogs& dialogs,
                                  const PurchaseOrder& order) {
    // The question is asked before any check, so a confirmed order can still be refused just
    // after.
    if (!dialogs.ConfirmPurchase()) return PurchaseSave::NotConfirmed;
    if (order.supplier.isEmpty()) return Fail(QStringLiteral("未选择供货商。"));
    if (order.rows.empty()) return Fail(QStringLiteral("老板别耍我，没有进货保存什么啊！"));
    // Goods cost nothing only when they are given free.
    for (const PurchaseRow& row : order.rows) {
        if (!row.IsGift() && Decimal::FromText(row.cost) == Decimal()) {
            return Fail(QStringLiteral("%1的进价为0，进价为0的商品只能设为赠品。").arg(row.name));
        }
    }
    // The total is checked before the store is touched, so an order out of range leaves the store
    // as it was.
    const std::optional<Money> total = SumPurchaseList(order.rows).amount;
    if (!total) return Fail(QStringLiteral("进货单金额超出范围，本单未保存。"));
    if (!store.IsOpen()) return Fail(QStringLiteral("数据库没有打开，本单未保存。"));
    const DateTime now = Now();
    // The year comes from the clock at the moment of saving. It selects both the document table
    // and the detail table.
    const int year = Year(now);
    if (!store.EnsureYearTables(year)) {
        return Fail(QStringLiteral("本年度的进货单据表无法建立，本单未保存。"));
    }
    // The supplier's number is checked here so that a clash is reported as SupplierNumberTaken.
    // Inside the write step the same clash becomes only a failure message.
    if (!order.supplierNumber.isEmpty()) {
        const Result<bool> free = IsSupplierNumberFree(store, year, order.supplierNumber);
        if (!free) return free.Error();
        if (!*free) return PurchaseSave::SupplierNumberTaken;
    }

    PurchaseDocument document;
    document.number = order.documentNumber;
    document.supplierNumber = order.supplierNumber;
    document.supplier = order.supplier;
    // The number of rows is stored as the document's count of kinds.
    document.kinds = ToText(static_cast<long long>(order.rows.size()));
    document.totalAmount = total->ToText();
    document.time = DateTimeText(now);

    // The steps capture store, document, order and this table by reference. They are only valid
    // while this call runs, which holds because BookDocument is called before it returns.
    PurchaseDocumentTable documents(store, year);
    DocumentBooking booking;
    // The step that failed names itself; its failure stores nothing of the whole purchase.
    booking.write = [&]() -> Status {
        // A number that cannot be looked up is no free number.
        if (!WritePurchaseDocument(store, year, document).ValueOr(false)) {
            return Fail(QStringLiteral("自动单号或手动单号被占用！"));
        }
        for (const PurchaseRow& row : order.rows) {
            if (!WritePurchaseLine(store, year, order, row)) {
                return Fail(QStringLiteral("不明原因进货详单保存失败！"));
            }
            if (const Status stocked = AddLineToStock(store, row); !stocked) return stocked;
        }
        return Done();
    };
    // Counts the year's documents that carry this document's number.
    booking.count = [&]() -> Result<std::size_t> {
        const Result<std::vector<PurchaseDocument>> found =
            documents.FindEvery({{&PurchaseDocument::number, document.number}});
        if (!found) return found.Error();
        return found->size();
    };
    booking.notStored = QStringLiteral("进货单未能写入数据库，本单未保存。");
    booking.unknown =
        QStringLiteral("数据库出错，无法确认本单是否已保存，请先在单据查询中查看本单号。");
    // A failure of the booking passes on as it is.
    if (const Status booked = BookDocument(store, booking); !booked) return booked.Error();
    return PurchaseSave::Saved;
}

}  // namespace varnhold
