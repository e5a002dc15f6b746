/*
 * Plays queued answers to the pricing questions and records each offered price and prompt; a
 * declined system price leaves its answer queued for the custom-price question that follows.
 */
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace varnhold::test {

bool ScriptedDialogs::ConfirmSystemPrice(const QString& priceText) {
    offers << priceText;
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected price question";
        return false;
    }
    if (!answers.front().takeSystemPrice) return false;  // the input box takes this answer
    answers.pop_front();
    return true;
}

std::optional<QString> ScriptedDialogs::AskCustomPrice(const QString& prompt) {
    prompts << prompt;
    // With the script used up, the custom price comes back empty rather than failing the test.
    if (answers.empty()) return std::nullopt;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer.customPrice;
}

}  // namespace varnhold::test
