#pragma once

#include "analysis/ChartSettings.h"
#include "analysis/PeriodPanel.h"
#include "widgets/WorkPage.h"

class QCheckBox;
class QFrame;
class QPushButton;

namespace varnhold {

class BarChartView;

// Page 5 of the work area: bar charts of the takings, the gross profit and the number of sales
// of a year by month, a month by day or a day by hour.
class BusinessChartPage : public WorkPage {
    Q_OBJECT
public:
    explicit BusinessChartPage(QWidget* parent = nullptr);

    void LayOut(QSize area) override;

    // 按钮16: draws the ticked series of the period of 月历4.
    void DrawBusinessChart();
    // What the chart shows now.
    const BarChartSettings& Chart() const { return settings_; }

private:
    QFrame* panel_;            // 图片框3
    PeriodPanel period_;       // 图片框1: 月历4, span 单选框1, 单选框2, 单选框3
    QCheckBox* showValues_;    // 选择框5
    QCheckBox* threeD_;        // 选择框6
    QCheckBox* salesAmount_;   // 选择框1
    QCheckBox* grossProfit_;   // 选择框2
    QCheckBox* salesCount_;    // 选择框4
    QPushButton* drawButton_;  // 按钮16
    BarChartView* chart_;      // 柱状图控件1
    BarChartSettings settings_;
};

}  // namespace varnhold
