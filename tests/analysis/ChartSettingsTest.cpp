/*
 * Checks that BarChartSettings and PieChartSettings clamp counts and values to their limits
 * instead of rejecting them. Counts of categories, series and slices stay from 1 to 100, the value
 * maximum from 0 to 10,000,000, bar values within 0 and that maximum, and slice values at or above
 * 0. Indexes out of range fall back to the first entry.
 */
#include <gtest/gtest.h>

#include "analysis/ChartSettings.h"

namespace varnhold {
namespace {

// The bar chart keeps whatever it is given within its limits.
TEST(ChartSettingsTest, TheBarChartKeepsItsLimits) {
    BarChartSettings chart;
    EXPECT_EQ(chart.ValueMaximum(), 100);
    chart.SetValueMaximum(-5);
    EXPECT_EQ(chart.ValueMaximum(), 0);
    chart.SetValueMaximum(12'000'000);
    // 12,000,000 is clamped down to 10,000,000.
    EXPECT_EQ(chart.ValueMaximum(), 10'000'000);

    chart.SetCategoryCount(0);
    EXPECT_EQ(chart.CategoryCount(), 1);
    chart.SetCategoryCount(101);
    EXPECT_EQ(chart.CategoryCount(), 100);
    chart.SetSeriesCount(0);
    EXPECT_EQ(chart.SeriesCount(), 1);
    chart.SetSeriesCount(250);
    EXPECT_EQ(chart.SeriesCount(), 100);
    // Each series holds one value for each of the 100 categories.
    EXPECT_EQ(chart.AllSeries().back().values.size(), 100u);

    chart.SetCategoryCount(3);
    chart.SetSeriesCount(2);
    chart.SetValue(1, 0, -12.5);
    chart.SetValue(1, 1, 20'000'000);
    chart.SetValue(1, 2, 1234567.5);
    // -12.5 becomes 0 and 20,000,000 becomes 10,000,000, the default maximum that clamps it;
    // 1,234,567.5 stays.
    EXPECT_EQ(chart.AllSeries()[1].values, (std::vector<double>{0, 10'000'000, 1234567.5}));
    // An index outside the series or the categories sets the first.
    chart.SetValue(1, 7, 4);
    chart.SetValue(-1, 1, 5);
    chart.SetSeries(2, "成交笔数", QColor(255, 255, 0));
    chart.SetCategoryName(3, "1");
    EXPECT_EQ(chart.AllSeries()[1].values[0], 4);
    EXPECT_EQ(chart.AllSeries()[0].values[1], 5);
    EXPECT_EQ(chart.AllSeries()[0].name, "成交笔数");
    EXPECT_EQ(chart.CategoryNames(), (std::vector<QString>{"1", "", ""}));
}

TEST(ChartSettingsTest, ThePieChartHoldsOneToAHundredSlicesOfNoLoss) {
    PieChartSettings chart;
    chart.SetSliceCount(0);
    EXPECT_EQ(chart.SliceCount(), 1);
    chart.SetSliceCount(150);
    EXPECT_EQ(chart.SliceCount(), 100);
    // Slice 99 is the last of 100; its negative value is kept as 0.
    chart.SetSlice(99, "末", QColor(1, 2, 3), -3);
    // Index 100 is past the end, so slice 0 takes this name, colour and value.
    chart.SetSlice(100, "外", QColor(4, 5, 6), 7);
    EXPECT_EQ(chart.Slices()[99].value, 0);
    EXPECT_EQ(chart.Slices()[0].name, "外");
    EXPECT_EQ(chart.Slices()[0].value, 7);
    // Fewer slices keep what the first ones hold.
    chart.SetSliceCount(1);
    EXPECT_EQ(chart.Slices()[0].colour, QColor(4, 5, 6));
}

}  // namespace
}  // namespace varnhold
