#include <gtest/gtest.h>

#include <tuple>

#include "analysis/BusinessChartData.h"
#include "common/Convert.h"
#include "store/Tables.h"
#include "support/StoreFixture.h"

namespace varnhold {
namespace {

const BusinessSeriesDesign& Design(BusinessSeries series) {
    return BusinessSeriesDesigns()[static_cast<size_t>(series)];
}

class BusinessChartDataTest : public test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        ASSERT_TRUE(store_.EnsureYearTables(2020));
    }
    // A sale as the counter stores it: its document, and one line of goods 690 / 红茶.
    void Sell(const QString& number, const QString& time, const QString& amount,
              const QString& unitPrice = "3.5", const QString& quantity = "2") {
        Add("2020出库单", {{"自动单号", number}, {"总金额", amount}, {"录入时间", time}});
        Add("2020出库详单", {{"单号", number},
                             {"条码", "690"},
                             {"商品名称", "红茶"},
                             {"单价", unitPrice},
                             {"数量", quantity}});
    }
    // A return of goods 690 / 红茶 at 3.5 each, with its refund.
    void GiveBack(const QString& number, const QString& time, const QString& quantity,
                  const QString& refund) {
        ASSERT_TRUE(
            ReturnDocumentTable(store_, 2020)
                .Append({0, number, "20201221090001", quantity, refund, time, "王", "现金"}));
        ASSERT_TRUE(ReturnLineTable(store_, 2020)
                        .Append({0, number, "1", "", "", "690", "红茶", "", "", "", "", "3.5",
                                 quantity, refund, ""}));
    }
    // Each series of the period: bars of 0 but for the given ones (bar, 销售总额, 销售毛利,
    // 成交笔数).
    void ExpectBars(const Period& period,
                    const std::vector<std::tuple<int, QString, QString, QString>>& bars) {
        const int count = CategoryCount(period);
        QStringList amounts(count, "0"), profits(count, "0"), counts(count, "0");
        for (const auto& [bar, amount, profit, sales] : bars) {
            amounts[bar - 1] = amount;
            profits[bar - 1] = profit;
            counts[bar - 1] = sales;
        }
        EXPECT_EQ(SalesAmountSeries(store_, period), amounts);
        EXPECT_EQ(GrossProfitSeries(store_, period), profits);
        EXPECT_EQ(SalesCountSeries(store_, period), counts);
    }
};

TEST_F(BusinessChartDataTest, TitlesAndAxesNameThePeriod) {
    struct Case {
        Period period;
        QString title;
        QString unit;
    };
    const Case cases[] = {
        {Period{PeriodSpan::Year, 2020, 5, 6}, "2020年各月经营表", "月"},
        {Period{PeriodSpan::Month, 2020, 2, 6}, "2020年2月各天经营表", "日"},
        {Period{PeriodSpan::Day, 2020, 12, 21}, "2020年12月21日时段经营表", "时"},
    };
    for (const Case& c : cases) {
        BarChartSettings chart;
        DrawBusinessChart(store_, {c.period, true, true, true, false, false}, chart);
        EXPECT_EQ(chart.title, c.title);
        EXPECT_EQ(chart.categoryUnit, c.unit);
        EXPECT_EQ(chart.valueUnit, "元");
        EXPECT_EQ(chart.CategoryCount(), CategoryCount(c.period));
    }
}

TEST_F(BusinessChartDataTest, FebruaryOf2020HasTwentyNineNamedBars) {
    BarChartSettings chart;
    DrawBusinessChart(store_, {Period{PeriodSpan::Month, 2020, 2, 6}, true, true, true, true, true},
                      chart);
    ASSERT_EQ(chart.CategoryCount(), 29);
    for (int j = 1; j <= 29; ++j) EXPECT_EQ(chart.CategoryNames()[j - 1], ToText(j));
    EXPECT_EQ(chart.SeriesCount(), 3);
    // An empty period: bars of 0 and a value axis up to 100.
    for (const BarChartSettings::Series& series : chart.AllSeries()) {
        EXPECT_EQ(series.values, std::vector<double>(29, 0.0));
    }
    EXPECT_EQ(chart.ValueMaximum(), 100);
}

