#pragma once

#include <gtest/gtest.h>

#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

#include "store/StoreDatabase.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"

namespace varnhold::test {

// Field name to value; fields not named stay empty.
using Fields = QMap<QString, QString>;

// A fresh store in a temporary run directory, with the clock fixed at 2024-03-05 09:30.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const Status prepared = store_.Prepare(dir_.Path());
        ASSERT_TRUE(prepared) << prepared.Reason().toStdString();
    }

    void AddStock(const Fields& fields) { Add(QStringLiteral("库存表"), fields); }
    void AddCatalogue(const Fields& fields) { Add(QStringLiteral("商品基本信息"), fields); }
    void Add(const QString& table, const Fields& fields) {
        ASSERT_TRUE(test::AppendRecord(store_, table, fields.keys(), fields.values()));
    }
    // Every record of a table in table order, as field name to value.
    std::vector<Fields> Records(const QString& table) {
        std::vector<Fields> records;
        StoreQuery select(store_,
                          QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QuoteName(table)));
        while (select.Next()) {
            Fields record;
            for (int f = 0; f < sqlite3_column_count(select.Get()); ++f) {
                record[QString::fromUtf8(sqlite3_column_name(select.Get(), f))] =
                    sql::ColumnText(select.Get(), f);
            }
            records.push_back(record);
        }
        return records;
    }
    QString SalesTable() const { return QStringLiteral("2024出库单"); }
    QString LinesTable() const { return QStringLiteral("2024出库详单"); }

    FixedClock clock_{2024, 3, 5, 9, 30};
    RunDirectory dir_;
    StoreDatabase store_;
};

}  // namespace varnhold::test
