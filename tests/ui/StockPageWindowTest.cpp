#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "app/SettingsFile.h"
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

// The stock view in the real main window, as the owner browses it.
class StockPageWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_.UseScreenSize({1366, 768});
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }
    void Add(const QString& table, const QStringList& fields, const QStringList& values) {
        ASSERT_TRUE(test::AppendRecord(window_.Store(), table, fields, values));
    }
    void AddGoods(const QString& category, const QString& barcode, const QString& name,
                  const QString& cost, const QString& price, const QString& quantity) {
        Add("库存表", {"商品类别", "条码", "商品名称", "进价", "售价", "数量"},
            {category, barcode, name, cost, price, quantity});
    }
    void Press(const char* button, int tab) { test::PressPageButton(&window_, button, tab); }
    QListWidget* Categories() { return Named<QListWidget>(&window_, "列表框2"); }
    ListView* Goods() { return Named<ListView>(&window_, "超级列表框8"); }
    ListView* History() { return Named<ListView>(&window_, "超级列表框1"); }
    void ChooseCategory(const QString& category) {
        QListWidget* list = Categories();
        const QList<QListWidgetItem*> found = list->findItems(category, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(found.front()).center());
    }
    void ClickRow(ListView* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 1)).center());
    }
    void ClickHeader(ListView* list, int column) {
        QHeaderView* header = list->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          {header->sectionViewportPosition(column) + 5, header->height() / 2});
    }
    QStringList Column(ListView* list, int column) {
        QStringList cells;
        for (int r = 0; r < list->RowCount(); ++r) cells << list->CellText(r, column);
        return cells;
    }
    QString Status() { return window_.Status().Text(); }
    QCheckBox* LowOnly() { return Named<QCheckBox>(&window_, "只看低库存"); }
    void ClickLowOnly() {
        QTest::mouseClick(LowOnly(), Qt::LeftButton, {}, QPoint(8, LowOnly()->height() / 2));
    }
    // Right-clicks the goods row, takes the menu item `item` and answers the input box with
    // `typed` (nothing: cancels it); gives what the box showed: its title, text and the value
    // in it.
    QString AnswerFromMenu(int row, int item, const char* typed) {
        QString shown;
        modals_.Next([&shown, typed](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            shown = dialog->windowTitle() + "|" + dialog->labelText() + "|" + dialog->textValue();
            if (typed == nullptr) return dialog->reject();
            auto* edit = dialog->findChild<QLineEdit*>();
            edit->clear();
            QTest::keyClicks(edit, QString::fromUtf8(typed));
            dialog->accept();
        });
        QWidget* viewport = Goods()->viewport();
        const QPoint place = Goods()->visualRect(Goods()->model()->index(row, 3)).center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, place, viewport->mapToGlobal(place));
        QApplication::sendEvent(viewport, &click);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_NE(menu, nullptr);
        if (menu == nullptr) return {};
        QStringList items;
        for (const QAction* action : menu->actions()) items << action->text();
        EXPECT_EQ(items, QStringList({"设置库存下限", "设置秤码"}));
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(menu->actions().at(item)).center());
        return shown;
    }
    QString SetMinimum(int row, const char* typed) { return AnswerFromMenu(row, 0, typed); }
    QString SetScaleCode(int row, const char* typed) { return AnswerFromMenu(row, 1, typed); }
    QStringList Minimums() {
        QStringList rows;
        for (const QStringList& row :
             test::QueryFile(window_.Store().FilePath(),
                             "SELECT 条码, 商品名称, 单位, 下限 FROM 库存下限 ORDER BY rowid")) {
            rows << row.join('/');
        }
        return rows;
    }

    test::FixedClock clock_{2024, 3, 5, 9, 30};
    test::RunDirectory dir_;
    MainWindow window_{dir_.Path()};
    test::ModalAnswers modals_;
};

