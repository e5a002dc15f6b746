#pragma once

#include "widgets/WorkPage.h"

class QPlainTextEdit;

namespace varnhold {

// Page 13 of the work area: the memo board and the free memo text.
class MemoPage : public WorkPage {
    Q_OBJECT
public:
    explicit MemoPage(QWidget* parent = nullptr);

    void AfterLayout() override;
    // Puts the memo text of 备忘录.txt into 编辑框9.
    void FinishOpening() override;
    // Whether 编辑框9 holds another text than the stored one it showed last (false while it
    // never showed it).
    bool MemoTextChanged() const;

private:
    QPlainTextEdit* memoBox_ = nullptr;  // 编辑框9
    bool memoTextShown_ = false;
    QString shownText_;  // as the box gave it back right after showing it
};

}  // namespace varnhold
