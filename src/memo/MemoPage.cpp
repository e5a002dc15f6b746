#include "memo/MemoPage.h"

#include <QFile>
#include <QFrame>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "common/Gbk.h"

namespace varnhold {

MemoPage::MemoPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("MemoPage"));
    auto* panel = AddControl<QFrame>(this, "图片框13", {8, 32, 184, 496});
    memoBox_ = AddControl<QPlainTextEdit>(panel, "编辑框9", {8, 260, 168, 180});
    // Holds the place of the card board until the memo board is built.
    AddControl<QWidget>(this, "画板1", {191, 32, 674, 496});
    // Shown by the board only when its cards do not fit.
    AddControl<QScrollBar>(this, "纵向滚动条1", {865, 32, 17, 496}, Qt::Vertical)->hide();
}

void MemoPage::AfterLayout() {
    // The memo board redraws itself and resets the scroll range here.
    memoBox_->setFocus();
}

void MemoPage::FinishOpening() {
    // The shutdown writes the box back to the file, so the box must show what the file holds.
    QByteArray bytes;
    QFile file(RunDirectory() + QStringLiteral("/备忘录.txt"));
    if (file.open(QIODevice::ReadOnly)) {
        bytes = file.readAll();
    }
    memoBox_->setPlainText(FromGbk(bytes));
    // The box folds line ends, so it is compared with what it gave back, not with the file.
    shownText_ = memoBox_->toPlainText();
    memoTextShown_ = true;
}

bool MemoPage::MemoTextChanged() const {
    return memoTextShown_ && memoBox_->toPlainText() != shownText_;
}

}  // namespace varnhold
