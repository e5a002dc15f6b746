#include "memo/MemoPage.h"

#include <QCalendarWidget>
#include <QFile>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>

#include "app/FileWriting.h"
#include "common/Convert.h"
#include "common/DateTime.h"
#include "common/Gbk.h"
#include "memo/MemoCanvas.h"
#include "store/StoreDatabase.h"
#include "widgets/MonthCalendar.h"
#include "widgets/PageLayout.h"

namespace varnhold {
namespace {

const QString kMemoFile = QStringLiteral("/备忘录.txt");

// The work area of the window design, until the first layout.
constexpr QSize kDesignArea(889, 554);
constexpr int kScrollBarWidth = 17;
// The scroll bar stands this far from the right edge of the work area.
constexpr int kScrollBarRightMargin = 44;
constexpr int kButtonHeight = 36;
// Scroll steps of one notch of the wheel, as a scroll bar takes them.
constexpr int kWheelSteps = 3;

}  // namespace

MemoPage::MemoPage(QWidget* parent) : WorkPage(parent), area_(kDesignArea) {
    setObjectName(QStringLiteral("MemoPage"));
    panel_ = AddControl<QFrame>(this, "图片框13", {8, 32, 184, 496});
    calendar_ = AddMonthCalendar(panel_, "月历5", {2, 2, 180, 176});
    ordinary_ = AddControl<QRadioButton>(panel_, "单选框19", {12, 184, 160, 22},
                                         QStringLiteral("普通事务"));
    shortage_ = AddControl<QRadioButton>(panel_, "单选框20", {12, 206, 160, 22},
                                         QStringLiteral("缺货备忘"));
    agreement_ = AddControl<QRadioButton>(panel_, "单选框21", {12, 228, 160, 22},
                                          QStringLiteral("协议协定"));
    memoBox_ = AddControl<QPlainTextEdit>(panel_, "编辑框9", {4, 256, 176, 190});
    createButton_ = AddControl<QPushButton>(panel_, "按钮22", {4, 452, 176, kButtonHeight},
                                            QStringLiteral("创  建"));
    canvas_ = AddControl<MemoCanvas>(this, "画板1", {191, 32, 674, 496});
    // Shown by the board only when its cards do not fit.
    scroll_ =
        AddControl<QScrollBar>(this, "纵向滚动条1", {865, 32, kScrollBarWidth, 496}, Qt::Vertical);
    scroll_->setSingleStep(MemoBoard::kBandHeight);
    scroll_->hide();

    connect(createButton_, &QPushButton::clicked, this, &MemoPage::CreateNote);
    connect(canvas_, &MemoCanvas::PointerMoved, this, &MemoPage::OnHover);
    connect(canvas_, &MemoCanvas::LeftButtonReleased, this, &MemoPage::OnClickRelease);
    connect(scroll_, &QScrollBar::valueChanged, this, &MemoPage::OnScroll);
    connect(canvas_, &MemoCanvas::Wheeled, this, [this](int notches) {
        if (scroll_->isVisible()) {
            scroll_->setValue(scroll_->value() - notches * kWheelSteps * scroll_->singleStep());
        }
    });
}

MemoPage::~MemoPage() = default;

void MemoPage::SetDialogs(std::unique_ptr<MemoDialogs> dialogs) { dialogs_ = std::move(dialogs); }

MemoDialogs& MemoPage::Dialogs() {
    // The question belongs over the main window, which is this page's window.
    if (!dialogs_) dialogs_ = std::make_unique<WidgetMemoDialogs>(window());
    return *dialogs_;
}

Result<void> MemoPage::StartUp() { return LoadNotes(); }

Result<void> MemoPage::LoadNotes() {
    const Result<std::vector<MemoNote>> notes =
        Store() != nullptr ? varnhold::LoadNotes(*Store()) : std::vector<MemoNote>();
    board_.SetNotes(notes.ValueOr({}));
    scroll_->hide();
    if (!notes) return notes.Error();
    return Done();
}

void MemoPage::LayOut(QSize area) {
    area_ = area;
    LayOutPanelAndList(panel_, canvas_, area);
    LayOutPanel();
    Redraw();
    scroll_->setRange(0, std::max(0, board_.MemoScrollExtent() - scroll_->height()));
    scroll_->setPageStep(canvas_->height());
    memoBox_->setFocus();
}

void MemoPage::LayOutPanel() {
    const int height = panel_->height();
    SetHeight(memoBox_, height - memoBox_->y() - kButtonHeight - 14);
    SetTop(createButton_, height - kButtonHeight - 8);
}

void MemoPage::Redraw() {
    const BoardFit fit = FitBoard(static_cast<int>(board_.Notes().size()),
                                  area_.width() - panel_->width(), canvas_->height());
    if (fit.scrolls) {
        scroll_->setGeometry(area_.width() - kScrollBarRightMargin, canvas_->y(), kScrollBarWidth,
                             canvas_->height());
        scroll_->show();
    } else {
        scroll_->hide();
        // Cards that fit stand from the top: a board left scrolled would hide them beyond reach.
        const QSignalBlocker quiet(scroll_);
        scroll_->setValue(0);
    }
    SetWidth(canvas_, fit.canvasWidth);
    canvas_->FitImage();
    board_.Redraw(canvas_->Image(), scroll_->value());
    canvas_->update();
}

void MemoPage::OnScroll() { Redraw(); }

void MemoPage::OnHover(QPoint at) {
    board_.OnHover(canvas_->Image(), at);
    canvas_->update();
}

void MemoPage::OnClickRelease() {
    // The question lets window events run, which may redraw the board: the cards are taken first.
    const std::vector<MemoBoard::Card> highlighted = board_.HighlightedCards();
    for (const MemoBoard::Card& card : highlighted) {
        if (!Dialogs().ConfirmDeletion()) continue;
        // A card whose note is gone already deletes nothing.
        const Result<bool> deleted = DeleteNote(*Store(), card.time, card.content);
        if (!deleted) Status().ShowError(deleted.Reason());
        break;
    }
    const Result<void> loaded = LoadNotes();
    if (!loaded) Status().ShowError(loaded.Reason());
    Redraw();
}

void MemoPage::CreateNote() {
    // The text is kept as a Windows edit box gives it, with its lines ending in CR LF.
    const QString content =
        memoBox_->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (content.isEmpty()) return;
    MemoNote note;
    note.type = ordinary_->isChecked()    ? QStringLiteral("1")
                : shortage_->isChecked()  ? QStringLiteral("2")
                : agreement_->isChecked() ? QStringLiteral("3")
                                          : QStringLiteral("0");
    const QDate date = calendar_->selectedDate();
    note.time = DateTimeText(MakeDateTime(date.year(), date.month(), date.day()));
    note.content = content;
    const Result<void> stored = varnhold::CreateNote(*Store(), note);
    const Result<void> loaded = LoadNotes();
    Redraw();
    if (!stored) {
        // The text stays in the box, so that nothing typed is lost.
        Status().ShowError(stored.Reason());
        return;
    }
    if (!loaded) Status().ShowError(loaded.Reason());
    memoBox_->clear();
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

QString MemoPage::WriteMemoFile() {
    // Lines end as in a Windows edit box. All or nothing: a failed write (a full disk, a kill)
    // leaves the old text.
    const QString text = memoBox_->toPlainText();
    const QString failure = ReplaceFileContentsOrSayWhy(
        RunDirectory() + kMemoFile,
        ToGbk(QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n"))));
    if (failure.isEmpty() && memoTextShown_) shownText_ = text;
    return failure;
}

bool MemoPage::MayClose() {
    // A text this run changed is lost when it cannot be written: the window is still there, so
    // the user learns of it and may stay, copy it elsewhere or make room on the disk.
    if (!MemoTextChanged()) return true;
    const QString failure = WriteMemoFile();
    return failure.isEmpty() || Dialogs().ConfirmCloseWithoutMemo(failure);
}

void MemoPage::SaveState() {
    // The file is written only when this run changed its text, so that bytes the GBK decoder
    // cannot read and the file's own line ends survive a run that merely showed it, and a run
    // that never showed it does not wipe it. A failure here has no one left to tell: closing
    // the window asked already (MayClose).
    if (QFile::exists(RunDirectory() + kMemoFile) && !MemoTextChanged()) {
        return;
    }
    WriteMemoFile();
}

}  // namespace varnhold
