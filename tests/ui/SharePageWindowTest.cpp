/*
 * Checks the supplier and category share page of the real main window. Each test writes goods,
 * deliveries or counter sales into the store, then opens the page, picks a date, a kind and a
 * span, and reads the status line, the chart title, the pie slices and the legend. The fixture
 * fixes the clock, so each sale is dated by `Sell` moving it first.
 */
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "analysis/ChartViews.h"
#include "analysis/SharePage.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/MainWindow.h"

namespace varnhold {
namespace {

using test::Named;

// A few days of deliveries and of sales at the counter of the real window, then their shares.
class SharePageWindowTest : public ::testing::Test {
protected:
    // The screen size is set before `show`, so the window lays itself out for 1366×768.
    void SetUp() override {
        window_.UseScreenSize({1366, 768});
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        StoreDatabase& store = window_.Store();
        // Both goods go into the catalogue, which holds their category, and into stock at price
        // 3.5, which the counter needs to sell them.
        for (const auto& [barcode, name, category] :
             {std::tuple{"690", "红茶", "饮料"}, std::tuple{"691", "饼干", "零食"}}) {
            ASSERT_TRUE(test::AppendRecord(store, "商品基本信息",
                                           {"商品类别", "商品条码", "商品名称"},
                                           {category, barcode, name}));
            ASSERT_TRUE(test::AppendRecord(store, "库存表",
                                           {"条码", "商品名称", "进价", "售价", "数量"},
                                           {barcode, name, "2", "3.5", "99"}));
        }
    }
    void Deliver(const QString& number, const QString& supplier, const QString& amount,
                 const QString& time) {
        ASSERT_TRUE(test::AppendRecord(window_.Store(), "2020进货单",
                                       {"自动单号", "供货商", "总金额", "录入时间"},
                                       {number, supplier, amount, time}));
    }
    // Each sale is stamped with `when`, and it must settle, or later shares would be wrong.
    void Sell(DateTime when, const QStringList& barcodes) {
        clock_.Set(when);
        test::RingUpAtCounter(&window_, barcodes);
        ASSERT_EQ(window_.Status().Text(), "提示：结账操作成功！");
    }
    void Press(const QString& button, int tab) { test::PressPageButton(&window_, button, tab); }
    // The page button is pressed on every call, so the page is fetched again only after pressing
    // it. The date, kind and span are set before 按钮1 draws the chart.
    void Draw(QDate date, const char* kind, const char* span) {
        Press("按钮15", 3);
        page_ = qobject_cast<SharePage*>(window_.Page(kSharePage));
        Named<QCalendarWidget>(page_, "月历3")->setSelectedDate(date);
        Named<QRadioButton>(page_, kind)->click();
        Named<QRadioButton>(page_, span)->click();
        QTest::mouseClick(Named<QPushButton>(page_, "按钮1"), Qt::LeftButton);
    }
    QPieSeries* Pie() { return Named<PieChartView>(page_, "饼形图控件1")->Pie(); }

