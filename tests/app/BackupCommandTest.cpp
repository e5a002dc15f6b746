/*
 * Checks the backup and restore command-line tasks: first that ParseCommandLine turns arguments
 * into a Backup or Restore task with its file and run directory, or refuses them, then that
 * RunCommandLineTask carries them out on a real store. Before each test the fixture prepares a
 * store in its own run directory holding one 库存表 row, barcode 690 with quantity 10. Run parses and
 * runs one argument list and captures standard output and error. Stock reads that table back from
 * any store file, so a copy, the live store and its .bak can be compared after each step.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <optional>

#include "app/CommandLine.h"
#include "store/StoreDatabase.h"
#include "support/StoreFiles.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"

namespace varnhold {
namespace {

using Kind = CommandLineTask::Kind;
// Arguments that are not understood give no task at all.
constexpr std::optional<Kind> kRefused;

// The file comes either as the next argument or after '='. The refused cases are a --backup with
// no file, and --backup or --restore combined with --replace, with each other, or with
// --import-access.
TEST(BackupCommandLine, BackupAndRestoreTakeAFileAndARunDirectory) {
    const struct {
        QStringList arguments;
        std::optional<Kind> kind;
        QString file;
        QString runDirectory;
    } cases[] = {
        {{"--backup", "/优盘/店.db"}, Kind::Backup, "/优盘/店.db", ""},
        {{"--run-dir", "/店", "--restore=备份/data1-20240305.db"},
         Kind::Restore,
         "备份/data1-20240305.db",
         "/店"},
        {{"--backup"}, kRefused, "", ""},
        {{"--backup", "a.db", "--replace"}, kRefused, "", ""},
        {{"--backup", "a.db", "--restore", "b.db"}, kRefused, "", ""},
        {{"--restore", "a.db", "--import-access", "b.mdb"}, kRefused, "", ""},
    };
    for (const auto& c : cases) {
        const std::string name = c.arguments.join(' ').toStdString();
        const Result<CommandLineTask> parsed = ParseCommandLine(c.arguments);
        // Ok must match whether a kind is expected; the task's fields are compared only when both
        // sides agree that a task was parsed.
        EXPECT_EQ(parsed.Ok(), c.kind.has_value()) << name;
        if (!parsed || !c.kind) continue;
        EXPECT_EQ(parsed->kind, *c.kind) << name;
        EXPECT_EQ(parsed->file, c.file) << name;
        EXPECT_EQ(parsed->runDirectory, c.runDirectory) << name;
    }
}

class BackupCommandTest : public ::testing::Test {
protected:
    // Runs before each test, so every test starts from a store that holds 690=10.
    void SetUp() override {
        StoreDatabase store;
        ASSERT_TRUE(store.Prepare(runDir.Path()));
        ASSERT_TRUE(test::AppendRecord(store, "库存表", {"条码", "数量"}, {"690", "10"}));
    }
    int Run(const QStringList& arguments) {
        // Clearing both buffers first means each check sees only this run's messages.
        out.clear();
        err.clear();
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        // The program directory is passed as the run directory to use when the arguments name
        // none, which is why a run without --run-dir finds no store.
        return RunCommandLineTask(ParseCommandLine(arguments), programDir.Path(), outStream,
                                  errStream);
    }
    QStringList Stock(const QString& store) {
        return test::QueryColumn(store, "SELECT 条码 || '=' || 数量 FROM 库存表 ORDER BY rowid");
    }
    // The files of the run directory but the log a reading test leaves beside the store.
    QStringList RunDirectoryFiles() {
        QStringList files = QDir(runDir.Path()).entryList(QDir::Files);
        files.removeIf(
            [](const QString& name) { return name.endsWith("-wal") || name.endsWith("-shm"); });
        return files;
    }
    // Changes row 1's quantity through its own StoreDatabase, so the live store differs from a
    // copy taken earlier; false if either step fails.
    bool SetStock(const QString& quantity) {
        StoreDatabase store;
        return store.Prepare(runDir.Path()) &&
               test::UpdateRecord(store, "库存表", 1, {"数量"}, {quantity});
    }

    test::FixedClock clock{2024, 3, 5, 9, 30};
    test::RunDirectory programDir;
    test::RunDirectory runDir;
    // Holds the copies outside the run directory, so the run directory's file list can be checked
    // as just data1.db.
    test::RunDirectory stick;
    QString out;
    QString err;
};

// A copy written now and restored later brings the store back to the moment of the copy.
TEST_F(BackupCommandTest, ABackupRestoredBringsTheStoreBack) {
    const QString copy = stick.File("店.db");
    ASSERT_EQ(Run({"--backup", copy, "--run-dir", runDir.Path()}), 0) << err.toStdString();
    EXPECT_EQ(out.trimmed(), "提示：已把数据库备份到 " + copy + "。");
    EXPECT_EQ(QDir(runDir.Path()).entryList(QDir::Files), QStringList{"data1.db"})
        << "the store is left as the program leaves it";
    EXPECT_EQ(Stock(copy), QStringList{"690=10"});

    // With the stock now 7, the restore must bring 10 back from the copy, keep the changed store
    // as data1.db.bak holding 690=7, and leave the copy as it was.
    ASSERT_TRUE(SetStock("7"));
    ASSERT_EQ(Run({"--restore", copy, "--run-dir", runDir.Path()}), 0) << err.toStdString();
    EXPECT_EQ(out.trimmed(),
              "提示：已用 " + copy + " 恢复数据库。原来的数据库保留为 data1.db.bak。");
    EXPECT_EQ(Stock(runDir.File("data1.db")), QStringList{"690=10"});
    EXPECT_EQ(Stock(runDir.File("data1.db.bak")), QStringList{"690=7"});
    EXPECT_EQ(Stock(copy), QStringList{"690=10"});

    // Without --run-dir the program's own directory is meant.
    EXPECT_EQ(Run({"--backup", stick.File("自己.db")}), 1);
    EXPECT_EQ(err.trimmed(), "错误：运行目录中没有数据库文件 data1.db。");
    // The failed backup creates no file at the target path.
    EXPECT_FALSE(QFile::exists(stick.File("自己.db")));
}

// Each failure gives its reason and exit code 1, and the store stays as it was.
TEST_F(BackupCommandTest, FailuresGiveTheReasonAndChangeNothing) {
    const QString copy = stick.File("店.db");
    ASSERT_EQ(Run({"--backup", copy, "--run-dir", runDir.Path()}), 0) << err.toStdString();
    // Without 库存表 the copy is a database but not a sound store, while the text file is no database
    // at all; these give the two kinds of restore refusal below.
    ASSERT_TRUE(test::ExecuteOnFile(copy, "DROP TABLE 库存表"));
    QFile text(stick.File("笔记.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("周五进货");
    text.close();
    // The live store is set to 7 so each case can show that a failed command neither replaced nor
    // restored it.
    ASSERT_TRUE(SetStock("7"));

    const struct {
        QStringList arguments;
        QString error;
    } cases[] = {
        {{"--backup", copy, "--run-dir", runDir.Path()},
         "错误：文件 " + copy + " 已经存在，不会覆盖它。"},
        {{"--backup", stick.File("店2.db"), "--run-dir", runDir.File("没有")},
         "错误：运行目录不存在：" + runDir.File("没有")},
        {{"--restore", copy, "--run-dir", runDir.Path()},
         "错误：没有恢复数据库：文件 " + copy + " 不是本程序完好的数据库：数据表“库存表”不存在。"},
        {{"--restore", stick.File("笔记.txt"), "--run-dir", runDir.Path()},
         "错误：没有恢复数据库：文件 " + stick.File("笔记.txt") + " 不是数据库，或已损坏。"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.arguments), 1) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(err.trimmed(), c.error);
        // Besides the unchanged stock, no .bak or other file may appear in the run directory.
        EXPECT_EQ(RunDirectoryFiles(), QStringList{"data1.db"});
        EXPECT_EQ(Stock(runDir.File("data1.db")), QStringList{"690=7"});
    }
}

}  // namespace
}  // namespace varnhold
