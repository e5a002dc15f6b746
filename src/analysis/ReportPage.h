#pragma once

#include "widgets/WorkPage.h"

namespace varnhold {

// Page 7 of the work area: daily and monthly reports.
class ReportPage : public WorkPage {
    Q_OBJECT
public:
    explicit ReportPage(QWidget* parent = nullptr);

    // Kind of the last report built in this run (1, 2 sales; 3, 4 purchases), 0 for none.
    int LastReportKind() const { return lastReportKind_; }

protected:
    int lastReportKind_ = 0;
};

}  // namespace varnhold
