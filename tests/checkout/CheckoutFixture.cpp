/*
 * Test helpers: ScriptedDialogs answers pricing questions from a queue of scripted answers and
 * records each question, while StoreTest prepares a store in a run directory, appends stock and
 * catalogue records, and reads a whole table back as field-to-value maps.
 */
#include "CheckoutFixture.h"

namespace varnhold::test {

bool ScriptedDialogs::ConfirmSystemPrice(const QString& priceText) {
    offers << priceText;
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected price question";
        return false;
    }
    // A declined system price keeps the answer queued, so the next AskCustomPrice call consumes
    // that same Answer for its customPrice.
    if (!answers.front().takeSystemPrice) return false;  // the input box takes this answer
    answers.pop_front();
    return true;
}

std::optional<QString> ScriptedDialogs::AskCustomPrice(const QString& prompt) {
    prompts << prompt;
    // With no script left, the prompt is still recorded and no price is given.
    if (answers.empty()) return std::nullopt;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer.customPrice;
}

void StoreTest::SetUp() {
    ASSERT_TRUE(store_.Prepare(dir_.Path())) << store_.ErrorText().toStdString();
}

void StoreTest::AddStock(const Fields& fields) {
    ASSERT_TRUE(store_.AppendRecord(QStringLiteral("库存表"), fields.keys(), fields.values()));
}

void StoreTest::AddCatalogue(const Fields& fields) {
    ASSERT_TRUE(
        store_.AppendRecord(QStringLiteral("商品基本信息"), fields.keys(), fields.values()));
}

std::vector<Fields> StoreTest::Records(const QString& table) {
    std::vector<Fields> records;
    RecordSet& rs = store_.Records();
    // A table that cannot be opened reads as no records.
    if (!rs.Open(table)) return records;
    rs.MoveFirst();
    const int count = rs.RecordCount();
    for (int r = 0; r < count; ++r) {
        Fields record;
        for (int f = 0; f < rs.FieldCount(); ++f) record[rs.FieldName(f)] = rs.Read(f);
        records.push_back(record);
        rs.MoveNext();
    }
    rs.Close();
    return records;
}

}  // namespace varnhold::test
