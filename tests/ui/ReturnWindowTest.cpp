#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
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

// Goods brought back to the counter of a started program: a sale rung up and settled there,
// then returned through F6 by keyboard.
class ReturnWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<MainWindow>(dir_.Path());
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        window_->activateWindow();
        page_ = qobject_cast<RetailPage*>(window_->Page(0));
        ASSERT_NE(page_, nullptr);
        for (const auto& [barcode, name, price] :
             {std::tuple{"690", "红茶", "3.3"}, std::tuple{"691", "薯片", "6.5"}}) {
            ASSERT_TRUE(test::AppendRecord(window_->Store(), "库存表",
                                           {"条码", "商品名称", "进价", "售价", "数量"},
                                           {barcode, name, "1", price, "50"}));
        }
    }
    // Where the keyboard types: the focused control of the window in front.
    QWidget* Focus(QWidget* window) {
        QWidget* focus = QApplication::focusWidget();
        return focus != nullptr && focus->window() == window ? focus : window->focusWidget();
    }
    // Keys go where the focus is at each key, as from a keyboard or a barcode scanner.
    void Type(QWidget* window, const QString& text) {
        for (const QChar c : text) {
            QWidget* focus = Focus(window);
            ASSERT_NE(focus, nullptr);
            QTest::keyClicks(focus, QString(c));
        }
    }
    void Key(QWidget* window, Qt::Key key) {
        QWidget* focus = Focus(window);
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
    }
    // Types into the chosen 本次退 and presses Enter; the cell takes what was typed once the
    // window's events have run, and the list has the keyboard again.
    void TypeCell(QWidget* dialog, const QString& text) {
        Type(dialog, text);
        Key(dialog, Qt::Key_Return);
        auto* list = Named<QTableView>(dialog, "退货明细表");
        ASSERT_TRUE(QTest::qWaitFor([list] { return QApplication::focusWidget() == list; }));
    }
    // Rings up the barcodes and settles; the sale's number.
    QString Sell(const QStringList& scans) {
        const QString number = Named<QLabel>(page_, "透明标签2")->text();
        for (const QString& scan : scans) {
            Type(window_.get(), scan);
            Key(window_.get(), Qt::Key_Return);
        }
        Key(window_.get(), Qt::Key_F12);
        EXPECT_EQ(Status(), "提示：结账操作成功！");
        return number;
    }
    // The window the cashier works in once it has the keyboard. (A dialog counts as active
    // while its parent is; the keyboard goes to it only once the platform activated it.)
    static void Answer(QWidget* dialog) {
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }));
    }
    QString Status() { return window_->Status().Text(); }
    QString StockOf(const QString& barcode) {
        return test::FindRecords(window_->Store(), "库存表", {"条码"}, {barcode}, false)
            .at(0)
            .values.at(12);
    }
    static QStringList Rows(QWidget* dialog) {
        QStringList rows;
        const QAbstractItemModel* model = Named<QTableView>(dialog, "退货明细表")->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c) {
                cells << model->index(r, c).data().toString();
            }
            rows << cells.join('|');
        }
        return rows;
    }
    static QString Text(QWidget* dialog, const char* label) {
        return Named<QLabel>(dialog, label)->text();
    }

    test::FixedClock clock_{2024, 3, 5, 9, 30};
    test::RunDirectory dir_;
    std::unique_ptr<MainWindow> window_;
    test::ModalAnswers modals_;
    RetailPage* page_ = nullptr;
};

