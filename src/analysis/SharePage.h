#pragma once

#include "widgets/WorkPage.h"

namespace varnhold {

// Page 10 of the work area: pie charts of supplier and category shares.
class SharePage : public WorkPage {
    Q_OBJECT
public:
    explicit SharePage(QWidget* parent = nullptr);
};

}  // namespace varnhold
