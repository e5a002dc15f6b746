#pragma once

#include "widgets/WorkPage.h"

namespace varnhold {

// Page 1 of the work area: the supplier register.
class SupplierPage : public WorkPage {
    Q_OBJECT
public:
    explicit SupplierPage(QWidget* parent = nullptr);

    void FinishOpening() override;
};

}  // namespace varnhold
