#pragma once

#include "widgets/WorkPage.h"

namespace varnhold {

// Page 9 of the work area: splitting pack goods into pieces.
class SplitPage : public WorkPage {
    Q_OBJECT
public:
    explicit SplitPage(QWidget* parent = nullptr);

    void PrepareOpening() override;
    void FinishOpening() override;
};

}  // namespace varnhold
