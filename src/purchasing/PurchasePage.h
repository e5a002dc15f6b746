#pragma once

#include "widgets/WorkPage.h"

namespace varnhold {

// Page 2 of the work area: entering a delivery from a supplier.
class PurchasePage : public WorkPage {
    Q_OBJECT
public:
    explicit PurchasePage(QWidget* parent = nullptr);

    void FinishOpening() override;
};

}  // namespace varnhold
