#pragma once

#include "widgets/WorkPage.h"

class QFrame;
class QPlainTextEdit;
class QScrollBar;

namespace varnhold {

// Page 13 of the work area: the memo board and the free memo text of 备忘录.txt.
class MemoPage : public WorkPage {
    Q_OBJECT
public:
    explicit MemoPage(QWidget* parent = nullptr);

    void LayOut(QSize area) override;
    // Puts the memo text of 备忘录.txt into 编辑框9.
    void FinishOpening() override;

protected:
    // Writes 编辑框9 back to 备忘录.txt when this run changed it.
    void SaveState() override;

private:
    // Whether 编辑框9 holds another text than the stored one it showed last (false while it
    // never showed it).
    bool MemoTextChanged() const;

    QFrame* panel_;            // 图片框13
    QPlainTextEdit* memoBox_;  // 编辑框9
    QWidget* board_;           // 画板1
    QScrollBar* scroll_;       // 纵向滚动条1
    bool memoTextShown_ = false;
    QString shownText_;  // as the box gave it back right after showing it
};

}  // namespace varnhold
