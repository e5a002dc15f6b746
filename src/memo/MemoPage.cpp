#include "memo/MemoPage.h"

#include <QFile>
#include <QFrame>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "app/FileWriting.h"
#include "common/Gbk.h"
#include "widgets/PageLayout.h"

namespace varnhold {
namespace {

const QString kMemoFile = QStringLiteral("/备忘录.txt");

}  // namespace

MemoPage::MemoPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("MemoPage"));
    panel_ = AddControl<QFrame>(this, "图片框13", {8, 32, 184, 496});
    memoBox_ = AddControl<QPlainTextEdit>(panel_, "编辑框9", {8, 260, 168, 180});
    // Holds the place of the card board until the memo board is built.
    board_ = AddControl<QWidget>(this, "画板1", {191, 32, 674, 496});
    // Shown by the board only when its cards do not fit.
    scroll_ = AddControl<QScrollBar>(this, "纵向滚动条1", {865, 32, 17, 496}, Qt::Vertical);
    scroll_->hide();
}

void MemoPage::LayOut(QSize area) {
    LayOutPanelAndList(panel_, board_, area);
    // The memo board redraws itself and resets the scroll range here.
    memoBox_->setFocus();
}

void MemoPage::FinishOpening() {
    // The shutdown writes the box back to the file, so the box must show what the file holds.
    QByteArray bytes;
    QFile file(RunDirectory() + kMemoFile);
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

void MemoPage::SaveState() {
    const QString path = RunDirectory() + kMemoFile;
    // The file is written only when this run changed its text, so that bytes the GBK decoder
    // cannot read and the file's own line ends survive a run that merely showed it, and a run
    // that never showed it does not wipe it.
    if (QFile::exists(path) && !MemoTextChanged()) {
        return;
    }
    // Lines end as in a Windows edit box. All or nothing: a failed write (a full disk, a kill)
    // leaves the old text; there is no one left to tell at shutdown.
    ReplaceFileContents(
        path, ToGbk(memoBox_->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"))));
}

}  // namespace varnhold
