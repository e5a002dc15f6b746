/*
 * Tests how ParseCommandLine reads the program's arguments and how RunCommandLineTask runs the
 * import task. The table-driven test expects either a task of a given kind with its file, run
 * directory and replace flag, or a refusal with a non-empty reason. ImportCommandTest then runs
 * imports of prepared legacy store files, capturing standard output and error, with programDir as
 * the directory used when no --run-dir is given. StockBarcodes reads 库存表's barcodes back to check
 * what landed in a store file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <optional>

#include "app/CommandLine.h"
#include "store/StoreDatabase.h"
#include "support/LegacyStores.h"
#include "support/StoreFiles.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"

namespace varnhold {
namespace {

using Kind = CommandLineTask::Kind;
// Arguments that are not understood give no task at all.
constexpr std::optional<Kind> kRefused;

// No arguments, or display arguments such as -platform offscreen, -reverse or -style Fusion, give
// no task. --import-access needs a non-empty file, and --replace takes no value and is refused on
// its own. A repeated task, an unknown option, a bare file name, -platform without a value, --help
// with another task, and platform arguments after a task are all refused.
TEST(CommandLineTest, ArgumentsAreReadAsTheTaskTheyName) {
    const struct {
        QStringList arguments;
        std::optional<Kind> kind;
        QString file;
        QString runDirectory;
        bool replace;
    } cases[] = {
        {{}, Kind::None, "", "", false},
        {{"-platform", "offscreen"}, Kind::None, "", "", false},
        {{"--import-access", "旧店/data1.mdb"}, Kind::ImportAccess, "旧店/data1.mdb", "", false},
        {{"--replace", "--import-access=a.mdb", "--run-dir", "/店"},
         Kind::ImportAccess,
         "a.mdb",
         "/店",
         true},
        {{"--import-access"}, kRefused, "", "", false},
        {{"--import-access="}, kRefused, "", "", false},
        {{"--replace=yes", "--import-access", "a.mdb"}, kRefused, "", "", false},
        {{"--run-dir", "/店"}, Kind::None, "", "/店", false},
        {{"--replace"}, kRefused, "", "", false},
        {{"--import-access", "a.mdb", "--import-access", "b.mdb"}, kRefused, "", "", false},
        {{"--import-access", "a.mdb", "-platform", "offscreen"}, kRefused, "", "", false},
        {{"--help"}, Kind::Help, "", "", false},
        {{"-h"}, Kind::Help, "", "", false},
        {{"--help", "--backup", "a.db"}, kRefused, "", "", false},
        {{"--platform=offscreen", "-reverse", "-style", "Fusion"}, Kind::None, "", "", false},
        {{"--bogus"}, kRefused, "", "", false},
        {{"-platform", "offscreen", "-x"}, kRefused, "", "", false},
        {{"data1.mdb"}, kRefused, "", "", false},
        {{"-platform"}, kRefused, "", "", false},
    };
    for (const auto& c : cases) {
        const std::string name = c.arguments.join(' ').toStdString();
        const Result<CommandLineTask> parsed = ParseCommandLine(c.arguments);
        EXPECT_EQ(parsed.Ok(), c.kind.has_value()) << name;
        if (!parsed || !c.kind) {
            // A refused parse must explain itself with a non-empty reason.
            EXPECT_FALSE(parsed.Reason().isEmpty()) << name;
            continue;
        }
        const CommandLineTask& task = *parsed;
        EXPECT_EQ(task.kind, *c.kind) << name;
        EXPECT_EQ(task.file, c.file) << name;
        EXPECT_EQ(task.runDirectory, c.runDirectory) << name;
        EXPECT_EQ(task.replace, c.replace) << name;
    }
}

class ImportCommandTest : public ::testing::Test {
protected:
    // Each run clears both buffers so checks see only its own output; programDir is the run
    // directory when the arguments name none.
    int Run(const QStringList& arguments) {
        out.clear();
        err.clear();
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        return RunCommandLineTask(ParseCommandLine(arguments), programDir.Path(), outStream,
                                  errStream);
    }
    QStringList StockBarcodes(const QString& store) {
        return test::QueryColumn(store, "SELECT 条码 FROM 库存表 ORDER BY rowid");
    }

    test::FixedClock clock{2024, 3, 5, 9, 30};
    test::RunDirectory programDir;
    test::RunDirectory runDir;
    QString out;
    QString err;
};

TEST_F(ImportCommandTest, ImportsIntoTheProgramsDirectoryAndNamesEveryTable) {
    // With no --run-dir the store goes into programDir. The output names every table: the two the
    // file holds with their record counts, each other one as created empty, then a summary of 2
    // tables and 6 records.
    ASSERT_EQ(Run({"--import-access", test::LegacyStore("data1-partial.mdb")}), 0)
        << err.toStdString();
    EXPECT_EQ(
        out.split('\n', Qt::SkipEmptyParts),
        QStringList({"商品基本信息：3 条记录", "库存表：3 条记录",
                     "注册信息：文件中没有，已建立空表", "供货商信息：文件中没有，已建立空表",
                     "参数表：文件中没有，已建立空表", "会员表：文件中没有，已建立空表",
                     "记事板：文件中没有，已建立空表", "2024出库单：文件中没有，已建立空表",
                     "2024进货单：文件中没有，已建立空表", "2024调价单：文件中没有，已建立空表",
                     "2024进货详单：文件中没有，已建立空表", "2024出库详单：文件中没有，已建立空表",
                     "提示：已从 data1-partial.mdb 导入 2 个表、6 条记录。"}));
    EXPECT_EQ(StockBarcodes(programDir.File("data1.db")),
              QStringList({"6923456000018", "6928765001015", "6931122000552"}));
}

TEST_F(ImportCommandTest, ExistingStoreIsReplacedOnlyWhenAskedAndKeptAsBackup) {
    {
        // The inner scope ends this StoreDatabase before any import runs; the store keeps one 库存表
        // row with barcode 旧的.
        StoreDatabase old;
        ASSERT_TRUE(old.Prepare(runDir.Path()));
        ASSERT_TRUE(test::AppendRecord(old, "库存表", {"条码"}, {"旧的"}));
    }
    const QString store = runDir.File("data1.db");
    const QString source = test::LegacyStore("data1-partial.mdb");

    // Without --replace an existing store is refused with exit code 1, nothing goes to standard
    // output, and its single row stays.
    EXPECT_EQ(Run({"--import-access", source, "--run-dir", runDir.Path()}), 1);
    EXPECT_EQ(err.trimmed(),
              "错误：已经有数据库文件 data1.db，不会覆盖它。"
              "要替换它（旧文件保留为 data1.db.bak），请加上 --replace。");
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(StockBarcodes(store), QStringList({"旧的"}));

    // With --replace the import succeeds and reports the old file kept as data1.db.bak, which
    // still holds the old row while data1.db holds the three imported barcodes.
    ASSERT_EQ(Run({"--import-access", source, "--run-dir", runDir.Path(), "--replace"}), 0)
        << err.toStdString();
    EXPECT_TRUE(out.contains("旧的数据库文件保留为 data1.db.bak\n")) << out.toStdString();
    EXPECT_EQ(StockBarcodes(store).size(), 3);
    EXPECT_EQ(StockBarcodes(runDir.File("data1.db.bak")), QStringList({"旧的"}));
}

TEST_F(ImportCommandTest, FailuresGiveTheReasonAndAnExitCode) {
    const QString notAccess = runDir.File("data1.mdb");
    QFile file(notAccess);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file has the expected name but only 8192 'x' bytes, so the import must reject it by its
    // content.
    file.write(QByteArray(8192, 'x'));
    file.close();

    EXPECT_EQ(Run({"--import-access", notAccess}), 1);
    EXPECT_EQ(err.trimmed(), "错误：这不是 Access 数据库文件。");
    // A rejected file leaves no data1.db in programDir.
    EXPECT_FALSE(QFile::exists(programDir.File("data1.db")));

    EXPECT_EQ(Run({"--import-access", test::LegacyStore("data1-small.mdb"), "--run-dir",
                   runDir.File("没有的目录")}),
              1);
    EXPECT_TRUE(err.startsWith("错误：运行目录不存在：")) << err.toStdString();

    // A file that crashes the reading library fails the command alone.
    EXPECT_EQ(Run({"--import-access", test::LegacyStore("damaged-catalog.mdb")}), 1);
    EXPECT_EQ(err.trimmed(), "错误：文件已损坏，无法导入。");
    // Even after the reading library crashes, programDir holds no file at all.
    EXPECT_EQ(QDir(programDir.Path()).entryList(QDir::Files), QStringList());

    // An unknown argument gives exit code 2, apart from the 1 of a failed task, and the error is
    // followed by the usage text.
    EXPECT_EQ(Run({"--import-access", notAccess, "--bogus"}), 2);
    EXPECT_TRUE(err.startsWith("错误：不认识的参数：--bogus\n用法：")) << err.toStdString();
}

}  // namespace
}  // namespace varnhold
