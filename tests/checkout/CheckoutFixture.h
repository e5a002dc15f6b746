#pragma once

#include <gtest/gtest.h>

#include <QMap>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "checkout/PricingDialogs.h"
#include "store/StoreDatabase.h"
#include "support/TestSupport.h"

namespace varnhold::test {

// Field name to value; fields not named stay empty.
using Fields = QMap<QString, QString>;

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

// A fresh store in a temporary run directory, with the clock fixed at 2024-03-05 09:30.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override;

    void AddStock(const Fields& fields);
    void AddCatalogue(const Fields& fields);
    // Every record of a table in table order, as field name to value.
    std::vector<Fields> Records(const QString& table);
    QString SalesTable() const { return QStringLiteral("2024出库单"); }
    QString LinesTable() const { return QStringLiteral("2024出库详单"); }

    FixedClock clock_{2024, 3, 5, 9, 30};
    RunDirectory dir_;
    StoreDatabase store_;
};

}  // namespace varnhold::test