TEST_F(StockPageWindowTest, BrowsesStockByCategoryWithMarginsAndPurchases) {
    for (const char* category : {"饮料", "食品", "阿胶"}) Add("参数表", {"商品类别"}, {category});
    AddGoods("饮料", "690", "可乐", "2.8", "3.5", "0");
    AddGoods("饮料", "693", "雪碧", "10", "12", "5");
    AddGoods("饮料", "695", "矿泉水", "9", "", "24");
    AddGoods("食品", "692", "饼干", "4", "6", "3");
    Add("2024进货单", {"自动单号", "供货商"}, {"2024010210001", "甲商行"});
    Add("2024进货详单", {"自动单号", "条码", "数量", "进价", "赠品"},
        {"2024010210001", "690", "2", "2.8", "1"});
    Add("2024进货详单", {"自动单号", "条码", "数量", "进价", "赠品"},
        {"2024010210001", "690", "24", "2.8", "0"});

    // The owner has asked not to see empty stock: the option is only kept.
    Press("按钮10", 4);
    auto* hideEmpty = Named<QCheckBox>(&window_, "选择框12");
    QTest::mouseClick(hideEmpty, Qt::LeftButton, {}, QPoint(8, hideEmpty->height() / 2));
    ASSERT_TRUE(hideEmpty->isChecked());

    window_.Status().Show("提示：上一页的消息");
    Press("按钮6", 3);
    EXPECT_EQ(Status(), "");
    QStringList lines;
    for (int i = 0; i < Categories()->count(); ++i) lines << Categories()->item(i)->text();
    EXPECT_EQ(lines, QStringList({"阿胶", "食品", "饮料"}));

    ChooseCategory("饮料");
    ASSERT_EQ(Goods()->RowCount(), 3);
    EXPECT_EQ(Goods()->AllRows()[0].cells,
              QStringList({"", "690", "", "可乐", "", "", "", "", "2.8", "3.5", "", "0", "", "",
                           "20%", "0.7"}));
    EXPECT_EQ(Column(Goods(), 14), QStringList({"20%", "16.67%", ""}));
    EXPECT_EQ(Column(Goods(), 15), QStringList({"0.7", "2", "-9"}));
    EXPECT_EQ(History()->RowCount(), 0);

    ClickRow(Goods(), 0);
    ASSERT_EQ(History()->RowCount(), 2);
    EXPECT_EQ(History()->AllRows()[0].cells,
              QStringList({"2024010210001", "甲商行", "2", "2.8", "赠品"}));
    EXPECT_EQ(History()->AllRows()[1].cells,
              QStringList({"2024010210001", "甲商行", "24", "2.8", "正常进货"}));

    // 进价 sorts by value, and the chosen goods stay chosen.
    ClickHeader(Goods(), 8);
    EXPECT_EQ(Column(Goods(), 8), QStringList({"2.8", "9", "10"}));
    EXPECT_EQ(Goods()->CellText(Goods()->SelectedRow(), 3), "可乐");

    // Goods without purchases this year have an empty history.
    ClickRow(Goods(), 1);
    EXPECT_EQ(History()->RowCount(), 0);
    EXPECT_EQ(Status(), "");

    // Other pages leave the lists as they are; the button lists the categories afresh.
    Press("图形按钮1", 0);
    Press("按钮6", 3);
    EXPECT_EQ(Categories()->count(), 3);
    EXPECT_EQ(Categories()->currentRow(), -1);
    EXPECT_EQ(Goods()->RowCount(), 3);

    window_.close();
    const SettingsFile settings(dir_.Path());
    EXPECT_EQ(settings.ReadSetting("列表间距", "表8").count(QStringLiteral("；")), 16);
    EXPECT_EQ(settings.ReadSetting("列表间距", "表1").count(QStringLiteral("；")), 5);
}

