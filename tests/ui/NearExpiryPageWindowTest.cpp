/*
 * Opens the near-expiry page through its button in a shown main window and checks which goods it
 * lists, in what order, with what expiry and days left, and which row is red. The clock is held at
 * 2024-03-05 09:30, so days left count from that day. AddGoods writes each product into the stock
 * table, the basic goods table and the 2024 purchase details, because the expected expiry is the
 * production date from the purchase details plus the shelf life from the goods table.
 */
#include <gtest/gtest.h>

#include <QBrush>
#include <QSpinBox>
#include <QTest>

#include "support/StoreRecords.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/MainWindow.h"
#include "ui/ShellControls.h"
#include "widgets/ListView.h"

namespace varnhold {
namespace {

using test::Named;

// The owner looks for goods about to go off in the real main window.
class NearExpiryPageWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_.UseScreenSize({1366, 768});
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }
    void Add(const QString& table, const QStringList& fields, const QStringList& values) {
        ASSERT_TRUE(test::AppendRecord(window_.Store(), table, fields, values));
    }
    void AddGoods(const QString& barcode, const QString& name, const QString& stock,
                  const QString& shelfLife, const QString& madeOn) {
        Add("库存表", {"条码", "商品名称", "数量"}, {barcode, name, stock});
        Add("商品基本信息", {"商品条码", "商品名称", "保质期"}, {barcode, name, shelfLife});
        Add("2024进货详单", {"条码", "商品名称", "数量", "生产日期"},
            {barcode, name, stock, madeOn});
    }
    ListView* List() { return test::ShellControl<ListView>(&window_, "临期商品列表"); }
    QSpinBox* Days() { return test::ShellControl<QSpinBox>(&window_, "临期天数框"); }
    QStringList Row(int row) {
        QStringList cells;
        for (int c = 0; c < List()->ColumnCount(); ++c) cells << List()->CellText(row, c);
        return cells;
    }
    bool IsRed(int row) {
        const QVariant colour =
            List()->model()->data(List()->model()->index(row, 1), Qt::ForegroundRole);
        return colour.canConvert<QBrush>() && colour.value<QBrush>().color() == QColor(Qt::red);
    }

    // Declared before window_ so the window is built while the fixed clock is set; dir_ must also
    // come before window_, whose constructor reads its path.
    test::FixedClock clock_{2024, 3, 5, 9, 30};
    test::RunDirectory dir_;
    MainWindow window_{dir_.Path()};
};

TEST_F(NearExpiryPageWindowTest, ListsGoodsNearTheirExpiryWithinTheDaysChosen) {
    AddGoods("690", "鲜牛奶", "6", "7天", "2024-02-20");     // expired on 2024-02-27
    AddGoods("691", "面包", "3", "10天", "2024-03-01");      // 6 days left
    AddGoods("692", "火腿肠", "20", "6个月", "2023-09-20");  // 15 days left
    AddGoods("693", "罐头", "10", "2年", "2024-01-10");      // far off
    AddGoods("694", "腊肉", "2", "半年", "2024-01-10");      // cannot be judged

    // With the default 30 days, 693 (due 2026-01-10) is left out. Rows come expired first, then by
    // days left, with the one that cannot be judged last; 2024-02-27 is 7 days before 2024-03-05
    // because February 2024 has 29 days.
    test::PressPageButton(&window_, "临期商品按钮", 3);
    EXPECT_EQ(window_.FrontPage(), kNearExpiryPage);
    EXPECT_EQ(Days()->value(), 30);
    ASSERT_EQ(List()->RowCount(), 4);
    EXPECT_EQ(List()->ColumnTitle(4), "到期日期");
    EXPECT_EQ(Row(0),
              QStringList({"690", "鲜牛奶", "2024-02-20", "7天", "2024年2月27日", "-7", "6"}));
    EXPECT_EQ(Row(1).value(0), "691");
    EXPECT_EQ(Row(2),
              QStringList({"692", "火腿肠", "2023-09-20", "6个月", "2024年3月20日", "15", "20"}));
    EXPECT_EQ(Row(3), QStringList({"694", "腊肉", "2024-01-10", "半年", "无法判断", "", "2"}));
    EXPECT_TRUE(IsRed(0));
    for (int row = 1; row < 4; ++row) EXPECT_FALSE(IsRed(row)) << row;

    // Typing fewer days lists again at once.
    Days()->setFocus();
    Days()->selectAll();
    // After selectAll the typed 7 replaces the 30, and the list changes without Enter. With 7
    // days, 692 (15 days left) drops out, leaving 690, 691 and 694.
    QTest::keyClicks(Days(), "7");
    EXPECT_EQ(Days()->value(), 7);
    ASSERT_EQ(List()->RowCount(), 3);
    EXPECT_EQ(Row(1).value(0), "691");
    EXPECT_EQ(Row(2).value(4), "无法判断");

    // Goods sold meanwhile are gone when the page opens again.
    ASSERT_TRUE(test::UpdateRecord(window_.Store(), "库存表", 1, {"数量"}, {"0"}));
    test::PressPageButton(&window_, "按钮6", 3);
    test::PressPageButton(&window_, "临期商品按钮", 3);
    // Two rows also show that the 7 days are kept when the page reopens: with 30 days, 692 would
    // be listed again. 690 is gone because its stock, record 1, is now 0.
    ASSERT_EQ(List()->RowCount(), 2);
    EXPECT_EQ(Row(0).value(0), "691");
    EXPECT_FALSE(IsRed(0));
}

}  // namespace
}  // namespace varnhold
