#pragma once

#include "widgets/WorkPage.h"

namespace varnhold {

// Page 14 of the work area: price adjustment.
class PriceAdjustPage : public WorkPage {
    Q_OBJECT
public:
    explicit PriceAdjustPage(QWidget* parent = nullptr);
};

}  // namespace varnhold
