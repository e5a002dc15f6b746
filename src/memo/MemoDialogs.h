#pragma once

class QString;
class QWidget;

namespace varnhold {

// The questions of the memo page. The page asks them through this interface so that the board
// works the same with the real message boxes and with scripted answers.
class MemoDialogs {
public:
    virtual ~MemoDialogs() = default;
    // "操作确认": true when the user confirms deleting the note of a card.
    virtual bool ConfirmDeletion() = 0;
    // "退出确认": the memo text could not be saved for `reason`; true when the user closes the
    // program all the same.
    virtual bool ConfirmCloseWithoutMemo(const QString& reason) = 0;
};

// The message box, shown modally over the given window.
class WidgetMemoDialogs : public MemoDialogs {
public:
    explicit WidgetMemoDialogs(QWidget* owner) : owner_(owner) {}
    bool ConfirmDeletion() override;
    bool ConfirmCloseWithoutMemo(const QString& reason) override;

private:
    QWidget* owner_;
};

}  // namespace varnhold
