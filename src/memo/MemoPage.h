#pragma once

#include <QPoint>
#include <QSize>
#include <memory>

#include "memo/MemoBoard.h"
#include "memo/MemoDialogs.h"
#include "widgets/WorkPage.h"

class QCalendarWidget;
class QFrame;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace varnhold {

class MemoCanvas;

// Page 13 of the work area: the memo board and the free memo text of 备忘录.txt.
//
// The panel 图片框13 holds what makes a note: its date (月历5), its type (单选框19 to 21) and its
// text (编辑框9, which is also the memo text); "创  建" (按钮22) stores it. The notes stand as
// cards on the canvas 画板1, which 纵向滚动条1 scrolls when they do not fit; a click on a card's
// delete box, once confirmed, deletes its note.
class MemoPage : public WorkPage {
    Q_OBJECT
public:
    explicit MemoPage(QWidget* parent = nullptr);
    ~MemoPage() override;

    // Replaces the deletion question (the message box over the main window).
    void SetDialogs(std::unique_ptr<MemoDialogs> dialogs);
    const MemoBoard& Board() const { return board_; }

    // Loads the notes once the store is open.
    Result<void> StartUp() override;
    // Lays out the panel and the board, redraws it and sets the scroll range.
    void LayOut(QSize area) override;
    // Puts the memo text of 备忘录.txt into 编辑框9.
    void FinishOpening() override;

    // 按钮22: stores the text of 编辑框9 as a note of the chosen date and type.
    void CreateNote();
    // The pointer moved over the canvas.
    void OnHover(QPoint at);
    // The left button came up over the canvas: asks for each highlighted card in turn whether
    // to delete its note, and deletes the first one confirmed.
    void OnClickRelease();
    // 纵向滚动条1 moved.
    void OnScroll();

    // Closing the window: writes a memo text this run changed to 备忘录.txt, and when that
    // fails asks whether to close all the same.
    bool MayClose() override;

protected:
    // Writes 编辑框9 back to 备忘录.txt when this run changed it.
    void SaveState() override;

private:
    // Puts the notes of the store on the board; an empty board when they cannot be read.
    Result<void> LoadNotes();
    // Fits the board beside the panel and draws it at the scroll bar's position.
    void Redraw();
    // The controls inside the panel follow its height.
    void LayOutPanel();
    // Whether 编辑框9 holds another text than the stored one it showed last (false while it
    // never showed it).
    bool MemoTextChanged() const;
    // Replaces 备忘录.txt by the text of 编辑框9; why it failed, or the empty text.
    QString WriteMemoFile();
    MemoDialogs& Dialogs();

    std::unique_ptr<MemoDialogs> dialogs_;
    MemoBoard board_;
    QSize area_;  // of the work area at the last layout

    QFrame* panel_;              // 图片框13
    QCalendarWidget* calendar_;  // 月历5
    QRadioButton* ordinary_;     // 单选框19 "普通事务": type 1
    QRadioButton* shortage_;     // 单选框20 "缺货备忘": type 2
    QRadioButton* agreement_;    // 单选框21 "协议协定": type 3
    QPlainTextEdit* memoBox_;    // 编辑框9
    QPushButton* createButton_;  // 按钮22
    MemoCanvas* canvas_;         // 画板1
    QScrollBar* scroll_;         // 纵向滚动条1
    bool memoTextShown_ = false;
    QString shownText_;  // as the box gave it back right after showing it
};

}  // namespace varnhold
