#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <memory>

#include "analysis/DocumentQuery.h"
#include "analysis/Reports.h"
#include "app/SettingsFile.h"
#include "checkout/BasketGrid.h"
#include "checkout/ReceiptPrinter.h"
#include "checkout/ReceiptSettings.h"
#include "checkout/RetailPage.h"
#include "common/Gbk.h"
#include "store/Tables.h"
#include "support/ModalHelper.h"
#include "support/StoreFiles.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/BrokenPrinter.h"
#include "ui/MainWindow.h"

namespace varnhold {
namespace {

using test::Named;

using test::BrokenPrinter;

// The counter of a started program, worked by keyboard as a cashier does.
class CounterExtrasWindowTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }

    void Start() {
        window_ = std::make_unique<MainWindow>(dir_.Path());
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        window_->activateWindow();
        page_ = qobject_cast<RetailPage*>(window_->Page(0));
        ASSERT_NE(page_, nullptr);
    }
    void Restart() {
        window_.reset();
        Start();
    }
    void AddStock(const QString& barcode, const QString& name, const QString& price) {
        ASSERT_TRUE(test::AppendRecord(window_->Store(), "库存表",
                                       {"条码", "商品名称", "进价", "售价", "数量"},
                                       {barcode, name, "1", price, "50"}));
    }
    // Where the keyboard types: the focus of the window (also while the platform has not yet
    // handed the activation back after a closed dialog).
    QWidget* Focus() {
        QWidget* focus = QApplication::focusWidget();
        return focus != nullptr ? focus : window_->focusWidget();
    }
    // Keys go where the focus is, as from a keyboard or a barcode scanner.
    void Type(const QString& text) {
        for (const QChar c : text) {
            QWidget* focus = Focus();
            ASSERT_NE(focus, nullptr);
            if (c.unicode() < 0x80) {
                QTest::keyClicks(focus, QString(c));
                continue;
            }
            // Qt Test types ASCII only; a full-width character comes as an input method sends it.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(focus, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(focus, &release);
        }
    }
    void Key(Qt::Key key) {
        QWidget* focus = Focus();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
    }
    void Scan(const QString& barcode) {
        Type(barcode);
        Key(Qt::Key_Return);
    }
    template <class T = QWidget>
    T* Control(const char* name) {
        return Named<T>(page_, QString::fromUtf8(name));
    }
    QString Text(const char* name) { return Control<QLabel>(name)->text(); }
    // The next message box is answered with this button.
    void Answer(QMessageBox::StandardButton button) {
        modals_.Next([button](QWidget* modal) {
            qobject_cast<QMessageBox*>(modal)->button(button)->click();
        });
    }
    QString Status() { return window_->Status().Text(); }
    int SalesLines() { return test::CountRecords(window_->Store(), "2024出库详单"); }
    QString SoldQuantity(const QString& name) {
        const auto sold =
            test::FindRecords(window_->Store(), "2024出库详单", {"商品名称"}, {name}, false);
        return sold.empty() ? QString() : sold.front().values.at(10);
    }

    test::FixedClock clock_{2024, 3, 5, 9, 30};
    test::RunDirectory dir_;
    std::unique_ptr<MainWindow> window_;
    test::ModalAnswers modals_;
    RetailPage* page_ = nullptr;
};

