#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "store/StoreBackup.h"
#include "store/StoreDatabase.h"
#include "support/StoreFiles.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"

namespace varnhold {
namespace {

const QString kSales = QStringLiteral("2024出库单");
const QString kLines = QStringLiteral("2024出库详单");

QString Barcode(int i) { return QStringLiteral("690%1").arg(i, 6, 10, QLatin1Char('0')); }

// A shop's store: 2,000 stock records of 10 pieces each, enough pages for a copy of many steps.
bool FillStock(StoreDatabase& store) {
    return store.RunInTransaction([&] {
        bool ok = true;
        for (int i = 0; ok && i < 2000; ++i) {
            ok = test::AppendRecord(store, "库存表", {"条码", "商品名称", "售价", "数量"},
                                    {Barcode(i), QStringLiteral("商品%1").arg(i), "3.5", "10"});
        }
        return ok;
    });
}

// The parts of a sale as the counter writes them: the document, one line per goods and the
// lowered stock of each, the first goods near the start of the stock table, the last near its
// end.
const int kSoldGoods[] = {3, 1000, 1997};

bool WriteDocument(StoreDatabase& store, const QString& number) {
    return test::AppendRecord(store, kSales, {"自动单号", "品类数", "总金额"},
                              {number, "3", "10.5"});
}

bool WriteLinesAndStock(StoreDatabase& store, const QString& number) {
    bool ok = true;
    for (const int goods : kSoldGoods) {
        const auto stock = test::FindRecords(store, "库存表", {"条码"}, {Barcode(goods)}, false);
        ok = ok && !stock.empty() &&
             test::AppendRecord(store, kLines, {"单号", "条码", "数量"},
                                {number, Barcode(goods), "1"}) &&
             test::UpdateRecord(store, "库存表", stock.front().rowId, {"数量"},
                                {QString::number(stock.front().values.at(12).toInt() - 1)});
    }
    return ok;
}

bool Sell(StoreDatabase& store, const QString& number) {
    return store.RunInTransaction(
        [&] { return WriteDocument(store, number) && WriteLinesAndStock(store, number); });
}

// What a store file holds of one sale.
struct SaleInFile {
    int documents = 0;
    int lines = 0;
};

SaleInFile FindSale(const QString& file, const QString& number) {
    const auto count = [&](const char* sql) {
        return test::QueryColumn(file, QString::fromUtf8(sql).arg(number)).value(0).toInt();
    };
    return {count("SELECT count(*) FROM \"2024出库单\" WHERE 自动单号='%1'"),
            count("SELECT count(*) FROM \"2024出库详单\" WHERE 单号='%1'")};
}

// The pieces of the sold goods gone from stock in a store file: 3 for every sale in it.
int PiecesSold(const QString& file) {
    int left = 0;
    for (const int i : kSoldGoods) {
        left += test::QueryColumn(file, "SELECT 数量 FROM 库存表 WHERE 条码='" + Barcode(i) + "'")
                    .value(0)
                    .toInt();
    }
    return 10 * static_cast<int>(std::size(kSoldGoods)) - left;
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class StoreBackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store.Prepare(dir.Path()));
        ASSERT_TRUE(FillStock(store));
    }
    QStringList FilesIn(const QString& path) {
        return QDir(path).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    }

    test::FixedClock clock{2024, 3, 5, 9, 30};
    test::RunDirectory dir;
    test::RunDirectory backups;
    StoreDatabase store;
};

// The copy is made while the program has the store open and has written to its log only: it
// holds every sale settled before it, opens on its own as one file without a log, and leaves
// the store as it was.
TEST_F(StoreBackupTest, TheCopyHoldsTheSalesSettledBeforeIt) {
    ASSERT_TRUE(Sell(store, "20240305090001"));
    ASSERT_TRUE(QFile::exists(dir.File("data1.db-wal")));
    const QString copy = backups.File("data1-20240305.db");

    ASSERT_EQ(CopyStoreChecked(store.FilePath(), copy), "");

    EXPECT_EQ(FilesIn(backups.Path()), QStringList{"data1-20240305.db"});
    EXPECT_EQ(test::QueryColumn(copy, "PRAGMA journal_mode"), QStringList{"delete"});
    const SaleInFile sale = FindSale(copy, "20240305090001");
    EXPECT_EQ(sale.documents, 1);
    EXPECT_EQ(sale.lines, 3);
    EXPECT_EQ(PiecesSold(copy), 3);
    EXPECT_EQ(test::QueryColumn(copy, "SELECT count(*) FROM 库存表"), QStringList{"2000"});
    EXPECT_EQ(test::QueryColumn(copy, "PRAGMA integrity_check"), QStringList{"ok"});
    // The program goes on with its store.
    EXPECT_TRUE(Sell(store, "20240305090002"));
}

