#pragma once

#include "ui/WorkPage.h"

namespace varnhold {

// Page 13 of the work area: the memo board and the free memo text.
class MemoPage : public WorkPage {
    Q_OBJECT
public:
    explicit MemoPage(QWidget* parent = nullptr);

    void AfterLayout() override;
};

}  // namespace varnhold