// Rung up, paid and settled without the mouse: the change shows as the amount is typed, and
// after settling the last sale's figures stay for the customer to see.
TEST_F(CounterExtrasWindowTest, ASaleByKeyboardShowsTheChange) {
    AddStock("690", "红茶", "3.3");
    AddStock("691", "薯片", "6.5");
    Scan("3*690");
    Scan("691");
    EXPECT_EQ(Text("标签2"), "16.4");
    EXPECT_EQ(page_->Grid()->Model()->NewestEntry(), 0);
    Key(Qt::Key_F5);
    EXPECT_EQ(window_->focusWidget(), Control("实收编辑框"));
    Type("16");
    EXPECT_EQ(Text("找零标签"), "还差 0.40");
    EXPECT_TRUE(Control("找零标签")->styleSheet().contains("220, 0, 0"));
    Type("0");
    EXPECT_EQ(Text("找零标签"), "143.60");
    EXPECT_FALSE(Control("找零标签")->styleSheet().contains("220, 0, 0"));
    Key(Qt::Key_Return);  // keeps the amount and goes back to the barcode box
    EXPECT_EQ(window_->focusWidget(), Control("编辑框1"));
    EXPECT_EQ(Text("找零标签"), "143.60");

    Key(Qt::Key_F12);
    EXPECT_EQ(Status(), "提示：结账操作成功！");
    EXPECT_EQ(SoldQuantity("红茶"), "3");
    EXPECT_EQ(SalesLines(), 2);
    EXPECT_EQ(Text("标签2"), "0.00");
    EXPECT_EQ(Text("透明标签3"), "0");
    EXPECT_EQ(Control<QLineEdit>("实收编辑框")->text(), "");
    EXPECT_EQ(Text("上一单标签"), "上一单　现金　应收 16.40 / 实收 160.00 / 找零 143.60");
    Scan("690");
    EXPECT_EQ(Text("上一单标签"), "");
}

// Less money than the total settles nothing: the basket stays and the cashier is back in 实收,
// where the typed amount is chosen, so typing the right one replaces it. Without any amount the
// sale settles as before.
TEST_F(CounterExtrasWindowTest, F12RefusesATenderBelowTheTotal) {
    AddStock("690", "红茶", "14.5");
    Scan("690");
    Key(Qt::Key_F5);
    Type("10");
    EXPECT_EQ(Text("找零标签"), "还差 4.50");
    Key(Qt::Key_Return);
    Key(Qt::Key_F12);
    EXPECT_EQ(Status(), "错误：实收不足，还差 4.50。");
    EXPECT_EQ(page_->Grid()->EntryCount(), 1);
    EXPECT_EQ(Text("标签2"), "14.5");
    EXPECT_EQ(SalesLines(), 0);
    EXPECT_EQ(window_->focusWidget(), Control("实收编辑框"));
    EXPECT_EQ(Control<QLineEdit>("实收编辑框")->text(), "10");

    Type("20");
    Key(Qt::Key_F12);
    EXPECT_EQ(Status(), "提示：结账操作成功！");
    EXPECT_EQ(SalesLines(), 1);
    EXPECT_EQ(Text("上一单标签"), "上一单　现金　应收 14.50 / 实收 20.00 / 找零 5.50");

    Scan("690");
    Key(Qt::Key_F12);
    EXPECT_EQ(Status(), "提示：结账操作成功！");
    EXPECT_EQ(SalesLines(), 2);
    EXPECT_EQ(Text("上一单标签"), "上一单　现金　应收 14.50");
}

// F3 steps through the payment methods. A sale paid by phone or card needs no tender: 实收
// shows the total, there is no change, and the sale stores its total under its method; the
// next customer starts with cash again.
TEST_F(CounterExtrasWindowTest, APaymentOtherThanCashIsTakenToTheAmountAndStoredByItsMethod) {
    AddStock("690", "红茶", "3.3");
    auto* methods = Control<QComboBox>("支付方式框");
    EXPECT_EQ(methods->currentText(), "现金");
    Scan("2*690");
    Key(Qt::Key_F5);
    Type("5");  // a cash tender typed before the customer chose to pay by phone
    const QStringList stepped = {"微信", "支付宝", "银行卡", "现金", "微信"};
    for (const QString& method : stepped) {
        Key(Qt::Key_F3);
        EXPECT_EQ(methods->currentText(), method);
    }
    EXPECT_EQ(window_->focusWidget(), Control("编辑框1"));
    EXPECT_FALSE(Control("实收编辑框")->isEnabled());
    EXPECT_EQ(Control<QLineEdit>("实收编辑框")->text(), "6.60");
    EXPECT_EQ(Text("找零标签"), "0.00");
    Scan("690");  // the amount follows the basket
    EXPECT_EQ(Control<QLineEdit>("实收编辑框")->text(), "9.90");

    Key(Qt::Key_F12);
    EXPECT_EQ(Status(), "提示：结账操作成功！");
    EXPECT_EQ(Text("上一单标签"), "上一单　微信　应收 9.90 / 实收 9.90 / 找零 0.00");
    const auto payments = test::FindRecords(window_->Store(), "2024收款记录", {}, {}, true);
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_EQ(payments[0].values.mid(0, 3), (QStringList{"20240305090001", "微信", "9.9"}));
    EXPECT_EQ(methods->currentText(), "现金");
    EXPECT_TRUE(Control("实收编辑框")->isEnabled());
    EXPECT_EQ(Control<QLineEdit>("实收编辑框")->text(), "");

    // Typing while the method box has the focus is a scan.
    methods->setFocus();
    Scan("690");
    EXPECT_EQ(page_->Grid()->EntryCount(), 1);
    EXPECT_EQ(window_->focusWidget(), Control("编辑框1"));
}

