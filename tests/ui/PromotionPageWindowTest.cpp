/*
 * Drives the promotions page, opened by 按钮12 on tab 4, in a shown main window with the clock at
 * Friday 2024-03-08 17:30 and two stock goods, 可乐 in 饮料 and 薯片 in 零食. Boxes on the form show or
 * hide by kind and scope. Confirming either saves, lists and resets, or puts the reason on the
 * status line and keeps what was typed. The listed status is worked out from the clock and the
 * dates, while ending early writes 否 to the stored flag. MenuAnswer answers the row menu and
 * ModalAnswers the question, both shown in their own event loops.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "store/Promotions.h"
#include "support/ModalHelper.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/MainWindow.h"
#include "ui/ShellControls.h"
#include "widgets/ListView.h"

namespace varnhold {
namespace {

// Answers the next popup menu that shows: `answer` gets it and must close it.
class MenuAnswer : public QObject {
public:
    // The filter is on the application, so the menu's Show event is seen wherever the menu is
    // created. The destructor removes it, so an answer only covers its own scope.
    explicit MenuAnswer(std::function<void(QMenu*)> answer) : answer_(std::move(answer)) {
        qApp->installEventFilter(this);
    }
    ~MenuAnswer() override { qApp->removeEventFilter(this); }
    bool Answered() const { return shown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* menu = qobject_cast<QMenu*>(watched);
        // Only the first menu shown is answered; returning false lets every event, the Show
        // included, go on as usual.
        if (menu == nullptr || event->type() != QEvent::Show || shown_) return false;
        shown_ = true;
        // Queued: the menu is answered from within its own event loop, as a user does.
        QMetaObject::invokeMethod(
            this, [this, menu] { answer_(menu); }, Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void(QMenu*)> answer_;
    bool shown_ = false;
};

// The shop sets up its promotions on the page 举办活动 of the real main window, on a Friday.
class PromotionPageWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_.UseScreenSize({1366, 768});
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        Add("库存表", {"商品类别", "条码", "商品名称"}, {"饮料", "690", "可乐"});
        Add("库存表", {"商品类别", "条码", "商品名称"}, {"零食", "691", "薯片"});
    }
    void Add(const QString& table, const QStringList& fields, const QStringList& values) {
        ASSERT_TRUE(test::AppendRecord(window_.Store(), table, fields, values));
    }
    void OpenPage() { test::PressPageButton(&window_, "按钮12", 4); }
    // Leaves the page and comes back, as the owner does on another day.
    void OpenPageAgainOn(int year, int month, int day) {
        clock_.Set(MakeDateTime(year, month, day, 8, 0));
        test::PressPageButton(&window_, "按钮6", 3);
        OpenPage();
    }
    template <class T = QWidget>
    T* Control(const char* name) {
        return test::ShellControl<T>(&window_, QString::fromUtf8(name));
    }
    // Types into a box character by character, as an input method hands the text over.
    void Type(const char* box, const QString& text) {
        auto* edit = Control<QLineEdit>(box);
        edit->setFocus();
        for (const QChar c : text) {
            // Key_unknown with the character as its text, so the box gets the text alone and no
            // key code.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &key);
        }
    }
    void Choose(const char* combo, const QString& item) {
        auto* box = Control<QComboBox>(combo);
        const int index = box->findText(item);
        // The ASSERT ends only this helper; the test goes on with the combo unchanged.
        ASSERT_GE(index, 0) << item.toStdString();
        box->setCurrentIndex(index);
    }
    void Confirm() { QTest::mouseClick(Control<QPushButton>("活动确定"), Qt::LeftButton); }
    bool Shown(const char* name) { return Control(name)->isVisible(); }
    ListView* List() { return Control<ListView>("活动列表"); }
    QStringList Row(int row) {
        QStringList cells;
        for (int c = 0; c < List()->ColumnCount(); ++c) cells << List()->CellText(row, c);
        return cells;
    }
    bool IsGrey(int row) {
        const QVariant colour =
            List()->model()->data(List()->model()->index(row, 0), Qt::ForegroundRole);
        return colour.canConvert<QBrush>() && colour.value<QBrush>().color() == QColor(Qt::gray);
    }
    // Reads the table afresh on each call, so the result reflects the latest confirm or early end.
    std::vector<Promotion> Stored() { return PromotionTable(window_.Store()).ScanAll().Value(); }
    QString Status() { return window_.Status().Text(); }
    // Right-clicks a row and chooses 提前结束 when the menu offers it; whether it did.
    bool EndEarlyFromMenu(int row) {
        bool offered = false;
        MenuAnswer answer([&offered](QMenu* menu) {
            QAction* end = menu->findChild<QAction*>("提前结束");
            // Offered only if the menu holds an enabled action named 提前结束. Otherwise the menu is
            // closed so that the blocking sendEvent below returns.
            offered = end != nullptr && end->isEnabled();
            if (offered) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(end).center());
            } else {
                menu->close();
            }
        });
        // The event is sent at the centre of the row's first cell, with the matching global
        // position, as a right click would give.
        const QPoint place = List()->visualRect(List()->model()->index(row, 0)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, place,
                                List()->viewport()->mapToGlobal(place));
        QApplication::sendEvent(List()->viewport(), &event);  // done when the menu closed
        EXPECT_TRUE(answer.Answered()) << "no menu on row " << row;
        return offered;
    }
    // The user answers the next question with OK or Cancel; the question is kept.
    void Answer(QMessageBox::StandardButton button) {
        // Set up before the action that asks, because the question is modal; ASSERT_NE here
        // returns from the handler only.
        modals_.Next([this, button](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            questions_ << box->windowTitle() + "：" + box->text();
            box->button(button)->click();
        });
    }

    // Declared before window_ so the window is built with this clock.
    test::FixedClock clock_{2024, 3, 8, 17, 30};  // a Friday
    test::RunDirectory dir_;
    MainWindow window_{dir_.Path()};
    test::ModalAnswers modals_;
    QStringList questions_;
};

TEST_F(PromotionPageWindowTest, AWeekendOnDrinksIsSetUpListedAndEndsOnMonday) {
    OpenPage();
    EXPECT_EQ(Control<QDateEdit>("日期框5")->date(), QDate(2024, 3, 8));
    EXPECT_EQ(Control<QDateEdit>("日期框6")->date(), QDate(2024, 3, 8));
    // The form starts as a discount on all goods, so of the boxes that depend on kind and scope,
    // only the discount box shows.
    EXPECT_TRUE(Shown("折扣编辑框"));
    for (const char* hidden :
         {"购买数量编辑框", "赠送数量编辑框", "活动类别框", "活动条码编辑框"}) {
        EXPECT_FALSE(Shown(hidden)) << hidden;
    }

    Type("编辑框4", "周末饮料");
    Type("折扣编辑框", "8");
    Choose("组合框7", "单类商品");
    EXPECT_TRUE(Shown("活动类别框"));
    EXPECT_FALSE(Shown("活动条码编辑框"));
    Choose("活动类别框", "饮料");
    Control<QDateEdit>("日期框5")->setDate({2024, 3, 9});
    Control<QDateEdit>("日期框6")->setDate({2024, 3, 10});
    Confirm();

    EXPECT_EQ(Status(),
              "提示：活动“周末饮料”已保存（8折，单类商品：饮料，2024-03-09至2024-03-10）。");
    const std::vector<Promotion> stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    // A discount of 8 (8折) is stored as 80 percent.
    EXPECT_EQ(QStringList({stored[0].kind, stored[0].percent, stored[0].scope, stored[0].category,
                           stored[0].startDate, stored[0].endDate, stored[0].valid}),
              QStringList({"折扣", "80", "单类商品", "饮料", "2024-03-09", "2024-03-10", "是"}));
    ASSERT_EQ(List()->RowCount(), 1);
    // Listed as 未开始 because it starts on Saturday, the day after the clock.
    EXPECT_EQ(Row(0), QStringList({"周末饮料", "折扣", "8折", "单类商品：饮料", "2024-03-09",
                                   "2024-03-10", "未开始"}));
    // The form is ready for the next one.
    EXPECT_EQ(Control<QLineEdit>("编辑框4")->text(), "");
    EXPECT_EQ(Control<QLineEdit>("折扣编辑框")->text(), "");
    EXPECT_EQ(Control<QComboBox>("组合框7")->currentText(), "全部商品");
    EXPECT_FALSE(Shown("活动类别框"));
    EXPECT_EQ(Control<QComboBox>("活动类别框")->currentText(), "");

    OpenPageAgainOn(2024, 3, 9);
    EXPECT_EQ(Row(0).value(6), "进行中");
    EXPECT_FALSE(IsGrey(0));
    OpenPageAgainOn(2024, 3, 10);
    // The end date itself still counts as running.
    EXPECT_EQ(Row(0).value(6), "进行中");
    OpenPageAgainOn(2024, 3, 11);
    EXPECT_EQ(Row(0).value(6), "已结束");
    EXPECT_TRUE(IsGrey(0));
    EXPECT_EQ(Stored().at(0).valid, "是") << "a promotion over is not changed";
}

TEST_F(PromotionPageWindowTest, AFreeGoodsOfferOnChosenBarcodesShowsItsOwnBoxes) {
    OpenPage();
    Type("编辑框4", "买三赠一");
    Choose("组合框6", "满赠");
    // 满赠 replaces the discount box with the two quantity boxes.
    EXPECT_FALSE(Shown("折扣编辑框"));
    EXPECT_TRUE(Shown("购买数量编辑框"));
    EXPECT_TRUE(Shown("赠送数量编辑框"));
    Type("购买数量编辑框", "3");
    Type("赠送数量编辑框", "1");
    Choose("组合框7", "特定商品");
    EXPECT_TRUE(Shown("活动条码编辑框"));
    EXPECT_FALSE(Shown("活动类别框"));
    // The boxes shown stand one under the other, the button below them.
    EXPECT_LT(Control("赠送数量编辑框")->y(), Control("组合框7")->y());
    EXPECT_LT(Control("活动条码编辑框")->y(), Control("日期框5")->y());
    EXPECT_LT(Control("日期框6")->y() + Control("日期框6")->height(), Control("活动确定")->y());
    // Barcodes may be split by a space and are listed joined by a comma.
    Type("活动条码编辑框", "690 691");
    Control<QDateEdit>("日期框6")->setDate({2024, 3, 31});
    Confirm();

    ASSERT_EQ(List()->RowCount(), 1) << Status().toStdString();
    // The start date was left at today, so the offer is running, and 满赠 stores no percent.
    EXPECT_EQ(Row(0), QStringList({"买三赠一", "满赠", "买3赠1", "特定商品：690,691", "2024-03-08",
                                   "2024-03-31", "进行中"}));
    EXPECT_EQ(Stored().at(0).percent, "");
}

// A promotion that cannot be held is refused with its reason; the form keeps what was typed.
TEST_F(PromotionPageWindowTest, ABadPromotionIsRefusedWithTheReason) {
    OpenPage();
    Type("编辑框4", "周末饮料");
    // A discount with two decimals is refused.
    Type("折扣编辑框", "8.55");
    Confirm();
    EXPECT_EQ(Status(), "错误：折扣最多只能有一位小数，例如8.5折。");

    // Type appends to the box, so the box is cleared first.
    Control<QLineEdit>("折扣编辑框")->clear();
    Type("折扣编辑框", "8");
    Choose("组合框7", "特定商品");
    // A comma also splits barcodes. 690 is in stock and 699 is not, so the refusal names 699.
    Type("活动条码编辑框", "690,699");
    Confirm();
    EXPECT_EQ(Status(), "错误：库存中没有条码为“699”的商品。");

    Choose("组合框7", "全部商品");
    // The end date is still today, 03-08, so a start on 03-09 falls after it.
    Control<QDateEdit>("日期框5")->setDate({2024, 3, 9});
    Confirm();
    EXPECT_EQ(Status(), "错误：起始日期不能晚于截止日期。");

    EXPECT_TRUE(Stored().empty());
    EXPECT_EQ(List()->RowCount(), 0);
    EXPECT_EQ(Control<QLineEdit>("编辑框4")->text(), "周末饮料");
    EXPECT_EQ(Control<QLineEdit>("活动条码编辑框")->text(), "690,699");
}

TEST_F(PromotionPageWindowTest, OneIsEndedEarlyFromTheMenuOnceTheUserConfirms) {
    for (const char* name : {"周末饮料", "零食节"}) {
        // Added straight to the store, both running from this Friday to Sunday.
        Promotion promotion;
        promotion.name = name;
        promotion.kind = "折扣";
        promotion.percent = "80";
        promotion.scope = "全部商品";
        promotion.startDate = "2024-03-08";
        promotion.endDate = "2024-03-10";
        ASSERT_TRUE(AddPromotion(window_.Store(), promotion));
    }
    OpenPage();
    ASSERT_EQ(List()->RowCount(), 2);

    // The handler is set before the menu opens, because the question is asked from the menu's
    // action.
    Answer(QMessageBox::Cancel);
    EXPECT_TRUE(EndEarlyFromMenu(0));
    EXPECT_EQ(questions_,
              QStringList{"操作确认：确定要提前结束活动“周末饮料”吗？结束后不能恢复。"});
    EXPECT_EQ(Row(0).value(6), "进行中");
    EXPECT_EQ(Stored().at(0).valid, "是");

    Answer(QMessageBox::Ok);
    EXPECT_TRUE(EndEarlyFromMenu(0));
    EXPECT_EQ(questions_.size(), 2);
    EXPECT_EQ(Status(), "提示：活动“周末饮料”已提前结束。");
    // Ended early, the row lists as 已停止 rather than 已结束 and is grey like a promotion whose dates
    // are over; the other row is untouched.
    EXPECT_EQ(Row(0).value(6), "已停止");
    EXPECT_TRUE(IsGrey(0));
    EXPECT_EQ(Row(1).value(6), "进行中");
    EXPECT_EQ(Stored().at(0).valid, "否");
    EXPECT_EQ(Stored().at(1).valid, "是");

    // A promotion over has nothing left to end; nothing is asked.
    EXPECT_FALSE(EndEarlyFromMenu(0));
    EXPECT_EQ(questions_.size(), 2);
}

}  // namespace
}  // namespace varnhold
