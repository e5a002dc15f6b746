#pragma once

#include "widgets/WorkPage.h"

namespace varnhold {

// Page 3 of the work area: entering and completing catalogue goods.
class GoodsEntryPage : public WorkPage {
    Q_OBJECT
public:
    explicit GoodsEntryPage(QWidget* parent = nullptr);

    void PrepareOpening() override;
    void FinishOpening() override;
};

}  // namespace varnhold
