/*
 * Drives the counter page through its real widgets. Each test stocks the fixture's store, scans or
 * types with QTest key and mouse events, and answers any modal dialog through modals_. It then
 * checks the basket grid, the amount and quantity labels, the status line and the stored records.
 * SetUp builds a SettingsFile in the run directory and attaches the page to the store, the
 * settings, a StatusLine over status_ and that directory. It then starts the page and waits until
 * the window is exposed, so focus and key events reach it.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>

#include "app/SettingsFile.h"
#include "checkout/BasketGrid.h"
#include "checkout/RetailPage.h"
#include "support/ModalHelper.h"
#include "support/StoreFixture.h"
#include "widgets/MatchChooserWindow.h"
#include "widgets/StatusLine.h"

namespace varnhold {
namespace {

// The counter page as the cashier meets it, with the real dialogs.
class RetailPageTest : public test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        settings_ = std::make_unique<SettingsFile>(dir_.Path());
        // The page shares the fixture's store and run directory, and reports through a StatusLine
        // wrapped around the local status_ label, which the tests read directly.
        page_.Attach({&store_, settings_.get(), StatusLine(&status_), dir_.Path()});
        // StartUp must succeed before the page is shown; its Reason text is printed when it does
        // not.
        const Result<void> started = page_.StartUp();
        ASSERT_TRUE(started) << started.Reason().toStdString();
        page_.show();
        // Key and focus events sent before the window is exposed could be lost, so every test
        // starts from a visible page.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page_));
    }
    template <typename T>
    T* Control(const char16_t* name) {
        // Controls are looked up by their object name, given as a UTF-16 literal so the Chinese
        // names survive unchanged.
        T* control = page_.findChild<T*>(QString::fromUtf16(name));
        // A missing control is recorded as a test failure here, at the lookup, rather than only at
        // its later use.
        EXPECT_NE(control, nullptr);
        return control;
    }
    // Types the barcode the way a scanner does: focus the barcode box, key in the characters, then
    // Return.
    void ScanByKeyboard(const QString& barcode) {
        // 编辑框1 is the barcode box that every scan goes through.
        auto* edit = Control<QLineEdit>(u"编辑框1");
        edit->setFocus();
        QTest::keyClicks(edit, barcode);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // 标签2 shows the basket's total amount and 透明标签3 its total quantity.
    QString Amount() { return Control<QLabel>(u"标签2")->text(); }
    QString Quantity() { return Control<QLabel>(u"透明标签3")->text(); }
    BasketGrid* Grid() { return page_.Grid(); }

    std::unique_ptr<SettingsFile> settings_;
    QLabel status_;
    RetailPage page_;
    // Answers queued with Next are applied, in order, to the modal windows that the page opens
    // while a test runs.
    test::ModalAnswers modals_;
};

TEST_F(RetailPageTest, ScanningOneBarcodeThreeTimesMakesOneEntryOfThree) {
    AddStock({{"条码", "690"}, {"商品名称", "红茶"}, {"售价", "3.3"}, {"数量", "10"}});
    auto* edit = Control<QLineEdit>(u"编辑框1");
    int enterReachedEdit = 0;
    // Counts every returnPressed that the line edit itself emits.
    QObject::connect(edit, &QLineEdit::returnPressed, [&] { ++enterReachedEdit; });
    // Three scans of one barcode must merge into one entry: 3 × 3.3 gives a subtotal of 9.9.
    for (int i = 0; i < 3; ++i) ScanByKeyboard("690");

    ASSERT_EQ(Grid()->EntryCount(), 1);
    EXPECT_EQ(Grid()->Items().ReadBasketLine(1, "").quantity, "3");
    EXPECT_EQ(Grid()->Items().ReadBasketLine(1, "").subtotal, "9.9");
    EXPECT_EQ(Amount(), "9.9");
    EXPECT_EQ(Quantity(), "3");
    // The box is emptied after each lookup, ready for the next scan.
    EXPECT_EQ(edit->text(), "");
    // Zero means the page handles Enter before the line edit emits returnPressed, so each scan is
    // looked up exactly once.
    EXPECT_EQ(enterReachedEdit, 0);
    // A successful scan leaves the status line empty.
    EXPECT_EQ(status_.text(), "");
}

TEST_F(RetailPageTest, EmptyAndUnknownBarcodesAreReported) {
    ScanByKeyboard("");
    // An empty barcode and an unknown barcode each give their own error text.
    EXPECT_EQ(status_.text(), "错误：不能查找空条码！");
    ScanByKeyboard("404");
    EXPECT_EQ(status_.text(), "错误：没有找到与此条码相关的信息。");
    // The unknown barcode also switches the status line into its alert state.
    EXPECT_TRUE(StatusLine(&status_).ShowsAlert());
    EXPECT_EQ(Grid()->EntryCount(), 0);
}

TEST_F(RetailPageTest, TwoPricedGoodsOfOneBarcodeAreChosenInTheChooser) {
    AddStock({{"条码", "690"}, {"商品名称", "红茶"}, {"规格型号", "1L"}, {"售价", "3"}});
    AddStock({{"条码", "690"}, {"商品名称", "绿茶"}, {"规格型号", "2L"}, {"售价", "4.5"}});
    QStringList shown;
    bool chooseEnabledBefore = true;
    // The chooser is modal, so this answer runs while the scan is still waiting on it.
    modals_.Next([&](QWidget* modal) {
        auto* list = modal->findChild<QTableView*>("超表1");
        auto* choose = modal->findChild<QPushButton*>("按钮1");
        ASSERT_TRUE(list && choose);
        // Reads the first four columns of each row, so the expected list below gives barcode,
        // name, spec and price for each of the two goods.
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            for (int c = 0; c < 4; ++c) shown << list->model()->index(r, c).data().toString();
        }
        // Choosing must be disabled until a row is selected.
        chooseEnabledBefore = choose->isEnabled();
        // A width set by the cashier is written to the settings when the chooser closes; the
        // stored list below carries 120 as its second entry.
        list->setColumnWidth(1, 120);
        // Row 1 is the second goods, 绿茶 at 4.5.
        list->selectRow(1);
        choose->click();
    });
    ScanByKeyboard("690");

    EXPECT_EQ(shown, QStringList({"690", "红茶", "1L", "3", "690", "绿茶", "2L", "4.5"}));
    EXPECT_FALSE(chooseEnabledBefore);
    ASSERT_EQ(Grid()->EntryCount(), 1);
    EXPECT_EQ(Grid()->Items().ReadBasketLine(1, "").name, "绿茶");
    EXPECT_EQ(Amount(), "4.5");
    EXPECT_EQ(status_.text(), "提示：此条码指向了多个商品，需要再次选择。");
    // Column widths are stored under 表201 as one text, each width followed by the full-width
    // separator.
    EXPECT_EQ(settings_->ReadSetting("列表间距", "表201"), "130；120；90；70；");

    // Cancelling adds nothing; the widths the cashier set come back.
    int reopenedWidth = 0;
    modals_.Next([&](QWidget* modal) {
        // The width is read as soon as the chooser opens, before any user action.
        reopenedWidth = modal->findChild<QTableView*>("超表1")->columnWidth(1);
        modal->findChild<QPushButton*>("按钮2")->click();
    });
    ScanByKeyboard("690");
    // The 120 set in the first chooser is restored from the settings.
    EXPECT_EQ(reopenedWidth, 120);
    EXPECT_EQ(Grid()->EntryCount(), 1);
}

TEST_F(RetailPageTest, ADoubleClickInTheChooserTakesThatRowAtOnce) {
    AddStock({{"条码", "690"}, {"商品名称", "红茶"}, {"售价", "3"}});
    AddStock({{"条码", "690"}, {"商品名称", "绿茶"}, {"售价", "4.5"}});
    AddStock({{"条码", "690"}, {"商品名称", "花茶"}, {"售价", "5"}});
    modals_.Next([&](QWidget* modal) {
        auto* list = modal->findChild<QTableView*>("超表1");
        // Row 2 is the third goods, 花茶, so the double click must pick it.
        const QRect cell = list->visualRect(list->model()->index(2, 1));
        // A double click as the window system delivers it: a click, then the double click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        // A chooser left open would block the scan forever, so it is closed here and the failure
        // recorded.
        if (modal->isVisible()) {
            ADD_FAILURE() << "the double click did not close the chooser";
            modal->close();
        }
    });
    ScanByKeyboard("690");
    ASSERT_EQ(Grid()->EntryCount(), 1);
    EXPECT_EQ(Grid()->Items().ReadBasketLine(1, "").name, "花茶");
    EXPECT_EQ(Amount(), "5");
    // The page window takes the focus back once the chooser has gone.
    auto* edit = Control<QLineEdit>(u"编辑框1");
    // Focus returns only after the dialog's event loop ends, so the check polls with qWaitFor
    // instead of testing at once.
    EXPECT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }));
}

TEST_F(RetailPageTest, PricedAndUnpricedGoodsOfOneBarcodeOfferOnlyTheUnpricedThenSell) {
    // Two goods share barcode 690; only the second has no 售价, so the page asks about pricing it
    // instead of opening the chooser.
    AddStock({{"条码", "690"}, {"商品名称", "已定价"}, {"售价", "5"}, {"数量", "9"}});
    AddStock({{"条码", "690"}, {"商品名称", "未定价"}, {"进价", "2.5"}, {"数量", "9"}});
    QString question;
    modals_.Next([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        question = box->windowTitle() + "|" + box->text();
        // No is the default button, so a stray Enter declines the suggested price.
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        // Yes takes the system price shown in the question, which is then stored as the goods' 售价.
        box->button(QMessageBox::Yes)->click();
    });
    ScanByKeyboard("690");

    // The question carries the suggested price, 4.
    EXPECT_EQ(question,
              "商品定价提示：|该商品尚未完成定价。系统自动定价为：4元，若采用系统定价请点击“是”"
              "按钮，不采用则点击“否”按钮。");
    ASSERT_EQ(Grid()->EntryCount(), 1);
    EXPECT_EQ(Grid()->Items().ReadBasketLine(1, "").name, "未定价");
    EXPECT_EQ(Grid()->Items().ReadBasketLine(1, "").unitPrice, "4");

    // 透明标签2 shows the number the next settlement will be stored under.
    const QString number = Control<QLabel>(u"透明标签2")->text();
    EXPECT_EQ(number, "20240305090001");
    // 按钮2 settles the basket.
    Control<QPushButton>(u"按钮2")->click();
    EXPECT_EQ(status_.text(), "提示：结账操作成功！");
    EXPECT_EQ(Grid()->EntryCount(), 0);
    EXPECT_EQ(Amount(), "0.00");
    // After a successful settlement the shown number moves on by one.
    EXPECT_EQ(Control<QLabel>(u"透明标签2")->text(), "20240305090002");
    const std::vector<test::Fields> stock = Records("库存表");
    // The priced goods was not sold, so it keeps 9; the unpriced one goes from 9 to 8 and keeps
    // the accepted price of 4.
    EXPECT_EQ(stock[0].value("数量"), "9");
    EXPECT_EQ(stock[1].value("数量"), "8");
    EXPECT_EQ(stock[1].value("售价"), "4");
    ASSERT_EQ(Records(SalesTable()).size(), 1u);
    // The stored sale carries the number that was shown before settling.
    EXPECT_EQ(Records(SalesTable())[0].value("自动单号"), number);
}

TEST_F(RetailPageTest, ACustomPriceIsTypedIntoTheInputBox) {
    AddStock({{"条码", "690"}, {"商品名称", "礼盒"}, {"单位", "盒"}, {"进价", "100"}});
    QString prompt;
    modals_.Next([&](QWidget* modal) {
        // Declining the suggested price opens a second modal, the input box, so its answer is
        // queued from inside this one.
        qobject_cast<QMessageBox*>(modal)->button(QMessageBox::No)->click();
        modals_.Next([&](QWidget* input) {
            auto* dialog = qobject_cast<QInputDialog*>(input);
            ASSERT_NE(dialog, nullptr);
            // Title, label and both button texts are joined with '|' so one comparison checks all
            // four.
            prompt = dialog->windowTitle() + "|" + dialog->labelText() + "|" +
                     dialog->okButtonText() + "|" + dialog->cancelButtonText();
            // The typed text goes into the dialog's own line edit, character by character, as a
            // cashier would type it.
            QTest::keyClicks(dialog->findChild<QLineEdit*>(), "12345.67");
            dialog->accept();
        });
    });
    ScanByKeyboard("690");
    // The label lists barcode, unit and an empty spec, separated by runs of spaces, then the name
    // on its own line after a CRLF.
    EXPECT_EQ(
        prompt,
        "自定义商品价格|条码：690    单位：盒    规格型号：\r\n商品名称：礼盒\r\n自定义零售价：|"
        "确定|取消");
    // The typed price is stored in the stock record and charged at once.
    EXPECT_EQ(Records("库存表")[0].value("售价"), "12345.67");
    EXPECT_EQ(Amount(), "12345.67");
    auto* edit = Control<QLineEdit>(u"编辑框1");
    EXPECT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }));
}

TEST_F(RetailPageTest, TheInputBoxTakesOnlyADecimalNumber) {
    AddStock({{"条码", "690"}, {"商品名称", "礼盒"}, {"单位", "盒"}, {"进价", "100"}});
    modals_.Next([&](QWidget* modal) {
        qobject_cast<QMessageBox*>(modal)->button(QMessageBox::No)->click();
        modals_.Next([&](QWidget* input) {
            auto* dialog = qobject_cast<QInputDialog*>(input);
            ASSERT_NE(dialog, nullptr);
            // Only digits and the decimal point get through: 1, 3, 9, '.' and 5 remain, and e, abc
            // and the trailing minus are dropped, so the input reads 139.5.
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
    // 编辑框2 is the name search; its matches are listed in 列表框3 as barcode, name and spec.
    auto* search = Control<QLineEdit>(u"编辑框2");
    auto* list = Control<QListView>(u"列表框3");
    // A typed Chinese character arrives as a key event that carries the text.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("茶"));
    // sendEvent delivers the key synchronously, so the list is already filtered when the next line
    // checks it.
    QApplication::sendEvent(search, &typed);
    ASSERT_EQ(list->model()->rowCount(), 1);
    // Only 绿茶 contains the typed character; the entries are joined by two spaces.
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), "690  绿茶  1L");
    search->clear();  // an empty search keeps the list
    EXPECT_EQ(list->model()->rowCount(), 1);

    const QRect line = list->visualRect(list->model()->index(0, 0));
    // One click on a listed line adds it to the basket and sends the focus back to the barcode
    // box.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
    ASSERT_EQ(Grid()->EntryCount(), 1);
    EXPECT_EQ(Amount(), "3");
    EXPECT_TRUE(Control<QLineEdit>(u"编辑框1")->hasFocus());
}

TEST_F(RetailPageTest, ACancelledPriceIsAHintNotAMissingGoods) {
    AddStock({{"条码", "690"}, {"商品名称", "礼盒"}, {"进价", "100"}});
    // An unknown barcode first turns the status line into its alert state.
    ScanByKeyboard("404");  // an alert first: its band must not stay
    modals_.Next([&](QWidget* modal) {
        qobject_cast<QMessageBox*>(modal)->button(QMessageBox::No)->click();
        // Rejecting the input box cancels the pricing altogether.
        modals_.Next([&](QWidget* input) { qobject_cast<QInputDialog*>(input)->reject(); });
    });
    ScanByKeyboard("690");
    // The cancel is reported as a hint: the alert state is cleared and the text is drawn in the
    // normal design colour.
    EXPECT_EQ(status_.text(), "提示：已取消，该商品未定价。");
    EXPECT_EQ(status_.palette().color(QPalette::WindowText), StatusLine::kDesignColour);
    EXPECT_FALSE(StatusLine(&status_).ShowsAlert());
    EXPECT_EQ(Grid()->EntryCount(), 0);
    // Nothing is sold and no price is stored.
    EXPECT_EQ(Records("库存表")[0].value("售价"), "");
}

TEST_F(RetailPageTest, TheSuccessAfterAnAlertShowsInTheNormalColour) {
    AddStock({{"条码", "690"}, {"商品名称", "红茶"}, {"售价", "3"}});
    ScanByKeyboard("690");
    ScanByKeyboard("404");
    // The failed scan leaves the alert state set just before settling.
    EXPECT_TRUE(StatusLine(&status_).ShowsAlert());
    Control<QPushButton>(u"按钮2")->click();
    // The success message resets both the colour and the alert state.
    EXPECT_EQ(status_.text(), "提示：结账操作成功！");
    EXPECT_EQ(status_.palette().color(QPalette::WindowText), StatusLine::kDesignColour);
    EXPECT_FALSE(StatusLine(&status_).ShowsAlert());
}

TEST_F(RetailPageTest, MoneyIsChargedAndStoredToTheCent) {
    AddStock({{"条码", "690"}, {"商品名称", "茶叶"}, {"进价", "30"}, {"售价", "45.67"}});
    AddStock({{"条码", "691"}, {"商品名称", "礼盒"}, {"进价", "1"}, {"售价", "9999.99"}});
    // 3 × 45.67 = 137.01 and 2 × 9999.99 = 19999.98, both exact in cents.
    for (const char* barcode : {"690", "690", "690", "691", "691"}) ScanByKeyboard(barcode);
    EXPECT_EQ(Amount(), "20136.99");  // 137.01 + 19999.98
    Control<QPushButton>(u"按钮2")->click();
    // The line records come out with the 691 line first and the 690 line second.
    const std::vector<test::Fields> lines = Records(LinesTable());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].value("单项合计"), "19999.98");
    EXPECT_EQ(lines[1].value("单价"), "45.67");
    EXPECT_EQ(lines[1].value("单项合计"), "137.01");
    EXPECT_EQ(Records(SalesTable()).at(0).value("总金额"), "20136.99");
    // The stock record had no 数量 or 小计, so selling three at a 进价 of 30 leaves its 小计 at 0 − 90 =
    // −90.
    EXPECT_EQ(Records("库存表")[0].value("小计"), "-90");
}

// Large amounts are drawn smaller rather than cut: a cut amount shows another amount.
TEST_F(RetailPageTest, AmountsAreNeverCutShort) {
    AddStock({{"条码", "690"}, {"商品名称", "金条"}, {"售价", "9999999.99"}});
    ScanByKeyboard("690");
    // Two units at 9999999.99 make 19999999.98, eleven digits that must fit into the label.
    ScanByKeyboard("690");
    auto* total = Control<QLabel>(u"标签2");
    EXPECT_EQ(total->text(), "19999999.98");
    // The whole text has to fit inside the label's content area at the font the label ends up
    // with.
    EXPECT_LE(total->fontMetrics().horizontalAdvance(total->text()), total->contentsRect().width());
    QAbstractItemDelegate* delegate = Grid()->itemDelegate();
    // Checks the unit price and subtotal cells of the one entry through the grid's own delegate.
    for (const int column : {BasketModel::kUnitPrice, BasketModel::kSubtotal}) {
        const QModelIndex cell = Grid()->model()->index(0, column);
        QStyleOptionViewItem option;
        // The style option is built as the view would build it for painting this cell, so the size
        // hint is measured under the same conditions.
        option.initFrom(Grid()->viewport());
        option.rect = Grid()->visualRect(cell);
        option.widget = Grid();
        // Streaming the column number tells which of the two cells was too wide.
        EXPECT_LE(delegate->sizeHint(option, cell).width(), option.rect.width()) << column;
    }
}

// A barcode scanned ahead while the chooser is open must not pick goods: its digits do not
// search the list and its Enter takes nothing. The cashier chooses with the arrow keys.
TEST_F(RetailPageTest, TheChooserTakesOnlyARowTheCashierSelected) {
    AddStock({{"条码", "690"}, {"商品名称", "单瓶"}, {"售价", "3"}});
    AddStock({{"条码", "690"}, {"商品名称", "五瓶装"}, {"售价", "14.5"}});
    AddStock({{"条码", "690"}, {"商品名称", "整箱"}, {"售价", "60"}});
    QString title;
    bool openAfterScan = false;
    int selectedAfterScan = -2;
    int selectedAfterDown = -2;
    modals_.Next([&](QWidget* modal) {
        title = modal->windowTitle();
        auto* list = modal->findChild<QTableView*>("超表1");
        // Returns the row of the first selected row, or −1 when nothing is selected.
        auto selected = [list] {
            const QModelIndexList rows = list->selectionModel()->selectedRows();
            return rows.isEmpty() ? -1 : rows.front().row();
        };
        list->setFocus();
        // The digits and the space are what a barcode scanned ahead would type into the list.
        QTest::keyClicks(list, "6901234 ");
        QTest::keyClick(list, Qt::Key_Return);
        // The chooser must still be open after the Enter of that scan.
        openAfterScan = modal->isVisible();
        selectedAfterScan = selected();
        // The first Down selects row 0, the second row 1, which is 五瓶装.
        QTest::keyClick(list, Qt::Key_Down);
        selectedAfterDown = selected();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        if (modal->isVisible()) {
            ADD_FAILURE() << "Enter did not take the selected row";
            modal->close();
        }
    });
    ScanByKeyboard("690");
    EXPECT_EQ(title, "请选择商品");
    EXPECT_TRUE(openAfterScan);
    EXPECT_EQ(selectedAfterScan, -1);
    EXPECT_EQ(selectedAfterDown, 0);
    ASSERT_EQ(Grid()->EntryCount(), 1);
    EXPECT_EQ(Grid()->Items().ReadBasketLine(1, "").name, "五瓶装");
}

// After the cashier edits a cell (taken or refused, or left with Esc) or removes an entry,
// the next scan lands in 编辑框1.
TEST_F(RetailPageTest, WorkInTheGridEndsInTheBarcodeBox) {
    AddStock({{"条码", "690"}, {"商品名称", "红茶"}, {"售价", "3.3"}});
    ScanByKeyboard("690");
    auto* edit = Control<QLineEdit>(u"编辑框1");
    // Opens the editor on the quantity cell, types each character as a text-carrying key event so
    // full-width digits work, then ends with the given key.
    auto editQuantity = [&](const QString& typed, Qt::Key last) {
        const QModelIndex cell = Grid()->model()->index(0, BasketModel::kQuantity);
        Grid()->setCurrentIndex(cell);
        Grid()->edit(cell);
        // The editor takes the focus when it opens; it must not be the barcode box.
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor, edit);
        for (const QChar c : typed) {
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        QTest::keyClick(editor, last);
        QApplication::processEvents();  // the editor hands its text over once the key is done
    };
    // Letters are refused with the quantity rule message and the quantity stays at 1.
    editQuantity("abc", Qt::Key_Return);
    EXPECT_EQ(status_.text(), "错误：数量只能是不超过5位的整数，退货时在前面加负号。");
    // Even a refused edit hands the focus back to the barcode box.
    EXPECT_EQ(Grid()->Items().ReadBasketLine(1, "").quantity, "1");
    EXPECT_TRUE(edit->hasFocus());

    // A full-width ３ is read as 3: 3 × 3.3 = 9.9.
    editQuantity("３", Qt::Key_Return);
    EXPECT_EQ(Grid()->Items().ReadBasketLine(1, "").quantity, "3");
    EXPECT_EQ(Amount(), "9.9");
    EXPECT_EQ(Quantity(), "3");
    EXPECT_TRUE(edit->hasFocus());

    // Escape throws away the typed 7 and keeps 3.
    editQuantity("7", Qt::Key_Escape);
    EXPECT_EQ(Grid()->Items().ReadBasketLine(1, "").quantity, "3");
    EXPECT_TRUE(edit->hasFocus());

    // Clicking into the name search during an edit takes the value and stays there.
    const QModelIndex cell = Grid()->model()->index(0, BasketModel::kQuantity);
    Grid()->setCurrentIndex(cell);
    Grid()->edit(cell);
    // An editor is open with 5 typed into it when the focus moves away.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
    Control<QLineEdit>(u"编辑框2")->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    // Moving the focus to the name search commits the open edit and updates the quantity label as
    // well.
    EXPECT_EQ(Grid()->Items().ReadBasketLine(1, "").quantity, "5");
    EXPECT_TRUE(Control<QLineEdit>(u"编辑框2")->hasFocus());
    EXPECT_EQ(Quantity(), "5");

    // A scan made while the grid has the focus still reaches the lookup.
    Grid()->setFocus();
    Grid()->selectRow(1);
    // The digits typed into the grid still end up in the barcode lookup, so this third scan raises
    // the quantity from 5 to 6.
    QTest::keyClicks(Grid(), "690");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Grid()->Items().ReadBasketLine(1, "").quantity, "6");

    Grid()->setFocus();
    Grid()->selectRow(2);
    // Delete removes the entry, empties the basket and returns the focus to the barcode box.
    QTest::keyClick(Grid(), Qt::Key_Delete);
    EXPECT_EQ(Grid()->EntryCount(), 0);
    EXPECT_EQ(Amount(), "0");
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(RetailPageTest, EscapeAnywhereOnThePageReturnsToTheBarcodeBox) {
    AddStock({{"条码", "690"}, {"商品名称", "绿茶"}, {"售价", "3"}});
    ScanByKeyboard("690");
    // Search text keeps 列表框3 filled, so the list can take the focus in the loop below.
    Control<QLineEdit>(u"编辑框2")->setText("茶");
    for (const char16_t* name :
         {u"编辑框2", u"列表框3", u"高级表格1", u"按钮2", u"按钮30", u"单选框10"}) {
        auto* control = Control<QWidget>(name);
        control->setFocus();
        ASSERT_TRUE(control->hasFocus());
        QTest::keyClick(control, Qt::Key_Escape);
        EXPECT_TRUE(Control<QLineEdit>(u"编辑框1")->hasFocus())
            << QString::fromUtf16(name).toStdString();
    }
    // Escape only moves the focus; the basket keeps its entry.
    EXPECT_EQ(Grid()->EntryCount(), 1);
}

// 按钮14 is the page's default button: Enter presses it where no control takes Enter itself,
// and a focused button is pressed by Enter or Space.
TEST_F(RetailPageTest, EnterPressesTheDefaultButtonOrTheFocusedOne) {
    AddStock({{"条码", "690"}, {"商品名称", "绿茶"}, {"售价", "3"}});
    auto* barcode = Control<QLineEdit>(u"编辑框1");
    // Enter in these controls presses the default button, which runs the lookup on 编辑框1 and clears
    // it.
    for (const char16_t* name : {u"编辑框2", u"单选框9", u"单选框10"}) {
        barcode->setText("690");
        auto* control = Control<QWidget>(name);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Return);
        EXPECT_EQ(barcode->text(), "") << QString::fromUtf16(name).toStdString();
    }
    // The three Enters each ran one lookup of 690, so the basket holds a quantity of 3.
    EXPECT_EQ(Quantity(), "3");

    Control<QPushButton>(u"按钮30")->setFocus();
    // Space on the focused 按钮30 presses it and empties the basket.
    QTest::keyClick(Control<QPushButton>(u"按钮30"), Qt::Key_Space);
    EXPECT_EQ(Grid()->EntryCount(), 0);

    ScanByKeyboard("690");
    Control<QPushButton>(u"按钮2")->setFocus();
    // Key_Enter, the keypad Enter, also presses the focused button and settles the sale.
    QTest::keyClick(Control<QPushButton>(u"按钮2"), Qt::Key_Enter);
    EXPECT_EQ(status_.text(), "提示：结账操作成功！");
    EXPECT_EQ(Records(SalesTable()).size(), 1u);
}

// Down leads from 编辑框2 into 列表框3, the arrows only move the chosen line, and Enter adds it
// once. Enter in 编辑框2 adds the chosen line too, or runs the barcode lookup without one.
TEST_F(RetailPageTest, TheNameSearchIsWorkedByKeyboard) {
    AddStock({{"条码", "690"}, {"商品名称", "红茶"}, {"售价", "3"}});
    AddStock({{"条码", "691"}, {"商品名称", "绿茶"}, {"售价", "4"}});
    AddStock({{"条码", "692"}, {"商品名称", "花茶"}, {"售价", "5"}});
    auto* search = Control<QLineEdit>(u"编辑框2");
    auto* list = Control<QListView>(u"列表框3");
    search->setFocus();
    search->setText("茶");
    ASSERT_EQ(list->model()->rowCount(), 3);

    // Down moves the focus from the search box into the list and makes its first line current.
    QTest::keyClick(search, Qt::Key_Down);
    EXPECT_TRUE(list->hasFocus());
    EXPECT_EQ(list->currentIndex().row(), 0);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_EQ(Grid()->EntryCount(), 0);  // moving over lines adds nothing
    // Enter adds the current line exactly once and sends the focus back to the barcode box.
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(Grid()->EntryCount(), 1);
    EXPECT_EQ(Grid()->Items().ReadBasketLine(1, "").name, "绿茶");
    EXPECT_EQ(Grid()->Items().ReadBasketLine(1, "").quantity, "1");
    EXPECT_TRUE(Control<QLineEdit>(u"编辑框1")->hasFocus());

    // No line chosen any more: Enter in 编辑框2 is the lookup of the empty 编辑框1.
    search->setFocus();
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(status_.text(), "错误：不能查找空条码！");
    EXPECT_EQ(Grid()->EntryCount(), 1);

    // Down into the list picks row 0, the next Down row 1, 绿茶, which Enter in the search box then
    // adds again.
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    search->setFocus();
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_EQ(Grid()->EntryCount(), 1);
    EXPECT_EQ(Grid()->Items().ReadBasketLine(1, "").quantity, "2");

    // Digits typed into the list go to the barcode box.
    list->setFocus();
    // Digits typed while the list has focus are redirected to the barcode box.
    QTest::keyClicks(list, "692");
    EXPECT_EQ(Control<QLineEdit>(u"编辑框1")->text(), "692");
}

TEST_F(RetailPageTest, AFailedSettlementKeepsTheBasketAndStoresNothing) {
    AddStock({{"条码", "690"}, {"商品名称", "红茶"}, {"售价", "3"}, {"数量", "10"}});
    ScanByKeyboard("690");
    ScanByKeyboard("690");
    char* error = nullptr;
    // The trigger aborts every update of 库存表, so settling fails while it writes the stock.
    ASSERT_EQ(sqlite3_exec(store_.Connection().Handle(),
                           "CREATE TRIGGER refuse BEFORE UPDATE ON \"库存表\" "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, &error),
              SQLITE_OK);
    // The number shown before the failed settlement must still be shown afterwards.
    const QString number = Control<QLabel>(u"透明标签2")->text();

    Control<QPushButton>(u"按钮2")->click();
    EXPECT_TRUE(status_.text().startsWith("错误：")) << status_.text().toStdString();
    // The basket keeps its entry of 2 at 6.
    EXPECT_EQ(Grid()->EntryCount(), 1);
    EXPECT_EQ(Grid()->Items().ReadBasketLine(1, "").quantity, "2");
    EXPECT_EQ(Amount(), "6");
    EXPECT_EQ(Control<QLabel>(u"透明标签2")->text(), number);
    // Neither the sale nor its lines are stored, and the stock still reads 10.
    EXPECT_TRUE(Records(SalesTable()).empty());
    EXPECT_TRUE(Records(LinesTable()).empty());
    EXPECT_EQ(Records("库存表")[0].value("数量"), "10");
}

TEST_F(RetailPageTest, SettlingAnEmptyBasketIsRefused) {
    Control<QPushButton>(u"按钮2")->click();
    // An empty basket is refused and nothing is stored.
    EXPECT_EQ(status_.text(), "错误：没有可供保存的数据。");
    EXPECT_TRUE(Records(SalesTable()).empty());
}

TEST_F(RetailPageTest, CancelEmptiesTheBasket) {
    AddStock({{"条码", "690"}, {"商品名称", "红茶"}, {"售价", "3"}});
    ScanByKeyboard("690");
    // Text left half typed in the barcode box must be cleared by 按钮30 along with the basket.
    Control<QLineEdit>(u"编辑框1")->setText("half typed");
    Control<QPushButton>(u"按钮30")->click();
    EXPECT_EQ(Grid()->EntryCount(), 0);
    EXPECT_EQ(Amount(), "0.00");
    // The cleared labels show the amount with two decimals and the quantity as 0.
    EXPECT_EQ(Quantity(), "0");
    EXPECT_EQ(Control<QLineEdit>(u"编辑框1")->text(), "");
}

}  // namespace
}  // namespace varnhold