    // Members are built in order: the clock is fixed before the window exists, and `dir_` must
    // precede `window_`, which is built from its path.
    test::FixedClock clock_{2020, 12, 1, 8, 0};
    test::RunDirectory dir_;
    MainWindow window_{dir_.Path()};
    SharePage* page_ = nullptr;
};

TEST_F(SharePageWindowTest, TheMonthsPurchasesDivideAmongTheSuppliers) {
    // The 11月30日 delivery from C is outside December, so only A and B count in the month: 100 +
    // 50.5 + 30 = 180.5.
    Deliver("2020120109001", "A", "100", "2020年12月1日9时");
    Deliver("2020120210002", "B", "30", "2020年12月2日10时");
    Deliver("2020120311003", "A", "50.5", "2020年12月3日11时");
    Deliver("2020113011004", "C", "999", "2020年11月30日11时");

    Draw(QDate(2020, 12, 21), "单选框4", "单选框6");
    EXPECT_EQ(window_.Status().Text(), "提示：共2家供货商；进货金额总计180.5元。");
    const PieChartView* view = Named<PieChartView>(page_, "饼形图控件1");
    EXPECT_EQ(view->chart()->title(), "2020年12月所有供货商供货总额占比图");
    const QList<QPieSlice*> slices = Pie()->slices();
    ASSERT_EQ(slices.size(), 2);
    const QList<QLegendMarker*> legend = view->chart()->legend()->markers(Pie());
    ASSERT_EQ(legend.size(), 2);
    // A's share is 150.5 / 180.5 ≈ 0.834, so 83.4%; B's is 30 / 180.5 ≈ 16.6%.
    EXPECT_EQ(legend[0]->label(), "A：150.5元（83.4%）");
    EXPECT_EQ(legend[1]->label(), "B：30元（16.6%）");
    EXPECT_EQ(slices[0]->label(), "A 83.4%");
    EXPECT_EQ(slices[0]->value(), 150.5);
    EXPECT_EQ(slices[0]->color(), QColor(255, 0, 0));
    EXPECT_EQ(slices[1]->color(), QColor(255, 0, 255));

    // The day of B's delivery alone.
    Draw(QDate(2020, 12, 2), "单选框4", "单选框5");
    EXPECT_EQ(window_.Status().Text(), "提示：共1家供货商；进货金额总计30元。");
    EXPECT_EQ(view->chart()->title(), "2020年12月2日所有供货商供货总额占比图");
    // Another kind keeps the span chosen, though the span buttons sit in a panel of their own
    // inside the panel of the kind buttons.
    Named<QRadioButton>(page_, "单选框11")->click();
    EXPECT_TRUE(Named<QRadioButton>(page_, "单选框5")->isChecked());
    EXPECT_FALSE(Named<QRadioButton>(page_, "单选框4")->isChecked());
}

TEST_F(SharePageWindowTest, TheSalesOfTheYearDivideAmongTheCategories) {
    // Everything sells at 3.5. 饮料 is 690 sold twice, 7; 零食 is 691 sold once on each day, 3.5 + 3.5
    // = 7. The total is 14.
    Sell(MakeDateTime(2020, 12, 1, 9, 15), {"690", "690", "691"});
    Sell(MakeDateTime(2020, 12, 3, 18, 0), {"691"});

    // The date is in June, but the 单选框7 span covers the whole year 2020, so both December sales
    // count.
    Draw(QDate(2020, 6, 1), "单选框8", "单选框7");
    EXPECT_EQ(window_.Status().Text(), "提示：共2个品类；销售金额总计14元。");
    EXPECT_EQ(Named<PieChartView>(page_, "饼形图控件1")->chart()->title(),
              "2020年所有品类销售总额占比图");
    ASSERT_EQ(Pie()->slices().size(), 2);
    EXPECT_EQ(Pie()->slices()[0]->value(), 7);
    EXPECT_EQ(Pie()->slices()[1]->value(), 7);

    // A day without sales: one empty slice, and the status line as the page button left it.
    Draw(QDate(2020, 12, 2), "单选框8", "单选框5");
    EXPECT_EQ(window_.Status().Text(), "");
    ASSERT_EQ(Pie()->slices().size(), 1);
    EXPECT_EQ(Pie()->slices()[0]->value(), 0);
}

// Goods without a category sell under 未分类: every slice has its entry in the legend, and the
// shares there add up to the whole.
TEST_F(SharePageWindowTest, GoodsWithoutACategoryHaveTheirEntryInTheLegend) {
    StoreDatabase& store = window_.Store();
    ASSERT_TRUE(
        test::AppendRecord(store, "商品基本信息", {"商品条码", "商品名称"}, {"692", "散装糖"}));
    ASSERT_TRUE(test::AppendRecord(store, "库存表", {"条码", "商品名称", "进价", "售价", "数量"},
                                   {"692", "散装糖", "1", "1.5", "99"}));
    // 690 sells at 3.5 and 692 at 1.5 twice, giving 3 for 未分类 and 6.5 in all. 3 / 6.5 ≈ 46.2% and
    // 3.5 / 6.5 ≈ 53.8%.
    Sell(MakeDateTime(2020, 12, 1, 9, 15), {"690", "692", "692"});

    Draw(QDate(2020, 12, 1), "单选框8", "单选框5");
    EXPECT_EQ(window_.Status().Text(), "提示：共2个品类；销售金额总计6.5元。");
    const QList<QLegendMarker*> legend =
        Named<PieChartView>(page_, "饼形图控件1")->chart()->legend()->markers(Pie());
    ASSERT_EQ(legend.size(), 2);
    QStringList labels;
    for (const QLegendMarker* marker : legend) {
        EXPECT_TRUE(marker->isVisible());
        labels << marker->label();
    }
    // The counter stores the goods scanned last first.
    EXPECT_EQ(labels, QStringList({"未分类：3元（46.2%）", "饮料：3.5元（53.8%）"}));
}

}  // namespace
}  // namespace varnhold
