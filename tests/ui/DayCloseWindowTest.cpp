#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "app/SettingsFile.h"
#include "checkout/ReceiptPrinter.h"
#include "checkout/RetailPage.h"
#include "store/Tables.h"
#include "support/ModalHelper.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/BrokenPrinter.h"
#include "ui/MainWindow.h"

namespace varnhold {
namespace {

using test::Named;

using test::BrokenPrinter;

// What the close window showed and what was typed into it, read while it is open.
struct Seen {
    QString number;
    QStringList table;  // one line per row: its cells joined by "|"
    QString voids;
    QString prefilledFloat;
    QString refusal;
    QString difference;
    bool differenceRed = false;
    QString balanced;
    bool balancedRed = true;
    bool stayedOpen = false;
    QSize size;
};

// The day's close at the counter of a started program: two cash sales and a card sale, then
// the close by F10 or by the shell's 交班 button.
class DayCloseWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<MainWindow>(dir_.Path());
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        window_->activateWindow();
        page_ = qobject_cast<RetailPage*>(window_->Page(0));
        ASSERT_NE(page_, nullptr);
        ASSERT_TRUE(test::AppendRecord(window_->Store(), "库存表",
                                       {"条码", "商品名称", "进价", "售价", "数量"},
                                       {"690", "红茶", "1", "3.3", "50"}));
        ASSERT_TRUE(test::AppendRecord(window_->Store(), "库存表",
                                       {"条码", "商品名称", "进价", "售价", "数量"},
                                       {"691", "薯片", "1", "6.5", "50"}));
        test::RingUpAtCounter(window_.get(), {"690"});
        test::RingUpAtCounter(window_.get(), {"691", "691"});
        ASSERT_EQ(window_->Status().Text(), "提示：结账操作成功！");
        // A card sale, as the counter stores one paid by card.
        SalesDocument card;
        card.number = "20240305093099";
        card.totalAmount = "20";
        card.time = "2024年3月5日9时30分";
        ASSERT_TRUE(SalesDocumentTable(window_->Store(), 2024).Append(card));
        ASSERT_TRUE(PaymentTable(window_->Store(), 2024)
                        .Append({0, "20240305093099", "银行卡", "20", "2024年3月5日9时30分"}));
    }

    template <class T = QWidget>
    static T* In(QWidget* modal, const char* name) {
        return Named<T>(modal, QString::fromUtf8(name));
    }
    static void Retype(QWidget* modal, const char* edit, const QString& text) {
        auto* box = In<QLineEdit>(modal, edit);
        box->clear();
        QTest::keyClicks(box, text);
    }
    // Reads the window, types cash that is no amount and books (refused), then 20.00 less than
    // the drawer should hold, then just that, and books the close 0.20 short.
    void CloseWithCountedCash(QWidget* modal, Seen& seen) {
        seen.size = modal->size();
        seen.number = In<QLabel>(modal, "交班号标签")->text();
        auto* table = In<QTableWidget>(modal, "交班汇总表");
        for (int r = 0; r < table->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < table->columnCount(); ++c) cells << table->item(r, c)->text();
            seen.table << cells.join('|');
        }
        seen.voids = In<QLabel>(modal, "作废标签")->text();
        seen.prefilledFloat = In<QLineEdit>(modal, "备用金编辑框")->text();
        Retype(modal, "备用金编辑框", "100");
        Retype(modal, "实点现金编辑框", "12a");
        QTest::mouseClick(In<QPushButton>(modal, "交班确定"), Qt::LeftButton);
        seen.refusal = In<QLabel>(modal, "交班提示")->text();
        seen.stayedOpen = modal->isVisible();
        Retype(modal, "实点现金编辑框", "96.3");
        seen.difference = In<QLabel>(modal, "差额标签")->text();
        seen.differenceRed = In<QLabel>(modal, "差额标签")->styleSheet().contains("220, 0, 0");
        Retype(modal, "实点现金编辑框", "116.30");
        seen.balanced = In<QLabel>(modal, "差额标签")->text();
        seen.balancedRed = In<QLabel>(modal, "差额标签")->styleSheet().contains("220, 0, 0");
        Retype(modal, "实点现金编辑框", "116.1");
        Retype(modal, "留存编辑框", "100");
        QTest::mouseClick(In<QPushButton>(modal, "交班确定"), Qt::LeftButton);
        if (modal->isVisible()) qobject_cast<QDialog*>(modal)->reject();
    }
    std::vector<CloseRecord> Closes() { return CloseTable(window_->Store()).ScanAll().Value(); }
    void PressF10() { QTest::keyClick(Named<QLineEdit>(page_, "编辑框1"), Qt::Key_F10); }

    test::FixedClock clock_{2024, 3, 5, 9, 30};
    test::RunDirectory dir_;
    std::unique_ptr<MainWindow> window_;
    test::ModalAnswers modals_;
    RetailPage* page_ = nullptr;
};

