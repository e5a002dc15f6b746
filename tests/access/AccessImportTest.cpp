/*
 * Checks that ImportAccessStore copies an Access store file into a new store file through helpers
 * that query, list and patch files. Every test runs in a fresh run directory with a fixed clock,
 * imports into data1.db there under ExistingStore::Refuse unless it says otherwise, and then
 * compares stored rows, table lists and leftover files. Some tests patch a copy of a sample file
 * byte by byte to make deleted, moved or renamed records. The last two tests call DecodeJet4Text
 * and ReadLongValue directly on hand-built bytes.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include "access/AccessImport.h"
#include "access/AccessReader.h"
#include "store/StoreDatabase.h"
#include "support/LegacyStores.h"
#include "support/StoreFiles.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"

namespace varnhold {
namespace {

// The tables of the fixture clock's year, 2024; the imports report them in createdEmpty in this
// order.
const QStringList kYear2024Tables = {"2024出库单", "2024进货单", "2024调价单", "2024进货详单",
                                     "2024出库详单"};

std::vector<QStringList> StoredRows(const QString& store, const QString& table) {
    // Ordering by rowid makes the rows come back in the order the import inserted them, so record
    // order is checked as well as content.
    return test::QueryFile(store, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
}

QStringList StoreTables(const QString& store) {
    // sqlite_master lists tables in no order the tests rely on, so the names are sorted before
    // being compared.
    QStringList tables =
        test::QueryColumn(store, "SELECT name FROM sqlite_master WHERE type='table'");
    tables.sort();
    return tables;
}

QStringList FilesIn(const QString& dir) { return QDir(dir).entryList(QDir::Files, QDir::Name); }

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    // An unopenable path gives an empty array rather than an error, so callers can't tell it apart
    // from an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // ASSERT_TRUE only returns from this helper on failure; the calling test keeps running.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class AccessImportTest : public ::testing::Test {
protected:
    Result<AccessImportSummary> Import(const QString& source) {
        // Refuse makes an existing data1.db a failure rather than something to overwrite.
        return ImportAccessStore(source, Store(), ExistingStore::Refuse);
    }
    QString Store() const { return dir.File("data1.db"); }

    test::FixedClock clock{2024, 3, 5, 9, 30};
    test::RunDirectory dir;
};

TEST_F(AccessImportTest, EveryRecordOfEveryTableArrivesValueForValue) {
    const QString source = test::LegacyStore("data1-small.mdb");
    // The digest taken before the import is compared at the end, so the source file is shown
    // unchanged.
    const QByteArray digest = test::FileDigest(source);
    std::vector<AccessImportProgress> reports;
    const Result<AccessImportSummary> result =
        ImportAccessStore(source, Store(), ExistingStore::Refuse,
                          [&](const AccessImportProgress& p) { reports.push_back(p); });
    ASSERT_TRUE(result.Ok()) << result.Reason().toStdString();

    // Including 𠮷 and 🍓, CR LF inside a value, values that fill their fields, full-width
    // characters, numbers and dates of the barcode library, and NULL apart from "".
    const auto expected = test::ExpectedSmallStore();
    // 18 tables in the sample, holding 83 rows between them, the total checked below against
    // RowCount and the last progress report.
    ASSERT_EQ(expected.size(), 18u);
    for (const auto& [table, rows] : expected) {
        EXPECT_EQ(StoredRows(Store(), table), rows) << table.toStdString();
    }
    EXPECT_EQ(result->copied.size(), 18u);
    EXPECT_EQ(result->copied.front().name, "注册信息");
    EXPECT_EQ(result->copied.back().name, "商品基本信息2");
    for (const AccessImportSummary::Table& table : result->copied) {
        EXPECT_EQ(table.rows, static_cast<long long>(expected.at(table.name).size()));
    }
    EXPECT_EQ(result->RowCount(), 83);
    EXPECT_TRUE(result->skipped.isEmpty());
    EXPECT_EQ(result->createdEmpty, kYear2024Tables);
    EXPECT_EQ(test::QueryColumn(Store(), "SELECT name FROM pragma_table_info('商品基本信息2')"),
              QStringList({"序号", "商品条码", "商品名称", "规格型号", "单位", "生产厂家",
                           "参考售价", "净重", "收录日期", "已核实"}));
    // The older years' tables get the store's lookup indexes as the current year's do.
    EXPECT_EQ(test::QueryColumn(Store(),
                                "SELECT count(*) FROM sqlite_master WHERE type='index' "
                                "AND tbl_name='2020进货详单'"),
              QStringList({"3"}));

    EXPECT_EQ(test::FileDigest(source), digest);
    // Only the store remains in the directory: no temporary or partial file is left next to it.
    EXPECT_EQ(FilesIn(dir.Path()), QStringList({"data1.db"}));
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().tablesDone, 18);
    EXPECT_EQ(reports.back().rowsDone, 83);
    EXPECT_EQ(reports.back().rowCount, 83);
}

TEST_F(AccessImportTest, FileWithoutRecordsGivesEveryTableEmpty) {
    const Result<AccessImportSummary> result = Import(test::LegacyStore("data1-empty.mdb"));
    ASSERT_TRUE(result.Ok()) << result.Reason().toStdString();
    QStringList expected = kYear2024Tables;
    // 5 tables of 2024 plus the 18 of the sample give the 23 sorted names expected.
    for (const auto& [table, rows] : test::ExpectedSmallStore()) expected << table;
    expected.sort();
    EXPECT_EQ(StoreTables(Store()), expected);
    for (const QString& table : expected) {
        EXPECT_TRUE(StoredRows(Store(), table).empty()) << table.toStdString();
    }
    EXPECT_EQ(result->copied.size(), 18u);
    EXPECT_EQ(result->RowCount(), 0);
}

TEST_F(AccessImportTest, FileWithTwoTablesGivesThemAndCreatesTheRestEmpty) {
    const Result<AccessImportSummary> result = Import(test::LegacyStore("data1-partial.mdb"));
    ASSERT_TRUE(result.Ok()) << result.Reason().toStdString();
    const auto small = test::ExpectedSmallStore();
    // The partial file holds the first three records of each of these two tables.
    for (const QString table : {"商品基本信息", "库存表"}) {
        const std::vector<QStringList>& all = small.at(table);
        EXPECT_EQ(StoredRows(Store(), table),
                  std::vector<QStringList>(all.begin(), all.begin() + 3))
            << table.toStdString();
    }
    EXPECT_EQ(result->copied.size(), 2u);
    EXPECT_EQ(
        result->createdEmpty,
        QStringList({"注册信息", "供货商信息", "参数表", "会员表", "记事板"}) + kYear2024Tables);
    // The barcode library is never made up when the file has none.
    EXPECT_EQ(StoreTables(Store()).size(), 12);
    for (const QString& table : result->createdEmpty) {
        EXPECT_TRUE(StoredRows(Store(), table).empty()) << table.toStdString();
    }
}

// 库存表 of data1-small.mdb has its definition on page 36 and its eight records on page 38.
constexpr int kPage = 4096;
// Byte offsets of pages 36 and 38 at 4096 bytes a page.
constexpr int kStockDefinition = 36 * kPage;
constexpr int kStockRecords = 38 * kPage;
// Offset within a records page of the 16-bit record count; the slot table of 16-bit entries
// follows right after it.
constexpr int kCountOffset = 12;

TEST_F(AccessImportTest, DeletedRecordsStayOutAndMovedRecordsAreReadWhereTheyLiveNow) {
    QByteArray file = ReadAll(test::LegacyStore("data1-small.mdb"));
    uchar* bytes = reinterpret_cast<uchar*>(file.data());
    uchar* page = bytes + kStockRecords;
    // Slot of record n sits at 14 + 2n, so slot 8 is at offset 30.
    const auto slot = [&](int row) { return page + kCountOffset + 2 + row * 2; };
    ASSERT_EQ(qFromLittleEndian<quint16>(page + kCountOffset), 8);
    // Record 1 deleted: its slot is flagged and the table counts one record less.
    qToLittleEndian<quint16>(qFromLittleEndian<quint16>(slot(1)) | 0x8000, slot(1));
    // Offset 16 of the table definition takes the table's record count, lowered from 8 to 7.
    qToLittleEndian<quint32>(7, bytes + kStockDefinition + 16);
    // Record 0 moved, as an update that no longer fits leaves it: its old slot flagged as
    // deleted, and a new slot holding the place (record number, then page) where it lives.
    const int lastStart = qFromLittleEndian<quint16>(slot(7)) & 0x1fff;
    const int pointer = lastStart - 4;
    qToLittleEndian<quint16>(qFromLittleEndian<quint16>(slot(0)) | 0x8000, slot(0));
    // The count goes to 9 so the reader sees the new slot 8.
    qToLittleEndian<quint16>(9, page + kCountOffset);
    qToLittleEndian<quint16>(pointer | 0x4000, slot(8));
    // 38 << 8 | 0 is 9728: record 0 in the low byte, page 38 above it.
    qToLittleEndian<quint32>(38u << 8 | 0u, page + pointer);
    const QString patched = dir.File("patched.mdb");
    WriteAll(patched, file);

    const Result<AccessImportSummary> result = Import(patched);
    ASSERT_TRUE(result.Ok()) << result.Reason().toStdString();
    const std::vector<QStringList> stock = test::ExpectedSmallStore().at("库存表");
    std::vector<QStringList> expected(stock.begin() + 2, stock.end());
    expected.push_back(stock[0]);
    // Records 0 and 1 are flagged deleted, so reading starts at record 2; record 0 comes last
    // because it is now reached through slot 8, after slot 7.
    EXPECT_EQ(StoredRows(Store(), "库存表"), expected);
}

TEST_F(AccessImportTest, UnknownTablesAreSkippedAndNamed) {
    // Two tables renamed in place: one no longer a store table, one a year that is no year.
    QByteArray file = ReadAll(test::LegacyStore("data1-small.mdb"));
    const auto rename = [&](const QString& from, const QString& to) {
        const QByteArray a(reinterpret_cast<const char*>(from.utf16()), from.size() * 2);
        const QByteArray b(reinterpret_cast<const char*>(to.utf16()), to.size() * 2);
        // The name must occur exactly once as UTF-16 so the replacement touches only that name;
        // both pairs of names are of equal length, so no offset in the file moves.
        ASSERT_EQ(file.count(a), 1) << from.toStdString();
        file.replace(a, b);
    };
    rename("商品基本信息2", "商品基本信息9");
    rename("2021调价单", "202X调价单");
    const QString patched = dir.File("patched.mdb");
    WriteAll(patched, file);

    const Result<AccessImportSummary> result = Import(patched);
    ASSERT_TRUE(result.Ok()) << result.Reason().toStdString();
    // Skipped names are reported, and neither renamed table reaches the store.
    EXPECT_EQ(result->skipped, QStringList({"202X调价单", "商品基本信息9"}));
    EXPECT_EQ(result->copied.size(), 16u);
    // The year 2021 is in the file, so its tables are complete.
    EXPECT_EQ(result->createdEmpty, QStringList({"2021调价单"}) + kYear2024Tables);
    const QStringList tables = StoreTables(Store());
    EXPECT_FALSE(tables.contains("商品基本信息9"));
    EXPECT_FALSE(tables.contains("商品基本信息2"));
}

TEST_F(AccessImportTest, UnreadableFilesGiveAReasonAndLeaveNoStore) {
    const QByteArray small = ReadAll(test::LegacyStore("data1-small.mdb"));
    struct Case {
        const char* name;
        QByteArray bytes;
        QString reason;
    };
    // Each case is written as data1.mdb into its own run directory, so leftovers of one case can't
    // hide or fake those of another.
    const Case cases[] = {
        {"text", QStringLiteral("进货单\r\n").toUtf8().repeated(900), "这不是 Access 数据库文件"},
        {"sqlite",
         ReadAll(test::LegacyStore("data1-empty.mdb"))
             .replace(0, 16, QByteArray("SQLite format 3\0", 16)),
         "这不是 Access 数据库文件"},
        {"empty", QByteArray(), "这不是 Access 数据库文件"},
        {"cut inside a page", small.left(200000), "文件不完整"},
        {"cut before a table's definition", small.left(93 * kPage),
         "读不出表“商品基本信息2”的定义"},
        {"cut before a table's records", small.left(95 * kPage),
         "表“商品基本信息2”应有 7 条记录，读到 0 条"},
        {"cut inside the table list", small.left(3 * kPage), "文件已损坏"},
    };
    for (const Case& c : cases) {
        test::RunDirectory run;
        const QString source = run.File("data1.mdb");
        WriteAll(source, c.bytes);
        const Result<AccessImportSummary> result =
            ImportAccessStore(source, run.File("data1.db"), ExistingStore::Refuse);
        EXPECT_FALSE(result.Ok()) << c.name;
        EXPECT_TRUE(result.Reason().contains(c.reason))
            << c.name << ": " << result.Reason().toStdString();
        // Only the source is left: a failed import creates no store, not even a partial one.
        EXPECT_EQ(FilesIn(run.Path()), QStringList({"data1.mdb"})) << c.name;
    }
    const Result<AccessImportSummary> missing = Import(dir.File("nothing.mdb"));
    EXPECT_FALSE(missing.Ok());
    // A path that doesn't exist is reported by its own reason, not as a damaged file.
    EXPECT_TRUE(missing.Reason().startsWith("找不到文件")) << missing.Reason().toStdString();
}

// A file that crashes the reading library, and a reader that hangs, ends early or sends
// noise, end the import with one plain reason; this process goes on and no store is left,
// not even a half-made one.
TEST_F(AccessImportTest, AReaderThatCrashesHangsOrBabblesFailsTheImportAlone) {
    // The test program itself, run with --read-access-file, serves as the reading child in the
    // last two setups.
    const QString program = QCoreApplication::applicationFilePath();
    const struct {
        const char* name;
        QString file;
        AccessReaderChild child;
    } cases[] = {
        {"a file that crashes the reading library", test::LegacyStore("damaged-catalog.mdb"), {}},
        {"a reader that never answers",
         test::LegacyStore("data1-small.mdb"),
         {"sh", {"-c", "exec sleep 600", "sh"}, 100}},
        {"a reader that sends the file itself", test::LegacyStore("data1-small.mdb"), {"cat", {}}},
        {"a reader that ends before the records",
         test::LegacyStore("data1-small.mdb"),
         {"sh", {"-c", "exec \"$0\" --read-access-file \"$1\" </dev/null", program}}},
    };
    for (const auto& c : cases) {
        test::RunDirectory run;
        const Result<AccessImportSummary> result =
            ImportAccessStore(c.file, run.File("data1.db"), ExistingStore::Refuse, {}, c.child);
        EXPECT_FALSE(result.Ok()) << c.name;
        EXPECT_EQ(result.Reason(), "文件已损坏，无法导入") << c.name;
        // The store goes into the run directory while the source lies elsewhere, so the directory
        // must end up empty.
        EXPECT_EQ(FilesIn(run.Path()), QStringList()) << c.name;
    }
    // The same reader, run whole, brings the file over.
    const Result<AccessImportSummary> whole =
        ImportAccessStore(test::LegacyStore("data1-small.mdb"), Store(), ExistingStore::Refuse, {},
                          {"sh", {"-c", "exec \"$0\" --read-access-file \"$1\"", program}});
    ASSERT_TRUE(whole.Ok()) << whole.Reason().toStdString();
    EXPECT_EQ(whole->RowCount(), 83);
}

TEST_F(AccessImportTest, ExistingStoreIsKeptUnlessItMayBecomeTheBackup) {
    StoreDatabase old;
    // Prepare creates data1.db in the run directory and keeps it open through old.
    ASSERT_TRUE(old.Prepare(dir.Path()));
    ASSERT_TRUE(test::AppendRecord(old, "库存表", {"条码"}, {"旧的"}));
    const QString source = test::LegacyStore("data1-small.mdb");

    const Result<AccessImportSummary> refused = Import(source);
    EXPECT_FALSE(refused.Ok());
    EXPECT_EQ(refused.Reason(), "已经有数据库文件 data1.db，不会覆盖它");
    // The old store is open here as in a running program: it is not replaced under it.
    const Result<AccessImportSummary> busy =
        ImportAccessStore(source, Store(), ExistingStore::KeepAsBackup);
    EXPECT_FALSE(busy.Ok());
    EXPECT_TRUE(busy.Reason().contains("正在被使用")) << busy.Reason().toStdString();
    // Both failed imports leave the old store's record in place.
    EXPECT_EQ(test::QueryColumn(Store(), "SELECT 条码 FROM 库存表"), QStringList({"旧的"}));

    // Once the connection is closed, KeepAsBackup renames the old store to data1.db.bak and
    // imports in its place.
    old.Connection().Disconnect();
    const Result<AccessImportSummary> replaced =
        ImportAccessStore(source, Store(), ExistingStore::KeepAsBackup);
    ASSERT_TRUE(replaced.Ok()) << replaced.Reason().toStdString();
    EXPECT_EQ(StoredRows(Store(), "库存表"), test::ExpectedSmallStore().at("库存表"));
    EXPECT_EQ(test::QueryColumn(dir.File("data1.db.bak"), "SELECT 条码 FROM 库存表"),
              QStringList({"旧的"}));
    EXPECT_EQ(FilesIn(dir.Path()), QStringList({"data1.db", "data1.db.bak"}));

    // A second replacement would lose the first backup.
    const Result<AccessImportSummary> again =
        ImportAccessStore(source, Store(), ExistingStore::KeepAsBackup);
    // KeepAsBackup refuses when data1.db.bak already exists rather than overwriting it.
    EXPECT_FALSE(again.Ok());
    EXPECT_EQ(again.Reason(), "备份文件 data1.db.bak 已经存在，请先把它移走");
}

TEST(AccessTextTest, Jet4TextInItsPlainAndCompressedForms) {
    const struct {
        QByteArray bytes;
        std::optional<QString> text;
    } cases[] = {
        {QByteArray(), QString("")},
        {QByteArray::fromHex("2d4e87650d00"), QString("中文\r")},
        {QByteArray::fromHex("42d8b7df"), QString("𠮷")},
        {QByteArray::fromHex("fffe"), QString("")},
        {QByteArray::fromHex("fffe4142"), QString("AB")},
        // One-byte run, a UTF-16 run (中, then 🍓 as a surrogate pair), back to one byte.
        {QByteArray::fromHex("fffe41002d4e3cd853df0043"), QString("A中🍓C")},
        {QByteArray::fromHex("fffe00e9ff"), QString(QChar(0xffe9))},
        {QByteArray::fromHex("2d4e87"), std::nullopt},
        {QByteArray::fromHex("fffe002d"), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeJet4Text(c.bytes), c.text) << c.bytes.toHex().toStdString();
    }
}

// The reference of a long value: length and form, then the place of its first record.
QByteArray LongValueReference(quint32 head, quint32 place) {
    // 12 bytes: head at offset 0, place at offset 4, the last four left zero; inline data is
    // appended after them.
    QByteArray reference(12, '\0');
    qToLittleEndian(head, reference.data());
    qToLittleEndian(place, reference.data() + 4);
    return reference;
}

TEST(AccessTextTest, LongValuesInlineInOneRecordAndInAChain) {
    // Records of long-value pages: page 7 record 0 holds a whole value; page 8 record 2 and
    // page 9 record 0 a chain, each starting with the place of the next (0 ends it).
    const std::map<std::pair<quint32, int>, QByteArray> records = {
        {{7, 0}, QByteArray("whole value")},
        {{8, 2}, QByteArray::fromHex("00090000") + "first "},
        {{9, 0}, QByteArray::fromHex("00000000") + "second"},
        {{9, 1}, QByteArray::fromHex("01090000") + "loop"},
    };
    // Stands in for the file's long-value pages: a place with no record gives nullopt.
    const LongValueRowSource rows = [&](quint32 page, int row) -> std::optional<QByteArray> {
        const auto found = records.find({page, row});
        if (found == records.end()) return std::nullopt;
        return found->second;
    };
    const struct {
        const char* name;
        QByteArray reference;
        std::optional<QByteArray> value;
    } cases[] = {
        {"inline", LongValueReference(0x80000005, 0) + "hello", QByteArray("hello")},
        {"inline, empty", LongValueReference(0x80000000, 0), QByteArray("")},
        {"one record", LongValueReference(0x40000005, 7 << 8), QByteArray("whole")},
        {"chain", LongValueReference(12, 8 << 8 | 2), QByteArray("first second")},
        {"inline, cut short", LongValueReference(0x80000009, 0) + "hello", std::nullopt},
        {"one record, missing", LongValueReference(0x40000005, 6 << 8), std::nullopt},
        {"chain ends early", LongValueReference(20, 8 << 8 | 2), std::nullopt},
        {"chain loops", LongValueReference(30, 9 << 8 | 1), std::nullopt},
        {"reference cut short", QByteArray(8, '\0'), std::nullopt},
    };
    for (const auto& c : cases) {
        // Every case either yields exactly the stated value or nullopt; partial values never come
        // back.
        EXPECT_EQ(ReadLongValue(c.reference, rows), c.value) << c.name;
    }
}

}  // namespace
}  // namespace varnhold
