/*
 * Lays out the report page: a left panel with the period panel, four report kind buttons and 生成报表,
 * beside the report list, which it fills on demand. MakeReport rebuilds the columns for the chosen
 * kind, restores the widths saved for that kind, fills the rows from BuildReport with the calendar
 * date alone, and shows the total or the failure in the status line. lastReportKind_ ties the list
 * to the width key SaveState writes, so widths go to the kind last shown.
 */
#include "analysis/ReportPage.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "widgets/ColumnWidths.h"
#include "widgets/ListSort.h"
#include "widgets/ListView.h"
#include "widgets/PageLayout.h"

namespace varnhold {
namespace {

// The first column of the report compared as numbers: 参数 and what follows it.
constexpr int kFirstNumberColumn = 7;

}  // namespace

ReportPage::ReportPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("ReportPage"));
    panel_ = AddControl<QFrame>(this, "图片框7", {8, 32, 184, 488});
    period_ = AddPeriodPanel(
        panel_, {"图片框18", "月历1", "透明标签9", "单选框25", "单选框26", "单选框27"}, {0, 0});
    // The kind caption starts 8 px below the period panel, at 244.
    const int top = kPeriodPanelHeight + 8;
    AddControl<QLabel>(panel_, "标签23", {6, top, 170, 22}, QStringLiteral("报表类型"));
    dailySales_ = AddControl<QRadioButton>(panel_, "单选框13", {10, top + 24, 164, 24},
                                           QStringLiteral("销售日报表"));
    monthlySales_ = AddControl<QRadioButton>(panel_, "单选框14", {10, top + 50, 164, 24},
                                             QStringLiteral("销售月报表"));
    dailyBuying_ = AddControl<QRadioButton>(panel_, "单选框15", {10, top + 76, 164, 24},
                                            QStringLiteral("进货日报表"));
    monthlyBuying_ = AddControl<QRadioButton>(panel_, "单选框16", {10, top + 102, 164, 24},
                                              QStringLiteral("进货月报表"));
    makeButton_ = AddControl<QPushButton>(panel_, "按钮20", {10, top + 136, 164, 34},
                                          QStringLiteral("生成报表"));
    report_ = AddControl<ListView>(this, "超级列表框10", {192, 32, 625, 488});

    // The kind is a choice of its own, apart from the span.
    MakeOneChoice({dailySales_, monthlySales_, dailyBuying_, monthlyBuying_});
    // Checked at the start so that ChosenKind gives daily sales before any click; the exclusive
    // group then keeps one kind checked.
    period_.day->setChecked(true);
    dailySales_->setChecked(true);

    connect(makeButton_, &QPushButton::clicked, this, &ReportPage::MakeReport);
    connect(report_, &ListView::HeaderClicked, this, &ReportPage::SortReport);
}

void ReportPage::LayOut(QSize area) { LayOutPanelAndList(panel_, report_, area); }

ReportKind ReportPage::ChosenKind() const {
    if (dailySales_->isChecked()) return ReportKind::DailySales;
    if (monthlySales_->isChecked()) return ReportKind::MonthlySales;
    if (dailyBuying_->isChecked()) return ReportKind::DailyPurchases;
    if (monthlyBuying_->isChecked()) return ReportKind::MonthlyPurchases;
    return ReportKind::None;
}

void ReportPage::MakeReport() {
    report_->DeleteAllRows();
    while (report_->ColumnCount() > 0) report_->DeleteColumn(0);
    const ReportKind kind = ChosenKind();
    // Recorded before the store check, so even a report that could not be read saves its widths
    // under this kind.
    lastReportKind_ = kind;
    for (const QString& title : ReportColumnTitles(kind)) {
        report_->InsertColumn(report_->ColumnCount(), title);
    }
    // None has the empty width key, hence the kind check.
    const bool saved = Settings() != nullptr && kind != ReportKind::None &&
                       HasSavedColumnWidths(*Settings(), ReportWidthKey(kind));
    if (saved) ApplySavedColumnWidths(*Settings(), report_, ReportWidthKey(kind));
    if (Store() == nullptr) return;
    Result<Report> report = BuildReport(*Store(), period_.ChosenDate(), kind);
    std::vector<ListRow> rows;
    if (report) {
        rows.reserve(report->rows.size());
        for (QStringList& cells : report->rows) rows.push_back({std::move(cells)});
    }
    report_->SetAllRows(std::move(rows));
    // A kind the user has never sized shows its titles and texts whole.
    if (!saved) FitColumnsToContents(report_);
    // A failed build carries its error into the same branch as a bad total, so either one shows in
    // the status line.
    const Result<QString> total = report ? ReportTotalText(*report) : report.Error();
    if (total) {
        Status().Show(*total);
    } else {
        Status().ShowError(total.Reason());
    }
}

void ReportPage::SortReport(int column) {
    // Column 7 is 参数, the first of the sales and purchase titles compared as numbers.
    SortListByColumn(*report_, column, column >= kFirstNumberColumn, true);
}

void ReportPage::SaveState() {
    if (Settings() == nullptr || lastReportKind_ == ReportKind::None) return;
    SaveColumnWidths(*Settings(), report_, ReportWidthKey(lastReportKind_));
}

}  // namespace varnhold