// A sale after midnight counts in the last bar of its day, one at 13:05 in bar 13, in every
// series; a sale of the day before counts nowhere.
TEST_F(BusinessChartDataTest, EachSeriesCountsASaleInTheBarOfItsHour) {
    AddStock({{"条码", "690"}, {"商品名称", "红茶"}, {"进价", "2.8"}});
    Sell("20201221000001", "2020年12月21日0时30分", "7");
    Sell("20201221130002", "2020年12月21日13时5分", "7");
    Sell("20201221130003", "2020年12月21日13时40分", "3.5", "3.5", "1");
    Sell("20201220230004", "2020年12月20日23时59分", "7");
    const Period day = Period{PeriodSpan::Day, 2020, 12, 21};

    QStringList amounts(24, "0"), profits(24, "0"), counts(24, "0");
    amounts[23] = "7";
    amounts[12] = "10.5";
    profits[23] = "1.4";
    profits[12] = "2.1";
    counts[23] = "1";
    counts[12] = "2";
    EXPECT_EQ(SalesAmountSeries(store_, day), amounts);
    EXPECT_EQ(GrossProfitSeries(store_, day), profits);
    EXPECT_EQ(SalesCountSeries(store_, day), counts);
}

// By year: March's documents in bar 3, exact to the cent and never in exponent form; a
// document of another year or without a time of entry in the year's table counts nowhere.
TEST_F(BusinessChartDataTest, TheSalesAmountIsAddedUpExactly) {
    Sell("20200315100001", "2020年3月15日10时", "12.5");
    Sell("20200316100002", "2020年3月16日10时", "0.1");
    Sell("20200317100003", "2020年3月17日10时", "0.2");
    Sell("20200401100004", "2020年4月1日10时", "1234567.5");
    Sell("20210315100005", "2021年3月15日10时", "99");
    Sell("20200315100006", "", "99");
    const QStringList amounts =
        SalesAmountSeries(store_, Period{PeriodSpan::Year, 2020, 1, 1}).value();
    ASSERT_EQ(amounts.size(), 12);
    EXPECT_EQ(amounts[2], "12.8");
    EXPECT_EQ(amounts[3], "1234567.5");
    EXPECT_EQ(SalesCountSeries(store_, Period{PeriodSpan::Year, 2020, 1, 1})[2], "3");
}

TEST_F(BusinessChartDataTest, AYearWithoutTablesGivesZeros) {
    const QStringList zeros(12, "0");
    const Period year = Period{PeriodSpan::Year, 1999, 1, 1};
    EXPECT_EQ(SalesAmountSeries(store_, year), zeros);
    EXPECT_EQ(SalesCountSeries(store_, year), zeros);
    EXPECT_EQ(GrossProfitSeries(store_, year), zeros);
}

