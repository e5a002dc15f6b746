/*
 * Builds the tables of the document query page: the documents of one kind entered within a period,
 * and the lines of one chosen document. Each list starts from NewList with its column titles.
 * ReadRecords then walks a whole yearly table and keeps the records the period holds, while
 * FindLines looks lines up by their document number. Every row's cells are written in the same
 * order as the titles. A store failure empties the rows and fills the list's failure text instead
 * of stopping the caller.
 */
#include "analysis/DocumentQuery.h"

#include <functional>

#include "common/Convert.h"
#include "store/OptionLists.h"
#include "store/StoreDatabase.h"
#include "store/Tables.h"

namespace varnhold {
namespace {

// A list of this kind read from the tables of `year`, with its columns and no rows yet.
DocumentList NewList(DocumentListKind kind, int year,
                     std::initializer_list<const char16_t*> titles) {
    DocumentList list;
    list.kind = kind;
    list.year = year;
    // Every column starts at ListColumn's default width; a caller may append a column with its own
    // width afterwards, as PurchaseLinesOf does.
    for (const char16_t* title : titles) list.columns.push_back({QString::fromUtf16(title)});
    return list;
}

// Reads every record of a yearly table in table order into the list; a missing table reads as
// an empty one. False, with the list's failure set, when the store failed.
template <class Table>
bool ReadRecords(StoreDatabase& store, Table& table, DocumentList& list,
                 const std::function<void(const typename Table::Row&)>& take) {
    // A year whose store never made this table reads as an empty list with no failure set.
    if (!store.TableExists(table.Name())) return true;
    const Status read = table.ForEach([&take](const typename Table::Row& row) {
        take(row);
        return true;
    });
    // Rows taken before the failure are dropped, so a half-read table is never shown as if it were
    // whole.
    if (!read) {
        list.rows.clear();
        list.failure = read.Reason();
    }
    return read.Ok();
}

// Lines are few among many: they are found through the index on their document number.
template <class Table>
void FindLines(StoreDatabase& store, Table& table, const typename Table::Values& match,
               DocumentList& list,
               const std::function<QStringList(const typename Table::Row&)>& cells) {
    // The same rule applies to a missing table here: no lines and no failure.
    if (!store.TableExists(table.Name())) return;
    // `match` pairs a member of the line with the value it must equal; every caller passes only
    // the document number.
    const Result<std::vector<typename Table::Row>> found = table.FindEvery(match);
    if (!found) {
        list.rows.clear();
        list.failure = found.Reason();
        return;
    }
    // Lines keep the order in which FindEvery returns them.
    for (const typename Table::Row& line : *found) list.rows.push_back(cells(line));
}

DocumentList SalesDocumentsOf(StoreDatabase& store, const Period& period) {
    DocumentList list = NewList(
        DocumentListKind::SalesDocuments, period.year,
        {u"单号", u"品类数", u"总金额", u"录入时间", u"操作员", u"项目数", u"消费者", u"获得积分"});
    // Only the tables of the period's year are read, so the period's own filter below decides
    // month and day.
    SalesDocumentTable table(store, period.year);
    ReadRecords<SalesDocumentTable>(store, table, list, [&](const SalesDocument& d) {
        // A document whose entry time lies outside the period, is empty or is no date is skipped.
        // The empty fifth cell keeps the row in line with the operator column: 8 titles, 8 cells.
        if (!TimeInPeriod(ToDateTime(d.time), period)) return;
        // The counter keeps no operator yet; a member's sale names the card and its points.
        list.rows.push_back({d.number, d.kinds, d.totalAmount, d.time, QString(), d.entries,
                             d.cardNumber, d.points});
    });
    return list;
}

DocumentList PurchaseDocumentsOf(StoreDatabase& store, const Period& period) {
    DocumentList list =
        NewList(DocumentListKind::PurchaseDocuments, period.year,
                {u"自动单号", u"货单号", u"供货商", u"品类数", u"总金额", u"录入时间", u"操作员"});
    PurchaseDocumentTable table(store, period.year);
    ReadRecords<PurchaseDocumentTable>(store, table, list, [&](const PurchaseDocument& d) {
        if (!TimeInPeriod(ToDateTime(d.time), period)) return;
        // This gives seven cells for seven titles. d.number fills the first column (自动单号), which
        // ShowDocumentLines later reads as the number to look lines up by.
        list.rows.push_back({d.number, d.supplierNumber, d.supplier, d.kinds, d.totalAmount, d.time,
                             d.operatorName});
    });
    return list;
}

DocumentList PriceAdjustmentsOf(StoreDatabase& store, const Period& period) {
    DocumentList list = NewList(DocumentListKind::PriceAdjustments, period.year,
                                {u"单号", u"时间", u"条码", u"商品名称", u"批发价", u"零售价",
                                 u"新批发价", u"新零售价", u"原因"});
    PriceAdjustmentTable table(store, period.year);
    ReadRecords<PriceAdjustmentTable>(store, table, list, [&](const PriceAdjustment& a) {
        if (!TimeInPeriod(ToDateTime(a.time), period)) return;
        // The stored reason is turned into its text by AdjustmentReasonText, giving nine cells for
        // nine titles.
        list.rows.push_back({a.number, a.time, a.barcode, a.name, a.oldWholesale, a.oldRetail,
                             a.newWholesale, a.newRetail, AdjustmentReasonText(a.reason)});
    });
    return list;
}

// Lines are read from the tables of `year`, the year of the list the document came from, not from
// the year its number begins with.
DocumentList SalesLinesOf(StoreDatabase& store, int year, const QString& number) {
    DocumentList list =
        NewList(DocumentListKind::SalesLines, year,
                {u"单号", u"商品类别", u"品牌商标", u"条码", u"商品名称", u"单位", u"规格型号",
                 u"主要参数", u"参数", u"单价", u"数量", u"单项合计", u"自拆分"});
    SalesLineTable table(store, year);
    // This gives thirteen cells for thirteen titles, the same order as NewList above.
    FindLines<SalesLineTable>(
        store, table, {{&SalesLine::number, number}}, list, [](const SalesLine& l) -> QStringList {
            // The line's purchase price is not shown.
            return {l.number,   l.category, l.brand,         l.barcode,   l.name,
                    l.unit,     l.spec,     l.mainParameter, l.parameter, l.unitPrice,
                    l.quantity, l.subtotal, l.openPieces};
        });
    return list;
}

DocumentList PurchaseLinesOf(StoreDatabase& store, int year, const QString& number) {
    DocumentList list = NewList(
        DocumentListKind::PurchaseLines, year,
        {u"自动单号", u"单号", u"商品类别", u"品牌商标", u"条码", u"商品名称", u"单位", u"规格型号",
         u"主要参数", u"参数", u"进价", u"零售价", u"批发价", u"数量", u"生产日期", u"小计"});
    // This appends a seventeenth column, 65 wide; each row below carries seventeen cells, the last
    // being the source text.
    list.columns.push_back({QStringLiteral("货源类型"), 65});
    PurchaseLineTable table(store, year);
    FindLines<PurchaseLineTable>(store, table, {{&PurchaseLine::number, number}}, list,
                                 [](const PurchaseLine& l) -> QStringList {
                                     // The remark is not shown.
                                     const QString source = l.gift == QStringLiteral("1")
                                                                ? QStringLiteral("赠品")
                                                                : QStringLiteral("正常进货");
                                     return {l.number,
                                             l.supplierNumber,
                                             l.category,
                                             l.brand,
                                             l.barcode,
                                             l.name,
                                             l.unit,
                                             l.spec,
                                             l.mainParameter,
                                             l.parameter,
                                             l.cost,
                                             l.retailPrice,
                                             l.wholesalePrice,
                                             l.quantity,
                                             l.madeOn,
                                             l.subtotal,
                                             source};
                                 });
    return list;
}

DocumentList ReturnDocumentsOf(StoreDatabase& store, const Period& period) {
    DocumentList list = NewList(
        DocumentListKind::ReturnDocuments, period.year,
        {u"退货单号", u"原销售单号", u"品类数", u"总金额", u"录入时间", u"操作员", u"支付方式"});
    ReturnDocumentTable table(store, period.year);
    ReadRecords<ReturnDocumentTable>(store, table, list, [&](const ReturnDocument& d) {
        if (!TimeInPeriod(ToDateTime(d.time), period)) return;
        // This gives seven cells for seven titles.
        list.rows.push_back(
            {d.number, d.saleNumber, d.kinds, d.totalAmount, d.time, d.operatorName, d.method});
    });
    return list;
}

DocumentList ReturnLinesOf(StoreDatabase& store, int year, const QString& number) {
    DocumentList list =
        NewList(DocumentListKind::ReturnLines, year,
                {u"退货单号", u"行号", u"商品类别", u"品牌商标", u"条码", u"商品名称", u"单位",
                 u"规格型号", u"主要参数", u"参数", u"单价", u"数量", u"单项合计", u"自拆分"});
    ReturnLineTable table(store, year);
    FindLines<ReturnLineTable>(store, table, {{&ReturnLine::number, number}}, list,
                               [](const ReturnLine& l) -> QStringList {
                                   return {l.number,        l.lineNumber, l.category,  l.brand,
                                           l.barcode,       l.name,       l.unit,      l.spec,
                                           l.mainParameter, l.parameter,  l.unitPrice, l.quantity,
                                           l.subtotal,      l.openPieces};
                               });
    return list;
}

DocumentList CountDocumentsOf(StoreDatabase& store, const Period& period) {
    DocumentList list =
        NewList(DocumentListKind::CountDocuments, period.year,
                {u"盘点单号", u"开始时间", u"完成时间", u"品种数", u"盈亏金额", u"操作员"});
    CountDocumentTable table(store, period.year);
    ReadRecords<CountDocumentTable>(store, table, list, [&](const CountDocument& d) {
        // The count is dated by its finish time alone. A count started on 31 March and finished on
        // 1 April is listed under April, and one with no finish time falls in no period.
        if (!TimeInPeriod(ToDateTime(d.finishTime), period)) return;
        list.rows.push_back(
            {d.number, d.startTime, d.finishTime, d.kinds, d.gainOrLoss, d.operatorName});
    });
    return list;
}

DocumentList CountLinesOf(StoreDatabase& store, int year, const QString& number) {
    DocumentList list =
        NewList(DocumentListKind::CountLines, year,
                {u"盘点单号", u"商品类别", u"品牌商标", u"条码", u"商品名称", u"单位", u"规格型号",
                 u"账面数量", u"实盘数量", u"差异", u"单价", u"差异金额"});
    CountLineTable table(store, year);
    FindLines<CountLineTable>(
        store, table, {{&CountLine::number, number}}, list, [](const CountLine& l) -> QStringList {
            // This gives twelve cells for twelve titles.
            return {l.number,   l.category,       l.brand,        l.barcode,         l.name,
                    l.unit,     l.spec,           l.bookQuantity, l.countedQuantity, l.difference,
                    l.unitCost, l.differenceValue};
        });
    return list;
}

}  // namespace

// ShowList puts this caption on the label under the controls, so None clears the label.
QString ListKindCaption(DocumentListKind kind) {
    switch (kind) {
        case DocumentListKind::None:
            return {};
        case DocumentListKind::SalesDocuments:
            return QStringLiteral("销售单");
        case DocumentListKind::PurchaseDocuments:
            return QStringLiteral("进货单");
        case DocumentListKind::SalesLines:
            return QStringLiteral("销售详单");
        case DocumentListKind::PurchaseLines:
            return QStringLiteral("进货详单");
        case DocumentListKind::PriceAdjustments:
            return QStringLiteral("调价单");
        case DocumentListKind::ReturnDocuments:
            return QStringLiteral("退货单");
        case DocumentListKind::ReturnLines:
            return QStringLiteral("退货详单");
        case DocumentListKind::CountDocuments:
            return QStringLiteral("盘点单");
        case DocumentListKind::CountLines:
            return QStringLiteral("盘点详单");
    }
    return {};
}

// ShowList and SaveState keep widths under these keys, so changing a key here leaves the widths
// saved under the old one unread.
QString ListKindWidthKey(DocumentListKind kind) {
    switch (kind) {
        case DocumentListKind::None:
            return {};
        case DocumentListKind::SalesDocuments:
            return QStringLiteral("表91");
        case DocumentListKind::PurchaseDocuments:
            return QStringLiteral("表92");
        case DocumentListKind::SalesLines:
            return QStringLiteral("表93");
        case DocumentListKind::PurchaseLines:
            return QStringLiteral("表94");
        case DocumentListKind::PriceAdjustments:
            return QStringLiteral("表95");
        case DocumentListKind::ReturnDocuments:
            return QStringLiteral("表96");
        case DocumentListKind::ReturnLines:
            return QStringLiteral("表97");
        case DocumentListKind::CountDocuments:
            return QStringLiteral("表98");
        case DocumentListKind::CountLines:
            return QStringLiteral("表99");
    }
    return {};
}

// This must agree with ListDocumentLines, which has a branch for exactly these four kinds. Line
// lists and price adjustments lead nowhere, so the page offers no lines menu on them.
bool ListLeadsToLines(DocumentListKind kind) {
    return kind == DocumentListKind::SalesDocuments ||
           kind == DocumentListKind::PurchaseDocuments ||
           kind == DocumentListKind::ReturnDocuments || kind == DocumentListKind::CountDocuments;
}

DocumentList ListDocumentsOfPeriod(StoreDatabase& store, DocumentKind kind, const Period& period) {
    switch (kind) {
        case DocumentKind::Sales:
            return SalesDocumentsOf(store, period);
        case DocumentKind::Purchases:
            return PurchaseDocumentsOf(store, period);
        case DocumentKind::PriceAdjustments:
            return PriceAdjustmentsOf(store, period);
        case DocumentKind::Returns:
            return ReturnDocumentsOf(store, period);
        case DocumentKind::Counts:
            return CountDocumentsOf(store, period);
    }
    // A value outside the enum gives an empty list of kind None with no failure.
    return {};
}

DocumentList ListDocumentLines(StoreDatabase& store, DocumentListKind documents, int year,
                               const QString& number) {
    // The page passes the first cell of the chosen row as `number`, and the year the list was read
    // from as `year`.
    if (documents == DocumentListKind::SalesDocuments) return SalesLinesOf(store, year, number);
    if (documents == DocumentListKind::PurchaseDocuments) {
        return PurchaseLinesOf(store, year, number);
    }
    if (documents == DocumentListKind::ReturnDocuments) return ReturnLinesOf(store, year, number);
    if (documents == DocumentListKind::CountDocuments) return CountLinesOf(store, year, number);
    // Any other kind, line lists included, gives kind None with no columns, no rows and no
    // failure.
    return {};
}

}  // namespace varnhold
