#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "store/Members.h"

class QWidget;

namespace varnhold {

// The questions of the members page. The page asks them through this interface so that it
// works the same with the real dialogs and with scripted answers.
class MemberQuestions {
public:
    virtual ~MemberQuestions() = default;
    // "修改会员": the member's name, phone, card type (one of `cardTypes`, or the member's own)
    // and a new password when one is typed; nothing when the user cancelled.
    virtual std::optional<MemberChange> AskMemberChange(const MemberRecord& member,
                                                        const QStringList& cardTypes) = 0;
    // "会员充值": the amount as typed; nothing when the user cancelled.
    virtual std::optional<QString> AskTopUpAmount(const MemberRecord& member) = 0;
};

// The dialogs, shown modally over the given window.
class WidgetMemberQuestions : public MemberQuestions {
public:
    explicit WidgetMemberQuestions(QWidget* owner) : owner_(owner) {}
    std::optional<MemberChange> AskMemberChange(const MemberRecord& member,
                                                const QStringList& cardTypes) override;
    std::optional<QString> AskTopUpAmount(const MemberRecord& member) override;

private:
    QWidget* owner_;
};

}  // namespace varnhold
