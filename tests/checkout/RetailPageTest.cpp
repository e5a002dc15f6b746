#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "CheckoutFixture.h"
#include "support/ModalHelper.h"
#include "app/SettingsFile.h"
#include "checkout/BasketGrid.h"
#include "checkout/MatchChooserWindow.h"
#include "checkout/RetailPage.h"

namespace varnhold {
namespace {

using test::WhenModalOpens;

// The counter page as the cashier meets it, with the real dialogs.
class RetailPageTest : public test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        settings_ = std::make_unique<SettingsFile>(dir_.Path());
        page_.Attach({&store_, settings_.get(), StatusLine(&status_), dir_.Path()});
        page_.ShowNextSalesNumber();
        page_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page_));
    }
    template <typename T>
    T* Control(const char16_t* name) {
        T* control = page_.findChild<T*>(QString::fromUtf16(name));
        EXPECT_NE(control, nullptr);
        return control;
    }
    void ScanByKeyboard(const QString& barcode) {
        auto* edit = Control<QLineEdit>(u"编辑框1");
        edit->setFocus();
        QTest::keyClicks(edit, barcode);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QString Amount() { return Control<QLabel>(u"标签2")->text(); }
    QString Quantity() { return Control<QLabel>(u"透明标签3")->text(); }
    BasketGrid* Grid() { return page_.Basket(); }

    std::unique_ptr<SettingsFile> settings_;
    QLabel status_;
    RetailPage page_;
};

TEST_F(RetailPageTest, ScanningOneBarcodeThreeTimesMakesOneEntryOfThree) {
    AddStock({{"条码", "690"}, {"商品名称", "红茶"}, {"售价", "3.3"}, {"数量", "10"}});
    auto* edit = Control<QLineEdit>(u"编辑框1");
    int enterReachedEdit = 0;
    QObject::connect(edit, &QLineEdit::returnPressed, [&] { ++enterReachedEdit; });
    for (int i = 0; i < 3; ++i) ScanByKeyboard("690");

    ASSERT_EQ(Grid()->EntryCount(), 1);
    EXPECT_EQ(Grid()->ReadBasketLine(1, "").quantity, "3");
    EXPECT_EQ(Grid()->ReadBasketLine(1, "").subtotal, "9.9");
    EXPECT_EQ(Amount(), "9.9");
    EXPECT_EQ(Quantity(), "3");
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(enterReachedEdit, 0);
    EXPECT_EQ(status_.text(), "");
}

TEST_F(RetailPageTest, EmptyAndUnknownBarcodesAreReported) {
    ScanByKeyboard("");
    EXPECT_EQ(status_.text(), "错误：不能查找空条码！");
    ScanByKeyboard("404");
    EXPECT_EQ(status_.text(), "错误：没有找到与此条码相关的信息。");
    EXPECT_EQ(status_.palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(Grid()->EntryCount(), 0);
}

TEST_F(RetailPageTest, TwoPricedGoodsOfOneBarcodeAreChosenInTheChooser) {
    AddStock({{"条码", "690"}, {"商品名称", "红茶"}, {"规格型号", "1L"}, {"售价", "3"}});
    AddStock({{"条码", "690"}, {"商品名称", "绿茶"}, {"规格型号", "2L"}, {"售价", "4.5"}});
    QStringList shown;
    bool chooseEnabledBefore = true;
    WhenModalOpens([&](QWidget* modal) {
        auto* list = modal->findChild<QTableView*>("超表1");
        auto* choose = modal->findChild<QPushButton*>("按钮1");
        ASSERT_TRUE(list && choose);
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            for (int c = 0; c < 4; ++c) shown << list->model()->index(r, c).data().toString();
        }
        chooseEnabledBefore = choose->isEnabled();
        list->setColumnWidth(1, 120);
        list->selectRow(1);
        choose->click();
    });
    ScanByKeyboard("690");

    EXPECT_EQ(shown, QStringList({"690", "红茶", "1L", "3", "690", "绿茶", "2L", "4.5"}));
    EXPECT_FALSE(chooseEnabledBefore);
    ASSERT_EQ(Grid()->EntryCount(), 1);
    EXPECT_EQ(Grid()->ReadBasketLine(1, "").name, "绿茶");
    EXPECT_EQ(Amount(), "4.5");
    EXPECT_EQ(status_.text(), "提示：此条码指向了多个商品，需要再次选择。");
    EXPECT_EQ(settings_->ReadSetting("列表间距", "表201"), "130；120；90；70；");

    // Cancelling adds nothing; the widths the cashier set come back.
    int reopenedWidth = 0;
    WhenModalOpens([&](QWidget* modal) {
        reopenedWidth = modal->findChild<QTableView*>("超表1")->columnWidth(1);
        modal->findChild<QPushButton*>("按钮2")->click();
    });
    ScanByKeyboard("690");
    EXPECT_EQ(reopenedWidth, 120);
    EXPECT_EQ(Grid()->EntryCount(), 1);
}