// Cancelling a basket with goods, by F11 or by 取消, leaves a record of what it held and the
// number it would have had; an empty basket and a "否" leave none. A record the store refuses
// keeps the basket, so no cancel goes unrecorded.
TEST_F(CounterExtrasWindowTest, ACancelledBasketIsRecorded) {
    AddStock("690", "红茶", "3.3");
    AddStock("691", "薯片", "6.5");
    auto voids = [this] { return test::FindRecords(window_->Store(), "作废记录", {}, {}, true); };
    Scan("3*690");
    Answer(QMessageBox::No);
    Key(Qt::Key_F11);
    EXPECT_EQ(page_->Grid()->EntryCount(), 1);
    EXPECT_TRUE(voids().empty());
    Answer(QMessageBox::Yes);
    Key(Qt::Key_F11);
    EXPECT_EQ(page_->Grid()->EntryCount(), 0);
    ASSERT_EQ(voids().size(), 1u);
    EXPECT_EQ(voids()[0].values,
              (QStringList{"2024年3月5日9时30分", Text("透明标签2"), "3", "9.9", ""}));

    Control<QPushButton>("按钮30")->click();  // nothing to cancel: nothing kept
    EXPECT_EQ(voids().size(), 1u);
    Scan("691");
    Control<QPushButton>("按钮30")->click();
    EXPECT_EQ(voids().size(), 2u);
    EXPECT_EQ(page_->Grid()->EntryCount(), 0);

    ASSERT_TRUE(test::ExecuteOnFile(window_->Store().FilePath(),
                                    "CREATE TRIGGER refuse BEFORE INSERT ON 作废记录 "
                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    Scan("691");
    Control<QPushButton>("按钮30")->click();
    EXPECT_TRUE(Status().startsWith("错误：作废记录未能写入数据库"));
    EXPECT_EQ(page_->Grid()->EntryCount(), 1);
    EXPECT_EQ(voids().size(), 2u);
}

// A sale rung up before midnight and settled after it is numbered by the day it is settled on:
// it is filed in that year's tables under a number of that day, with the time of settling, so
// the document query (which reads a document's lines by the year of its number) and the daily
// report find its lines. At the turn of the year and at an ordinary midnight.
TEST_F(CounterExtrasWindowTest, ASaleAcrossMidnightTakesTheNumberOfTheDayItIsSettled) {
    struct Case {
        DateTime rungUp;
        DateTime settled;
        const char* barcode;
        const char* shown;   // the number on the counter at ring-up
        const char* number;  // the number the sale is stored under
        const char* time;
        const char* earlierTable;
    };
    const Case cases[] = {
        {MakeDateTime(2021, 12, 31, 23, 59, 59), MakeDateTime(2022, 1, 1), "690", "20211231230001",
         "20220101000001", "2022年1月1日", "2021出库单"},
        {MakeDateTime(2024, 3, 5, 23, 59, 59), MakeDateTime(2024, 3, 6), "691", "20240305230001",
         "20240306000001", "2024年3月6日", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        clock_.Set(c.rungUp);
        Restart();  // the counter opened that evening
        AddStock(c.barcode, "红茶", "3.3");
        EXPECT_EQ(Text("透明标签2"), c.shown);
        Scan(c.barcode);
        clock_.Set(c.settled);
        Key(Qt::Key_F12);
        ASSERT_EQ(Status(), "提示：结账操作成功！");

        StoreDatabase& store = window_->Store();
        const QString number = QString::fromUtf8(c.number);
        const int year = Year(c.settled);
        const std::vector<SalesDocument> stored =
            SalesDocumentTable(store, year).FindEvery({{&SalesDocument::number, number}}).Value();
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].time, c.time);
        if (*c.earlierTable != 0) {
            EXPECT_EQ(test::CountRecords(store, c.earlierTable), 0);
        }
        // The next sale is numbered in the new day too.
        EXPECT_TRUE(Text("透明标签2").startsWith(number.left(8)))
            << Text("透明标签2").toStdString();

        const DocumentList lines = ListDocumentLines(store, DocumentListKind::SalesDocuments,
                                                     number.left(4).toInt(), number);
        ASSERT_EQ(lines.rows.size(), 1u);
        const DocumentList documents =
            ListDocumentsOfPeriod(store, DocumentKind::Sales, PeriodOf(c.settled, PeriodSpan::Day));
        ASSERT_EQ(documents.rows.size(), 1u);
        EXPECT_EQ(documents.rows[0].front(), number);
        const Report report = BuildReport(store, c.settled, ReportKind::DailySales).Value();
        ASSERT_EQ(report.rows.size(), 1u);
        EXPECT_EQ(report.total.ToText(), "3.3");
    }
}

// N*barcode with ASCII or full-width digits and star; a scan is never lost wherever the focus
// was on the page.
TEST_F(CounterExtrasWindowTest, CountedScansAndScansWhileTheFocusIsElsewhere) {
    AddStock("690", "红茶", "3.3");
    struct Case {
        const char* focus;
        const char* typed;
        long long quantity;
    };
    const Case cases[] = {
        {"编辑框1", "3*690", 3},   {"编辑框1", "３＊690", 3}, {"按钮30", "690", 1},
        {"按钮2", "2*690", 2},     {"单选框10", "690", 1},    {"高级表格1", "690", 1},
        {"实收编辑框", "6901", 0},  // an amount there stays an amount
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.focus) + " " + c.typed);
        page_->ClearBasket();
        Control(c.focus)->setFocus();
        Scan(QString::fromUtf8(c.typed));
        if (c.quantity == 0) {
            EXPECT_EQ(page_->Grid()->EntryCount(), 0);
            continue;
        }
        ASSERT_EQ(page_->Grid()->EntryCount(), 1);
        EXPECT_EQ(page_->Grid()->Items().Entry(0).quantity, c.quantity);
        EXPECT_EQ(Control<QLineEdit>("编辑框1")->text(), "");
    }
    // A full barcode scanned into 实收 is no amount: it goes into the basket.
    page_->ClearBasket();
    Control("实收编辑框")->setFocus();
    Scan("6901234567890");
    EXPECT_EQ(Status(), "错误：没有找到与此条码相关的信息。");
    EXPECT_EQ(Control<QLineEdit>("实收编辑框")->text(), "");
}