// A return takes its refund off the takings and its goods' profit off the gross profit in the
// bar of the day (and, by hour, of the hour) it was made, not of the sale; it is no sale, and
// a bar with only returns falls below 0.
TEST_F(BusinessChartDataTest, AReturnTakesOffTheBarOfItsOwnDayAndHour) {
    AddStock({{"条码", "690"}, {"商品名称", "红茶"}, {"进价", "2.8"}});
    Sell("20201221090001", "2020年12月21日9时10分", "7");
    GiveBack("202012230001", "2020年12月23日15时20分", "1", "3.5");
    const struct {
        Period period;
        std::vector<std::tuple<int, QString, QString, QString>> bars;
    } cases[] = {
        {Period{PeriodSpan::Year, 2020, 12, 23}, {{12, "3.5", "0.7", "1"}}},
        {Period{PeriodSpan::Month, 2020, 12, 23},
         {{21, "7", "1.4", "1"}, {23, "-3.5", "-0.7", "0"}}},
        {Period{PeriodSpan::Day, 2020, 12, 21}, {{9, "7", "1.4", "1"}}},
        {Period{PeriodSpan::Day, 2020, 12, 23}, {{15, "-3.5", "-0.7", "0"}}},
        {Period{PeriodSpan::Day, 2020, 12, 22}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(BusinessChartTitle(c.period).toStdString());
        ExpectBars(c.period, c.bars);
    }
}

// A store of an older version has a year's sales tables but none for returns: its charts are
// what the sales make.
TEST_F(BusinessChartDataTest, AYearWithoutReturnTablesHasNoReturns) {
    AddStock({{"条码", "690"}, {"商品名称", "红茶"}, {"进价", "2.8"}});
    Sell("20201221090001", "2020年12月21日9时10分", "7");
    ASSERT_TRUE(store_.Connection().Execute("DROP TABLE \"2020退货单\""));
    ASSERT_TRUE(store_.Connection().Execute("DROP TABLE \"2020退货详单\""));
    ExpectBars(Period{PeriodSpan::Month, 2020, 12, 21}, {{21, "7", "1.4", "1"}});
    ExpectBars(Period{PeriodSpan::Day, 2020, 12, 21}, {{9, "7", "1.4", "1"}});
}

// A scale label earns its amount less the purchase price of its weight; given back the next
// day, it takes exactly that off: 3 − 0.250 × 6.5 = 1.375.
TEST_F(BusinessChartDataTest, ALabelGivenBackTakesItsProfitOff) {
    AddStock({{"条码", "690"}, {"商品名称", "红茶"}, {"进价", "6.5"}});
    Add("2020出库单",
        {{"自动单号", "20201221090001"}, {"总金额", "3"}, {"录入时间", "2020年12月21日9时10分"}});
    Add("2020出库详单", {{"单号", "20201221090001"},
                         {"条码", "690"},
                         {"商品名称", "红茶"},
                         {"单价", "11.98"},
                         {"数量", "0.250"},
                         {"单项合计", "3"}});
    const Period month{PeriodSpan::Month, 2020, 12, 21};
    ExpectBars(month, {{21, "3", "1.38", "1"}});
    GiveBack("202012220001", "2020年12月22日10时0分", "0.250", "3");
    ExpectBars(month, {{21, "3", "1.38", "1"}, {22, "-3", "-1.38", "0"}});
}

// The profit of a line is valued at each stock record of the same barcode and name.
TEST_F(BusinessChartDataTest, LineProfitValuesEachLineAtTheStockPurchasePrices) {
    struct Case {
        const char* what;
        std::vector<std::pair<QString, QString>> stock;  // name and 进价 of records of 690
        SoldLine line;
        QString profit;
    };
    const Case cases[] = {
        {"one record", {{"红茶", "2.8"}}, {"690", "红茶", "3.5", "2"}, "1.4"},
        {"two records count twice",
         {{"红茶", "2.8"}, {"红茶", "3"}},
         {"690", "红茶", "3.5", "2"},
         "2.4"},
        {"no record of that name", {{"绿茶", "2.8"}}, {"690", "红茶", "3.5", "2"}, "0"},
        {"a loss", {{"红茶", "2"}}, {"690", "红茶", "1", "3"}, "-3"},
        {"a price as typed", {{"红茶", "3.333333"}}, {"690", "红茶", "4", "3"}, "2"},
        {"goods returned", {{"红茶", "2.8"}}, {"690", "红茶", "3.5", "-1"}, "-0.7"},
        // A scale label earns its amount: 6.28 − 0.524 × 6.5 = 2.874.
        {"a weight", {{"红茶", "6.5"}}, {"690", "红茶", "11.98", "0.524", "6.28"}, "2.87"},
        {"a weight returned",
         {{"红茶", "6.5"}},
         {"690", "红茶", "11.98", "-0.524", "-6.28"},
         "-2.87"},
        {"a whole weight", {{"红茶", "6.5"}}, {"690", "红茶", "11.98", "2.000", "23.96"}, "10.96"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StockCosts costs;
        for (const auto& [name, cost] : c.stock) costs.Add("690", name, cost);
        EXPECT_EQ(LineProfit({c.line}, costs).value().ToText(), c.profit);
    }
}

TEST_F(BusinessChartDataTest, StockCostsAreReadInOnePassOverTheStock) {
    AddStock({{"条码", "690"}, {"商品名称", "红茶"}, {"进价", "2.8"}});
    AddStock({{"条码", "691"}, {"商品名称", "红茶"}, {"进价", "1"}});
    AddStock({{"条码", "690"}, {"商品名称", "红茶"}, {"进价", "3"}});
    const StockCosts costs = StockCosts::Read(store_);
    EXPECT_EQ(costs.Of("690", "红茶").records, 2);
    EXPECT_EQ(costs.Of("690", "红茶").costs, Decimal::FromText("5.8"));
    EXPECT_EQ(costs.Of("690", "绿茶").records, 0);
    EXPECT_EQ(LineProfit({{"690", "红茶", "3.5", "2"}, {"691", "红茶", "1.5", "4"}}, costs)
                  .value()
                  .ToText(),
              "4.4");
}

// The value axis: 销售总额 sets it from its own top; the others only raise it.
TEST_F(BusinessChartDataTest, TheValueAxisMaximumCarriesOver) {
    struct Step {
        const char* what;
        std::vector<std::pair<BusinessSeries, QString>> drawn;  // series and its top value
        int maximum;
    };
    const Step steps[] = {
        {"sales amount of 5000", {{BusinessSeries::SalesAmount, "5000"}}, 6000},
        {"then 57 sales",
         {{BusinessSeries::SalesAmount, "5000"}, {BusinessSeries::SalesCount, "57"}},
         6000},
        {"57 sales alone", {{BusinessSeries::SalesCount, "57"}}, 6000},
        {"a profit above it", {{BusinessSeries::GrossProfit, "7000.9"}}, 8400},
        {"no profit after the amount",
         {{BusinessSeries::SalesAmount, "5000"}, {BusinessSeries::GrossProfit, "-20"}},
         6000},
        {"no sales alone", {{BusinessSeries::SalesCount, "0"}}, 100},
        {"a small amount", {{BusinessSeries::SalesAmount, "3"}}, 3},
        {"a huge amount", {{BusinessSeries::SalesAmount, "9999999"}}, 10'000'000},
    };
    BarChartSettings chart;
    chart.SetCategoryCount(2);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        chart.SetSeriesCount(static_cast<int>(step.drawn.size()));
        int k = 0;
        for (const auto& [series, top] : step.drawn) {
            DrawSeries(chart, k++, Design(series), {"0", top});
        }
        EXPECT_EQ(chart.ValueMaximum(), step.maximum);
    }
}

// A sum beyond any amount (damaged or hostile stores) draws no bars at another height, and the
// drawing says which series it left empty.
TEST_F(BusinessChartDataTest, SumsBeyondTheRangeAreNotDrawn) {
    AddStock({{"条码", "690"}, {"商品名称", "红茶"}, {"进价", "1"}});
    Sell("20201221090001", "2020年12月21日9时", "92233720368547758.07", "1e309", "1");
    Sell("20201221090002", "2020年12月21日9时", "1");
    const Period day = Period{PeriodSpan::Day, 2020, 12, 21};
    EXPECT_EQ(SalesAmountSeries(store_, day), std::nullopt);
    EXPECT_EQ(GrossProfitSeries(store_, day), std::nullopt);

    BarChartSettings chart;
    EXPECT_EQ(DrawBusinessChart(store_, {day, false, false, true, false, true}, chart).Reason(),
              "销售总额中有超出范围的金额，无法画出。");
    ASSERT_EQ(chart.SeriesCount(), 2);
    EXPECT_EQ(chart.AllSeries()[0].values[8], 0);
    EXPECT_EQ(chart.AllSeries()[1].values[8], 2);
    EXPECT_TRUE(DrawBusinessChart(store_, {day, false, false, false, false, true}, chart).Ok());
}

// Only 成交笔数 ticked: it is the one series, first, in its own name and colour; a period of
// losses draws its profit as no bars.
TEST_F(BusinessChartDataTest, TheTickedSeriesMoveUpInTheirOrder) {
    AddStock({{"条码", "690"}, {"商品名称", "红茶"}, {"进价", "5"}});
    Sell("20201221090001", "2020年12月21日9时", "3.5", "3.5", "1");
    const Period day = Period{PeriodSpan::Day, 2020, 12, 21};

    BarChartSettings chart;
    DrawBusinessChart(store_, {day, false, false, false, false, true}, chart);
    ASSERT_EQ(chart.SeriesCount(), 1);
    EXPECT_EQ(chart.AllSeries()[0].name, "成交笔数");
    EXPECT_EQ(chart.AllSeries()[0].colour, QColor(255, 255, 0));
    EXPECT_EQ(chart.AllSeries()[0].values[8], 1);
    EXPECT_FALSE(chart.showValues);
    EXPECT_FALSE(chart.threeD);

    DrawBusinessChart(store_, {day, true, true, false, true, true}, chart);
    ASSERT_EQ(chart.SeriesCount(), 2);
    EXPECT_EQ(chart.AllSeries()[0].name, "销售毛利");
    EXPECT_EQ(chart.AllSeries()[0].colour, QColor(0, 255, 0));
    EXPECT_EQ(GrossProfitSeries(store_, day).value()[8], "-1.5");
    EXPECT_EQ(chart.AllSeries()[0].values[8], 0);
    EXPECT_EQ(chart.AllSeries()[1].name, "成交笔数");

    // Nothing ticked: the chart keeps one series, which shows nothing.
    DrawBusinessChart(store_, {day, true, true, false, false, false}, chart);
    ASSERT_EQ(chart.SeriesCount(), 1);
    EXPECT_EQ(chart.AllSeries()[0].name, "");
    EXPECT_EQ(chart.AllSeries()[0].values, std::vector<double>(24, 0.0));
}

}  // namespace
}  // namespace varnhold
