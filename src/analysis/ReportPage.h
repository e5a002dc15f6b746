#pragma once

#include "analysis/PeriodPanel.h"
#include "analysis/Reports.h"
#include "widgets/WorkPage.h"

class QFrame;
class QPushButton;
class QRadioButton;

namespace varnhold {

class ListView;

// Page 7 of the work area: the sales or purchases of a day or a month, one row per barcode,
// with the total in the status line. "生成报表" builds the report of the chosen kind for the
// calendar date; a click on a column header sorts the report by that column.
class ReportPage : public WorkPage {
    Q_OBJECT
public:
    explicit ReportPage(QWidget* parent = nullptr);

    void LayOut(QSize area) override;

    // 按钮20.
    void MakeReport();
    // A header click of 超级列表框10: texts in the first seven columns, numbers after them.
    void SortReport(int column);

    ReportKind LastReportKind() const { return lastReportKind_; }

protected:
    // The list keeps widths of its own for sales reports and for purchase reports.
    void SaveState() override;

private:
    ReportKind ChosenKind() const;

    QFrame* panel_;  // 图片框7
    // 图片框18: 月历1, span 单选框25, 单选框26, 单选框27. The report kind alone says whether a
    // report covers a day or a month; the span buttons stay on the panel, as on every period
    // panel, but decide nothing here.
    PeriodPanel period_;
    QRadioButton* dailySales_;     // 单选框13
    QRadioButton* monthlySales_;   // 单选框14
    QRadioButton* dailyBuying_;    // 单选框15
    QRadioButton* monthlyBuying_;  // 单选框16
    QPushButton* makeButton_;      // 按钮20
    ListView* report_;             // 超级列表框10
    // The kind of the last report built in this run, which decides where its widths are kept.
    ReportKind lastReportKind_ = ReportKind::None;
};

}  // namespace varnhold