TEST_F(CounterExtrasWindowTest, F12AndF11WithAndWithoutGoods) {
    AddStock("690", "红茶", "3.3");
    Key(Qt::Key_F12);
    EXPECT_EQ(Status(), "错误：没有可供保存的数据。");

    // Cancelling an empty basket asks nothing: a question would be closed here and counted.
    {
        const test::ModalAnswer watch([](QWidget* modal) { modal->close(); });
        Key(Qt::Key_F11);
        EXPECT_FALSE(watch.Answered());
    }

    Scan("690");
    QString question;
    modals_.Next([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        question = box->text();
        box->button(QMessageBox::No)->click();
    });
    Key(Qt::Key_F11);
    EXPECT_EQ(question, "确定取消本单？");
    EXPECT_EQ(page_->Grid()->EntryCount(), 1);
    modals_.Next([](QWidget* modal) {
        qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Yes)->click();
    });
    Key(Qt::Key_F11);
    EXPECT_EQ(page_->Grid()->EntryCount(), 0);
    EXPECT_EQ(Text("标签2"), "0.00");
    EXPECT_EQ(SalesLines(), 0);

    Scan("690");
    Key(Qt::Key_F12);
    EXPECT_EQ(Status(), "提示：结账操作成功！");
    EXPECT_EQ(SalesLines(), 1);
    Key(Qt::Key_F2);
    EXPECT_EQ(window_->focusWidget(), Control("编辑框2"));
}

