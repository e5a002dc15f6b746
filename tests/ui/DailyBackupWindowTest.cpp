#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextStream>
#include <memory>

#include "app/CommandLine.h"
#include "app/SettingsFile.h"
#include "store/StoreDatabase.h"
#include "support/ModalHelper.h"
#include "support/StoreFiles.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/MainWindow.h"
#include "widgets/StatusLine.h"

namespace varnhold {
namespace {

using test::Named;

const QString kBackedUp = QStringLiteral("提示：已备份数据库。");

// A shop trading day after day: the program starts each morning, the counter sells, the
// program closes at night.
class DailyBackupWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        StoreDatabase store;
        ASSERT_TRUE(store.Prepare(dir.Path()));
        ASSERT_TRUE(test::AppendRecord(store, "库存表",
                                       {"条码", "商品名称", "进价", "售价", "数量"},
                                       {"690", "红茶", "2", "3", "100"}));
    }
    void Start() {
        window = std::make_unique<MainWindow>(dir.Path());
        window->UseScreenSize({1366, 768});
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void Close() {
        window->close();
        window.reset();
    }
    QString Status() { return Named<QLabel>(window.get(), "状态栏")->text(); }
    // Waits until the day's copy has reported; the status line then shows `text`.
    ::testing::AssertionResult StatusBecomes(const QString& text) {
        if (QTest::qWaitFor([&] { return Status() == text; }, 20000)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the status line shows " << Status().toStdString();
    }
    // One red tea sold at the counter.
    void SellOne() {
        auto* barcode = Named<QLineEdit>(window.get(), "编辑框1");
        barcode->setFocus();
        QTest::keyClicks(barcode, "690");
        QTest::keyClick(barcode, Qt::Key_Return);
        Named<QPushButton>(window.get(), "按钮2")->click();
        ASSERT_EQ(Status(), "提示：结账操作成功！");
    }
    QStringList Copies() { return QDir(dir.File("备份")).entryList(QDir::Files, QDir::Name); }
    QString StockIn(const QString& file) {
        return test::QueryColumn(file, "SELECT 数量 FROM 库存表").value(0);
    }
    int Command(const QStringList& arguments, QString* error) {
        QString out;
        QTextStream outStream(&out);
        QTextStream errStream(error);
        return RunCommandLineTask(ParseCommandLine(arguments), dir.Path(), outStream, errStream);
    }

    test::FixedClock clock{2024, 3, 5, 8, 0};
    test::RunDirectory dir;
    std::unique_ptr<MainWindow> window;
    test::ModalAnswers modals;
};

// Days of trading leave one checked copy a day, each holding the sales before that morning's
// start, and restoring one brings the shop back to that morning.
TEST_F(DailyBackupWindowTest, EachDayOneCopyAndRestoringOneBringsTheShopBackToThatDay) {
    for (int day = 5; day <= 7; ++day) {
        SCOPED_TRACE(day);
        clock.Set(MakeDateTime(2024, 3, day, 8, 0));
        Start();
        EXPECT_TRUE(StatusBecomes(kBackedUp));
        SellOne();
        Close();

        // A second start on the same day makes no second copy (the copies are counted below)
        // and leaves start-up's text, which its outcome never replaces (DailyBackupStatus).
        clock.Set(MakeDateTime(2024, 3, day, 14, 0));
        Start();
        EXPECT_EQ(Status(), "程序启动完成。");
        SellOne();
        Close();
    }
    EXPECT_EQ(Copies(),
              QStringList({"data1-20240305.db", "data1-20240306.db", "data1-20240307.db"}));
    for (const auto& [copy, stock] :
         {std::pair{"data1-20240305.db", "100"}, std::pair{"data1-20240306.db", "98"},
          std::pair{"data1-20240307.db", "96"}}) {
        const QString file = dir.File("备份/" + QString::fromUtf8(copy));
        EXPECT_EQ(StockIn(file), stock) << copy;
        EXPECT_EQ(test::QueryColumn(file, "PRAGMA integrity_check"), QStringList{"ok"});
    }
    EXPECT_EQ(StockIn(dir.File("data1.db")), "94");

    QString error;
    ASSERT_EQ(Command({"--restore", dir.File("备份/data1-20240306.db")}, &error), 0)
        << error.toStdString();
    Start();
    EXPECT_EQ(test::FindRecords(window->Store(), "库存表", {"条码"}, {"690"}, false)
                  .at(0)
                  .values.value(12),
              "98");
    EXPECT_EQ(test::CountRecords(window->Store(), "2024出库单"), 2);
}

// A copy that cannot be made says why in red and the counter sells on; the next start tries
// again.
TEST_F(DailyBackupWindowTest, AFolderThatTakesNoCopyIsReportedAndTheShopRunsOn) {
    // A folder no one may write into, not even root.
    ASSERT_TRUE(SettingsFile(dir.Path()).WriteSetting("运行环境", "备份目录", "/proc"));
    Start();
    EXPECT_TRUE(StatusBecomes("错误：备份失败：无法在文件夹 /proc 中建立文件。"));
    EXPECT_TRUE(window->Status().ShowsAlert());
    SellOne();
    Close();

    ASSERT_TRUE(SettingsFile(dir.Path()).WriteSetting("运行环境", "备份目录", "优盘"));
    ASSERT_TRUE(QDir().mkpath(dir.File("优盘")));
    Start();
    EXPECT_TRUE(StatusBecomes(kBackedUp));
    Close();
    EXPECT_EQ(StockIn(dir.File("优盘/data1-20240305.db")), "99");
}

// A store damaged since the last start is told in a window that names the newest sound copy
// and the command that brings it back; the command, run as it stands, does.
TEST_F(DailyBackupWindowTest, ADamagedStoreIsToldWithTheCopyAndTheCommandThatRestoresIt) {
    Start();
    EXPECT_TRUE(StatusBecomes(kBackedUp));
    SellOne();
    Close();
    clock.Set(MakeDateTime(2024, 3, 6, 8, 0));
    Start();
    EXPECT_TRUE(StatusBecomes(kBackedUp));
    Close();
    // The newest copy went bad on the disk as well.
    ASSERT_TRUE(test::DamageTable(dir.File("备份/data1-20240306.db"), "库存表"));
    ASSERT_TRUE(test::DamageTable(dir.File("data1.db"), "库存表"));

    clock.Set(MakeDateTime(2024, 3, 7, 8, 0));
    QString title;
    QString notice;
    modals.Next([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        notice = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notice.isEmpty(); }, 20000));
    const QString copy = dir.File("备份/data1-20240305.db");
    const QString command = "varnhold --restore " + copy + " --run-dir " + dir.Path();
    EXPECT_EQ(title, "数据库已损坏");
    EXPECT_EQ(notice, "数据库文件 " + dir.File("data1.db") +
                          " 没有通过完整性检查，其中的数据可能已经损坏。\n\n"
                          "最新的完好备份是 " +
                          copy +
                          "。\n\n"
                          "要用它恢复数据库，请关闭本程序，然后运行：\n" +
                          command +
                          "\n\n恢复后，损坏的数据库保留为 data1.db.bak；这个备份之后的销售和进货"
                          "需要重新录入。");
    EXPECT_EQ(Status(), "错误：数据库文件已损坏，请用备份恢复它。");
    EXPECT_TRUE(window->Status().ShowsAlert());
    EXPECT_EQ(Copies(), QStringList({"data1-20240305.db", "data1-20240306.db"}));
    Close();

    QString error;
    ASSERT_EQ(Command(command.split(' ').mid(1), &error), 0) << error.toStdString();
    EXPECT_EQ(StockIn(dir.File("data1.db")), "100");
    EXPECT_EQ(test::QueryColumn(dir.File("data1.db"), "PRAGMA integrity_check"), QStringList{"ok"});
}

// A store too damaged to open at all is told the same way, before the window appears.
TEST_F(DailyBackupWindowTest, AStoreTooDamagedToOpenIsToldTheSameWay) {
    Start();
    EXPECT_TRUE(StatusBecomes(kBackedUp));
    Close();
    {
        QFile store(dir.File("data1.db"));
        ASSERT_TRUE(store.open(QIODevice::ReadWrite));
        ASSERT_EQ(store.write(QByteArray(100, 'Z')), 100);  // the file's header
    }

    clock.Set(MakeDateTime(2024, 3, 6, 8, 0));
    QString notice;
    modals.Next([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        notice = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    Start();
    EXPECT_TRUE(notice.contains("最新的完好备份是 " + dir.File("备份/data1-20240305.db") + "。"))
        << notice.toStdString();
    EXPECT_TRUE(notice.contains("varnhold --restore " + dir.File("备份/data1-20240305.db") +
                                " --run-dir " + dir.Path() + "\n"))
        << notice.toStdString();
    EXPECT_TRUE(Status().startsWith("错误：")) << Status().toStdString();
}

// While the program runs on its store, the command line neither copies nor replaces it.
TEST_F(DailyBackupWindowTest, BackupAndRestoreRefuseWhileTheProgramRuns) {
    const test::RunDirectory stick;
    const QString copy = stick.File("店.db");
    QString error;
    ASSERT_EQ(Command({"--backup", copy}, &error), 0) << error.toStdString();
    Start();
    SellOne();

    const QString running = "错误：程序正在这个运行目录中运行，请先关闭它：" + dir.Path();
    error.clear();
    EXPECT_EQ(Command({"--backup", stick.File("又一个.db")}, &error), 1);
    EXPECT_EQ(error.trimmed(), running);
    error.clear();
    EXPECT_EQ(Command({"--restore", copy}, &error), 1);
    EXPECT_EQ(error.trimmed(), running);
    EXPECT_EQ(QDir(stick.Path()).entryList(QDir::Files), QStringList{"店.db"});
    EXPECT_FALSE(QFile::exists(dir.File("data1.db.bak")));
    EXPECT_EQ(test::FindRecords(window->Store(), "库存表", {"条码"}, {"690"}, false)
                  .at(0)
                  .values.value(12),
              "99");
}

// Closing the program while the day's copy is being made stops it: nothing cut short is left,
// and many windows come and go in one process.
TEST_F(DailyBackupWindowTest, ClosingDuringTheCopyLeavesNoPartOfIt) {
    {
        StoreDatabase store;
        ASSERT_TRUE(store.Prepare(dir.Path()));
        ASSERT_TRUE(store.RunInTransaction([&] {
            bool ok = true;
            for (int i = 0; ok && i < 5000; ++i) {
                ok = test::AppendRecord(store, "商品基本信息", {"商品条码", "商品名称"},
                                        {QString::number(6900000 + i), "商品"});
            }
            return ok;
        }));
    }
    for (int run = 0; run < 5; ++run) {
        clock.Set(MakeDateTime(2024, 3, 5 + run, 8, 0));
        Start();
        Close();
        for (const QString& name : Copies()) {
            EXPECT_FALSE(name.endsWith(".part")) << name.toStdString();
            EXPECT_EQ(test::QueryColumn(dir.File("备份/" + name), "PRAGMA quick_check"),
                      QStringList{"ok"});
        }
    }
}

}  // namespace
}  // namespace varnhold
