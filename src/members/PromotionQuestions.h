#pragma once

#include <QString>

class QWidget;

namespace varnhold {

// The questions of the promotions page. The page asks them through this interface so that it
// works the same with the real message boxes and with scripted answers.
class PromotionQuestions {
public:
    virtual ~PromotionQuestions() = default;
    // "操作确认": true when the user confirms ending the promotion `name` before its end date.
    virtual bool ConfirmEndingEarly(const QString& name) = 0;
};

// The message box, shown modally over the given window.
class WidgetPromotionQuestions : public PromotionQuestions {
public:
    explicit WidgetPromotionQuestions(QWidget* owner) : owner_(owner) {}
    bool ConfirmEndingEarly(const QString& name) override;

private:
    QWidget* owner_;
};

}  // namespace varnhold