// F6, the sale's number and Enter, 本次退 typed into the first line, 退货确定: the counter says
// what went back, the stock holds it again, the store holds the return and its slip is printed.
// A printer that fails leaves the next return stored all the same.
TEST_F(ReturnWindowTest, GoodsOfASaleAreReturnedByKeyboard) {
    SettingsFile settings(dir_.Path());
    ASSERT_TRUE(settings.WriteSetting("运行环境", "打印小票", "真"));
    ASSERT_TRUE(settings.WriteSetting("运行环境", "小票打印机", "小票/"));
    ASSERT_TRUE(QDir(dir_.Path()).mkdir("小票"));
    const QString sale = Sell({"3*690", "691"});
    EXPECT_EQ(StockOf("690"), "47");

    QStringList listed;
    QString refund;
    modals_.Next([&](QWidget* dialog) {
        Answer(dialog);
        EXPECT_EQ(dialog->objectName(), "退货窗口");
        EXPECT_EQ(dialog->windowTitle(), "退货");
        EXPECT_EQ(Focus(dialog), Named(dialog, "退货单号编辑框"));
        Type(dialog, sale);
        Key(dialog, Qt::Key_Return);
        listed = Rows(dialog);
        EXPECT_EQ(Text(dialog, "退货原单标签"), "支付方式：现金");
        TypeCell(dialog, "1");
        refund = Text(dialog, "退款金额标签");
        QTest::mouseClick(Named<QPushButton>(dialog, "退货确定"), Qt::LeftButton);
    });
    Key(window_.get(), Qt::Key_F6);
    // The newest basket entry is the sale's first line.
    EXPECT_EQ(listed, QStringList({"691|薯片|6.50|1|0|0", "690|红茶|3.30|3|0|0"}));
    EXPECT_EQ(refund, "6.50");
    EXPECT_EQ(Status(), "提示：退货成功，退款 6.50 元。");
    EXPECT_EQ(StockOf("691"), "50");
    EXPECT_EQ(StockOf("690"), "47");
    const auto returns = test::FindRecords(window_->Store(), "2024退货单", {}, {}, true);
    ASSERT_EQ(returns.size(), 1u);
    EXPECT_EQ(returns[0].values.mid(0, 4), QStringList({"202403050001", sale, "1", "6.5"}));
    EXPECT_TRUE(QFile::exists(dir_.File("小票/202403050001.pdf")));
    EXPECT_TRUE(Named<QLabel>(page_, "快捷键提示")->text().contains("F6 退货"));

    page_->SetReceiptPrinter(std::make_unique<BrokenPrinter>());
    modals_.Next([&](QWidget* dialog) {
        Answer(dialog);
        Type(dialog, sale);
        Key(dialog, Qt::Key_Return);
        listed = Rows(dialog);
        // The cursor waits on the first line that can still come back.
        Type(dialog, "3");
        Key(dialog, Qt::Key_F12);
    });
    QTest::mouseClick(Named<QPushButton>(page_, "退货按钮"), Qt::LeftButton);
    EXPECT_EQ(listed, QStringList({"691|薯片|6.50|1|1|0", "690|红茶|3.30|3|0|0"}));
    EXPECT_EQ(Status(), "错误：小票打印失败：打印机缺纸。");
    EXPECT_EQ(StockOf("690"), "50");
    EXPECT_EQ(test::CountRecords(window_->Store(), "2024退货单"), 2);
    EXPECT_EQ(test::CountRecords(window_->Store(), "2024出库详单"), 2);
}

// What the window cannot take shows in its red line, with no message box over it, and the
// cashier goes on in the window; closing it stores nothing.
TEST_F(ReturnWindowTest, WhatCannotBeReturnedShowsInTheWindow) {
    const QString sale = Sell({"3*690"});
    const QString before = Status();
    QStringList problems;
    QStringList cells;
    bool modalOverIt = false;
    modals_.Next([&](QWidget* dialog) {
        Answer(dialog);
        auto problem = [&] {
            modalOverIt = modalOverIt || QApplication::activeModalWidget() != dialog;
            problems << Text(dialog, "退货提示");
        };
        Key(dialog, Qt::Key_Return);
        problem();
        Type(dialog, "20230305090001");
        Key(dialog, Qt::Key_Return);
        problem();
        Named<QLineEdit>(dialog, "退货单号编辑框")->clear();
        Type(dialog, sale);
        Key(dialog, Qt::Key_Return);
        problem();
        Key(dialog, Qt::Key_F12);
        problem();
        TypeCell(dialog, "4");
        problem();
        TypeCell(dialog, "-1");
        problem();
        cells = Rows(dialog);
        TypeCell(dialog, "3");
        problem();
        cells += Text(dialog, "退款金额标签");
        QTest::mouseClick(Named<QPushButton>(dialog, "退货取消"), Qt::LeftButton);
    });
    Key(window_.get(), Qt::Key_F6);
    EXPECT_EQ(problems, QStringList({"请输入要退货的销售单号。",
                                     "销售单“20230305090001”不是本年度的单据，不能退货。", "",
                                     "没有要退的商品。", "商品“红茶”最多还能退 3 件。",
                                     "本次退须是 0 到 3 之间的整数。", ""}));
    EXPECT_FALSE(modalOverIt);
    EXPECT_EQ(cells, QStringList({"690|红茶|3.30|3|0|0", "9.90"}));
    EXPECT_EQ(Status(), before);
    EXPECT_EQ(test::CountRecords(window_->Store(), "2024退货单"), 0);
    EXPECT_EQ(StockOf("690"), "47");
}

