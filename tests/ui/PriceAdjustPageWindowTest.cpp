/*
 * Drives the price-adjustment page, opened by 按钮21 on tab 1, in a shown main window with the clock
 * at 2024-03-05 09:30. SetUp gives 参数表 two categories, which fill the category list, and AddGoods
 * puts goods into stock with cost 2.8 and quantity 10. A change takes a category, then a goods
 * row, a new retail price in 编辑框45 or wholesale price in 编辑框44, a reason and a confirm. The tests
 * check the status line, the panel, the goods list, the 2024调价单 records and the price the counter
 * then sells at.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "checkout/BasketGrid.h"
#include "checkout/RetailPage.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/MainWindow.h"
#include "widgets/ListView.h"

namespace varnhold {
namespace {

using test::Named;

// Price adjustment in the real main window, as the owner changes a price.
class PriceAdjustPageWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_.UseScreenSize({1366, 768});
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        for (const char* category : {"饮料", "食品"}) {
            ASSERT_TRUE(test::AppendRecord(window_.Store(), "参数表", {"商品类别"}, {category}));
        }
    }
    void AddGoods(const QString& category, const QString& barcode, const QString& name,
                  const QString& price, const QString& wholesale) {
        ASSERT_TRUE(
            test::AppendRecord(window_.Store(), "库存表",
                               {"商品类别", "条码", "商品名称", "进价", "售价", "批发价", "数量"},
                               {category, barcode, name, "2.8", price, wholesale, "10"}));
    }
    void Press(const char* button, int tab) { test::PressPageButton(&window_, button, tab); }
    void ChooseCategory(const QString& category) {
        auto* list = Named<QListWidget>(&window_, "列表框4");
        const QList<QListWidgetItem*> found = list->findItems(category, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        // Clicks the centre of the item's visual rectangle so the choice arrives as a mouse press;
        // the ASSERT ends only this helper if the category is missing or listed twice.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(found.front()).center());
    }
    ListView* Goods() { return Named<ListView>(&window_, "超级列表框2"); }
    void ChooseGoods(int row) {
        QTest::mouseClick(Goods()->viewport(), Qt::LeftButton, {},
                          Goods()->visualRect(Goods()->model()->index(row, 3)).center());
    }
    void Type(const char* box, const QString& text) {
        auto* edit = Named<QLineEdit>(&window_, box);
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, text);
    }
    // Chooses a reason by keyboard: the list starts without a choice.
    void ChooseReason(int index) {
        auto* reason = Named<QComboBox>(&window_, "组合框9");
        reason->setFocus();
        // Runs index+1 times: from no choice (-1), index 2 takes three presses, -1 to 0 to 1 to 2.
        for (int i = 0; i <= index; ++i) QTest::keyClick(reason, Qt::Key_Down);
        ASSERT_EQ(reason->currentIndex(), index);
    }
    void Confirm() {
        QTest::mouseClick(Named<QPushButton>(&window_, "进货确定按钮3"), Qt::LeftButton);
    }
    // Five labels, then the two price boxes. For 可乐 they read 690, 可乐, cost 2.8, retail 3,
    // wholesale 2.9 and two empty boxes.
    QStringList PanelTexts() {
        QStringList texts;
        for (const char* label : {"标签1", "标签24", "标签25", "标签39", "标签47"}) {
            texts << Named<QLabel>(&window_, label)->text();
        }
        for (const char* box : {"编辑框44", "编辑框45"}) {
            texts << Named<QLineEdit>(&window_, box)->text();
        }
        return texts;
    }
    QString Status() { return window_.Status().Text(); }

    // Declared before window_ so the window is built with the fixed clock, whose time is stamped
    // on the stored document.
    test::FixedClock clock_{2024, 3, 5, 9, 30};
    test::RunDirectory dir_;
    MainWindow window_{dir_.Path()};
};

TEST_F(PriceAdjustPageWindowTest, ANewPriceIsDocumentedListedAndSoldAtTheCounter) {
    AddGoods("饮料", "690", "可乐", "3", "2.9");
    AddGoods("饮料", "693", "雪碧", "3", "2.9");

    // A message already on the status line stays when the page opens.
    window_.Status().Show("提示：上一页的消息");
    Press("按钮21", 1);
    EXPECT_EQ(Status(), "提示：上一页的消息");
    EXPECT_EQ(Named<QListWidget>(&window_, "列表框4")->count(), 2);
    ChooseCategory("饮料");
    ASSERT_EQ(Goods()->RowCount(), 2);
    ChooseGoods(0);
    EXPECT_EQ(PanelTexts(), QStringList({"690", "可乐", "2.8", "3", "2.9", "", ""}));

    Type("编辑框45", "3.50");
    Confirm();
    // A reason is needed even when goods and a price are given.
    EXPECT_EQ(Status(), "错误：必需选择一个调价的原因。");
    ChooseReason(2);
    Confirm();
    EXPECT_EQ(Status(), "提示：调价单操作成功。");
    EXPECT_EQ(PanelTexts(), QStringList({"", "", "", "", "", "", ""}));
    // The panel empties but the chosen reason stays.
    EXPECT_EQ(Named<QComboBox>(&window_, "组合框9")->currentIndex(), 2);
    // The list shows the new price as typed, the wholesale price kept, and the new margins.
    EXPECT_EQ(Goods()->AllRows()[0].cells.mid(8),
              QStringList({"2.8", "3.50", "2.9", "10", "", "", "20%", "0.7"}));
    // Exactly one document is written for the confirmed change, stamped with the fixed clock's
    // time.
    const auto documents = test::FindRecords(window_.Store(), "2024调价单", {}, {}, true);
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].values, QStringList({"1", "2024年3月5日9时30分", "690", "可乐", "2.9",
                                                "3", "", "3.50", "2", ""}));

    // The counter sells at the new price.
    Press("图形按钮1", 0);
    auto* barcode = Named<QLineEdit>(&window_, "编辑框1");
    QTest::keyClicks(barcode, "690");
    QTest::keyClick(barcode, Qt::Key_Return);
    auto* retail = qobject_cast<RetailPage*>(window_.Page(kRetailPage));
    ASSERT_EQ(retail->Grid()->EntryCount(), 1);
    // The basket shows 3.5, not the 3.50 typed on the page.
    EXPECT_EQ(retail->Grid()->Items().ReadBasketLine(1, "").unitPrice, "3.5");
    QTest::mouseClick(Named<QPushButton>(&window_, "按钮2"), Qt::LeftButton);
    EXPECT_EQ(Status(), "提示：结账操作成功！");
    const auto sold = test::FindRecords(window_.Store(), "2024出库详单", {"条码"}, {"690"}, true);
    ASSERT_EQ(sold.size(), 1u);
    EXPECT_EQ(sold[0].values.value(9), "3.5");  // 单价
}

TEST_F(PriceAdjustPageWindowTest, NothingChosenIsRefusedAndCancelEmptiesThePanel) {
    AddGoods("饮料", "690", "可乐", "3", "2.9");
    Press("按钮21", 1);
    ChooseCategory("饮料");
    Type("编辑框44", "2.5");
    Type("编辑框45", "4");
    ChooseReason(0);
    // With no goods row chosen, the change is refused even though both prices and a reason are
    // given.
    Confirm();
    EXPECT_EQ(Status(), "错误：没有选中需调价的商品。");

    ChooseGoods(0);
    // Cancel clears the status, the panel and the boxes, and puts the reason back to its first
    // item: index 0, not no choice. The goods choice goes too, so confirming is refused again.
    QTest::mouseClick(Named<QPushButton>(&window_, "进货取消按钮1"), Qt::LeftButton);
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(PanelTexts(), QStringList({"", "", "", "", "", "", ""}));
    EXPECT_EQ(Named<QComboBox>(&window_, "组合框9")->currentIndex(), 0);
    Confirm();
    EXPECT_EQ(Status(), "错误：没有选中需调价的商品。");
    EXPECT_EQ(test::CountRecords(window_.Store(), "2024调价单"), 0);
}

// Reopening the page lists the categories afresh, with none chosen; a change made then still
// shows its new price among the goods the list was showing.
TEST_F(PriceAdjustPageWindowTest, AfterReopeningTheListedCategoryIsListedAgain) {
    AddGoods("饮料", "690", "可乐", "3", "2.9");
    // Goods with no category; the single row after reopening shows they are not listed.
    AddGoods("", "699", "没有类别的商品", "1", "1");
    Press("按钮21", 1);
    ChooseCategory("饮料");
    // 按钮4 leaves the page, so 按钮21 opens it afresh.
    Press("按钮4", 1);
    Press("按钮21", 1);
    EXPECT_EQ(Named<QListWidget>(&window_, "列表框4")->currentRow(), -1);
    ASSERT_EQ(Goods()->RowCount(), 1);
    ChooseGoods(0);
    Type("编辑框44", "2.95");
    ChooseReason(1);
    Confirm();
    EXPECT_EQ(Status(), "提示：调价单操作成功。");
    ASSERT_EQ(Goods()->RowCount(), 1);
    EXPECT_EQ(Goods()->CellText(0, 3), "可乐");
    EXPECT_EQ(Goods()->CellText(0, 9), "3");  // the retail price left as it was
    // 编辑框44 set the wholesale price, which is column 10.
    EXPECT_EQ(Goods()->CellText(0, 10), "2.95");
}

}  // namespace
}  // namespace varnhold