TEST_F(RetailPageTest, ADoubleClickInTheChooserTakesThatRowAtOnce) {
    AddStock({{"条码", "690"}, {"商品名称", "红茶"}, {"售价", "3"}});
    AddStock({{"条码", "690"}, {"商品名称", "绿茶"}, {"售价", "4.5"}});
    AddStock({{"条码", "690"}, {"商品名称", "花茶"}, {"售价", "5"}});
    WhenModalOpens([&](QWidget* modal) {
        auto* list = modal->findChild<QTableView*>("超表1");
        const QRect cell = list->visualRect(list->model()->index(2, 1));
        // A double click as the window system delivers it: a click, then the double click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        if (modal->isVisible()) {
            ADD_FAILURE() << "the double click did not close the chooser";
            modal->close();
        }
    });
    ScanByKeyboard("690");
    ASSERT_EQ(Grid()->EntryCount(), 1);
    EXPECT_EQ(Grid()->ReadBasketLine(1, "").name, "花茶");
    EXPECT_EQ(Amount(), "5");
    // The page window takes the focus back once the chooser has gone.
    auto* edit = Control<QLineEdit>(u"编辑框1");
    EXPECT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }));
}

TEST_F(RetailPageTest, PricedAndUnpricedGoodsOfOneBarcodeOfferOnlyTheUnpricedThenSell) {
    AddStock({{"条码", "690"}, {"商品名称", "已定价"}, {"售价", "5"}, {"数量", "9"}});
    AddStock({{"条码", "690"}, {"商品名称", "未定价"}, {"进价", "2.5"}, {"数量", "9"}});
    QString question;
    WhenModalOpens([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        question = box->windowTitle() + "|" + box->text();
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        box->button(QMessageBox::Yes)->click();
    });
    ScanByKeyboard("690");

    EXPECT_EQ(question,
              "商品定价提示：|该商品尚未完成定价。系统自动定价为：4元，若采用系统定价请点击“是”"
              "按钮，不采用则点击“否”按钮。");
    ASSERT_EQ(Grid()->EntryCount(), 1);
    EXPECT_EQ(Grid()->ReadBasketLine(1, "").name, "未定价");
    EXPECT_EQ(Grid()->ReadBasketLine(1, "").unitPrice, "4");

    const QString number = Control<QLabel>(u"透明标签2")->text();
    EXPECT_EQ(number, "20240305090001");
    Control<QPushButton>(u"按钮2")->click();
    EXPECT_EQ(status_.text(), "提示：结账操作成功！");
    EXPECT_EQ(Grid()->EntryCount(), 0);
    EXPECT_EQ(Amount(), "0.00");
    EXPECT_EQ(Control<QLabel>(u"透明标签2")->text(), "20240305090002");
    const std::vector<test::Fields> stock = Records("库存表");
    EXPECT_EQ(stock[0].value("数量"), "9");
    EXPECT_EQ(stock[1].value("数量"), "8");
    EXPECT_EQ(stock[1].value("售价"), "4");
    ASSERT_EQ(Records(SalesTable()).size(), 1u);
    EXPECT_EQ(Records(SalesTable())[0].value("自动单号"), number);
}

TEST_F(RetailPageTest, ACustomPriceIsTypedIntoTheInputBox) {
    AddStock({{"条码", "690"}, {"商品名称", "礼盒"}, {"单位", "盒"}, {"进价", "100"}});
    QString prompt;
    WhenModalOpens([&](QWidget* modal) {
        qobject_cast<QMessageBox*>(modal)->button(QMessageBox::No)->click();
        WhenModalOpens([&](QWidget* input) {
            auto* dialog = qobject_cast<QInputDialog*>(input);
            ASSERT_NE(dialog, nullptr);
            prompt = dialog->windowTitle() + "|" + dialog->labelText() + "|" +
                     dialog->okButtonText() + "|" + dialog->cancelButtonText();
            QTest::keyClicks(dialog->findChild<QLineEdit*>(), "12345.67");
            dialog->accept();
        });
    });
    ScanByKeyboard("690");
    EXPECT_EQ(
        prompt,
        "自定义商品价格|条码：690    单位：盒    规格型号：\r\n商品名称：礼盒\r\n自定义零售价：|"
        "确定|取消");
    EXPECT_EQ(Records("库存表")[0].value("售价"), "12345.7");
    EXPECT_EQ(Amount(), "12345.7");
    auto* edit = Control<QLineEdit>(u"编辑框1");
    EXPECT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }));
}

