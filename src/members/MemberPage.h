#pragma once

#include "widgets/WorkPage.h"

namespace varnhold {

// Page 12 of the work area: the member form. Its fields have no action behind them.
class MemberPage : public WorkPage {
    Q_OBJECT
public:
    explicit MemberPage(QWidget* parent = nullptr);
};

}  // namespace varnhold
