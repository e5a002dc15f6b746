#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

#include "support/ModalHelper.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/MainWindow.h"
#include "widgets/ListView.h"

namespace varnhold {
namespace {

using test::Named;

// The stock count page of the real main window, worked as the owner counts the shelves.
class StockCountWindowTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void Start() {
        window_ = std::make_unique<MainWindow>(dir_.Path());
        window_->UseScreenSize({1366, 768});
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        window_->activateWindow();
    }
    void AddStock(const QString& barcode, const QString& name, const QString& cost,
                  const QString& quantity) {
        ASSERT_TRUE(test::AppendRecord(window_->Store(), "库存表",
                                       {"条码", "商品名称", "单位", "进价", "售价", "数量"},
                                       {barcode, name, "个", cost, "5", quantity}));
    }
    void OpenPage() { test::PressPageButton(window_.get(), "盘点按钮", 1); }
    template <class T = QWidget>
    T* Control(const char* name) {
        return Named<T>(window_.get(), QString::fromUtf8(name));
    }
    ListView* List() { return Control<ListView>("盘点明细表"); }
    void Click(const char* button) {
        QTest::mouseClick(Control<QPushButton>(button), Qt::LeftButton);
    }
    void Scan(const QString& typed) {
        auto* edit = Control<QLineEdit>("盘点条码编辑框");
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Types over 实盘数量 of a row as the user does: a double click opens the cell, Enter
    // stores what was typed.
    void TypeCount(int row, const QString& typed) {
        const QPoint cell = List()->visualRect(List()->model()->index(row, 5)).center();
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, cell);
        auto* editor = List()->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        const QPointer<QLineEdit> open(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view takes the text and closes the cell once the key is handled.
        EXPECT_TRUE(QTest::qWaitFor([&open] { return open.isNull(); }));
    }
    QStringList Row(int row) {
        QStringList cells;
        for (int c = 0; c < List()->ColumnCount(); ++c) cells << List()->CellText(row, c);
        return cells;
    }
    // 数量 and 小计 of every stock record.
    QStringList Stock() {
        QStringList figures;
        for (const test::StoredRecord& record :
             test::FindRecords(window_->Store(), "库存表", {}, {}, true)) {
            figures << record.values.value(12) + "/" + record.values.value(13);
        }
        return figures;
    }
    // Answers the next question with `button`, keeping its text.
    void Answer(QMessageBox::StandardButton button, QString* text = nullptr) {
        answers_.Next([button, text](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            if (text) *text = box->text();
            box->button(button)->click();
        });
    }
    QString Status() { return window_->Status().Text(); }

    test::FixedClock clock_{2024, 3, 5, 9, 30};
    test::RunDirectory dir_;
    std::unique_ptr<MainWindow> window_;
    test::ModalAnswers answers_;
};

// A count of three goods, one of a barcode two stock records share, one sold at the counter
// while the count runs, one typed over; finished after the question, the stock is what was
// counted, less what was sold after it was counted.
TEST_F(StockCountWindowTest, ScanTypeOverAndFinishACount) {
    AddStock("690", "红茶", "2", "10");
    AddStock("691", "饼干", "1", "4");
    AddStock("691", "饼干(大)", "3", "6");
    OpenPage();
    EXPECT_EQ(Control<QLabel>("标签8")->text(), "当前页：进货管理 ＞ 库存盘点");
    EXPECT_FALSE(Control<QLineEdit>("盘点条码编辑框")->isEnabled());
    Click("开始盘点");
    EXPECT_EQ(Status(), "提示：盘点已开始，盘点单号 202403050001。");

    Scan("8*690");
    Scan("999");
    EXPECT_EQ(Status(), "错误：没有找到与此条码相关的信息。");
    QStringList chooserRows;
    answers_.Next([&chooserRows](QWidget* modal) {
        auto* list = modal->findChild<QTableView*>("超表1");
        ASSERT_NE(list, nullptr);
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            chooserRows << list->model()->index(r, 1).data().toString();
        }
        list->selectRow(1);
        modal->findChild<QPushButton*>("按钮1")->click();
    });
    Scan("2*691");
    EXPECT_EQ(chooserRows, QStringList({"饼干", "饼干(大)"}));
    ASSERT_EQ(List()->RowCount(), 2);
    EXPECT_EQ(Row(0), QStringList({"690", "红茶", "个", "", "10", "8", "-2", "-4"}));
    EXPECT_EQ(Row(1), QStringList({"691", "饼干(大)", "个", "", "6", "2", "-4", "-12"}));

    TypeCount(1, "7");
    EXPECT_EQ(Row(1), QStringList({"691", "饼干(大)", "个", "", "6", "7", "1", "3"}));
    TypeCount(0, "7.5");
    EXPECT_EQ(Status(), "错误：实盘数量须是不小于0的整数。");
    EXPECT_EQ(Row(0).at(5), "8");
    EXPECT_EQ(Control<QLabel>("盘点合计标签")->text(),
              "已盘 2 种　盘盈 1 种 3 元　盘亏 1 种 4 元　盈亏 -1 元");

    QImage shot = window_->grab().toImage();
    EXPECT_TRUE(shot.save(QDir::temp().filePath("stocktake_page.png")));

    // Two 红茶 are sold while the count goes on: the shelf and the book both lose them.
    test::RingUpAtCounter(window_.get(), {"690", "690"});
    ASSERT_EQ(Status(), "提示：结账操作成功！");
    OpenPage();
    ASSERT_EQ(List()->RowCount(), 2);

    QString question;
    Answer(QMessageBox::Yes, &question);
    Click("完成盘点");
    EXPECT_EQ(question,
              "确定完成盘点？\n\n盘点单号：202403050001\n已盘商品：2 种\n盘盈：1 种，3 元\n"
              "盘亏：1 种，4 元");
    EXPECT_EQ(Status(), "提示：盘点单 202403050001 已完成，共 2 种商品，盈亏金额 -1 元。");
    EXPECT_EQ(Stock(), QStringList({"6/12", "4/", "7/21"}));
    EXPECT_EQ(List()->RowCount(), 0);
    EXPECT_TRUE(Control<QPushButton>("开始盘点")->isEnabled());
    EXPECT_EQ(test::FindRecords(window_->Store(), "2024盘点详单", {}, {}, true).size(), 2u);
}

// A count goes on after the program was closed; dropping it asks first and leaves the stock.
TEST_F(StockCountWindowTest, ACountOutlivesARestartAndIsDroppedOnlyWhenConfirmed) {
    AddStock("690", "红茶", "2", "10");
    OpenPage();
    Click("开始盘点");
    Scan("3*690");
    window_.reset();
    Start();
    OpenPage();
    ASSERT_EQ(List()->RowCount(), 1);
    EXPECT_EQ(Row(0).at(5), "3");
    EXPECT_TRUE(Control<QLabel>("盘点单号标签")->text().contains("202403050001"));

    Answer(QMessageBox::No);
    Click("放弃盘点");
    EXPECT_EQ(List()->RowCount(), 1);
    Answer(QMessageBox::Yes);
    Click("放弃盘点");
    EXPECT_EQ(List()->RowCount(), 0);
    EXPECT_EQ(Status(), "提示：本次盘点已放弃。");
    EXPECT_EQ(Stock(), QStringList({"10/"}));
    EXPECT_FALSE(Control<QPushButton>("完成盘点")->isEnabled());
}

}  // namespace
}  // namespace varnhold
