/*
 * Checks that preparing a store in a run directory creates data1.db with a fixed set of tables
 * plus one set of yearly tables for each year seen. It also checks that existing records are kept,
 * dropped tables come back, lookup fields are indexed, and a new year's tables can be added while
 * the store is open. The expected schema is built from kFixedTables and kYearlyTables by
 * ExpectedTables and compared with the schema that TablesInFile reads back from SQLite's
 * catalogue. A test::FixedClock is set before each StoreDatabase::Prepare, so the year the store
 * sees decides which yearly tables must exist. A parameterised suite covers places where the store
 * cannot be made or opened: a reason must be given, any file there must keep its bytes, and the
 * store must stay closed.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <map>

#include "store/Tables.h"
#include "support/StoreFiles.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"

namespace varnhold {
namespace {

// Every table of a new store as "field type" in order, the way the creation statements
// declare them.
const std::map<QString, QString> kFixedTables = {
    {"注册信息",
     "账号 text(50),密码 text(50),真实姓名 text(50),登陆次数 text(50),最后登陆时间 text(50),"
     "最后退出时间 text(50),注册时间 text(50),记住帐号 text(50),记住密码 text(50)"},
    {"供货商信息",
     "名称 text,地址 text,法定代表人 text,营业执照号 text,食品流通许可证号 text,电话 text,"
     "主业务 text"},
    {"商品基本信息",
     "商品类别 text(50),品牌商标 text(20),商品条码 text(20),商品名称 text(50),单位 text(12),"
     "规格型号 text(20),生产厂家 text(100),产地 text(100),保质期 text(20),注意事项 text(100),"
     "重要指标 text(20),指标 text(20),成分 text(100),厂家电话 text(100),拆分数量 text(10),"
     "条码 text(20),拆分名称 text(50)"},
    {"库存表",
     "商品类别 text(50),品牌商标 text(50),条码 text(50),代码 text(50),商品名称 text(50),"
     "单位 text(50),规格型号 text(50),主要参数 text(50),参数 text(50),进价 text(50),"
     "售价 text(50),批发价 text(50),数量 text(50),小计 text(50),综合进价 text(50),"
     "自拆分 text(50)"},
    {"参数表",
     "商品类别 text(50),品牌商标 text(50),单位 text(50),规格型号 text(50),主要参数 text(50),"
     "参数 text(50)"},
    {"会员表",
     "会员类别 text(10),账号 text(20),姓名 text(10),性别 text(2),身份证号 text(20),"
     "住址 text(60),密码 text(10),注册时间 text(50),使用次数 text(10),充值总额 text(10),"
     "消费总额 text(10),现金余额 text(10),最后使用日期 text(60),拥有积分 text(10),"
     "已使用积分 text(10),联系电话 text(10),有效性 text(4),备用 text(20)"},
    {"记事板", "类型 text(1),时间 text(50),内容 text(250),备用1 text(20),备用2 text(20)"},
    {"挂单",
     "挂单号 text(2),挂单时间 text(50),条码 text(50),商品名称 text(50),单位 text(50),"
     "规格型号 text(50),单价 text(20),数量 text(20)"},
    {"作废记录", "时间 text(30),销售单号 text(20),件数 text(10),金额 text(16),操作员 text(16)"},
    {"交班记录",
     "交班号 text(20),开始时间 text(30),结束时间 text(30),销售笔数 text(10),销售金额 text(16),"
     "退货笔数 text(10),退货金额 text(16),作废笔数 text(10),作废金额 text(16),"
     "现金销售 text(16),现金退款 text(16),备用金 text(16),应有现金 text(16),实点现金 text(16),"
     "差额 text(16),留存备用金 text(16),操作员 text(16),截止位置 text"},
    {"交班明细", "交班号 text(20),类别 text(4),支付方式 text(10),笔数 text(10),金额 text(16)"},
    {"库存下限", "条码 text(50),商品名称 text(50),单位 text(50),规格型号 text(50),下限 text(20)"},
    {"盘点中", "盘点单号 text(20),开始时间 text(30)"},
    {"盘点中明细",
     "盘点单号 text(20),库存记录 text(20),条码 text(50),商品名称 text(50),单位 text(50),"
     "规格型号 text(50),账面数量 text(20),实盘数量 text(20)"},
    {"会员卡类型", "卡类型 text(20),折扣 text(10)"},
    {"会员充值记录",
     "账号 text(20),金额 text(16),充值后余额 text(16),录入时间 text(30),操作员 text(16)"},
    {"促销活动",
     "活动名称 text(50),活动类型 text(10),折扣 text(10),购买数量 text(10),赠送数量 text(10),"
     "商品选择 text(10),商品类别 text(50),条码 text,起始日期 text(10),截止日期 text(10),"
     "有效性 text(4),录入时间 text(30)"},
};

// Tables made once per year: each name is the year followed by the base name, so 2021 and 出库单 give
// "2021出库单".
const std::map<QString, QString> kYearlyTables = {
    {"出库单",
     "自动单号 text(15),品类数 text(3),总金额 text(10),录入时间 text(30),操作员 text(16),"
     "有效性 text(2),项目数 text(3),客户卡号 text(30),本单积分 text(4),优惠项目 text(26),"
     "优惠额度 text(8)"},
    {"出库详单",
     "单号 text(20),商品类别 text(20),品牌商标 text(20),条码 text(20),商品名称 text(50),"
     "单位 text(12),规格型号 text(20),主要参数 text(20),参数 text(20),单价 text(10),"
     "数量 text(8),单项合计 text(12),自拆分 text(8),进价 text(10)"},
    {"进货单",
     "自动单号 text(50),货单号 text(50),供货商 text(50),品类数 text(50),总金额 text(50),"
     "录入时间 text(50),操作员 text(50)"},
    {"进货详单",
     "自动单号 text(20),单号 text(20),商品类别 text(20),品牌商标 text(20),条码 text(20),"
     "商品名称 text(50),单位 text(12),规格型号 text(20),主要参数 text(20),参数 text(20),"
     "进价 text(10),零售价 text(10),批发价 text(10),数量 text(8),生产日期 text(50),"
     "小计 text(12),赠品 text(1),备注 text(100)"},
    {"调价单",
     "单号 text(10),时间 text(50),条码 text(20),商品名称 text(100),原发价 text(12),"
     "原售价 text(12),新发价 text(12),新售价 text(12),原因 text(1),操作员 text(10)"},
    {"收款记录", "销售单号 text(20),支付方式 text(10),金额 text(16),录入时间 text(30)"},
    {"退货单",
     "退货单号 text(20),原销售单号 text(20),品类数 text(8),总金额 text(16),录入时间 text(30),"
     "操作员 text(16),支付方式 text(10)"},
    {"退货详单",
     "退货单号 text(20),行号 text(8),商品类别 text(20),品牌商标 text(20),条码 text(20),"
     "商品名称 text(50),单位 text(12),规格型号 text(20),主要参数 text(20),参数 text(20),"
     "单价 text(10),数量 text(8),单项合计 text(12),自拆分 text(8)"},
    {"盘点单",
     "盘点单号 text(20),开始时间 text(30),完成时间 text(30),品种数 text(10),盈亏金额 text(16),"
     "操作员 text(16)"},
    {"盘点详单",
     "盘点单号 text(20),商品类别 text(50),品牌商标 text(50),条码 text(50),商品名称 text(50),"
     "单位 text(50),规格型号 text(50),账面数量 text(20),实盘数量 text(20),差异 text(20),"
     "单价 text(20),差异金额 text(16)"},
};

// Table name → its columns as "field type" joined by ",", read back from the file.
std::map<std::string, std::string> TablesInFile(const QString& path) {
    std::map<std::string, std::string> tables;
    // Every table in sqlite_master is listed, so an unexpected extra table also makes the
    // comparison fail.
    for (const QString& table :
         test::QueryColumn(path, "SELECT name FROM sqlite_master WHERE type='table'")) {
        QStringList columns;
        for (const QStringList& column : test::QueryFile(
                 path,
                 QStringLiteral("SELECT name, type FROM pragma_table_info('%1')").arg(table))) {
            // SQLite reports a bare type in capitals ("TEXT"); type names ignore case.
            columns << column[0] + ' ' + column[1].toLower();
        }
        // Joined with a bare ',' to match the literal form of kFixedTables and kYearlyTables.
        tables[table.toStdString()] = columns.join(',').toStdString();
    }
    return tables;
}

// Schema expected after preparing in each of the given years: all 17 fixed tables plus the 10
// yearly ones for each year, so {2021, 2022} gives 17 + 2 × 10 = 37 tables.
std::map<std::string, std::string> ExpectedTables(const QList<int>& years) {
    std::map<std::string, std::string> tables;
    for (const auto& [name, columns] : kFixedTables) {
        tables[name.toStdString()] = columns.toStdString();
    }
    for (int year : years) {
        for (const auto& [base, columns] : kYearlyTables) {
            tables[(QString::number(year) + base).toStdString()] = columns.toStdString();
        }
    }
    return tables;
}

// The clock object lives only for this call, so Prepare sees 1 June of the given year; the store
// goes out of scope on return, before the test reads the file directly.
bool PrepareAt(const QString& dir, int year) {
    const test::FixedClock clock(year, 6, 1, 10, 0);
    StoreDatabase store;
    return store.Prepare(dir).Ok();
}

// Fresh store, then the same year again, then the next year; the file's schema is checked after
// each step.
TEST(StartUp, CreatesEveryTableAndAddsEachNewYear) {
    const test::RunDirectory dir;
    const QString file = dir.File("data1.db");
    ASSERT_TRUE(PrepareAt(dir.Path(), 2021));
    EXPECT_EQ(TablesInFile(file), ExpectedTables({2021}));
    // A yearly table made at start-up holds no records.
    EXPECT_EQ(test::QueryColumn(file, "SELECT count(*) FROM \"2021出库单\""), QStringList{"0"});

    ASSERT_TRUE(test::ExecuteOnFile(file,
                                    "INSERT INTO \"2021出库单\" (自动单号) VALUES ('a');"
                                    "INSERT INTO 库存表 (条码) VALUES ('690')"));
    // A second start-up in the same year must not recreate anything: the rows inserted just above
    // are read back after the 2022 run, so a recreated table would lose them.
    ASSERT_TRUE(PrepareAt(dir.Path(), 2021));
    EXPECT_EQ(TablesInFile(file), ExpectedTables({2021}));

    // A new year adds its ten tables and leaves the 2021 ones in place.
    ASSERT_TRUE(PrepareAt(dir.Path(), 2022));
    EXPECT_EQ(TablesInFile(file), ExpectedTables({2021, 2022}));
    EXPECT_EQ(test::QueryColumn(file, "SELECT 自动单号 FROM \"2021出库单\""), QStringList{"a"});
    EXPECT_EQ(test::QueryColumn(file, "SELECT 条码 FROM 库存表"), QStringList{"690"});
}

TEST(StartUp, BringsBackAMissingFixedTableEmpty) {
    const test::RunDirectory dir;
    const QString file = dir.File("data1.db");
    ASSERT_TRUE(PrepareAt(dir.Path(), 2021));
    ASSERT_TRUE(test::ExecuteOnFile(file,
                                    "INSERT INTO 参数表 (单位) VALUES ('个');"
                                    "INSERT INTO 库存表 (条码) VALUES ('690');"
                                    "DROP TABLE 参数表"));
    // Start-up recreates the dropped 参数表 without its former row, while 库存表 keeps its record.
    ASSERT_TRUE(PrepareAt(dir.Path(), 2021));
    EXPECT_EQ(TablesInFile(file), ExpectedTables({2021}));
    EXPECT_EQ(test::QueryColumn(file, "SELECT count(*) FROM 参数表"), QStringList{"0"});
    EXPECT_EQ(test::QueryColumn(file, "SELECT 条码 FROM 库存表"), QStringList{"690"});
}

// A store of an older version has no table of parked baskets: start-up adds it and keeps the rest.
TEST(StartUp, AddsTheTablesOfNewerVersionsToAnOlderStore) {
    const test::RunDirectory dir;
    const QString file = dir.File("data1.db");
    ASSERT_TRUE(PrepareAt(dir.Path(), 2021));
    ASSERT_TRUE(test::ExecuteOnFile(file,
                                    "DROP TABLE 挂单; DROP TABLE 作废记录; DROP TABLE 交班记录;"
                                    "DROP TABLE 交班明细; DROP TABLE \"2021收款记录\";"
                                    "DROP TABLE 库存下限; DROP TABLE 盘点中; DROP TABLE 盘点中明细;"
                                    "DROP TABLE \"2021盘点单\"; DROP TABLE \"2021盘点详单\";"
                                    "DROP TABLE \"2021退货单\"; DROP TABLE \"2021退货详单\";"
                                    "INSERT INTO 库存表 (条码) VALUES ('690')"));
    // One start-up brings back both the dropped fixed tables and the dropped 2021 tables.
    ASSERT_TRUE(PrepareAt(dir.Path(), 2021));
    EXPECT_EQ(TablesInFile(file), ExpectedTables({2021}));
    EXPECT_EQ(test::QueryColumn(file, "SELECT 条码 FROM 库存表"), QStringList{"690"});
}

// Lookups by barcode and by document number go through an index, also in the tables a newer
// version adds.
TEST(StartUp, IndexesTheFieldsThatLookupsUse) {
    const test::RunDirectory dir;
    ASSERT_TRUE(PrepareAt(dir.Path(), 2021));
    const QStringList indexed = test::QueryColumn(
        dir.File("data1.db"), "SELECT tbl_name || '.' || name FROM sqlite_master WHERE "
                              "type = 'index' ORDER BY 1");
    // Each entry is "table.index" as the query joins them; the names follow 索引_<table>_<field>.
    for (const char* index : {"库存表.索引_库存表_条码", "库存下限.索引_库存下限_条码",
                              "盘点中明细.索引_盘点中明细_条码", "2021出库单.索引_2021出库单_自动单号",
                              "2021收款记录.索引_2021收款记录_销售单号",
                              "2021盘点详单.索引_2021盘点详单_盘点单号"}) {
        // Streaming the entry names the index that is missing.
        EXPECT_TRUE(indexed.contains(QString::fromUtf8(index))) << index;
    }
}

// The store is opened one minute before the new year and used after it.
TEST(StartUp, TurnOfTheYearWhileRunningAddsTheNewTablesBeforeWriting) {
    const test::RunDirectory dir;
    test::FixedClock clock(2021, 12, 31, 23, 59);
    StoreDatabase store;
    ASSERT_TRUE(store.Prepare(dir.Path()));
    // Moves the clock into 2022 while the same store stays open.
    clock.Set(MakeDateTime(2022, 1, 1, 0, 1));
    // The running store does not add the new year's tables by itself; EnsureYearTables has to be
    // called.
    EXPECT_FALSE(store.TableExists("2022出库单"));
    // The new tables are made inside the same transaction as the first write to them, so the
    // append finds its table.
    EXPECT_TRUE(store.RunInTransaction([&] {
        return store.EnsureYearTables(2022) &&
               test::AppendRecord(store, "2022出库单", {"自动单号"}, {"20220101000001"});
    }));
    EXPECT_EQ(TablesInFile(store.FilePath()), ExpectedTables({2021, 2022}));
    EXPECT_EQ(test::CountRecords(store, "2022出库单"), 1);
    // EnsureYearTables works without an open transaction too.
    EXPECT_TRUE(store.EnsureYearTables(2023));  // also outside a transaction
    EXPECT_TRUE(store.TableExists("2023调价单"));
}

// Where the store cannot be made or opened: start-up says why, never replaces a file, and the
// record set stays closed so every later operation fails quietly.
struct UnusableStore {
    // Shown by PrintTo when gtest prints a case.
    const char* name;
    QString (*setUp)(const QString& dir);  // returns the run directory to prepare in
};

// Each setUp works in a fresh run directory and returns the path given to Prepare, which for some
// cases is not a usable directory.
const UnusableStore kUnusableStores[] = {
    {"missing directory", [](const QString& dir) { return dir + "/没有这个目录"; }},
    {"directory below a regular file",
     [](const QString& dir) {
         // A regular file stands where the run directory should be, so data1.db would lie below a
         // file.
         QFile file(dir + "/普通文件");
         file.open(QIODevice::WriteOnly);
         file.write("x");
         return dir + "/普通文件";
     }},
    // Even root cannot make files in /proc: a directory that refuses the new file.
    {"directory that takes no new file", [](const QString&) { return QStringLiteral("/proc"); }},
    {"file that is not a database",
     [](const QString& dir) {
         QFile file(dir + "/data1.db");
         file.open(QIODevice::WriteOnly);
         // A data1.db of plain text whose first bytes are not an SQLite header.
         file.write(QByteArray("这不是数据库，而是一段普通的文字。").repeated(40));
         return dir;
     }},
    // The engine itself would take so short a file for an empty database.
    {"one-byte file",
     [](const QString& dir) {
         QFile file(dir + "/data1.db");
         file.open(QIODevice::WriteOnly);
         file.write("x");
         return dir;
     }},
    {"directory in place of the file",
     [](const QString& dir) {
         // A directory named data1.db takes the place of the database file.
         QDir(dir).mkdir("data1.db");
         return dir;
     }},
};

// Lets gtest print a case by its name wherever the parameter is shown.
void PrintTo(const UnusableStore& c, std::ostream* os) { *os << c.name; }

// Fixture only carries the UnusableStore parameter; it holds no state.
class StartUpError : public ::testing::TestWithParam<UnusableStore> {};

TEST_P(StartUpError, ReportsAReasonAndKeepsTheFile) {
    const test::FixedClock clock(2021, 1, 3);
    const test::RunDirectory dir;
    const QString runDirectory = GetParam().setUp(dir.Path());
    const QString file = runDirectory + "/data1.db";
    QFile before(file);
    // Reads the file as it was, or empty bytes when none can be read; after the failed start-up
    // the same bytes must come back, so the file may neither be created nor replaced.
    const QByteArray bytes = before.open(QIODevice::ReadOnly) ? before.readAll() : QByteArray();
    before.close();

    StoreDatabase store;
    const Status prepared = store.Prepare(runDirectory);
    // Status is false on failure, and the reason must not be empty.
    EXPECT_FALSE(prepared);
    EXPECT_FALSE(prepared.Reason().isEmpty());
    EXPECT_FALSE(store.IsOpen());
    // With the store closed, reading, counting and a transaction must each report failure instead
    // of acting on no connection.
    EXPECT_FALSE(StockTable(store).ForEach([](const StockRecord&) { return true; }));
    EXPECT_FALSE(StockTable(store).Count());
    EXPECT_FALSE(store.RunInTransaction([] { return true; }));

    QFile after(file);
    EXPECT_EQ(after.open(QIODevice::ReadOnly) ? after.readAll() : QByteArray(), bytes);
    // No name containing "data1.db-", such as a log or journal beside the file, may be left in the
    // test directory.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files).filter("data1.db-"), QStringList{});
}

// Cases are named case0 to case5 by index, because gtest accepts only letters, digits and
// underscores in names and the case names have spaces.
INSTANTIATE_TEST_SUITE_P(Stores, StartUpError, ::testing::ValuesIn(kUnusableStores),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace varnhold
