#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "app/BarcodeLibrary.h"
#include "support/StoreFiles.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/MainWindow.h"
#include "ui/ShellControls.h"

namespace varnhold {
namespace {

using test::Named;

const QString kLoading = QStringLiteral(
    "提示：正在载入百万条码库，这大约需要几十秒至两三分钟（具体视CPU运算速度决定），在此期间请勿"
    "操作电脑，以免出现数据混乱。");
const QString kLoaded = QStringLiteral("提示：百万条码库载入完成，您现在可以正常使用查找功能了。");

// The library switched on from the options page of the real main window.
class BarcodeLibraryWindowTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void Start() {
        window_ = std::make_unique<MainWindow>(dir_.Path());
        window_->UseScreenSize({1366, 768});
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    // A library of `records` records: barcode 690000 + i, name 商品i.
    void CreateLibrary(int records) {
        ASSERT_TRUE(window_->Store().Connection().Execute(
            QStringLiteral(
                "CREATE TABLE 商品基本信息2 (序号 INTEGER, 商品条码 text(20), 商品名称 text(50), "
                "规格型号 text(20), 单位 text(12), 生产厂家 text(100));"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO 商品基本信息2 SELECT i, 690000 + i, '商品' || i, '500g', '瓶', "
                "'厂家' || i FROM n")
                .arg(records)));
    }
    void Press(const char* button, int tab) { test::PressPageButton(window_.get(), button, tab); }
    // The options page is built when first asked for, as when it is first opened.
    QCheckBox* LibraryBox() { return Named<QCheckBox>(window_->Page(kOptionsPage), "选择框10"); }
    void SwitchOnTheLibrary() {
        Press("按钮10", 4);
        // On the box itself, as the user clicks it.
        QTest::mouseClick(LibraryBox(), Qt::LeftButton, {}, {8, LibraryBox()->height() / 2});
    }
    QString Status() { return window_->Status().Text(); }
    bool StatusBecomes(const QString& text) {
        return QTest::qWaitFor([&] { return Status() == text; }, 20000);
    }