// A day at the counter as a new cashier works it: sales paid in cash (with change), by WeChat
// and by card, a customer bringing part of a cash sale back and all of a card sale, two
// cancelled baskets, and at night the close. The close shows what the drawer must hold, takes
// the count, and the stored close agrees with every document of the day; a second close right
// after holds nothing and starts with the float the first one left.
TEST_F(ReturnWindowTest, ADayOfSalesReturnsAndCancelsEndsInACloseThatMatchesTheDrawer) {
    SettingsFile settings(dir_.Path());
    ASSERT_TRUE(settings.WriteSetting("运行环境", "小票打印机", "小票/"));
    ASSERT_TRUE(QDir(dir_.Path()).mkdir("小票"));

    Type(window_.get(), "3*690");  // 9.90 in cash, 20 handed over
    Key(window_.get(), Qt::Key_Return);
    Key(window_.get(), Qt::Key_F5);
    Type(window_.get(), "20");
    const QString cashSale = Named<QLabel>(page_, "透明标签2")->text();
    Key(window_.get(), Qt::Key_F12);
    EXPECT_EQ(Named<QLabel>(page_, "上一单标签")->text(),
              "上一单　现金　应收 9.90 / 实收 20.00 / 找零 10.10");
    Type(window_.get(), "691");  // 6.50 by WeChat
    Key(window_.get(), Qt::Key_Return);
    Key(window_.get(), Qt::Key_F3);
    Key(window_.get(), Qt::Key_F12);
    const QString cardSale = Named<QLabel>(page_, "透明标签2")->text();
    Type(window_.get(), "2*691");  // 13.00 by card
    Key(window_.get(), Qt::Key_Return);
    for (int i = 0; i < 3; ++i) Key(window_.get(), Qt::Key_F3);
    Key(window_.get(), Qt::Key_F12);
    EXPECT_EQ(Status(), "提示：结账操作成功！");

    for (const auto& [sale, pieces] : {std::pair{cashSale, "1"}, std::pair{cardSale, "2"}}) {
        modals_.Next([&](QWidget* dialog) {
            Answer(dialog);
            Type(dialog, sale);
            Key(dialog, Qt::Key_Return);
            TypeCell(dialog, pieces);
            QTest::mouseClick(Named<QPushButton>(dialog, "退货确定"), Qt::LeftButton);
        });
        Key(window_.get(), Qt::Key_F6);
    }
    EXPECT_EQ(Status(), "提示：退货成功，退款 13.00 元。");

    Type(window_.get(), "690");
    Key(window_.get(), Qt::Key_Return);
    modals_.Next(
        [](QWidget* box) { qobject_cast<QMessageBox*>(box)->button(QMessageBox::Yes)->click(); });
    Key(window_.get(), Qt::Key_F11);
    Type(window_.get(), "691");
    Key(window_.get(), Qt::Key_Return);
    QTest::mouseClick(Named<QPushButton>(page_, "按钮30"), Qt::LeftButton);

    // At night: 100 in the drawer this morning, 9.90 taken in cash, 3.30 paid back in cash.
    QStringList table;
    QString voids, expected, difference;
    modals_.Next([&](QWidget* dialog) {
        Answer(dialog);
        auto* summary = Named<QTableWidget>(dialog, "交班汇总表");
        for (int r = 0; r < summary->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < summary->columnCount(); ++c) cells << summary->item(r, c)->text();
            table << cells.join('|');
        }
        voids = Text(dialog, "作废标签");
        for (const auto& [edit, amount] :
             {std::pair{"备用金编辑框", "100"}, std::pair{"实点现金编辑框", "106.6"},
              std::pair{"留存编辑框", "100"}}) {
            auto* box = Named<QLineEdit>(dialog, edit);
            box->clear();
            QTest::keyClicks(box, amount);
        }
        expected = Text(dialog, "应有现金标签");
        difference = Text(dialog, "差额标签");
        QTest::mouseClick(Named<QPushButton>(dialog, "交班确定"), Qt::LeftButton);
    });
    Key(window_.get(), Qt::Key_F10);
    EXPECT_EQ(table, QStringList({"现金|1|9.90|1|3.30", "微信|1|6.50|0|0.00",
                                  "支付宝|0|0.00|0|0.00", "银行卡|1|13.00|1|13.00",
                                  "会员余额|0|0.00|0|0.00", "合计|3|29.40|2|16.30"}));
    EXPECT_EQ(voids, "作废：2笔　9.80");
    EXPECT_TRUE(expected.contains("106.60")) << expected.toStdString();
    EXPECT_EQ(difference, "0.00");
    EXPECT_EQ(Status(), "提示：交班成功，交班号 20240001。");
    EXPECT_TRUE(QFile::exists(dir_.File("小票/交班-20240001.pdf")));
    const std::vector<CloseRecord> closes = CloseTable(window_->Store()).ScanAll().Value();
    ASSERT_EQ(closes.size(), 1u);
    const CloseRecord& close = closes[0];
    EXPECT_EQ(
        QStringList({close.salesCount, close.salesAmount, close.returnCount, close.returnAmount,
                     close.voidCount, close.voidAmount, close.cashSales, close.cashRefunds,
                     close.expectedCash, close.countedCash, close.difference, close.keptFloat}),
        QStringList(
            {"3", "29.4", "2", "16.3", "2", "9.8", "9.9", "3.3", "106.6", "106.6", "0", "100"}));

    QString prefilled;
    table.clear();
    modals_.Next([&](QWidget* dialog) {
        Answer(dialog);
        prefilled = Named<QLineEdit>(dialog, "备用金编辑框")->text();
        auto* summary = Named<QTableWidget>(dialog, "交班汇总表");
        table << summary->item(summary->rowCount() - 1, 1)->text()
              << summary->item(summary->rowCount() - 1, 3)->text();
        QTest::mouseClick(Named<QPushButton>(dialog, "交班取消"), Qt::LeftButton);
    });
    Key(window_.get(), Qt::Key_F10);
    EXPECT_EQ(prefilled, "100.00");
    EXPECT_EQ(table, QStringList({"0", "0"}));
}

}  // namespace
}  // namespace varnhold