// With receipts switched on and a folder as the printer, each sale leaves its PDF; F9 prints the
// last one again.
TEST_F(CounterExtrasWindowTest, EachSaleLeavesItsReceiptInTheFolder) {
    SettingsFile settings(dir_.Path());
    ASSERT_TRUE(settings.WriteSetting("运行环境", "打印小票", "真"));
    ASSERT_TRUE(settings.WriteSetting("运行环境", "小票打印机", "小票/"));
    ASSERT_TRUE(QDir(dir_.Path()).mkdir("小票"));
    AddStock("690", "红茶", "3.3");
    Scan("690");
    const QString number = Text("透明标签2");
    Key(Qt::Key_F12);
    EXPECT_EQ(Status(), "提示：结账操作成功！");
    const QString pdf = dir_.File("小票/" + number + ".pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    ASSERT_TRUE(QFile::remove(pdf));
    Key(Qt::Key_F9);
    EXPECT_EQ(Status(), "提示：小票已重打。");
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST_F(CounterExtrasWindowTest, AFailingPrinterLeavesTheSaleStored) {
    SettingsFile settings(dir_.Path());
    ASSERT_TRUE(settings.WriteSetting("运行环境", "打印小票", "真"));
    page_->SetReceiptPrinter(std::make_unique<BrokenPrinter>());
    AddStock("690", "红茶", "3.3");
    Scan("690");
    Key(Qt::Key_F12);
    EXPECT_EQ(Status(), "错误：小票打印失败：打印机缺纸。");
    EXPECT_EQ(SoldQuantity("红茶"), "1");
    EXPECT_EQ(page_->Grid()->EntryCount(), 0);
    EXPECT_EQ(Text("标签2"), "0.00");
}

// Two customers' baskets parked, the program restarted, the second one brought back and
// settled: it is gone from the parked baskets, the first one stays.
TEST_F(CounterExtrasWindowTest, ParkedBasketsOutliveARestartAndAreSettledOnce) {
    AddStock("690", "红茶", "3.3");
    AddStock("691", "薯片", "6.5");
    Scan("690");
    Key(Qt::Key_F7);
    EXPECT_EQ(Status(), "提示：本单已挂起为1号挂单，按F8取单。");
    EXPECT_EQ(page_->Grid()->EntryCount(), 0);
    Scan("2*691");
    Key(Qt::Key_F7);
    EXPECT_EQ(Status(), "提示：本单已挂起为2号挂单，按F8取单。");

    Restart();
    QStringList shown;
    modals_.Next([&](QWidget* modal) {
        auto* list = modal->findChild<QTableView*>("挂单列表");
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 4; ++c) cells << list->model()->index(r, c).data().toString();
            shown << cells.join('|');
        }
        shown << QString::number(list->selectionModel()->selectedRows().front().row());
        QTest::keyClick(list, Qt::Key_Return);
    });
    Key(Qt::Key_F8);
    EXPECT_EQ(shown,
              QStringList({"1|2024年3月5日9时30分|1|3.30", "2|2024年3月5日9时30分|2|13.00", "1"}));
    ASSERT_EQ(page_->Grid()->EntryCount(), 1);
    EXPECT_EQ(page_->Grid()->Items().Entry(0).quantity, 2);
    EXPECT_EQ(Text("标签2"), "13");
    Key(Qt::Key_F12);
    EXPECT_EQ(Status(), "提示：结账操作成功！");
    EXPECT_EQ(SoldQuantity("薯片"), "2");
    EXPECT_EQ(test::FindRecords(window_->Store(), "挂单", {"挂单号"}, {"2"}, true).size(), 0u);
    EXPECT_EQ(test::FindRecords(window_->Store(), "挂单", {"挂单号"}, {"1"}, true).size(), 1u);
}

