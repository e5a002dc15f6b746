/*
 * Checks the store's table lookups and transactions against what SQLite itself holds. Lookups are
 * compared with a plain full scan of the table, and an SQLite trace callback counts full-scan
 * steps, so the test can also tell whether an index answered. Transaction cases run a body through
 * RunInTransaction on a table that already holds one record. They check that the result is stored
 * all or nothing, and that the store still works afterwards. A final test writes from a second
 * thread on a connection of its own.
 */
#include <gtest/gtest.h>

#include <thread>

#include "store/Sql.h"
#include "store/Tables.h"
#include "support/StoreFiles.h"
#include "support/StoreFixture.h"
#include "support/StoreRecords.h"

namespace varnhold {
namespace {

// Adds a reader of the stock barcodes to the shared store fixture. It reads the file through a
// query of its own, in rowid order, so the result does not depend on the table classes under test.
class StoreFixture : public test::StoreTest {
protected:
    QStringList Barcodes() {
        return test::QueryColumn(store_.FilePath(), "SELECT 条码 FROM 库存表 ORDER BY rowid");
    }
};

// ---- lookups ----

using StockValues = StockTable::Values;

// The reference: every record in table order, every field read, byte-exact comparison by name.
std::vector<QStringList> ScanMatches(StoreDatabase& store, const StockValues& match) {
    // Each column's text goes into the row, and a condition is checked only against the column
    // whose name matches its field. Columns named by no condition do not narrow the match.
    std::vector<QStringList> matches;
    test::StoreQuery select(store, "SELECT * FROM 库存表 ORDER BY rowid");
    while (select.Next()) {
        QStringList row;
        bool all = true;
        for (int c = 0; c < sqlite3_column_count(select.Get()); ++c) {
            row << sql::ColumnText(select.Get(), c);
            const QString name = QString::fromUtf8(sqlite3_column_name(select.Get(), c));
            for (const FieldValue<StockRecord>& condition : match) {
                if (StockTable::FieldName(condition.field) == name) {
                    // row.last() is the text just read for this column, so the comparison is exact
                    // and byte for byte, with no collation or type conversion.
                    all = all && row.last() == condition.value;
                }
            }
        }
        if (all) matches.push_back(row);
    }
    // A failed step would end the loop early and pass off a short list as "no more matches".
    EXPECT_FALSE(select.Failed());
    return matches;
}

// Puts found records into the same list-of-texts shape as the scan rows, so one EXPECT_EQ compares
// both the order and every field.
std::vector<QStringList> ValuesOf(const std::vector<StockRecord>& rows) {
    std::vector<QStringList> values;
    for (const StockRecord& row : rows) values.push_back(StockTable::ValuesOf(row));
    return values;
}

// Builds the SCOPED_TRACE label: each condition as name=value, joined by commas.
std::string Describe(const StockValues& match) {
    QStringList parts;
    for (const FieldValue<StockRecord>& condition : match) {
        parts << StockTable::FieldName(condition.field) + '=' + condition.value;
    }
    return parts.join(',').toStdString();
}

// Global because the SQLite trace callback is a plain function; it is reset just before each
// lookup is timed.
long long fullScanSteps = 0;

// Called by SQLite when a statement finishes (SQLITE_TRACE_PROFILE). It adds that statement's
// count of forward steps taken in full table scans. The return value of a trace_v2 callback is
// ignored, so it returns 0.
int CountFullScanSteps(unsigned type, void*, void* statement, void*) {
    if (type == SQLITE_TRACE_PROFILE) {
        fullScanSteps += sqlite3_stmt_status(static_cast<sqlite3_stmt*>(statement),
                                             SQLITE_STMTSTATUS_FULLSCAN_STEP, 0);
    }
    return 0;
}

struct Lookup {
    StockValues match;
    bool indexed = false;  // answered through an index, without walking the table
};

const Lookup kLookups[] = {
    {{{&StockRecord::barcode, "690"}}, true},
    {{{&StockRecord::barcode, "691"}}, true},
    {{{&StockRecord::barcode, ""}}, true},
    {{{&StockRecord::barcode, "abc"}}, true},
    {{{&StockRecord::barcode, "ABC"}}, true},
    {{{&StockRecord::barcode, "690 "}}, true},
    {{{&StockRecord::barcode, "692"}}, true},
    {{{&StockRecord::barcode, "690"}, {&StockRecord::name, "甲"}}, true},
    {{{&StockRecord::barcode, "690"}, {&StockRecord::name, ""}}, true},
    {{{&StockRecord::barcode, ""}, {&StockRecord::name, "丁"}}, true},
    {{{&StockRecord::category, "食品"}}, true},  // the stock view lists a category
    {{{&StockRecord::category, ""}}, true},
    {{{&StockRecord::name, "甲"}}, false},
};

// The rows mix duplicates (690 甲 twice), an empty barcode stored both as NULL and as '', a
// trailing space and letters in both cases. A lookup that trims, folds case or mixes up NULL and
// '' would then differ from the scan.
TEST_F(StoreFixture, LookupsAnswerAsAFullScanDoes) {
    const QStringList rows[] = {{"690", "甲"}, {"690", "乙"}, {"", "丙"},     {"''", "丁"},
                                {"691", "甲"}, {"690", "甲"}, {"690 ", "戊"}, {"ABC", "己"},
                                {"abc", "庚"}, {"690", ""},   {"693", "辛"}};
    StockTable stock(store_);
    for (const QStringList& row : rows) {
        if (row[0] == "''") {  // an empty text that another program stored as '' rather than NULL
            ASSERT_TRUE(store_.Connection().Execute(
                QStringLiteral("INSERT INTO 库存表 (条码, 商品名称) VALUES ('', '%1')")
                    .arg(row[1])));
        } else {
            StockRecord record;
            record.barcode = row[0];
            record.name = row[1];
            ASSERT_TRUE(stock.Append(record));
        }
    }
    // At counts positions in table order, so each delete moves the later records down by one.
    for (int deleteAt : {1, 3, 8}) {  // 690 乙, 691 甲, 693 辛 after the shifts
        const std::optional<StockRecord> doomed = stock.At(deleteAt).Value();
        ASSERT_TRUE(doomed);
        ASSERT_TRUE(stock.Delete(doomed->rowId));
    }
    // With 691 甲 deleted, the 691 lookup can only find the record appended after the deletions.
    StockRecord last;
    last.barcode = "691";
    last.name = "壬";
    ASSERT_TRUE(stock.Append(last));

    // Installed after the records are written, so only statements run from here on are counted.
    sqlite3_trace_v2(store_.Connection().Handle(), SQLITE_TRACE_PROFILE, CountFullScanSteps,
                     nullptr);
    for (const Lookup& lookup : kLookups) {
        SCOPED_TRACE(Describe(lookup.match));
        const std::vector<QStringList> expected = ScanMatches(store_, lookup.match);
        // Reset after ScanMatches, so the reference scan's own full-table walk is not charged to
        // the lookup.
        fullScanSteps = 0;
        const std::vector<StockRecord> every = stock.FindEvery(lookup.match).Value();
        const std::optional<StockRecord> first = stock.FindFirst(lookup.match).Value();
        EXPECT_EQ(fullScanSteps == 0, lookup.indexed);
        EXPECT_EQ(ValuesOf(every), expected);
        // ASSERT rather than EXPECT, because the lines below read expected[0] and every[0].
        ASSERT_EQ(first.has_value(), !expected.empty());
        if (first) {
            EXPECT_EQ(StockTable::ValuesOf(*first), expected[0]);
            // Compares rowIds, not only values: 690 甲 exists twice, and FindFirst must return the
            // same record that heads FindEvery.
            EXPECT_EQ(first->rowId, every[0].rowId);
        }
    }
    // Removes the callback, so statements from later tests never write to the global counter.
    sqlite3_trace_v2(store_.Connection().Handle(), 0, nullptr, nullptr);
}

// A table another program made, with columns that are not text or that ignore case: values
// that look like numbers are still compared as the texts a scan reads, and byte for byte.
TEST_F(StoreFixture, LookupsInATableOfOtherTypesAnswerAsAFullScanDoes) {
    // Under SQLite's type affinity, '007' stored in the INTEGER column 商品类别 becomes the integer 7,
    // so a scan reads "7" for both of the first two rows and a lookup for "007" must find none. 单位
    // is NOCASE and 规格型号 is RTRIM, yet 'abc'/'ABC' and 'a'/'a ' must still be told apart, as the
    // scan does, even where the index on 单位 could answer.
    ASSERT_TRUE(store_.Connection().Execute(
        "DROP TABLE 库存表;"
        "CREATE TABLE 库存表 (商品类别 INTEGER, 品牌商标 NUMERIC, 条码 REAL, 代码, 商品名称 "
        "varchar(20), 单位 text COLLATE NOCASE, 规格型号 text COLLATE RTRIM, 主要参数 text, "
        "参数 text, 进价 text, 售价 text, 批发价 text, 数量 text, 小计 text, 综合进价 text, "
        "自拆分 text);"
        "CREATE INDEX 单位索引 ON 库存表 (单位);"
        "INSERT INTO 库存表 (商品类别, 品牌商标, 条码, 代码, 商品名称, 单位, 规格型号) VALUES "
        "(7, '0690', 2.5, 7, '007', 'abc', 'a'), ('007', 690, '2.50', '007', 7, 'ABC', 'a '), "
        "(NULL, '', NULL, '', NULL, NULL, NULL), (8, 'abc', 'x', 7.0, '7.0', 'Abc', ' a')"));
    const StockValues lookups[] = {
        {{&StockRecord::category, "7"}},
        {{&StockRecord::category, "007"}},
        {{&StockRecord::category, "7.0"}},
        {{&StockRecord::brand, "690"}},
        {{&StockRecord::brand, "0690"}},
        {{&StockRecord::brand, "abc"}},
        {{&StockRecord::brand, ""}},
        {{&StockRecord::barcode, "2.5"}},
        {{&StockRecord::barcode, "2.50000000"}},
        {{&StockRecord::barcode, "x"}},
        {{&StockRecord::code, "7"}},
        {{&StockRecord::code, "007"}},
        {{&StockRecord::code, ""}},
        {{&StockRecord::name, "7"}},
        {{&StockRecord::name, "007"}},
        {{&StockRecord::name, "7.0"}},
        {{&StockRecord::name, "7"}, {&StockRecord::category, "7"}},
        {{&StockRecord::barcode, ""}, {&StockRecord::name, ""}},
        {{&StockRecord::unit, "abc"}},
        {{&StockRecord::unit, "ABC"}},
        {{&StockRecord::spec, "a"}},
        {{&StockRecord::spec, "a "}},
    };
    StockTable stock(store_);
    for (const StockValues& lookup : lookups) {
        SCOPED_TRACE(Describe(lookup));
        const std::vector<QStringList> expected = ScanMatches(store_, lookup);
        EXPECT_EQ(ValuesOf(stock.FindEvery(lookup).Value()), expected);
        const std::optional<StockRecord> first = stock.FindFirst(lookup).Value();
        EXPECT_EQ(first.has_value(), !expected.empty());
        // Guarded twice because the EXPECT above does not stop the test, and expected[0] must not
        // be read when the scan found nothing.
        if (first && !expected.empty()) EXPECT_EQ(StockTable::ValuesOf(*first), expected[0]);
    }
}

// The two records share a barcode and differ only in quantity, so a Set that went by field values
// instead of by rowId would change both.
TEST_F(StoreFixture, SetChangesOnlyTheGivenRecord) {
    StockTable stock(store_);
    StockRecord record;
    record.barcode = "690";
    record.quantity = "1";
    ASSERT_TRUE(stock.Append(record));
    record.quantity = "2";
    ASSERT_TRUE(stock.Append(record));
    const std::optional<StockRecord> found =
        stock.FindFirst({{&StockRecord::barcode, "690"}, {&StockRecord::quantity, "2"}}).Value();
    ASSERT_TRUE(found);
    EXPECT_TRUE(
        stock.Set(found->rowId, {{&StockRecord::quantity, ""}, {&StockRecord::price, "3.5"}}));
    // Setting a field to empty text reads back as ∅, the same as the price that was never set on
    // the first record.
    EXPECT_EQ(
        test::QueryFile(store_.FilePath(), "SELECT 条码, 数量, 售价 FROM 库存表 ORDER BY rowid"),
        (std::vector<QStringList>{{"690", "1", "∅"}, {"690", "∅", "3.5"}}));
    // No record has this rowId, so Set reports failure instead of succeeding with nothing changed.
    EXPECT_FALSE(stock.Set(found->rowId + 100, {{&StockRecord::quantity, "9"}}));
}

// ---- transactions ----

struct TransactionCase {
    // Label printed for the case.
    const char* name;
    // Runs inside RunInTransaction; its return value is what the body claims.
    bool (*body)(StoreDatabase& store);
    // What RunInTransaction must return, which may differ from the body's own claim.
    bool result;
    QStringList barcodes;  // 库存表 afterwards
};

StockRecord Stock(const QString& barcode, const QString& name = {}) {
    StockRecord record;
    record.barcode = barcode;
    record.name = name;
    return record;
}

// Two separate StockTable objects on one store; both writes must land in the same transaction.
bool AppendTwo(StoreDatabase& store) {
    return StockTable(store).Append(Stock("1")) && StockTable(store).Append(Stock("2"));
}

// In the cases marked "flags ignored", the body drops the failure results of its writes and
// returns true. RunInTransaction must still notice the failed write and return false with nothing
// stored.
const TransactionCase kTransactions[] = {
    {"every step succeeds",
     [](StoreDatabase& s) { return AppendTwo(s) && StockTable(s).Append(Stock("3")); },
     true,
     {"1", "2", "3"}},
    {"body gives up", [](StoreDatabase& s) { return AppendTwo(s) && false; }, false, {}},
    {"a document into a year without tables, flags ignored",
     [](StoreDatabase& s) {
         AppendTwo(s);
         SalesDocument document;
         document.number = "x";
         (void)SalesDocumentTable(s, 2030).Append(document);
         return true;
     },
     false,
     {}},
    {"a change of a record that is gone, flag ignored",
     [](StoreDatabase& s) {
         AppendTwo(s);
         (void)StockTable(s).Set(424242, {{&StockRecord::barcode, "9"}});
         return true;
     },
     false,
     {}},
    // The engine ends the whole transaction on a full disk; what the body writes after that
    // must not be stored on its own.
    {"the disk fills up halfway, flags ignored",
     [](StoreDatabase& s) {
         AppendTwo(s);
         StockTable stock(s);
         // One page is below the file's present size, so any write that needs a new page fails.
         // The 20000-character name makes sure the next append needs one.
         s.Connection().Execute("PRAGMA max_page_count=1");  // no page beyond the present ones
         (void)stock.Append(Stock("3", QString(20000, 'x')));
         s.Connection().Execute("PRAGMA max_page_count=1000000");  // room again
         (void)stock.Append(Stock("4"));
         (void)stock.Set(1, {{&StockRecord::barcode, "改"}});
         (void)stock.Append(Stock("5"));
         return true;
     },
     false,
     {}},
    {"body throws",
     [](StoreDatabase& s) -> bool {
         AppendTwo(s);
         // RunInTransaction must give false and roll back the two appends rather than let the
         // exception leave the transaction open.
         throw std::runtime_error("中断");
     },
     false,
     {}},
    {"a transaction inside a transaction joins it",
     [](StoreDatabase& s) {
         return AppendTwo(s) &&
                s.RunInTransaction([&s] { return bool(StockTable(s).Append(Stock("3"))); });
     },
     true,
     {"1", "2", "3"}},
    {"an inner transaction that fails spoils the outer one, its flag ignored",
     [](StoreDatabase& s) {
         AppendTwo(s);
         // The inner call's false return is dropped, yet the outer transaction must fail as a
         // whole, append "4" included.
         s.RunInTransaction([&s] { return StockTable(s).Append(Stock("3")) && false; });
         (void)StockTable(s).Append(Stock("4"));
         return true;
     },
     false,
     {}},
};

class Transaction : public StoreFixture, public ::testing::WithParamInterface<TransactionCase> {};

// The record "0" is committed beforehand, so a rollback must remove exactly the body's writes and
// keep this one.
TEST_P(Transaction, StoresAllOrNothing) {
    ASSERT_TRUE(StockTable(store_).Append(Stock("0")));
    EXPECT_EQ(store_.RunInTransaction([this] { return GetParam().body(store_); }),
              GetParam().result);
    EXPECT_EQ(Barcodes(), QStringList{"0"} + GetParam().barcodes);
    // The store works on normally afterwards.
    EXPECT_TRUE(
        store_.RunInTransaction([this] { return bool(StockTable(store_).Append(Stock("后"))); }));
    EXPECT_EQ(Barcodes().last(), "后");
}

void PrintTo(const TransactionCase& c, std::ostream* os) { *os << c.name; }

// Generated names such as case0, because the descriptive case names hold spaces and Chinese, which
// googletest does not accept in test names.
INSTANTIATE_TEST_SUITE_P(Bodies, Transaction, ::testing::ValuesIn(kTransactions),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A second thread works with a connection of its own while the first one goes on writing.
TEST_F(StoreFixture, SecondThreadUsesItsOwnConnection) {
    ASSERT_TRUE(StockTable(store_).Append(Stock("首")));

    bool loaderOk = false;
    // The loader writes 300 catalogue records in one transaction while the main thread commits 30
    // small ones into 库存表. SQLite lets only one connection write at a time, so each side must wait
    // out the other rather than fail.
    std::thread loader([&] {
        StoreDatabase own;
        loaderOk = own.ConnectTo(store_.FilePath()) && own.RunInTransaction([&] {
            CatalogueTable catalogue(own);
            bool ok = true;
            for (int i = 0; i < 300; ++i) {
                CatalogueRecord record;
                record.barcode = QString::number(i);
                ok = ok && catalogue.Append(record);
            }
            return ok;
        });
    });
    int appended = 0;
    for (int i = 0; i < 30; ++i) {
        // Each successful transaction adds 1 through the bool-to-int conversion; any failure
        // leaves the total below 30.
        appended += store_.RunInTransaction(
            [&] { return bool(StockTable(store_).Append(Stock(QString::number(i)))); });
    }
    loader.join();

    EXPECT_TRUE(loaderOk);
    EXPECT_EQ(appended, 30);
    EXPECT_EQ(CatalogueTable(store_).Count().Value(), 300);
    EXPECT_EQ(StockTable(store_).Count().Value(), 31);
    // The record written before the threads started keeps its place at the head of the table.
    EXPECT_EQ(Barcodes().first(), "首");
}

}  // namespace
}  // namespace varnhold
