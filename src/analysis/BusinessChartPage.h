#pragma once

#include "widgets/WorkPage.h"

class QFrame;

namespace varnhold {

// Page 5 of the work area: bar charts of takings, gross profit and sales.
class BusinessChartPage : public WorkPage {
    Q_OBJECT
public:
    explicit BusinessChartPage(QWidget* parent = nullptr);

    void LayOut(QSize area) override;

private:
    QFrame* panel_;   // 图片框3
    QWidget* chart_;  // 柱状图控件1
};

}  // namespace varnhold