TEST_F(RetailPageTest, TheInputBoxTakesOnlyADecimalNumber) {
    AddStock({{"条码", "690"}, {"商品名称", "礼盒"}, {"单位", "盒"}, {"进价", "100"}});
    WhenModalOpens([&](QWidget* modal) {
        qobject_cast<QMessageBox*>(modal)->button(QMessageBox::No)->click();
        WhenModalOpens([&](QWidget* input) {
            auto* dialog = qobject_cast<QInputDialog*>(input);
            ASSERT_NE(dialog, nullptr);
            QTest::keyClicks(dialog->findChild<QLineEdit*>(), "1e3abc9.5-");
            dialog->accept();
        });
    });
    ScanByKeyboard("690");
    EXPECT_EQ(Records("库存表")[0].value("售价"), "139.5");
}

TEST_F(RetailPageTest, NameSearchListsGoodsAndChoosingOneAddsIt) {
    AddStock({{"条码", "690"}, {"商品名称", "绿茶"}, {"规格型号", "1L"}, {"售价", "3"}});
    AddStock({{"条码", "691"}, {"商品名称", "可乐"}, {"售价", "2"}});
    auto* search = Control<QLineEdit>(u"编辑框2");
    auto* list = Control<QListWidget>(u"列表框3");
    // A typed Chinese character arrives as a key event that carries the text.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("茶"));
    QApplication::sendEvent(search, &typed);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "690  绿茶  1L");
    search->clear();  // an empty search keeps the list
    EXPECT_EQ(list->count(), 1);

    const QRect line = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
    ASSERT_EQ(Grid()->EntryCount(), 1);
    EXPECT_EQ(Amount(), "3");
    EXPECT_TRUE(Control<QLineEdit>(u"编辑框1")->hasFocus());
}

TEST_F(RetailPageTest, AFailedSettlementKeepsTheBasketAndStoresNothing) {
    AddStock({{"条码", "690"}, {"商品名称", "红茶"}, {"售价", "3"}, {"数量", "10"}});
    ScanByKeyboard("690");
    ScanByKeyboard("690");
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(store_.Connection().Handle(),
                           "CREATE TRIGGER refuse BEFORE UPDATE ON \"库存表\" "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, &error),
              SQLITE_OK);
    const QString number = Control<QLabel>(u"透明标签2")->text();

    Control<QPushButton>(u"按钮2")->click();
    EXPECT_TRUE(status_.text().startsWith("错误：")) << status_.text().toStdString();
    EXPECT_EQ(Grid()->EntryCount(), 1);
    EXPECT_EQ(Grid()->ReadBasketLine(1, "").quantity, "2");
    EXPECT_EQ(Amount(), "6");
    EXPECT_EQ(Control<QLabel>(u"透明标签2")->text(), number);
    EXPECT_TRUE(Records(SalesTable()).empty());
    EXPECT_TRUE(Records(LinesTable()).empty());
    EXPECT_EQ(Records("库存表")[0].value("数量"), "10");
}

TEST_F(RetailPageTest, SettlingAnEmptyBasketIsRefused) {
    Control<QPushButton>(u"按钮2")->click();
    EXPECT_EQ(status_.text(), "错误：没有可供保存的数据。");
    EXPECT_TRUE(Records(SalesTable()).empty());
}

TEST_F(RetailPageTest, CancelEmptiesTheBasket) {
    AddStock({{"条码", "690"}, {"商品名称", "红茶"}, {"售价", "3"}});
    ScanByKeyboard("690");
    Control<QLineEdit>(u"编辑框1")->setText("half typed");
    Control<QPushButton>(u"按钮30")->click();
    EXPECT_EQ(Grid()->EntryCount(), 0);
    EXPECT_EQ(Amount(), "0.00");
    EXPECT_EQ(Quantity(), "0");
    EXPECT_EQ(Control<QLineEdit>(u"编辑框1")->text(), "");
}

}  // namespace
}  // namespace varnhold
