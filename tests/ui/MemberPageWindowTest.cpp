/*
 * Drives the members page of the full main window the way a user would, with typed keys, clicks on
 * buttons, list headers and context-menu items, and scripted answers to the dialogs that open.
 * Each test builds a fresh window over its own run directory and opens the page before acting on
 * it. Results are read back in two ways: from the member list's cells and directly from the
 * store's database file, so every check covers both what is shown and what was written. A dialog
 * is answered by a callback queued on answers_ before the action that opens it; the callback fills
 * in the dialog and accepts it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "common/PasswordHash.h"
#include "support/ModalHelper.h"
#include "support/StoreFiles.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/MainWindow.h"
#include "widgets/ListView.h"

namespace varnhold {
namespace {

using test::Named;

// The shop registers and looks after its members on the members page of the real main window.
class MemberPageWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<MainWindow>(dir_.Path());
        window_->UseScreenSize({1366, 768});
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        window_->activateWindow();
        // Being exposed is not enough here: the registration test checks
        // QApplication::focusWidget, which needs an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    void OpenPage() { test::PressPageButton(window_.get(), "按钮11", 2); }
    template <class T = QLineEdit>
    T* Control(const char* name) {
        return Named<T>(window_.get(), QString::fromUtf8(name));
    }
    ListView* List() { return Control<ListView>("会员列表"); }
    QString Status() { return window_->Status().Text(); }
    // Types into a box as the user does, after emptying it.
    void Type(const char* box, const QString& text) {
        QLineEdit* edit = Control(box);
        edit->setFocus(Qt::MouseFocusReason);
        edit->clear();
        // Each character goes in as its own key event that carries the text, so the box's own key
        // handling runs as it does for real typing. An empty text just leaves the box cleared.
        for (QChar c : text) {
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    void Click(const char* button) {
        QTest::mouseClick(Control<QPushButton>(button), Qt::LeftButton);
    }
    QStringList Row(int row) {
        QStringList cells;
        // Collects one row's text, cell by cell, across every column of the member list.
        for (int c = 0; c < List()->ColumnCount(); ++c) cells << List()->CellText(row, c);
        return cells;
    }
    QStringList Column(int column) {
        QStringList cells;
        for (int row = 0; row < List()->RowCount(); ++row) cells << List()->CellText(row, column);
        return cells;
    }
    // Right-clicks a row of the member list and chooses a menu item.
    void Choose(int row, const QString& item) {
        // A null result means no popup opened, and the helper stops at this assertion.
        QMenu* menu = RightClick(row);
        ASSERT_NE(menu, nullptr);
        QAction* chosen = nullptr;
        // If several actions share the text, the last one in the menu is chosen.
        for (QAction* action : menu->actions()) {
            if (action->text() == item) chosen = action;
        }
        ASSERT_NE(chosen, nullptr) << item.toStdString();
        ASSERT_TRUE(chosen->isEnabled()) << item.toStdString();
        // Clicks the centre of the action's rectangle inside the open menu, as the user would.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
    }
    QMenu* RightClick(int row) {
        QWidget* viewport = List()->viewport();
        // The event is aimed at the centre of the row's first cell in viewport coordinates, and
        // the global position is mapped from that same point.
        const QPoint place = List()->visualRect(List()->model()->index(row, 0)).center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, place, viewport->mapToGlobal(place));
        QApplication::sendEvent(viewport, &click);
        // Returns null when the event did not leave a menu open as the active popup.
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    void ClickHeader(int column) {
        QHeaderView* header = List()->horizontalHeader();
        // Clicks 5 pixels in from the section's left edge, so the click lands inside the section
        // and not on its boundary with the previous one.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          {header->sectionViewportPosition(column) + 5, header->height() / 2});
    }
    std::vector<QStringList> Stored(const QString& sql) {
        // Queries the database file itself, so a check sees only what was actually stored.
        return test::QueryFile(window_->Store().FilePath(), sql);
    }
    void AddMember(const QString& account, const QString& name, const QString& phone,
                   const QString& spend) {
        // Writes straight to 会员表 without going through the page. Every member added this way holds
        // a 普通卡, is valid and has a zero cash balance.
        ASSERT_TRUE(test::AppendRecord(
            window_->Store(), "会员表",
            {"会员类别", "账号", "姓名", "联系电话", "消费总额", "现金余额", "有效性"},
            {"普通卡", account, name, phone, spend, "0.00", "是"}));
    }

    test::FixedClock clock_{2024, 3, 5, 9, 30};
    test::RunDirectory dir_;
    // Created in SetUp but declared after dir_, so it is destroyed before the run directory it
    // works in.
    std::unique_ptr<MainWindow> window_;
    test::ModalAnswers answers_;
};

TEST_F(MemberPageWindowTest, RegistersFromTheFormAndRefusesATakenCard) {
    OpenPage();
    auto* type = Control<QComboBox>("组合框8");
    EXPECT_FALSE(type->isEditable());
    // The type box offers exactly five card types and cannot be typed into; 9折卡 is the default.
    ASSERT_EQ(type->count(), 5);
    EXPECT_EQ(type->currentText(), "9折卡");

    Type("编辑框5", "张三");
    Type("编辑框6", "13912345678");
    Type("编辑框7", "8001");
    type->setCurrentText("普通卡");
    Type("编辑框8", "secret");
    Click("按钮18");
    EXPECT_EQ(Status(), "会员已登记：卡号 8001，张三，普通卡。");
    EXPECT_FALSE(window_->Status().ShowsError());
    for (const char* box : {"编辑框5", "编辑框6", "编辑框7", "编辑框8"}) {
        // A successful registration empties every box of the form.
        EXPECT_EQ(Control(box)->text(), "") << box;
    }
    EXPECT_EQ(type->currentText(), "9折卡");
    EXPECT_EQ(QApplication::focusWidget(), Control("编辑框5"));
    ASSERT_EQ(List()->RowCount(), 1);
    // The columns are card, name, phone, type, cash balance, two zero-valued columns, an empty
    // column and validity.
    EXPECT_EQ(Row(0), QStringList({"8001", "张三", "13912345678", "普通卡", "0.00", "0", "0.00", "",
                                   "是"}));
    const std::vector<QStringList> stored = Stored("SELECT 账号, 姓名, 会员类别, 密码 FROM 会员表");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].mid(0, 3), QStringList({"8001", "张三", "普通卡"}));
    // The password is stored hashed, so it is checked through PasswordMatches and not compared as
    // text.
    EXPECT_TRUE(PasswordMatches(stored[0][3], "secret"));

    // The same card again is refused, and the form keeps what was typed.
    Type("编辑框5", "李四");
    Type("编辑框7", "8001");
    Click("按钮18");
    EXPECT_EQ(Status(), "错误：卡号“8001”已被使用，请换一个卡号。");
    EXPECT_TRUE(window_->Status().ShowsError());
    EXPECT_EQ(Control("编辑框5")->text(), "李四");
    // Neither the table nor the list gains a row from the refused registration.
    EXPECT_EQ(Stored("SELECT count(*) FROM 会员表"), std::vector<QStringList>({{"1"}}));
    EXPECT_EQ(List()->RowCount(), 1);
}

TEST_F(MemberPageWindowTest, TopsUpAndReportsACardLostThroughTheMenu) {
    OpenPage();
    Type("编辑框5", "张三");
    Type("编辑框7", "8001");
    Click("按钮18");
    ASSERT_EQ(List()->RowCount(), 1);

    // The amount is asked in a box; the new balance shows on the status line and in the list.
    auto topUp = [this](const QString& amount) {
        // Queued before Choose opens the dialog; Answered confirms the dialog actually appeared
        // and was answered.
        test::ModalAnswer& answer = answers_.Next([amount](QWidget* window) {
            auto* dialog = qobject_cast<QInputDialog*>(window);
            ASSERT_NE(dialog, nullptr);
            dialog->setTextValue(amount);
            dialog->accept();
        });
        Choose(0, "充值");
        EXPECT_TRUE(answer.Answered());
    };
    topUp("100.05");
    EXPECT_EQ(Status(), "卡号 8001 充值 100.05 元，现金余额 100.05 元。");
    topUp("0.1");
    // 0.1 is shown as 0.10, and the balance adds up: 100.05 + 0.10 = 100.15. The top-up total in
    // the table grows by the same amounts.
    EXPECT_EQ(Status(), "卡号 8001 充值 0.10 元，现金余额 100.15 元。");
    EXPECT_EQ(Row(0).value(4), "100.15");
    EXPECT_EQ(Stored("SELECT 现金余额, 充值总额 FROM 会员表"),
              std::vector<QStringList>({{"100.15", "100.15"}}));
    EXPECT_EQ(Stored("SELECT 账号, 金额, 充值后余额 FROM 会员充值记录 ORDER BY rowid"),
              std::vector<QStringList>({{"8001", "100.05", "100.05"}, {"8001", "0.10", "100.15"}}));

    // A lost card takes no top-up until it is found again.
    Choose(0, "挂失");
    EXPECT_EQ(Status(), "卡号 8001 已挂失。");
    // Column 8 is validity; reporting the card lost turns it to 否.
    EXPECT_EQ(Row(0).value(8), "否");
    QMenu* menu = RightClick(0);
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) {
        if (action->text() == "充值" || action->text() == "挂失") EXPECT_FALSE(action->isEnabled());
    }
    // Closes the inspected menu so that Choose can open a fresh one.
    QTest::keyClick(menu, Qt::Key_Escape);
    Choose(0, "恢复");
    EXPECT_EQ(Row(0).value(8), "是");
    EXPECT_EQ(Stored("SELECT 有效性 FROM 会员表"), std::vector<QStringList>({{"是"}}));

    // A change of the member's details in its dialog; the password stays without a new one.
    answers_.Next([](QWidget* window) {
        window->findChild<QLineEdit*>("修改会员姓名框")->setText("张三丰");
        window->findChild<QLineEdit*>("修改会员电话框")->setText("13800000000");
        window->findChild<QComboBox*>("修改会员卡类型框")->setCurrentText("8折卡");
        qobject_cast<QDialog*>(window)->accept();
    });
    Choose(0, "修改会员");
    EXPECT_EQ(Status(), "卡号 8001 的会员资料已修改。");
    EXPECT_EQ(Row(0).mid(0, 4), QStringList({"8001", "张三丰", "13800000000", "8折卡"}));
    const std::vector<QStringList> stored = Stored("SELECT 密码 FROM 会员表");
    ASSERT_EQ(stored.size(), 1u);
    // This member was registered without a password, so after the edit the stored hash still
    // matches the empty one.
    EXPECT_TRUE(PasswordMatches(stored[0][0], ""));
}

TEST_F(MemberPageWindowTest, SearchesByCardNameOrPhoneAndSortsBySpending) {
    AddMember("A100", "张三", "13900000001", "100.00");
    AddMember("B200", "李四", "13800000002", "9.50");
    AddMember("C300", "王五", "13900000003", "25");
    OpenPage();
    EXPECT_EQ(Column(0), QStringList({"A100", "B200", "C300"}));

    Type("会员查询编辑框", "139");
    // 139 matches the phone numbers of A100 and C300, and the next searches match by name and by
    // card number.
    EXPECT_EQ(Column(0), QStringList({"A100", "C300"}));
    Type("会员查询编辑框", "李");
    EXPECT_EQ(Column(0), QStringList({"B200"}));
    Type("会员查询编辑框", "C3");
    EXPECT_EQ(Column(0), QStringList({"C300"}));
    Type("会员查询编辑框", "");
    ASSERT_EQ(List()->RowCount(), 3);

    // 消费总额 sorts by the amount; a second click turns the order round.
    List()->SetSelectedRow(2);
    ClickHeader(6);
    // Sorted as text, 100.00 would come before 25.00 and 9.50; sorted by amount the order is 9.50,
    // 25.00, 100.00. C300 moves to row 1 and stays selected.
    EXPECT_EQ(Column(6), QStringList({"9.50", "25.00", "100.00"}));
    EXPECT_EQ(List()->CellText(List()->SelectedRow(), 0), "C300");
    ClickHeader(6);
    // The second click reverses the order, so the largest spender, A100, comes first.
    EXPECT_EQ(Column(0), QStringList({"A100", "C300", "B200"}));
}

TEST_F(MemberPageWindowTest, CardTypesAreKeptOnThePanel) {
    AddMember("A100", "张三", "", "0");
    OpenPage();
    auto* types = Control<ListView>("卡类型列表");
    ASSERT_EQ(types->RowCount(), 5);

    Type("卡类型名称框", "金卡");
    Type("卡类型折扣框", "75");
    Click("添加卡类型按钮");
    EXPECT_EQ(Status(), "会员卡类型“金卡”已添加。");
    ASSERT_EQ(types->RowCount(), 6);
    EXPECT_EQ(types->CellText(5, 1), "75");
    EXPECT_GE(Control<QComboBox>("组合框8")->findText("金卡"), 0);

    // A type its members hold stays; one nobody holds goes.
    types->SetSelectedRow(0);
    Click("删除卡类型按钮");
    // Row 0 is 普通卡, which A100 holds, so it cannot be deleted; row 4 is 8折卡, which nobody holds.
    EXPECT_EQ(Status(), "错误：还有1位会员持有“普通卡”，不能删除这种会员卡类型。");
    types->SetSelectedRow(4);
    Click("删除卡类型按钮");
    EXPECT_EQ(Status(), "会员卡类型“8折卡”已删除。");
    EXPECT_EQ(types->RowCount(), 5);
    EXPECT_EQ(Control<QComboBox>("组合框8")->findText("8折卡"), -1);

    // A changed name carries its members along.
    QTest::mouseClick(types->viewport(), Qt::LeftButton, {},
                      types->visualRect(types->model()->index(0, 0)).center());
    // Clicking a type in the list loads its name into the name box, and the edit then renames the
    // held type in the member list too.
    EXPECT_EQ(Control("卡类型名称框")->text(), "普通卡");
    Type("卡类型名称框", "会员卡");
    Click("修改卡类型按钮");
    EXPECT_EQ(Row(0).value(3), "会员卡");
}

}  // namespace
}  // namespace varnhold