    test::FixedClock clock_{2024, 3, 5, 9, 30};
    test::RunDirectory dir_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(BarcodeLibraryWindowTest, TheOptionsPageLoadsTheLibraryOncePerRun) {
    CreateLibrary(23);
    SwitchOnTheLibrary();
    EXPECT_EQ(Status(), kLoading);
    EXPECT_TRUE(LibraryBox()->isChecked());
    EXPECT_FALSE(LibraryBox()->isEnabled());
    EXPECT_TRUE(Named<QProgressBar>(window_.get(), "条码库进度")->isVisible());

    ASSERT_TRUE(StatusBecomes(kLoaded));
    EXPECT_EQ(window_->Library().CurrentState(), BarcodeLibrary::State::Loaded);
    EXPECT_EQ(window_->Library().Find("690017")->Name(), "商品17");
    EXPECT_FALSE(LibraryBox()->isEnabled());

    // The next run starts unloaded, the box ready.
    window_->close();
    window_.reset();
    Start();
    EXPECT_TRUE(LibraryBox()->isEnabled());
    EXPECT_FALSE(LibraryBox()->isChecked());
    EXPECT_EQ(window_->Library().CurrentState(), BarcodeLibrary::State::NotLoaded);
}

TEST_F(BarcodeLibraryWindowTest, AStoreWithoutTheLibrarySaysSo) {
    SwitchOnTheLibrary();
    ASSERT_TRUE(StatusBecomes(
        QStringLiteral("提示：数据库中没有百万条码库（数据表“商品基本信息2”），条码库没有载入。")));
    EXPECT_FALSE(LibraryBox()->isEnabled());
    EXPECT_FALSE(Named<QProgressBar>(window_.get(), "条码库进度")->isVisible());
    EXPECT_EQ(window_->Library().CurrentState(), BarcodeLibrary::State::NotLoaded);
}

// While the worker reads a large library, the counter sells through the window's own store;
// closing the window then stops the load at once. Window after window, nothing is left behind.
TEST_F(BarcodeLibraryWindowTest, TheCounterSellsWhileTheLibraryLoadsAndClosingStopsTheLoad) {
    CreateLibrary(300000);
    ASSERT_TRUE(test::AppendRecord(window_->Store(), "库存表", {"条码", "商品名称", "售价", "数量"},
                                   {"690", "红茶", "3", "9"}));
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        QSignalSpy progress(&window_->Library(), &BarcodeLibrary::Progress);
        SwitchOnTheLibrary();
        ASSERT_TRUE(progress.wait(10000));

        Press("图形按钮1", 0);
        auto* barcode = Named<QLineEdit>(window_.get(), "编辑框1");
        QTest::keyClicks(barcode, "690");
        QTest::keyClick(barcode, Qt::Key_Return);
        QTest::mouseClick(Named<QPushButton>(window_.get(), "按钮2"), Qt::LeftButton);
        EXPECT_EQ(Status(), "提示：结账操作成功！");
        EXPECT_EQ(window_->Library().CurrentState(), BarcodeLibrary::State::Loading)
            << "the load ended before the sale";

        // Closing stops the worker; a load run on to its end would hold the test up here.
        window_->close();
        window_.reset();
        Start();
    }
    EXPECT_EQ(test::QueryFile(dir_.File("data1.db"), "SELECT 数量 FROM 库存表"),
              (std::vector<QStringList>{{"6"}}));
}

// A barcode new to the catalogue that the loaded library knows is named in the goods entry
// hint, and one click fills the panel with the library's goods; the user's own values stay.
TEST_F(BarcodeLibraryWindowTest, GoodsEntryOffersTheLibrarysGoodsForANewBarcode) {
    CreateLibrary(23);
    ASSERT_TRUE(window_->Store().Connection().Execute(
        QStringLiteral("UPDATE 商品基本信息2 SET 商品名称 = '红茶 饮料' WHERE 序号 = 5")));
    auto* barcode = test::ShellControl<QLineEdit>(window_.get(), "a编辑框2");
    auto* fill = test::ShellControl<QPushButton>(window_.get(), "条码库填入");
    auto checkBarcode = [&](const char* typed) {
        barcode->clear();
        barcode->setFocus();
        QTest::keyClicks(barcode, typed);
        Named<QLineEdit>(window_.get(), "a编辑框1")->setFocus();
    };

    // Before the library is loaded the hint points to it, as always.
    Press("按钮17", 1);
    checkBarcode("690005");
    EXPECT_EQ(Status(), "提示：此条码信息不存在，您可以尝试在百万条码库中查找。");
    EXPECT_FALSE(fill->isVisible());

    SwitchOnTheLibrary();
    ASSERT_TRUE(StatusBecomes(kLoaded));
    Press("按钮17", 1);
    Named<QLineEdit>(window_.get(), "a编辑框5")->setText("杭州");
    checkBarcode("690005");
    EXPECT_EQ(Status(),
              "提示：此条码信息不存在，百万条码库中有“红茶 饮料，500g，瓶，厂家5”，"
              "点“条码库填入”可填入。");
    ASSERT_TRUE(fill->isVisible());

    // Another barcode withdraws the offer; the library's own barcode brings it back.
    checkBarcode("123");
    EXPECT_FALSE(fill->isVisible());
    checkBarcode("690005");
    QTest::mouseClick(fill, Qt::LeftButton);
    EXPECT_FALSE(fill->isVisible());
    EXPECT_EQ(Named<QLineEdit>(window_.get(), "a编辑框3")->text(), "红茶饮料");
    EXPECT_EQ(Named<QComboBox>(window_.get(), "组合框2")->currentText(), "瓶");
    EXPECT_EQ(Named<QComboBox>(window_.get(), "组合框3")->currentText(), "500g");
    EXPECT_EQ(Named<QLineEdit>(window_.get(), "a编辑框4")->text(), "厂家5");
    EXPECT_EQ(Named<QLineEdit>(window_.get(), "a编辑框5")->text(), "杭州");

    QTest::mouseClick(Named<QPushButton>(window_.get(), "添加商品确定"), Qt::LeftButton);
    EXPECT_EQ(Status(), "成功新增一条数据。");
    EXPECT_EQ(test::QueryFile(dir_.File("data1.db"),
                              "SELECT 商品条码, 商品名称, 单位, 规格型号, 生产厂家, 产地 "
                              "FROM 商品基本信息"),
              (std::vector<QStringList>{{"690005", "红茶饮料", "瓶", "500g", "厂家5", "杭州"}}));
}

}  // namespace
}  // namespace varnhold
