#include <gtest/gtest.h>

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QValueAxis>

#include "analysis/BusinessChartPage.h"
#include "analysis/ChartViews.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/MainWindow.h"

namespace varnhold {
namespace {

using test::Named;

// A few days of sales rung up at the counter of the real window, then charted.
class BusinessChartPageWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_.UseScreenSize({1366, 768});
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        ASSERT_TRUE(test::AppendRecord(window_.Store(), "库存表",
                                       {"条码", "商品名称", "进价", "售价", "数量"},
                                       {"690", "红茶", "2.8", "3.5", "99"}));
        ASSERT_TRUE(test::AppendRecord(window_.Store(), "库存表",
                                       {"条码", "商品名称", "进价", "售价", "数量"},
                                       {"691", "饼干", "5", "4.5", "99"}));
    }
    // The cashier starts at the counter at that time, scans the barcodes and settles.
    void Sell(DateTime when, const QStringList& barcodes) {
        clock_.Set(when);
        test::RingUpAtCounter(&window_, barcodes);
        ASSERT_EQ(window_.Status().Text(), "提示：结账操作成功！");
    }
    void Press(const QString& button, int tab) { test::PressPageButton(&window_, button, tab); }
    // Opens the chart page, chooses the date and the span and ticks the series.
    void Draw(QDate date, const char* span, bool amount, bool profit, bool count) {
        Press("按钮7", 3);
        page_ = qobject_cast<BusinessChartPage*>(window_.Page(kBusinessChartPage));
        Named<QCalendarWidget>(page_, "月历4")->setSelectedDate(date);
        Named<QRadioButton>(page_, span)->click();
        Named<QCheckBox>(page_, "选择框1")->setChecked(amount);
        Named<QCheckBox>(page_, "选择框2")->setChecked(profit);
        Named<QCheckBox>(page_, "选择框4")->setChecked(count);
        Named<QCheckBox>(page_, "选择框6")->setChecked(false);  // flat bars show their colour
        QTest::mouseClick(Named<QPushButton>(page_, "按钮16"), Qt::LeftButton);
    }
    QBarSeries* Bars() { return Named<BarChartView>(page_, "柱状图控件1")->Bars(); }

    test::FixedClock clock_{2020, 12, 1, 8, 0};
    test::RunDirectory dir_;
    MainWindow window_{dir_.Path()};
    BusinessChartPage* page_ = nullptr;
};

TEST_F(BusinessChartPageWindowTest, TheMonthShowsEachDaysTakingsProfitAndSales) {
    Sell(MakeDateTime(2020, 12, 1, 9, 15), {"690", "690"});  // 7, profit 1.4
    Sell(MakeDateTime(2020, 12, 1, 17, 40), {"691"});        // 4.5, profit -0.5
    Sell(MakeDateTime(2020, 12, 3, 0, 30), {"690", "691"});  // 8, profit 0.2
    Sell(MakeDateTime(2021, 1, 2, 10, 0), {"690"});          // another year's tables
    clock_.Set(MakeDateTime(2021, 1, 2, 11, 0));

    Draw(QDate(2020, 12, 21), "单选框2", true, true, true);
    const BarChartView* view = Named<BarChartView>(page_, "柱状图控件1");
    EXPECT_EQ(view->chart()->title(), "2020年12月各天经营表");
    const auto* days = qobject_cast<QBarCategoryAxis*>(view->chart()->axes(Qt::Horizontal)[0]);
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(days->count(), 31);
    EXPECT_EQ(days->at(30), "31");
    EXPECT_EQ(days->titleText(), "日");
    EXPECT_EQ(view->chart()->axes(Qt::Vertical)[0]->titleText(), "元");

    const QList<QBarSet*> sets = Bars()->barSets();
    ASSERT_EQ(sets.size(), 3);
    const struct {
        QString name;
        QColor colour;
        double day1;
        double day3;
    } expected[] = {
        {"销售总额", QColor(0, 128, 0), 11.5, 8},
        {"销售毛利", QColor(0, 255, 0), 0.9, 0.2},
        {"成交笔数", QColor(255, 255, 0), 2, 1},
    };
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(sets[k]->label(), expected[k].name);
        EXPECT_EQ(sets[k]->color(), expected[k].colour);
        ASSERT_EQ(sets[k]->count(), 31);
        EXPECT_DOUBLE_EQ(sets[k]->at(0), expected[k].day1);
        EXPECT_DOUBLE_EQ(sets[k]->at(1), 0);
        EXPECT_DOUBLE_EQ(sets[k]->at(2), expected[k].day3);
    }
    EXPECT_TRUE(Bars()->isLabelsVisible());
    EXPECT_EQ(page_->Chart().ValueMaximum(), 13);

    // By hour on the 3rd: the sale after midnight stands in the last bar.
    Draw(QDate(2020, 12, 3), "单选框3", true, true, true);
    EXPECT_EQ(view->chart()->title(), "2020年12月3日时段经营表");
    EXPECT_DOUBLE_EQ(Bars()->barSets()[0]->at(23), 8);
    EXPECT_DOUBLE_EQ(Bars()->barSets()[1]->at(23), 0.2);
    EXPECT_DOUBLE_EQ(Bars()->barSets()[2]->at(23), 1);
    EXPECT_EQ(window_.Status().Text(), "");
}

// The carry-over of the value axis as the user sees it: 销售总额 sets it, 成交笔数 drawn alone
// afterwards keeps it.
TEST_F(BusinessChartPageWindowTest, TheCountAloneKeepsTheAxisOfTheTakings) {
    Sell(MakeDateTime(2020, 12, 1, 9, 15), {"690", "690", "690", "690"});  // 14
    Draw(QDate(2020, 12, 1), "单选框1", true, false, false);
    EXPECT_EQ(page_->Chart().ValueMaximum(), 16);
    Draw(QDate(2020, 12, 1), "单选框1", false, false, true);
    ASSERT_EQ(Bars()->barSets().size(), 1);
    EXPECT_EQ(Bars()->barSets()[0]->label(), "成交笔数");
    EXPECT_DOUBLE_EQ(Bars()->barSets()[0]->at(11), 1);
    EXPECT_EQ(page_->Chart().ValueMaximum(), 16);
    const auto* values = qobject_cast<QValueAxis*>(
        Named<BarChartView>(page_, "柱状图控件1")->chart()->axes(Qt::Vertical)[0]);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->max(), 16);
}

// What the user sees: the bars painted in their series' colours.
TEST_F(BusinessChartPageWindowTest, TheBarsArePaintedInTheirColours) {
    Sell(MakeDateTime(2020, 12, 1, 9, 15), {"690", "690"});
    Draw(QDate(2020, 12, 1), "单选框1", true, true, true);
    BarChartView* view = Named<BarChartView>(page_, "柱状图控件1");
    QApplication::processEvents();  // the chart lays itself out
    const QImage picture = view->grab().toImage();
    const QRect plot = view->chart()->plotArea().toRect();
    int amount = 0, profit = 0, count = 0;
    for (int y = plot.top(); y <= plot.bottom(); ++y) {
        for (int x = plot.left(); x <= plot.right(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            amount += pixel == QColor(0, 128, 0);
            profit += pixel == QColor(0, 255, 0);
            count += pixel == QColor(255, 255, 0);
        }
    }
    // Takings of 7, a profit of 1.4 and one sale, side by side in bars of one width.
    EXPECT_GT(count, 0);
    EXPECT_GT(profit, count);
    EXPECT_GT(amount, 4 * profit);
}

}  // namespace
}  // namespace varnhold
