#pragma once

#include "widgets/WorkPage.h"

namespace varnhold {

// Page 16 of the work area: first selling prices for catalogue goods.
class PricingPage : public WorkPage {
    Q_OBJECT
public:
    explicit PricingPage(QWidget* parent = nullptr);

    void PrepareOpening() override;
};

}  // namespace varnhold
