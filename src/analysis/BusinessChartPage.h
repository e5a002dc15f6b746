#pragma once

#include "widgets/WorkPage.h"

namespace varnhold {

// Page 5 of the work area: bar charts of takings, gross profit and sales.
class BusinessChartPage : public WorkPage {
    Q_OBJECT
public:
    explicit BusinessChartPage(QWidget* parent = nullptr);
};

}  // namespace varnhold
