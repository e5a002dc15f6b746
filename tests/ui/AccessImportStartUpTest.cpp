/*
 * Starts the real main window in a temporary run directory that holds a data1.mdb, and checks the
 * start-up import from it. The checks cover what the status line says, that the old file stays
 * byte for byte as it was, what lands in data1.db, and the notice shown as a modal box when the
 * file cannot be read. That notice appears during Start(), so its answer must be registered
 * through modals before Start() is called. Stock reads data1.db on a separate read-only
 * connection, so it sees what the file really holds.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "support/LegacyStores.h"
#include "support/ModalHelper.h"
#include "support/StoreFiles.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/MainWindow.h"

namespace varnhold {
namespace {

using test::Named;

// A new user who has only the old shop's data1.mdb puts it beside the program and starts it.
class AccessImportStartUpTest : public ::testing::Test {
protected:
    // Must run before Start(), so that the window finds the file on its first start.
    void PutOldStore(const QByteArray& bytes) {
        QFile file(dir.File("data1.mdb"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Gives the empty array when the legacy file cannot be opened.
    static QByteArray SmallStore() {
        QFile file(test::LegacyStore("data1-small.mdb"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void Start() {
        window = std::make_unique<MainWindow>(dir.Path());
        window->UseScreenSize({1366, 768});
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    QString Status() { return Named<QLabel>(window.get(), "状态栏")->text(); }
    // The column is pasted into the SQL unquoted, so it must be a plain field name of 库存表. Rows
    // come in rowid order, so at(2) is the third record.
    QStringList Stock(const QString& column) {
        return test::QueryColumn(
            dir.File("data1.db"),
            QStringLiteral("SELECT %1 FROM 库存表 ORDER BY rowid").arg(column));
    }

    // Declared before window, so the clock is fixed before the window is built and is reset only
    // after the window is destroyed, since members die in reverse order.
    test::FixedClock clock{2024, 3, 5, 9, 30};
    test::RunDirectory dir;
    std::unique_ptr<MainWindow> window;
    // Declared last, so its pending answers are removed first when the fixture ends.
    test::ModalAnswers modals;
};

TEST_F(AccessImportStartUpTest, OldStoreComesOverAndTheCounterSellsFromIt) {
    PutOldStore(SmallStore());
    // Taken before Start(), so that the later comparison shows the import left data1.mdb
    // unchanged.
    const QByteArray digest = test::FileDigest(dir.File("data1.mdb"));
    Start();
    EXPECT_EQ(Status(), "提示：已从 data1.mdb 导入 18 个表、83 条记录。");
    EXPECT_EQ(test::FileDigest(dir.File("data1.mdb")), digest);
    EXPECT_EQ(Named<QLabel>(window.get(), "透明标签2")->text(), "20240305090001");

    // 禾丰源东北大米, 30 bags in stock, sold once at the counter.
    ASSERT_EQ(Stock("数量").at(2), "30");
    // Scanning the barcode with Enter and then clicking 按钮2 settles the sale, which takes the
    // third stock record from 30 to 29.
    auto* barcode = Named<QLineEdit>(window.get(), "编辑框1");
    barcode->setFocus();
    QTest::keyClicks(barcode, "6931122000552");
    QTest::keyClick(barcode, Qt::Key_Return);
    Named<QPushButton>(window.get(), "按钮2")->click();
    EXPECT_EQ(Status(), "提示：结账操作成功！");
    EXPECT_EQ(Stock("数量").at(2), "29");
    EXPECT_EQ(test::QueryColumn(dir.File("data1.db"), "SELECT 商品名称 FROM \"2024出库详单\""),
              QStringList({"禾丰源东北大米"}));
    // The rest of the stock is as it came.
    EXPECT_EQ(Stock("条码").size(), 8);
}

// The first start has no data1.mdb. The second start puts one beside the data1.db the first start
// made, and it is not imported.
TEST_F(AccessImportStartUpTest, NothingComesOverWithoutAnOldStoreOrBesideAStore) {
    Start();
    EXPECT_EQ(Status(), "程序启动完成。");
    ASSERT_TRUE(test::AppendRecord(window->Store(), "库存表", {"条码"}, {"本店的"}));
    // The first window is destroyed before the next start, so only one window works on the run
    // directory at a time.
    window->close();
    window.reset();

    PutOldStore(SmallStore());
    Start();
    EXPECT_EQ(Status(), "程序启动完成。");
    EXPECT_EQ(Stock("条码"), QStringList({"本店的"}));
}

TEST_F(AccessImportStartUpTest, UnreadableOldStoreIsReportedBeforeAnEmptyStoreIsMade) {
    PutOldStore(SmallStore().left(200000));
    QString notice;
    // Starts true, so the check fails if the answer never runs.
    bool storeMadeBeforeTheNotice = true;
    modals.Next([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        notice = box->text();
        // Read from inside the box's own event loop, so it tells whether data1.db existed while
        // the notice was still up.
        storeMadeBeforeTheNotice = QFile::exists(dir.File("data1.db"));
        box->button(QMessageBox::Ok)->click();
    });
    Start();
    EXPECT_EQ(notice,
              "无法从 data1.mdb 导入数据：文件不完整，它在一页的中间就结束了。\n\n"
              "data1.mdb 没有被改动。程序将使用一个新的空数据库启动。");
    EXPECT_FALSE(storeMadeBeforeTheNotice);
    EXPECT_EQ(Status(), "错误：无法从 data1.mdb 导入数据：文件不完整，它在一页的中间就结束了");
    EXPECT_TRUE(Stock("条码").isEmpty());
    // The size still being 200000 shows that the failed import left the truncated file as it was.
    EXPECT_EQ(QFile(dir.File("data1.mdb")).size(), 200000);
}

// An old store that crashes the Access-reading library: the program says so and starts.
TEST_F(AccessImportStartUpTest, AnOldStoreThatCrashesTheReaderIsRefusedAndTheProgramStarts) {
    QFile damaged(test::LegacyStore("damaged-catalog.mdb"));
    ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
    PutOldStore(damaged.readAll());
    QString notice;
    modals.Next([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        notice = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    Start();
    EXPECT_EQ(notice,
              "无法从 data1.mdb 导入数据：文件已损坏，无法导入。\n\n"
              "data1.mdb 没有被改动。程序将使用一个新的空数据库启动。");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Status(), "错误：无法从 data1.mdb 导入数据：文件已损坏，无法导入");
    EXPECT_TRUE(Stock("条码").isEmpty());
    // Compared with the legacy original, not with a copy taken earlier.
    EXPECT_EQ(test::FileDigest(dir.File("data1.mdb")),
              test::FileDigest(test::LegacyStore("damaged-catalog.mdb")));
}

}  // namespace
}  // namespace varnhold
