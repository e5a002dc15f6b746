#include "analysis/Reports.h"

#include <QHash>

#include "analysis/Periods.h"
#include "common/Convert.h"
#include "store/StoreDatabase.h"
#include "store/Tables.h"

namespace varnhold {
namespace {

// Where a report finds its values in a line, and how it lays out its rows: the fields
// firstField … lastField of the first line of a barcode become the columns 0 … of its row,
// followed by the subtotal. A report whose lines carry their own subtotal (subtotalField)
// adds those up, leaving out the lines marked as given free (giftField); the others multiply
// the row's quantity by its price.
struct ReportShape {
    int barcodeField;
    int quantityField;
    int firstField;
    int lastField;
    int priceField;
    int subtotalPlaces;  // of a subtotal computed from quantity and price
    int subtotalField;
    int giftField;
    int amountField;  // what a line charged, which rows of weighed goods add up
    bool AddsLineSubtotals() const { return subtotalField >= 0; }
    int QuantityColumn() const { return quantityField - firstField; }
    int PriceColumn() const { return priceField - firstField; }
};

constexpr ReportShape kSalesShape{
    SalesLineTable::PositionOf(&SalesLine::barcode),
    SalesLineTable::PositionOf(&SalesLine::quantity),
    SalesLineTable::PositionOf(&SalesLine::category),
    SalesLineTable::PositionOf(&SalesLine::quantity),
    SalesLineTable::PositionOf(&SalesLine::unitPrice),
    2,
    -1,
    -1,
    SalesLineTable::PositionOf(&SalesLine::subtotal),
};

constexpr ReportShape kPurchaseShape{
    PurchaseLineTable::PositionOf(&PurchaseLine::barcode),
    PurchaseLineTable::PositionOf(&PurchaseLine::quantity),
    PurchaseLineTable::PositionOf(&PurchaseLine::category),
    PurchaseLineTable::PositionOf(&PurchaseLine::quantity),
    PurchaseLineTable::PositionOf(&PurchaseLine::cost),
    0,
    PurchaseLineTable::PositionOf(&PurchaseLine::subtotal),
    PurchaseLineTable::PositionOf(&PurchaseLine::gift),
    PurchaseLineTable::PositionOf(&PurchaseLine::subtotal),
};

PeriodSpan SpanOf(ReportKind kind) {
    return kind == ReportKind::DailySales || kind == ReportKind::DailyPurchases ? PeriodSpan::Day
                                                                                : PeriodSpan::Month;
}

// The lines of the period from one yearly line table (sales, purchase or return lines). Only
// numbers that begin with the period's date can be dated within it, so only lines holding that
// text are read whole.
template <class Table>
Result<std::vector<typename Table::Row>> LinesOfPeriod(StoreDatabase& store, Table table,
                                                       const Period& period) {
    std::vector<typename Table::Row> lines;
    if (!store.TableExists(table.Name())) return lines;
    auto found = table.FindContaining(&Table::Row::number, NumberPrefixOf(period));
    if (!found) return found.Error();
    for (auto& line : *found) {
        if (NumberInPeriod(line.number, period, NumberDating::EightDigits))
            lines.push_back(std::move(line));
    }
    return lines;
}

// A quantity or an amount taken off: "2" gives "-2"; an empty text stays empty (nothing).
QString Negated(const QString& text) {
    if (text.isEmpty()) return text;
    const Decimal negated = Decimal::FromText(text).Times(-1);
    // A weight stays written as one ("0.250" gives "-0.250").
    if (IsWeightText(text)) return WeightText(negated).value_or(QStringLiteral("-") + text);
    return negated.ToText().value_or(QStringLiteral("-") + text);
}

// A returned line as a sales report counts it: in the fields of a sales line, numbered by its
// return, its quantity (数量 or 自拆分, wherever the sale had it) and its refund taken off.
ReportLine ReturnedSalesLine(const ReturnLine& line) {
    SalesLine sold;
    sold.number = line.number;
    sold.category = line.category;
    sold.brand = line.brand;
    sold.barcode = line.barcode;
    sold.name = line.name;
    sold.unit = line.unit;
    sold.spec = line.spec;
    sold.mainParameter = line.mainParameter;
    sold.parameter = line.parameter;
    sold.unitPrice = line.unitPrice;
    sold.quantity = Negated(line.quantity);
    sold.subtotal = Negated(line.subtotal);
    sold.openPieces = Negated(line.openPieces);
    return SalesLineTable::ValuesOf(sold);
}

// A row under construction: the texts of the barcode's first line, its quantity added up and,
// where the lines carry their subtotals, the sum of those.
struct MergedRow {
    QStringList cells;
    long long quantity = 0;  // whole numbers, which no day's sales overflow
    int lineCount = 0;
    Decimal lineSubtotals;
    // Goods sold or bought by weight (a line's quantity written as one, "0.524") add their
    // quantities exactly, and a sales row of them adds what its lines charged: a scale label
    // charges its own amount, not the weight times the price.
    bool weighed = false;
    Decimal exactQuantity;
    Decimal lineAmounts;
};

// What a line adds to its row's subtotal: its own subtotal, nothing for goods given free (what
// the document's 总金额 leaves out as well).
Decimal LineSubtotal(const ReportShape& shape, const ReportLine& line) {
    if (line.value(shape.giftField) == QStringLiteral("1")) return Decimal();
    return Decimal::FromText(line.value(shape.subtotalField));
}

Report EmptyReport(ReportKind kind) {
    Report report;
    report.kind = kind;
    report.titles = ReportColumnTitles(kind);
    return report;
}

}  // namespace

bool IsSalesReport(ReportKind kind) {
    return kind == ReportKind::DailySales || kind == ReportKind::MonthlySales;
}

bool IsPurchaseReport(ReportKind kind) {
    return kind == ReportKind::DailyPurchases || kind == ReportKind::MonthlyPurchases;
}

QString ReportWidthKey(ReportKind kind) {
    if (IsSalesReport(kind)) return QStringLiteral("表101");
    if (IsPurchaseReport(kind)) return QStringLiteral("表102");
    return {};
}

QStringList ReportColumnTitles(ReportKind kind) {
    if (IsSalesReport(kind)) {
        return {QStringLiteral("商品类别"), QStringLiteral("品牌商标"), QStringLiteral("条码"),
                QStringLiteral("商品名称"), QStringLiteral("单位"),     QStringLiteral("规格型号"),
                QStringLiteral("主要参数"), QStringLiteral("参数"),     QStringLiteral("单价"),
                QStringLiteral("数量"),     QStringLiteral("小计")};
    }
    if (IsPurchaseReport(kind)) {
        return {QStringLiteral("商品类别"), QStringLiteral("品牌商标"), QStringLiteral("条码"),
                QStringLiteral("商品名称"), QStringLiteral("单位"),     QStringLiteral("规格型号"),
                QStringLiteral("主要参数"), QStringLiteral("参数"),     QStringLiteral("进价"),
                QStringLiteral("零售价"),   QStringLiteral("批发价"),   QStringLiteral("数量"),
                QStringLiteral("小计")};
    }
    return {};
}

Result<std::vector<ReportLine>> CollectReportLines(StoreDatabase& store, DateTime date,
                                                   ReportKind kind) {
    const Period period = PeriodOf(date, SpanOf(kind));
    std::vector<ReportLine> lines;
    if (IsSalesReport(kind)) {
        const auto sold = LinesOfPeriod(store, SalesLineTable(store, period.year), period);
        if (!sold) return sold.Error();
        for (const SalesLine& line : *sold) lines.push_back(SalesLineTable::ValuesOf(line));
    } else if (IsPurchaseReport(kind)) {
        const auto bought = LinesOfPeriod(store, PurchaseLineTable(store, period.year), period);
        if (!bought) return bought.Error();
        for (const PurchaseLine& line : *bought) lines.push_back(PurchaseLineTable::ValuesOf(line));
    }
    return lines;
}

Result<std::vector<ReportLine>> CollectReturnedLines(StoreDatabase& store, DateTime date,
                                                     ReportKind kind) {
    std::vector<ReportLine> lines;
    if (!IsSalesReport(kind)) return lines;
    // A return lives in the tables of its own year and is dated by its own number, so it
    // counts on the day it was made, whenever the goods were sold.
    const Period period = PeriodOf(date, SpanOf(kind));
    const auto returned = LinesOfPeriod(store, ReturnLineTable(store, period.year), period);
    if (!returned) return returned.Error();
    lines.reserve(returned->size());
    for (const ReturnLine& line : *returned) lines.push_back(ReturnedSalesLine(line));
    return lines;
}

Report MergeReportLines(ReportKind kind, const std::vector<ReportLine>& lines,
                        const std::vector<ReportLine>& returned) {
    Report report = EmptyReport(kind);
    if (kind == ReportKind::None) return report;
    const ReportShape& shape = IsSalesReport(kind) ? kSalesShape : kPurchaseShape;

    std::vector<MergedRow> merged;
    const auto addExactly = [&shape](MergedRow& row, const ReportLine& line) {
        const QString quantity = line.value(shape.quantityField);
        row.weighed = row.weighed || IsWeightText(quantity);
        row.exactQuantity = row.exactQuantity + Decimal::FromText(quantity);
        row.lineAmounts = row.lineAmounts + Decimal::FromText(line.value(shape.amountField));
    };
    const auto addToRow = [&shape, &addExactly](MergedRow& row, const ReportLine& line) {
        row.quantity += ToInt(line.value(shape.quantityField));
        addExactly(row, line);
        ++row.lineCount;
        if (shape.AddsLineSubtotals()) {
            row.lineSubtotals = row.lineSubtotals + LineSubtotal(shape, line);
        }
    };
    const auto newRow = [&shape, &merged, &addExactly](const ReportLine& line) {
        MergedRow row;
        row.cells = line.mid(shape.firstField, shape.lastField - shape.firstField + 1);
        row.quantity = ToInt(line.value(shape.quantityField));
        row.lineCount = 1;
        addExactly(row, line);
        if (shape.AddsLineSubtotals()) row.lineSubtotals = LineSubtotal(shape, line);
        while (row.cells.size() <= shape.QuantityColumn()) row.cells << QString();
        merged.push_back(std::move(row));
        return merged.size() - 1;
    };

    QHash<QString, size_t> rowOfBarcode;
    for (const ReportLine& line : lines) {
        const QString barcode = line.value(shape.barcodeField);
        const auto known = rowOfBarcode.constFind(barcode);
        if (known != rowOfBarcode.cend()) {
            addToRow(merged[*known], line);
        } else {
            rowOfBarcode.insert(barcode, newRow(line));
        }
    }
    // Goods given back are taken off the row of their barcode when they are refunded at its
    // 单价: the row then still makes quantity × 单价 and the total falls by the refund. Refunded
    // at another price (sold before a price change) or not sold in the period, they make a row
    // of their own per barcode and price, below 0, so that no refund is valued at a price it
    // was not paid at.
    if (IsSalesReport(kind)) {
        QHash<std::pair<QString, QString>, size_t> rowOfReturned;  // by barcode and price
        for (const ReportLine& line : returned) {
            const QString barcode = line.value(shape.barcodeField);
            const Decimal price = Decimal::FromText(line.value(shape.priceField));
            const auto sold = rowOfBarcode.constFind(barcode);
            if (sold != rowOfBarcode.cend() &&
                Decimal::FromText(merged[*sold].cells[shape.PriceColumn()]) == price) {
                addToRow(merged[*sold], line);
                continue;
            }
            const std::pair<QString, QString> key{
                barcode, price.ToText().value_or(line.value(shape.priceField))};
            const auto known = rowOfReturned.constFind(key);
            if (known != rowOfReturned.cend()) {
                addToRow(merged[*known], line);
            } else {
                rowOfReturned.insert(key, newRow(line));
            }
        }
    }

    report.rows.reserve(merged.size());
    for (MergedRow& row : merged) {
        // A quantity merged from several lines is their whole numbers added up, or their
        // weights.
        if (row.weighed) {
            row.cells[shape.QuantityColumn()] = WeightText(row.exactQuantity).value_or(QString());
        } else if (row.lineCount > 1) {
            row.cells[shape.QuantityColumn()] = ToText(row.quantity);
        }
        const Decimal subtotal = shape.AddsLineSubtotals() ? row.lineSubtotals
                                 : row.weighed
                                     ? row.lineAmounts
                                     : Decimal::FromText(row.cells[shape.QuantityColumn()])
                                           .Times(Decimal::FromText(row.cells[shape.PriceColumn()]))
                                           .RoundedTo(shape.subtotalPlaces);
        row.cells << subtotal.ToText().value_or(QString());
        report.total = report.total + subtotal;
        report.rows.push_back(std::move(row.cells));
    }
    return report;
}

Result<Report> BuildReport(StoreDatabase& store, DateTime date, ReportKind kind) {
    const Result<std::vector<ReportLine>> lines = CollectReportLines(store, date, kind);
    if (!lines) return lines.Error();
    const Result<std::vector<ReportLine>> returned = CollectReturnedLines(store, date, kind);
    if (!returned) return returned.Error();
    return MergeReportLines(kind, *lines, *returned);
}

Result<QString> ReportTotalText(const Report& report) {
    // Prices or quantities beyond any amount (damaged or hostile stores) give no total to show.
    const std::optional<QString> total = report.total.ToText();
    if (!report.total.IsHeld() || !total) {
        return Fail(QStringLiteral("报表中有超出范围的金额，无法合计。"));
    }
    return QStringLiteral("总合计：") + *total + QStringLiteral("元");
}

}  // namespace varnhold