// Goods priced on 补充定价 and never bought, and goods without a category: the page reaches
// them under "（未分类）" and tells no margin for goods without a purchase price.
TEST_F(StockPageWindowTest, GoodsWithoutCategoryOrPurchasePriceAreShownAsTheyAre) {
    Add("参数表", {"商品类别"}, {"饮料"});
    AddGoods("饮料", "690", "可乐", "2.8", "3.5", "10");
    AddGoods("饮料", "691", "新到汽水", "", "4", "");
    AddGoods("", "692", "散装糖", "5", "8", "3");
    Press("按钮6", 3);
    QStringList lines;
    for (int i = 0; i < Categories()->count(); ++i) lines << Categories()->item(i)->text();
    EXPECT_EQ(lines, QStringList({"饮料", "（未分类）"}));

    ChooseCategory("饮料");
    EXPECT_EQ(Column(Goods(), 3), QStringList({"可乐", "新到汽水"}));
    EXPECT_EQ(Column(Goods(), 14), QStringList({"20%", ""}));
    EXPECT_EQ(Column(Goods(), 15), QStringList({"0.7", ""}));

    ChooseCategory("（未分类）");
    EXPECT_EQ(Column(Goods(), 3), QStringList({"散装糖"}));
    EXPECT_EQ(Column(Goods(), 14), QStringList({"37.5%"}));
    EXPECT_EQ(Status(), "");
}

// The owner sets minimums from the list's menu and narrows the list to the goods that are low:
// those of the chosen category, or of every category while none is chosen.
TEST_F(StockPageWindowTest, MinimumsAreSetFromTheMenuAndLowStockIsListedAlone) {
    for (const char* category : {"饮料", "食品"}) Add("参数表", {"商品类别"}, {category});
    Add("库存表", {"商品类别", "条码", "商品名称", "单位", "进价", "售价", "数量"},
        {"饮料", "690", "可乐", "瓶", "2.8", "3.5", "3"});
    AddGoods("饮料", "691", "雪碧", "2.5", "3.5", "12");
    AddGoods("食品", "692", "饼干", "4", "6", "-2");     // below 0: low without a minimum
    AddGoods("饮料", "690", "可乐大瓶", "5", "7", "1");  // the barcode of 可乐, no minimum
    Press("按钮6", 3);
    ChooseCategory("饮料");
    ASSERT_EQ(Column(Goods(), 3), QStringList({"可乐", "雪碧", "可乐大瓶"}));
    EXPECT_EQ(LowOnly()->text(), "只看低库存");
    EXPECT_FALSE(LowOnly()->isChecked());

    EXPECT_EQ(SetMinimum(0, "5"),
              "设置库存下限|条码：690\n商品名称：可乐\n当前数量：3\n库存下限（不填则取消下限）：|");
    EXPECT_EQ(Status(), "提示：“可乐”的库存下限已设为5。");
    EXPECT_EQ(SetMinimum(1, "12"),
              "设置库存下限|条码：691\n商品名称：雪碧\n当前数量：12\n"
              "库存下限（不填则取消下限）：|");
    EXPECT_EQ(Minimums(), QStringList({"690/可乐/瓶/5", "691/雪碧/∅/12"}));
    // Cancelled, the box changes nothing.
    EXPECT_TRUE(SetMinimum(1, nullptr).endsWith("|12"));
    EXPECT_EQ(Minimums(), QStringList({"690/可乐/瓶/5", "691/雪碧/∅/12"}));

    ClickLowOnly();
    EXPECT_EQ(Column(Goods(), 3), QStringList({"可乐", "雪碧"}));
    // A goods raised above its new minimum leaves the list; one emptied of its minimum too.
    EXPECT_TRUE(SetMinimum(0, "2").endsWith("|5"));
    EXPECT_EQ(Column(Goods(), 3), QStringList({"雪碧"}));
    SetMinimum(0, "");
    EXPECT_EQ(Status(), "提示：“雪碧”已没有库存下限。");
    EXPECT_EQ(Column(Goods(), 3), QStringList());
    EXPECT_EQ(Minimums(), QStringList({"690/可乐/瓶/2"}));

    // Unticked, the category's goods are back.
    ClickLowOnly();
    EXPECT_EQ(Column(Goods(), 3), QStringList({"可乐", "雪碧", "可乐大瓶"}));

    // The page opened afresh has no category chosen: the low goods of every category.
    Press("按钮6", 3);
    ASSERT_TRUE(SetMinimum(2, "1").endsWith("|"));  // 可乐大瓶 at its minimum
    EXPECT_EQ(Status(), "提示：“可乐大瓶”的库存下限已设为1。");
    ClickLowOnly();
    EXPECT_EQ(Column(Goods(), 3), QStringList({"饼干", "可乐大瓶"}));
    EXPECT_EQ(Column(Goods(), 11), QStringList({"-2", "1"}));
    ChooseCategory("食品");
    EXPECT_EQ(Column(Goods(), 3), QStringList({"饼干"}));
}

