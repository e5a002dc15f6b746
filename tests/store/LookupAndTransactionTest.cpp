#include <gtest/gtest.h>

#include <thread>

#include "store/StoreDatabase.h"
#include "support/StoreFiles.h"
#include "support/StoreFixture.h"

namespace varnhold {
namespace {

class StoreFixture : public test::StoreTest {
protected:
    QStringList Barcodes() {
        return test::QueryColumn(store_.FilePath(), "SELECT 条码 FROM 库存表 ORDER BY rowid");
    }
};

// ---- lookups ----

// The reference: a full scan in table order reading every field, byte-exact comparison.
std::vector<QStringList> ScanMatches(RecordSet& r, const QStringList& fields,
                                     const QStringList& values,
                                     const QString& table = QStringLiteral("库存表")) {
    std::vector<QStringList> matches;
    r.Open(table);
    r.MoveFirst();
    const int n = r.RecordCount();
    for (int i = 0; i < n; ++i) {
        bool all = true;
        for (qsizetype f = 0; f < fields.size(); ++f) all = all && r.Read(fields[f]) == values[f];
        if (all) {
            QStringList row;
            for (int p = 0; p < r.FieldCount(); ++p) row << r.Read(p);
            matches.push_back(row);
        }
        r.MoveNext();
    }
    r.Close();
    return matches;
}

long long fullScanSteps = 0;

int CountFullScanSteps(unsigned type, void*, void* statement, void*) {
    if (type == SQLITE_TRACE_PROFILE) {
        fullScanSteps += sqlite3_stmt_status(static_cast<sqlite3_stmt*>(statement),
                                             SQLITE_STMTSTATUS_FULLSCAN_STEP, 0);
    }
    return 0;
}

struct Lookup {
    QStringList fields;
    QStringList values;
    bool indexed = false;  // answered through an index, without walking the table
};

const Lookup kLookups[] = {
    {{"条码"}, {"690"}, true},
    {{"条码"}, {"691"}, true},
    {{"条码"}, {""}, true},
    {{"条码"}, {"abc"}, true},
    {{"条码"}, {"ABC"}, true},
    {{"条码"}, {"690 "}, true},
    {{"条码"}, {"692"}, true},
    {{"条码", "商品名称"}, {"690", "甲"}, true},
    {{"条码", "商品名称"}, {"690", ""}, true},
    {{"条码", "商品名称"}, {"", "丁"}, true},
    {{"商品类别"}, {"食品"}, true},  // the stock view lists a category
    {{"商品类别"}, {""}, true},
    {{"商品名称"}, {"甲"}, false},
};

TEST_F(StoreFixture, LookupsAnswerAsAFullScanDoes) {
    const QStringList rows[] = {{"690", "甲"}, {"690", "乙"}, {"", "丙"},     {"''", "丁"},
                                {"691", "甲"}, {"690", "甲"}, {"690 ", "戊"}, {"ABC", "己"},
                                {"abc", "庚"}, {"690", ""},   {"693", "辛"}};
    for (const QStringList& row : rows) {
        if (row[0] == "''") {  // an empty text that another program stored as '' rather than NULL
            ASSERT_TRUE(store_.Connection().Execute(
                QStringLiteral("INSERT INTO 库存表 (条码, 商品名称) VALUES ('', '%1')")
                    .arg(row[1])));
        } else {
            ASSERT_TRUE(store_.AppendRecord("库存表", {"条码", "商品名称"}, row));
        }
    }
    RecordSet& r = store_.Records();
    ASSERT_TRUE(r.Open("库存表"));
    for (int deleteAt : {1, 3, 8}) {  // 690 乙, 691 甲, 693 辛 after the shifts
        ASSERT_TRUE(r.Move(deleteAt));
        ASSERT_TRUE(r.Delete());
    }
    r.Close();
    ASSERT_TRUE(store_.AppendRecord("库存表", {"条码", "商品名称"}, {"691", "壬"}));

    sqlite3_trace_v2(store_.Connection().Handle(), SQLITE_TRACE_PROFILE, CountFullScanSteps,
                     nullptr);
    for (const Lookup& lookup : kLookups) {
        SCOPED_TRACE((lookup.fields.join(',') + '=' + lookup.values.join(',')).toStdString());
        const std::vector<QStringList> expected = ScanMatches(r, lookup.fields, lookup.values);
        fullScanSteps = 0;
        const auto every = store_.FindRecords("库存表", lookup.fields, lookup.values, true);
        const auto first = store_.FindRecords("库存表", lookup.fields, lookup.values, false);
        EXPECT_EQ(fullScanSteps == 0, lookup.indexed);
        std::vector<QStringList> found;
        for (const FoundRecord& record : every) found.push_back(record.values);
        EXPECT_EQ(found, expected);
        ASSERT_EQ(first.size(), expected.empty() ? 0u : 1u);
        if (!expected.empty()) {
            EXPECT_EQ(first[0].values, expected[0]);
            EXPECT_EQ(first[0].rowId, every[0].rowId);
        }
    }
    sqlite3_trace_v2(store_.Connection().Handle(), 0, nullptr, nullptr);
    EXPECT_TRUE(store_.FindRecords("没有这个表", {"条码"}, {"690"}, true).empty());
    EXPECT_TRUE(store_.FindRecords("库存表", {"没有这个字段"}, {"690"}, true).empty());
}

// A table another program made, with columns that are not text or that ignore case: values
// that look like numbers are still compared as the texts a scan reads, and byte for byte.
TEST_F(StoreFixture, LookupsInATableOfOtherTypesAnswerAsAFullScanDoes) {
    ASSERT_TRUE(store_.Connection().Execute(
        "CREATE TABLE 商品基本信息2 (序号 INTEGER, 条码 NUMERIC, 价格 REAL, 备注, 名称 "
        "varchar(20), 英文 text COLLATE NOCASE, 代码 text COLLATE RTRIM);"
        "CREATE INDEX 英文索引 ON 商品基本信息2 (英文);"
        "INSERT INTO 商品基本信息2 VALUES (7, '0690', 2.5, 7, '007', 'abc', 'a');"
        "INSERT INTO 商品基本信息2 VALUES ('007', 690, '2.50', '007', 7, 'ABC', 'a ');"
        "INSERT INTO 商品基本信息2 VALUES (NULL, '', NULL, '', NULL, NULL, NULL);"
        "INSERT INTO 商品基本信息2 VALUES (8, 'abc', 'x', 7.0, '7.0', 'Abc', ' a')"));
    const Lookup lookups[] = {
        {{"序号"}, {"7"}},
        {{"序号"}, {"007"}},
        {{"序号"}, {"7.0"}},
        {{"条码"}, {"690"}},
        {{"条码"}, {"0690"}},
        {{"条码"}, {"abc"}},
        {{"条码"}, {""}},
        {{"价格"}, {"2.5"}},
        {{"价格"}, {"2.50000000"}},
        {{"价格"}, {"x"}},
        {{"备注"}, {"7"}},
        {{"备注"}, {"007"}},
        {{"备注"}, {""}},
        {{"名称"}, {"7"}},
        {{"名称"}, {"007"}},
        {{"名称"}, {"7.0"}},
        {{"名称", "序号"}, {"7", "7"}},
        {{"价格", "名称"}, {"", ""}},
        {{"英文"}, {"abc"}},
        {{"英文"}, {"ABC"}},
        {{"代码"}, {"a"}},
        {{"代码"}, {"a "}},
    };
    RecordSet& r = store_.Records();
    for (const Lookup& lookup : lookups) {
        SCOPED_TRACE((lookup.fields.join(',') + '=' + lookup.values.join(',')).toStdString());
        const std::vector<QStringList> expected =
            ScanMatches(r, lookup.fields, lookup.values, "商品基本信息2");
        std::vector<QStringList> found;
        for (const FoundRecord& record :
             store_.FindRecords("商品基本信息2", lookup.fields, lookup.values, true)) {
            found.push_back(record.values);
        }
        EXPECT_EQ(found, expected);
        const auto first = store_.FindRecords("商品基本信息2", lookup.fields, lookup.values, false);
        EXPECT_EQ(first.size(), expected.empty() ? 0u : 1u);
        if (!first.empty() && !expected.empty()) {
            EXPECT_EQ(first[0].values, expected[0]);
        }
    }
}

TEST_F(StoreFixture, UpdateRecordChangesOnlyTheFoundRecord) {
    ASSERT_TRUE(store_.AppendRecord("库存表", {"条码", "数量"}, {"690", "1"}));
    ASSERT_TRUE(store_.AppendRecord("库存表", {"条码", "数量"}, {"690", "2"}));
    const auto found = store_.FindRecords("库存表", {"条码", "数量"}, {"690", "2"}, false);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(store_.UpdateRecord("库存表", found[0].rowId, {"数量", "售价"}, {"", "3.5"}));
    EXPECT_EQ(
        test::QueryFile(store_.FilePath(), "SELECT 条码, 数量, 售价 FROM 库存表 ORDER BY rowid"),
        (std::vector<QStringList>{{"690", "1", "∅"}, {"690", "∅", "3.5"}}));
    EXPECT_FALSE(store_.UpdateRecord("库存表", found[0].rowId + 100, {"数量"}, {"9"}));
    EXPECT_FALSE(store_.UpdateRecord("库存表", found[0].rowId, {"没有这个字段"}, {"9"}));
}

// ---- transactions ----

struct TransactionCase {
    const char* name;
    bool (*body)(StoreDatabase& store);
    bool result;
    QStringList barcodes;  // 库存表 afterwards
};

bool AppendTwo(StoreDatabase& store) {
    return store.AppendRecord("库存表", {"条码"}, {"1"}) &&
           store.AppendRecord("库存表", {"条码"}, {"2"});
}

const TransactionCase kTransactions[] = {
    {"every step succeeds",
     [](StoreDatabase& s) {
         RecordSet& r = s.Records();
         return AppendTwo(s) && r.Open("库存表") && r.AddNew() && r.Write("条码", "3") &&
                r.Update();
     },
     true,
     {"1", "2", "3"}},
    {"body gives up", [](StoreDatabase& s) { return AppendTwo(s) && false; }, false, {}},
    {"a document into a year without tables, flags ignored",
     [](StoreDatabase& s) {
         AppendTwo(s);
         RecordSet& r = s.Records();
         r.Open("2030出库单");
         r.AddNew();
         r.Write("自动单号", "x");
         r.Update();
         return true;
     },
     false,
     {}},
    {"a record-set change that cannot be stored, flag ignored",
     [](StoreDatabase& s) {
         AppendTwo(s);
         RecordSet& r = s.Records();
         r.Open("库存表");
         r.Write("没有这个字段", "x");
         r.Delete();
         r.MoveNext();
         return true;
     },
     false,
     {}},
    {"UpdateRecord of a record that is gone, flag ignored",
     [](StoreDatabase& s) {
         AppendTwo(s);
         s.UpdateRecord("库存表", 424242, {"条码"}, {"9"});
         return true;
     },
     false,
     {}},
    {"AppendRecord into a field that does not exist, flag ignored",
     [](StoreDatabase& s) {
         AppendTwo(s);
         s.AppendRecord("库存表", {"没有这个字段"}, {"9"});
         return true;
     },
     false,
     {}},
    // The engine ends the whole transaction on a full disk; what the body writes after that
    // must not be stored on its own.
    {"the disk fills up halfway, flags ignored",
     [](StoreDatabase& s) {
         AppendTwo(s);
         s.Connection().Execute("PRAGMA max_page_count=1");  // no page beyond the present ones
         s.AppendRecord("库存表", {"条码", "商品名称"}, {"3", QString(20000, 'x')});
         s.Connection().Execute("PRAGMA max_page_count=1000000");  // room again
         s.AppendRecord("库存表", {"条码"}, {"4"});
         RecordSet& r = s.Records();
         r.Open("库存表");
         r.Write("条码", "改");
         r.Update();
         r.AddNew();
         r.Write("条码", "5");
         r.Update();
         return true;
     },
     false,
     {}},
    {"body throws",
     [](StoreDatabase& s) -> bool {
         AppendTwo(s);
         throw std::runtime_error("中断");
     },
     false,
     {}},
    {"a transaction inside a transaction joins it",
     [](StoreDatabase& s) {
         return AppendTwo(s) &&
                s.RunInTransaction([&s] { return s.AppendRecord("库存表", {"条码"}, {"3"}); });
     },
     true,
     {"1", "2", "3"}},
    {"an inner transaction that fails spoils the outer one, its flag ignored",
     [](StoreDatabase& s) {
         AppendTwo(s);
         s.RunInTransaction([&s] { return s.AppendRecord("库存表", {"条码"}, {"3"}) && false; });
         s.AppendRecord("库存表", {"条码"}, {"4"});
         return true;
     },
     false,
     {}},
};

class Transaction : public StoreFixture, public ::testing::WithParamInterface<TransactionCase> {};

TEST_P(Transaction, StoresAllOrNothing) {
    ASSERT_TRUE(store_.AppendRecord("库存表", {"条码"}, {"0"}));
    EXPECT_EQ(store_.RunInTransaction([this] { return GetParam().body(store_); }),
              GetParam().result);
    EXPECT_EQ(Barcodes(), QStringList{"0"} + GetParam().barcodes);
    // The store works on normally afterwards.
    EXPECT_TRUE(store_.RunInTransaction(
        [this] { return store_.AppendRecord("库存表", {"条码"}, {"后"}); }));
    EXPECT_EQ(Barcodes().last(), "后");
}

void PrintTo(const TransactionCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(Bodies, Transaction, ::testing::ValuesIn(kTransactions),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A second thread works with its own connection while the shared record set stays where it is.
TEST_F(StoreFixture, SecondThreadUsesItsOwnConnection) {
    ASSERT_TRUE(store_.AppendRecord("库存表", {"条码"}, {"首"}));
    RecordSet& shared = store_.Records();
    ASSERT_TRUE(shared.Open("库存表"));

    bool loaderOk = false;
    std::thread loader([&] {
        DBConnection own;
        RecordSet records;
        loaderOk = own.Connect(store_.FilePath()) && records.BindConnection(&own) &&
                   own.RunInTransaction([&] {
                       bool ok = records.Open("商品基本信息");
                       for (int i = 0; i < 300; ++i) {
                           ok = ok && records.AddNew() &&
                                records.Write("商品条码", QString::number(i)) && records.Update();
                       }
                       return ok;
                   });
    });
    int appended = 0;
    for (int i = 0; i < 30; ++i) {
        appended += store_.RunInTransaction(
            [&] { return store_.AppendRecord("库存表", {"条码"}, {QString::number(i)}); });
    }
    loader.join();

    EXPECT_TRUE(loaderOk);
    EXPECT_EQ(appended, 30);
    EXPECT_EQ(store_.CountRecords("商品基本信息"), 300);
    EXPECT_EQ(shared.Read("条码"), "首");
    EXPECT_EQ(shared.RecordCount(), 31);
}

}  // namespace
}  // namespace varnhold
