#include "analysis/ReportPage.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "analysis/MonthCalendar.h"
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
    periodPanel_ = AddControl<QFrame>(panel_, "图片框18", {0, 0, 184, 214});
    calendar_ = AddMonthCalendar(periodPanel_, "月历1", {2, 2, 180, 180});
    AddControl<QLabel>(periodPanel_, "透明标签9", {6, 186, 70, 24}, QStringLiteral("时间跨度："));
    // The report kind alone says whether a report covers a day or a month; the span buttons
    // are kept as the page was designed.
    auto* spans = new QButtonGroup(this);
    const std::pair<const char*, const char*> spanButtons[] = {
        {"单选框25", "年"}, {"单选框26", "月"}, {"单选框27", "日"}};
    int left = 76;
    for (const auto& [name, caption] : spanButtons) {
        spans->addButton(AddControl<QRadioButton>(periodPanel_, name, {left, 186, 34, 24},
                                                  QString::fromUtf8(caption)));
        left += 34;
    }
    spans->buttons().constLast()->setChecked(true);
    AddControl<QLabel>(panel_, "标签23", {6, 222, 170, 22}, QStringLiteral("报表类型"));
    dailySales_ = AddControl<QRadioButton>(panel_, "单选框13", {10, 246, 164, 24},
                                           QStringLiteral("销售日报表"));
    monthlySales_ = AddControl<QRadioButton>(panel_, "单选框14", {10, 272, 164, 24},
                                             QStringLiteral("销售月报表"));
    dailyBuying_ = AddControl<QRadioButton>(panel_, "单选框15", {10, 298, 164, 24},
                                            QStringLiteral("进货日报表"));
    monthlyBuying_ = AddControl<QRadioButton>(panel_, "单选框16", {10, 324, 164, 24},
                                              QStringLiteral("进货月报表"));
    makeButton_ =
        AddControl<QPushButton>(panel_, "按钮20", {10, 358, 164, 34}, QStringLiteral("生成报表"));
    report_ = AddControl<ListView>(this, "超级列表框10", {192, 32, 625, 488});

    auto* kinds = new QButtonGroup(this);
    for (QRadioButton* kind : {dailySales_, monthlySales_, dailyBuying_, monthlyBuying_}) {
        kinds->addButton(kind);
    }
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
    lastReportKind_ = kind;
    for (const QString& title : ReportColumnTitles(kind)) {
        report_->InsertColumn(report_->ColumnCount(), title);
    }
    if (Settings() != nullptr && kind != ReportKind::None) {
        ApplySavedColumnWidths(*Settings(), report_, ReportWidthKey(kind));
    }
    if (Store() == nullptr) return;
    Report report = BuildReport(*Store(), SelectedDate(*calendar_), kind);
    std::vector<ListRow> rows;
    rows.reserve(report.rows.size());
    for (QStringList& cells : report.rows) rows.push_back({std::move(cells)});
    report_->SetAllRows(std::move(rows));
    if (report.failure.isEmpty()) {
        Status().Show(ReportTotalText(report));
    } else {
        Status().ShowError(QStringLiteral("错误：") + report.failure);
    }
}

void ReportPage::SortReport(int column) {
    SortListByColumn(*report_, column, column >= kFirstNumberColumn, true);
}

void ReportPage::SaveState() {
    if (Settings() == nullptr || lastReportKind_ == ReportKind::None) return;
    SaveColumnWidths(*Settings(), report_, ReportWidthKey(lastReportKind_));
}

}  // namespace varnhold