// The options page shows the receipt settings of config.ini and writes each change back.
TEST_F(CounterExtrasWindowTest, TheOptionsPageSwitchesReceipts) {
    SettingsFile settings(dir_.Path());
    ASSERT_TRUE(settings.WriteSetting("运行环境", "小票宽度", "80"));
    window_->OpenOptionsPage();
    auto* on = Named<QCheckBox>(window_.get(), "打印小票选择框");
    auto* printer = Named<QComboBox>(window_.get(), "小票打印机组合框");
    auto* width = Named<QComboBox>(window_.get(), "小票宽度组合框");
    EXPECT_FALSE(on->isChecked());
    EXPECT_EQ(width->currentText(), "80 mm");
    EXPECT_EQ(printer->itemText(0), "");  // the default printer comes first

    QTest::mouseClick(on, Qt::LeftButton, {}, QPoint(8, on->height() / 2));
    printer->setEditText("小票/");
    QTest::keyClick(width, Qt::Key_Up);
    ReceiptSettings stored = ReadReceiptSettings(settings);
    EXPECT_TRUE(stored.print);
    EXPECT_EQ(stored.printer, "小票/");
    EXPECT_EQ(stored.widthMm, 58);

    QTest::mouseClick(on, Qt::LeftButton, {}, QPoint(8, on->height() / 2));
    EXPECT_FALSE(ReadReceiptSettings(settings).print);

    // A width the counter prints narrow shows as the narrow one, whatever the box showed before.
    width->setCurrentIndex(width->findText("80 mm"));
    ASSERT_TRUE(settings.WriteSetting("运行环境", "小票宽度", "76"));
    window_->OpenOptionsPage();
    EXPECT_EQ(width->currentText(), "58 mm");
}

// The shop's name, address and telephone are typed on the options page into section 店铺 of
// config.ini, in GBK, where the receipts take them from; the page shows them again next time.
TEST_F(CounterExtrasWindowTest, TheOptionsPageKeepsTheShopForTheReceipts) {
    SettingsFile settings(dir_.Path());
    ASSERT_TRUE(settings.WriteSetting("店铺", "店名", "邻里小超市"));
    window_->OpenOptionsPage();
    auto* name = Named<QLineEdit>(window_.get(), "店名编辑框");
    auto* address = Named<QLineEdit>(window_.get(), "地址编辑框");
    auto* phone = Named<QLineEdit>(window_.get(), "电话编辑框");
    for (const auto& [label, caption] :
         {std::pair{"透明标签店名", "店名："}, std::pair{"透明标签地址", "地址："},
          std::pair{"透明标签电话", "电话："}}) {
        EXPECT_EQ(Named<QLabel>(window_.get(), label)->text(), caption);
    }
    EXPECT_TRUE(name->isVisible() && address->isVisible() && phone->isVisible());
    EXPECT_EQ(name->text(), "邻里小超市");
    EXPECT_EQ(address->text(), "");

    name->selectAll();
    name->setFocus();
    Type("幸福便利店");
    address->setFocus();
    Type("幸福路8号");
    phone->setFocus();
    Type("0571-8888");
    const ShopDetails stored = ReadShopDetails(settings);
    EXPECT_EQ(stored.name, "幸福便利店");
    EXPECT_EQ(stored.address, "幸福路8号");
    EXPECT_EQ(stored.phone, "0571-8888");
    QFile file(dir_.File("config.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains(ToGbk("[店铺]")));
    EXPECT_TRUE(bytes.contains(ToGbk("店名=幸福便利店")));
    EXPECT_TRUE(bytes.contains(ToGbk("地址=幸福路8号")));

    // Another run shows what this one typed.
    Restart();
    window_->OpenOptionsPage();
    EXPECT_EQ(Named<QLineEdit>(window_.get(), "店名编辑框")->text(), "幸福便利店");
    EXPECT_EQ(Named<QLineEdit>(window_.get(), "地址编辑框")->text(), "幸福路8号");
    EXPECT_EQ(Named<QLineEdit>(window_.get(), "电话编辑框")->text(), "0571-8888");
}

}  // namespace
}  // namespace varnhold
