#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace varnhold {

// The question of a payment from a member's stored value. The counter asks it through this
// interface so that it works the same with the real input box and with scripted answers.
class MemberPasswordQuestion {
public:
    virtual ~MemberPasswordQuestion() = default;
    // The password typed, or nothing when the cashier cancelled.
    virtual std::optional<QString> AskMemberPassword(const QString& prompt) = 0;
};

// The input box, its text hidden as it is typed, shown modally over the given window.
class WidgetMemberPasswordQuestion : public MemberPasswordQuestion {
public:
    explicit WidgetMemberPasswordQuestion(QWidget* owner) : owner_(owner) {}
    std::optional<QString> AskMemberPassword(const QString& prompt) override;

private:
    QWidget* owner_;
};

}  // namespace varnhold
