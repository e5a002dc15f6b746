/*
 * Lays out the business chart page: a side panel holding the period controls, the series and style
 * check boxes and the draw button, with the bar chart view beside it. Pressing 按钮16 reads the
 * controls into a request, and the data side's DrawBusinessChart draws it into settings_.
 * settings_ lives as long as the page, so its value-axis maximum carries over from one drawing to
 * the next.
 */
#include "analysis/BusinessChartPage.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "analysis/BusinessChartData.h"
#include "analysis/ChartViews.h"
#include "widgets/PageLayout.h"

namespace varnhold {

BusinessChartPage::BusinessChartPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("BusinessChartPage"));
    panel_ = AddControl<QFrame>(this, "图片框3", {8, 32, 184, 496});

    period_ = AddPeriodPanel(
        panel_, {"图片框1", "月历4", "透明标签68", "单选框1", "单选框2", "单选框3"}, {0, 4});
    // The page opens on a month, drawn by day.
    period_.month->setChecked(true);

    AddControl<QLabel>(panel_, "透明标签4", {8, 248, 168, 20}, QStringLiteral("图表类型"));
    salesAmount_ =
        AddControl<QCheckBox>(panel_, "选择框1", {8, 272, 168, 24}, QStringLiteral("销售总量表"));
    grossProfit_ =
        AddControl<QCheckBox>(panel_, "选择框2", {8, 298, 168, 24}, QStringLiteral("销售毛利表"));
    salesCount_ =
        AddControl<QCheckBox>(panel_, "选择框4", {8, 324, 168, 24}, QStringLiteral("成交笔数"));
    showValues_ =
        AddControl<QCheckBox>(panel_, "选择框5", {8, 360, 168, 24}, QStringLiteral("显示金额"));
    threeD_ =
        AddControl<QCheckBox>(panel_, "选择框6", {8, 386, 168, 24}, QStringLiteral("三维图形"));
    // 销售总额 starts ticked, so the first drawing shows takings.
    salesAmount_->setChecked(true);
    // As the chart starts: values on the bars and three-dimensional bars.
    showValues_->setChecked(settings_.showValues);
    threeD_->setChecked(settings_.threeD);
    drawButton_ =
        AddControl<QPushButton>(panel_, "按钮16", {8, 424, 168, 36}, QStringLiteral("绘制图表"));

    // The chart stands to the right of the 184-wide panel.
    chart_ = AddControl<BarChartView>(this, "柱状图控件1", {192, 32, 625, 496});
    connect(drawButton_, &QPushButton::clicked, this, &BusinessChartPage::DrawBusinessChart);
}

void BusinessChartPage::LayOut(QSize area) { LayOutPanelAndList(panel_, chart_, area); }

void BusinessChartPage::DrawBusinessChart() {
    BusinessChartRequest request;
    // Year if 单选框1 is chosen, else month if 单选框2 is, else day.
    request.period = period_.ChosenPeriod(PeriodSpan::Day);
    request.showValues = showValues_->isChecked();
    request.threeD = threeD_->isChecked();
    request.salesAmount = salesAmount_->isChecked();
    request.grossProfit = grossProfit_->isChecked();
    request.salesCount = salesCount_->isChecked();
    // A year's gross profit reads every sales line of the year.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The chart is shown even when a money series failed, with that series drawn empty.
    const Result<void> drawn = varnhold::DrawBusinessChart(*Store(), request, settings_);
    chart_->Show(settings_);
    // The wait cursor is restored before any error message appears.
    QGuiApplication::restoreOverrideCursor();
    if (!drawn) Status().ShowError(drawn.Reason());
}

}  // namespace varnhold