// The owner gives bananas and pork their codes on the scale from the list's menu: the code
// shows in the 代码 column and their stock in kilograms; a code given twice is refused.
TEST_F(StockPageWindowTest, ScaleCodesAreSetFromTheMenuAndWeighedStockShowsKilograms) {
    Add("参数表", {"商品类别"}, {"生鲜"});
    AddGoods("生鲜", "2001", "香蕉", "3.2", "5.98", "20");
    AddGoods("生鲜", "2002", "猪肉", "18", "26", "");
    Add("库存表", {"商品类别", "条码", "代码", "商品名称", "进价", "数量", "小计"},
        {"生鲜", "2003", "7", "牛肉", "40", "2.5", "100"});
    Press("按钮6", 3);
    ChooseCategory("生鲜");
    EXPECT_EQ(Column(Goods(), 2), QStringList({"", "", "7"}));
    EXPECT_EQ(Column(Goods(), 11), QStringList({"20", "", "2.500"}));

    EXPECT_EQ(SetScaleCode(0, "0012"),
              "设置秤码|条码：2001\n商品名称：香蕉\n"
              "秤码（电子秤上的商品代码，不填则取消秤码）：|");
    EXPECT_EQ(Status(), "提示：“香蕉”的秤码已设为0012，库存按公斤计。");
    EXPECT_EQ(Column(Goods(), 2), QStringList({"0012", "", "7"}));
    EXPECT_EQ(Column(Goods(), 11), QStringList({"20.000", "", "2.500"}));
    // Their minimum is kilograms to the gram.
    EXPECT_EQ(SetMinimum(0, "2.5"),
              "设置库存下限|条码：2001\n商品名称：香蕉\n当前数量：20.000\n"
              "库存下限（不填则取消下限）：|");
    EXPECT_EQ(Status(), "提示：“香蕉”的库存下限已设为2.500。");
    EXPECT_TRUE(SetMinimum(0, nullptr).endsWith("|2.500"));
    // The same goods code as a number is refused and names the goods that hold it.
    EXPECT_TRUE(SetScaleCode(1, "12").endsWith("|"));
    EXPECT_EQ(Status(), "错误：秤码12已用于：香蕉");
    SetScaleCode(1, "13");
    // Cancelled, the box changes nothing; the current code is offered in it.
    EXPECT_TRUE(SetScaleCode(1, nullptr).endsWith("|13"));
    EXPECT_EQ(Column(Goods(), 2), QStringList({"0012", "13", "7"}));
    SetScaleCode(2, "");
    EXPECT_EQ(Status(), "提示：“牛肉”已没有秤码。");
    EXPECT_EQ(Column(Goods(), 2), QStringList({"0012", "13", ""}));
    EXPECT_EQ(Column(Goods(), 11), QStringList({"20.000", "", "2.5"}));
    const QStringList stored = {"2001/0012/20.000", "2002/13/", "2003//2.5"};
    QStringList rows;
    for (const QStringList& row : test::QueryFile(
             window_.Store().FilePath(),
             "SELECT 条码, ifnull(代码, ''), ifnull(数量, '') FROM 库存表 ORDER BY rowid")) {
        rows << row.join('/');
    }
    EXPECT_EQ(rows, stored);
}

}  // namespace
}  // namespace varnhold
