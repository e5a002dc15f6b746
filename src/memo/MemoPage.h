#pragma once

#include "ui/WorkPage.h"

namespace varnhold {

// Page 13 of the work area: the memo board and the free memo text.
class MemoPage : public WorkPage {
    Q_OBJECT
public:
    explicit MemoPage(QWidget* parent = nullptr);

    void AfterLayout() override;
    // Puts the memo text of 备忘录.txt into 编辑框9.
    void FinishOpening() override;
    // Whether 编辑框9 has shown the stored memo text in this run.
    bool MemoTextShown() const { return memoTextShown_; }

private:
    bool memoTextShown_ = false;
};

}  // namespace varnhold
