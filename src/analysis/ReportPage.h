#pragma once

#include "widgets/WorkPage.h"

class QFrame;

namespace varnhold {

class ListView;

// Page 7 of the work area: daily and monthly reports.
class ReportPage : public WorkPage {
    Q_OBJECT
public:
    explicit ReportPage(QWidget* parent = nullptr);

    void LayOut(QSize area) override;

protected:
    // The list keeps widths of its own for sales reports and for purchase reports.
    void SaveState() override;

private:
    QFrame* panel_;     // 图片框7
    ListView* report_;  // 超级列表框10
    // Kind of the last report built in this run (1, 2 sales; 3, 4 purchases), 0 for none.
    int lastReportKind_ = 0;
};

}  // namespace varnhold
