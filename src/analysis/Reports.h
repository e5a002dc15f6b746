#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "common/DateTime.h"
#include "common/Money.h"
#include "common/Result.h"

namespace varnhold {

class StoreDatabase;

// The four reports: the sales or the purchases of a day or of a month. None builds nothing.
enum class ReportKind {
    None = 0,
    DailySales = 1,
    MonthlySales = 2,
    DailyPurchases = 3,
    MonthlyPurchases = 4,
};

bool IsSalesReport(ReportKind kind);
bool IsPurchaseReport(ReportKind kind);
// The key under which the report list keeps its column widths: "表101" for sales reports,
// "表102" for purchase reports, empty for None.
QString ReportWidthKey(ReportKind kind);
// The column titles of a report of this kind (all 50 pixels wide at first); none for None.
QStringList ReportColumnTitles(ReportKind kind);

// One line of a document as a report takes it: every field of a sales line (出库详单) or of a
// purchase line (进货详单) in the order of its table.
using ReportLine = QStringList;

// The lines of the report's period, in table order, from the line table of the date's year.
// A line belongs to the period by the date its document number carries (year, month and, for
// the daily reports, day), never by a time field. Or why the store could not be read; a year
// without tables has no lines.
Result<std::vector<ReportLine>> CollectReportLines(StoreDatabase& store, DateTime date,
                                                   ReportKind kind);

// The goods given back within the period of a sales report, in table order, from the return
// lines (退货详单) of the date's year, each in the fields of a sales line: numbered by its
// return, its quantity (数量, or 自拆分 for goods sold by the piece) and its refund (单项合计)
// below 0. A return line belongs to the period by the date its 退货单号 carries, so a return
// counts on its own day, whenever the goods were sold. None for other reports and for a year
// without return tables; or why the store could not be read.
Result<std::vector<ReportLine>> CollectReturnedLines(StoreDatabase& store, DateTime date,
                                                     ReportKind kind);

// A report: one row per barcode in the order the barcodes first appear, the row's texts taken
// from the first line of the barcode, its quantity added up over all of them, and its
// subtotal; the total of the subtotals.
struct Report {
    ReportKind kind = ReportKind::None;
    QStringList titles;
    std::vector<QStringList> rows;
    Decimal total;  // beyond any amount when a figure of the lines is
};

// Merges the lines into the rows of a report of this kind. Quantities are added as whole
// numbers (1.5 and 1.5 make 2), while a barcode of one line keeps its quantity as written;
// goods given free count in the quantity of a purchase report. A row with a weight among its
// quantities ("0.524", three decimals) adds them exactly and shows the sum as a weight, and as
// a sales row its subtotal is what its lines charged (单项合计 added up exactly).
// A sales row's subtotal is its quantity × 单价, exact to the cent, rounded half away from
// zero. A purchase row's subtotal is what its lines cost: their own 小计 added up exactly,
// lines given free (赠品 "1") adding nothing, so that goods bought at several prices and the
// whole report agree with the documents' 总金额.
// Goods given back (`returned`, from CollectReturnedLines) count in a sales report against the
// row of their barcode when they are refunded at its 单价; otherwise, and when the barcode was
// not sold in the period, in a row of their barcode and price of their own, below 0. So the
// total falls by exactly the refunds. Without goods given back a report is as it always was.
Report MergeReportLines(ReportKind kind, const std::vector<ReportLine>& lines,
                        const std::vector<ReportLine>& returned = {});

// CollectReportLines, CollectReturnedLines and MergeReportLines, or why the store could not be
// read.
Result<Report> BuildReport(StoreDatabase& store, DateTime date, ReportKind kind);

// The status line under a report: "总合计：1234567.5元"; or why there is no total to show.
Result<QString> ReportTotalText(const Report& report);

}  // namespace varnhold
