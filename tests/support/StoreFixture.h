#pragma once

#include <gtest/gtest.h>

#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

#include "store/StoreDatabase.h"
#include "support/TestSupport.h"

namespace varnhold::test {

// Field name to value; fields not named stay empty.
using Fields = QMap<QString, QString>;

// A fresh store in a temporary run directory, with the clock fixed at 2024-03-05 09:30.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store_.Prepare(dir_.Path())) << store_.ErrorText().toStdString();
    }

    void AddStock(const Fields& fields) { Add(QStringLiteral("库存表"), fields); }
    void AddCatalogue(const Fields& fields) { Add(QStringLiteral("商品基本信息"), fields); }
    void Add(const QString& table, const Fields& fields) {
        ASSERT_TRUE(store_.AppendRecord(table, fields.keys(), fields.values()));
    }
    // Every record of a table in table order, as field name to value.
    std::vector<Fields> Records(const QString& table) {
        std::vector<Fields> records;
        RecordSet& rs = store_.Records();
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
    QString SalesTable() const { return QStringLiteral("2024出库单"); }
    QString LinesTable() const { return QStringLiteral("2024出库详单"); }

    FixedClock clock_{2024, 3, 5, 9, 30};
    RunDirectory dir_;
    StoreDatabase store_;
};

}  // namespace varnhold::test
