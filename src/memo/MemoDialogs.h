#pragma once

class QWidget;

namespace varnhold {

// The question of the memo page. The page asks it through this interface so that the board works
// the same with the real message box and with scripted answers.
class MemoDialogs {
public:
    virtual ~MemoDialogs() = default;
    // "操作确认": true when the user confirms deleting the note of a card.
    virtual bool ConfirmDeletion() = 0;
};

// The message box, shown modally over the given window.
class WidgetMemoDialogs : public MemoDialogs {
public:
    explicit WidgetMemoDialogs(QWidget* owner) : owner_(owner) {}
    bool ConfirmDeletion() override;

private:
    QWidget* owner_;
};

}  // namespace varnhold
