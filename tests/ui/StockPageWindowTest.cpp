#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "app/SettingsFile.h"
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

    test::FixedClock clock_{2024, 3, 5, 9, 30};
    test::RunDirectory dir_;
    MainWindow window_{dir_.Path()};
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

}  // namespace
}  // namespace varnhold