// F10 with a basket parked asks first; 否 closes nothing. 是 opens the close, which shows the
// day, refuses cash that is no amount, shows the difference as the cash is typed, and books
// the close; its slip lands in the receipt folder although the counter prints no receipts.
TEST_F(DayCloseWindowTest, F10AsksAboutParkedBasketsThenClosesTheDayAndPrintsItsSlip) {
    SettingsFile settings(dir_.Path());
    ASSERT_TRUE(settings.WriteSetting("运行环境", "小票打印机", "小票/"));
    ASSERT_TRUE(QDir(dir_.Path()).mkdir("小票"));
    QTest::keyClicks(Named<QLineEdit>(page_, "编辑框1"), "690");
    QTest::keyClick(Named<QLineEdit>(page_, "编辑框1"), Qt::Key_Return);
    QTest::keyClick(Named<QLineEdit>(page_, "编辑框1"), Qt::Key_F7);

    QString question;
    modals_.Next([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        question = box->text();
        box->button(QMessageBox::No)->click();
    });
    {
        const test::ModalAnswer closeWindow([](QWidget* modal) { modal->close(); });
        PressF10();
        EXPECT_FALSE(closeWindow.Answered());
    }
    EXPECT_EQ(question, "还有挂单未处理，确定交班？");
    EXPECT_TRUE(Closes().empty());

    modals_.Next([](QWidget* modal) {
        qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Yes)->click();
    });
    Seen seen;
    const test::ModalAnswer& closed =
        modals_.Next([&](QWidget* modal) { CloseWithCountedCash(modal, seen); });
    PressF10();
    ASSERT_TRUE(closed.Answered());
    EXPECT_EQ(seen.number, "交班号：20240001");
    EXPECT_EQ(seen.table, QStringList({"现金|2|16.30|0|0.00", "微信|0|0.00|0|0.00",
                                       "支付宝|0|0.00|0|0.00", "银行卡|1|20.00|0|0.00",
                                       "会员余额|0|0.00|0|0.00", "合计|3|36.30|0|0.00"}));
    EXPECT_EQ(seen.voids, "作废：0笔　0.00");
    EXPECT_EQ(seen.prefilledFloat, "0.00");
    EXPECT_EQ(seen.refusal, "实点现金不是有效的金额，请输入点过的现金。");
    EXPECT_TRUE(seen.stayedOpen);
    EXPECT_EQ(seen.difference, "-20.00");
    EXPECT_TRUE(seen.differenceRed);
    EXPECT_EQ(seen.balanced, "0.00");
    EXPECT_FALSE(seen.balancedRed);
    // It fits the smallest screen the shop runs on.
    EXPECT_LE(seen.size.width(), 1366);
    EXPECT_LE(seen.size.height(), 700);

    EXPECT_EQ(window_->Status().Text(), "提示：交班成功，交班号 20240001。");
    EXPECT_TRUE(QFile::exists(dir_.File("小票/交班-20240001.pdf")));
    const std::vector<CloseRecord> closes = Closes();
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].number, "20240001");
    EXPECT_EQ(closes[0].salesCount, "3");
    EXPECT_EQ(closes[0].openingFloat, "100");
    EXPECT_EQ(closes[0].expectedCash, "116.3");
    EXPECT_EQ(closes[0].countedCash, "116.1");
    EXPECT_EQ(closes[0].difference, "-0.2");
    EXPECT_EQ(closes[0].keptFloat, "100");
}

// The shell's 交班 button opens the same close; 取消 stores nothing, and a printer that fails
// is told while the close stays stored.
TEST_F(DayCloseWindowTest, TheShellButtonClosesTheDayAndAFailingPrinterLeavesItStored) {
    page_->SetReceiptPrinter(std::make_unique<BrokenPrinter>());
    modals_.Next([](QWidget* modal) {
        QTest::mouseClick(Named<QPushButton>(modal, "交班取消"), Qt::LeftButton);
    });
    test::PressPageButton(window_.get(), "交班按钮", 0);
    EXPECT_TRUE(Closes().empty());

    modals_.Next([](QWidget* modal) {
        QTest::keyClicks(Named<QLineEdit>(modal, "实点现金编辑框"), "16.3");
        QTest::mouseClick(Named<QPushButton>(modal, "交班确定"), Qt::LeftButton);
    });
    test::PressPageButton(window_.get(), "交班按钮", 0);
    EXPECT_EQ(window_->Status().Text(),
              "错误：交班成功，交班号 20240001，但交班单打印失败：打印机缺纸。");
    const std::vector<CloseRecord> closes = Closes();
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].difference, "0");
    EXPECT_EQ(closes[0].coveredUpTo, "2024出库单=3,2024退货单=0,作废记录=0");
}

}  // namespace
}  // namespace varnhold