// A sale the counter settles while the copy runs, in one step of the copy or spread over
// several, waits for nothing and is either wholly in the copy or not at all.
TEST_F(StoreBackupTest, ASaleSettledDuringTheCopyIsWhollyInItOrNotAtAll) {
    ASSERT_TRUE(Sell(store, "20240305090001"));
    const struct {
        const char* name;
        int begin;   // the step after which the sale begins
        int commit;  // the step after which it is committed
    } cases[] = {{"within one step", 3, 3}, {"spread over steps", 2, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString number = QStringLiteral("2024030509%1").arg(c.begin * 100 + c.commit);
        const QString copy = backups.File(QStringLiteral("%1.db").arg(c.begin));
        const int soldBefore = PiecesSold(store.FilePath());
        StoreCopyOptions options;
        options.pagesPerStep = 4;
        int steps = 0;
        bool begun = false;
        bool settled = false;
        options.keepGoing = [&] {
            ++steps;
            if (steps == c.begin) {
                begun =
                    store.Connection().Execute("BEGIN IMMEDIATE") && WriteDocument(store, number);
            }
            if (steps == c.commit) {
                settled = begun && WriteLinesAndStock(store, number) &&
                          store.Connection().Execute("COMMIT");
            }
            return true;
        };

        ASSERT_EQ(CopyStoreChecked(store.FilePath(), copy, options), "");

        EXPECT_GT(steps, c.commit + 2) << "the copy went on after the sale";
        EXPECT_TRUE(settled) << "the sale did not wait for the copy";
        EXPECT_EQ(FindSale(store.FilePath(), number).documents, 1);
        const SaleInFile inCopy = FindSale(copy, number);
        EXPECT_TRUE(inCopy.documents == 0 || inCopy.documents == 1);
        EXPECT_EQ(inCopy.lines, 3 * inCopy.documents);
        EXPECT_EQ(PiecesSold(copy), soldBefore + 3 * inCopy.documents);
        EXPECT_EQ(FindSale(copy, "20240305090001").lines, 3);
    }
}

// The copy is the store as it was when the copy began: a counter that sells after every step
// neither restarts it nor holds it up.
TEST_F(StoreBackupTest, SalesWithoutPauseNeitherRestartNorHoldUpTheCopy) {
    StoreCopyOptions options;
    options.pagesPerStep = 4;
    int quietSteps = 0;
    options.keepGoing = [&] { return ++quietSteps < 1000; };
    ASSERT_EQ(CopyStoreChecked(store.FilePath(), backups.File("quiet.db"), options), "");

    int steps = 0;
    int sales = 0;
    options.keepGoing = [&] {
        sales += Sell(store, QStringLiteral("20240305%1").arg(++steps, 6, 10, QLatin1Char('0')));
        return steps < 1000;
    };
    const QString copy = backups.File("busy.db");
    ASSERT_EQ(CopyStoreChecked(store.FilePath(), copy, options), "");
    EXPECT_EQ(steps, quietSteps);
    EXPECT_EQ(sales, steps);
    EXPECT_EQ(test::QueryColumn(copy, "SELECT count(*) FROM \"2024出库单\""), QStringList{"0"});
}

// A copy that cannot be made whole and sound leaves nothing behind but the reason.
TEST_F(StoreBackupTest, AFailedCopyLeavesNothing) {
    const QString copy = backups.File("data1-20240305.db");
    const struct {
        const char* name;
        std::function<QString()> copyIt;
        QString reason;
    } cases[] = {
        {"a full disk",
         [&] {
             const test::FileSizeLimit full(64 * 1024);
             return CopyStoreChecked(store.FilePath(), copy);
         },
         "无法写入文件（磁盘已满？）。"},
        {"stopped by the program",
         [&] {
             StoreCopyOptions options;
             options.pagesPerStep = 4;
             int steps = 0;
             options.keepGoing = [&] { return ++steps < 3; };
             return CopyStoreChecked(store.FilePath(), copy, options);
         },
         "复制被中止。"},
        {"no store", [&] { return CopyStoreChecked(dir.File("没有.db"), copy); },
         "找不到数据库文件 " + dir.File("没有.db") + "。"},
        {"no folder",
         [&] { return CopyStoreChecked(store.FilePath(), backups.File("没有/copy.db")); },
         "无法在文件夹 " + backups.File("没有") + " 中建立文件。"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.copyIt(), c.reason) << c.name;
        EXPECT_EQ(FilesIn(backups.Path()), QStringList()) << c.name;
    }
}

TEST_F(StoreBackupTest, ACopyOfADamagedStoreFailsItsCheckAndIsDeleted) {
    store.Connection().Disconnect();
    ASSERT_TRUE(test::DamageTable(dir.File("data1.db"), "库存表"));
    EXPECT_EQ(CopyStoreChecked(dir.File("data1.db"), backups.File("data1-20240305.db")),
              "副本没有通过检查（数据库文件可能已损坏）。");
    EXPECT_EQ(FilesIn(backups.Path()), QStringList());
}

TEST_F(StoreBackupTest, AnExistingFileIsNeverReplaced) {
    const QString copy = backups.File("data1-20240305.db");
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("older copy");
    file.close();
    EXPECT_EQ(CopyStoreChecked(store.FilePath(), copy), "文件 " + copy + " 已经存在。");
    EXPECT_EQ(FileBytes(copy), "older copy");
}

// ---- checking a file before it becomes the store ----

TEST(CheckStoreFile, OnlyASoundStoreOfOursPasses) {
    const test::FixedClock clock(2024, 3, 5, 9, 30);
    const struct {
        const char* name;
        QString change;  // SQL run on a fresh store, or "damage" / "text"
        QString reason;
    } cases[] = {
        {"a fresh store", "", ""},
        {"a store of last year",
         "ALTER TABLE \"2024出库单\" RENAME TO \"2023出库单\";"
         "ALTER TABLE \"2024出库详单\" RENAME TO \"2023出库详单\";"
         "ALTER TABLE \"2024进货单\" RENAME TO \"2023进货单\";"
         "ALTER TABLE \"2024进货详单\" RENAME TO \"2023进货详单\";"
         "ALTER TABLE \"2024调价单\" RENAME TO \"2023调价单\";",
         ""},
        {"a store of an older version",
         "DROP TABLE 作废记录; DROP TABLE 交班记录; DROP TABLE 交班明细; DROP TABLE 挂单;"
         "DROP TABLE \"2024收款记录\"; DROP TABLE \"2024退货单\"; DROP TABLE \"2024退货详单\";",
         ""},
        {"extra tables and fields",
         "CREATE TABLE 商品基本信息2 (a, b); "
         "ALTER TABLE 库存表 ADD COLUMN 备注",
         ""},
        {"a missing fixed table", "DROP TABLE 参数表", "数据表“参数表”不存在。"},
        {"a year missing one table", "DROP TABLE \"2024出库详单\"", "数据表“2024出库详单”不存在。"},
        {"a missing field", "ALTER TABLE 库存表 DROP COLUMN 代码",
         "数据表“库存表”缺少字段“代码”。"},
        {"a damaged page", "damage", "数据库文件已损坏。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test::RunDirectory dir;
        {
            StoreDatabase store;
            ASSERT_TRUE(store.Prepare(dir.Path()));
            ASSERT_TRUE(FillStock(store));
        }
        const QString file = dir.File("data1.db");
        if (c.change == "damage") {
            ASSERT_TRUE(test::DamageTable(file, "库存表"));
        } else if (!c.change.isEmpty()) {
            ASSERT_TRUE(test::ExecuteOnFile(file, c.change));
        }
        EXPECT_EQ(CheckStoreFile(file), c.reason);
    }
}

// ---- restoring ----

class RestoreTest : public StoreBackupTest {
protected:
    // The store as a killed program leaves it, its last sale in the log only: the state in
    // which a shop restores a copy.
    QString CrashedRunDirectory() {
        EXPECT_TRUE(test::CopyAsACrashLeavesIt(dir.Path(), crashed.Path()));
        EXPECT_TRUE(QFile::exists(crashed.File("data1.db-wal")));
        return crashed.File("data1.db");
    }

    test::RunDirectory crashed;
};

TEST_F(RestoreTest, ARestoredCopyBringsTheStoreBackAndKeepsTheReplacedOne) {
    ASSERT_TRUE(Sell(store, "20240305090001"));
    const QString copy = backups.File("data1-20240305.db");
    ASSERT_EQ(CopyStoreChecked(store.FilePath(), copy), "");
    ASSERT_TRUE(Sell(store, "20240305090002"));
    const QString target = CrashedRunDirectory();
    const QByteArray copyBytes = FileBytes(copy);

    ASSERT_EQ(RestoreStore(copy, target), "");

    EXPECT_EQ(FilesIn(crashed.Path()), QStringList({"data1.db", "data1.db.bak"}))
        << "no log of the replaced store is left to be read with the restored one";
    EXPECT_EQ(FindSale(target, "20240305090001").lines, 3);
    EXPECT_EQ(FindSale(target, "20240305090002").documents, 0);
    // The replaced store keeps the sale that was only in its log.
    EXPECT_EQ(FindSale(crashed.File("data1.db.bak"), "20240305090002").lines, 3);
    EXPECT_EQ(FileBytes(copy), copyBytes) << "the copy is only read";
    // The program starts on the restored store and sells on.
    StoreDatabase restored;
    ASSERT_TRUE(restored.Prepare(crashed.Path()));
    EXPECT_TRUE(Sell(restored, "20240305090003"));
}

// A file that is not a sound store of ours is refused with the reason, and the run directory
// stays as it was to the byte.
TEST_F(RestoreTest, AFileThatIsNoSoundStoreIsRefusedAndChangesNothing) {
    const QString notAStore = backups.File("notes.db");
    QFile text(notAStore);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(8192, 'x'));
    text.close();
    const QString missingTable = backups.File("missing.db");
    ASSERT_EQ(CopyStoreChecked(store.FilePath(), missingTable), "");
    ASSERT_TRUE(test::ExecuteOnFile(missingTable, "DROP TABLE 库存表"));
    const QString target = CrashedRunDirectory();
    const QByteArray storeBytes = FileBytes(target);
    const QByteArray logBytes = FileBytes(target + "-wal");

    const std::pair<QString, QString> cases[] = {
        {notAStore, "文件 " + notAStore + " 不是数据库，或已损坏。"},
        {missingTable, "文件 " + missingTable + " 不是本程序完好的数据库：数据表“库存表”不存在。"},
        {backups.File("none.db"), "找不到文件 " + backups.File("none.db") + "。"},
        {target, "文件 " + target + " 就是要替换的数据库。"},
    };
    for (const auto& [file, reason] : cases) {
        EXPECT_EQ(RestoreStore(file, target), reason);
        EXPECT_EQ(FilesIn(crashed.Path()), QStringList({"data1.db", "data1.db-wal"}));
        EXPECT_EQ(FileBytes(target), storeBytes);
        EXPECT_EQ(FileBytes(target + "-wal"), logBytes);
    }
}

// The replaced store kept by an earlier restore may hold the latest sales: it is never
// written over.
TEST_F(RestoreTest, AnEarlierReplacedStoreIsNeverWrittenOver) {
    const QString copy = backups.File("data1-20240305.db");
    ASSERT_EQ(CopyStoreChecked(store.FilePath(), copy), "");
    store.Connection().Disconnect();
    QFile kept(dir.File("data1.db.bak"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("latest sales");
    kept.close();

    EXPECT_EQ(RestoreStore(copy, dir.File("data1.db")),
              "备份文件 data1.db.bak 已经存在，请先把它移走。");
    EXPECT_EQ(FileBytes(dir.File("data1.db.bak")), "latest sales");
    EXPECT_EQ(FilesIn(dir.Path()), QStringList({"data1.db", "data1.db.bak"}));
}

}  // namespace
}  // namespace varnhold
