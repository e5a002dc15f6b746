#pragma once

#include "analysis/ChartSettings.h"
#include "analysis/PeriodPanel.h"
#include "widgets/WorkPage.h"

class QFrame;
class QPushButton;
class QRadioButton;

namespace varnhold {

class PieChartView;

// Page 10 of the work area: pie charts of how the purchases of a year, month or day divide
// among the suppliers, or the sales or purchases among the goods categories.
class SharePage : public WorkPage {
    Q_OBJECT
public:
    explicit SharePage(QWidget* parent = nullptr);

    void LayOut(QSize area) override;

    // 按钮1: draws the chosen kind for the period of 月历3 and names the total in the status
    // line.
    void DrawShareChart();
    // What the chart shows now.
    const PieChartSettings& Chart() const { return settings_; }

private:
    QFrame* panel_;                    // 图片框4
    QRadioButton* supplierPurchases_;  // 单选框4
    QRadioButton* categorySales_;      // 单选框8
    QRadioButton* categoryPurchases_;  // 单选框11
    QPushButton* drawButton_;          // 按钮1
    PeriodPanel period_;   // 图片框5: 月历3, span 单选框7, 单选框6, 单选框5
    PieChartView* chart_;  // 饼形图控件1
    PieChartSettings settings_;
};

}  // namespace varnhold
