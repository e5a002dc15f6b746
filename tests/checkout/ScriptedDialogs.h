#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

#include "checkout/PricingDialogs.h"
#include "support/StoreFixture.h"

namespace varnhold::test {

// Answers the pricing questions from a script and remembers what was asked.
class ScriptedDialogs : public PricingDialogs {
public:
    struct Answer {
        bool takeSystemPrice = true;
        std::optional<QString> customPrice;  // used when the system price is declined
    };
    std::deque<Answer> answers;
    QStringList offers;
    QStringList prompts;

    bool ConfirmSystemPrice(const QString& priceText) override;
    std::optional<QString> AskCustomPrice(const QString& prompt) override;
};

}  // namespace varnhold::test
