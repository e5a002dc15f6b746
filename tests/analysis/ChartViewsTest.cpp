#include <gtest/gtest.h>

#include <QBarSeries>
#include <QBarSet>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>

#include "analysis/ChartSettings.h"
#include "analysis/ChartViews.h"

namespace varnhold {
namespace {

// Labels of the value axis fall on round steps, with decimals only below 1.
TEST(ChartViewsTest, TheValueAxisCountsInRoundSteps) {
    struct Case {
        double maximum;
        double interval;
        int decimals;
    };
    const Case cases[] = {
        {100, 20, 0}, {6000, 2000, 0}, {16, 5, 0},   {8, 2, 0},
        {1, 0.2, 1},  {3, 1, 0},       {163, 50, 0}, {10'000'000, 2'000'000, 0},
    };
    for (const Case& c : cases) {
        const AxisSteps steps = ValueAxisSteps(c.maximum);
        EXPECT_DOUBLE_EQ(steps.interval, c.interval) << c.maximum;
        EXPECT_EQ(steps.decimals, c.decimals) << c.maximum;
    }
}

// The largest amounts a bar holds show in full on the bar, never in exponent form.
TEST(ChartViewsTest, ValuesOnBarsShowEveryDigit) {
    BarChartSettings settings;
    settings.SetCategoryCount(2);
    settings.SetSeries(0, "销售总额", QColor(0, 128, 0));
    settings.SetValue(0, 0, 1234567.5);
    settings.SetValue(0, 1, 9999999.99);
    settings.SetValueMaximum(10'000'000);
    QWidget window;
    auto* view = new BarChartView(&window);
    view->Show(settings);
    view->Show(settings);  // drawing again replaces the series
    ASSERT_EQ(view->Bars()->count(), 1);
    const int digits = view->Bars()->labelsPrecision();
    const QBarSet* set = view->Bars()->barSets()[0];
    EXPECT_EQ(QString::number(set->at(0), 'g', digits), "1234567.5");
    EXPECT_EQ(QString::number(set->at(1), 'g', digits), "9999999.99");
    EXPECT_EQ(view->chart()->legend()->markers()[0]->label(), "销售总额");
}

TEST(ChartViewsTest, SlicesNameTheirShareAndTheLegendTheirAmount) {
    PieChartSettings settings;
    settings.SetSliceCount(2);
    settings.SetSlice(0, "A", QColor(255, 0, 0), 150.5);
    settings.SetSlice(1, "B", QColor(255, 0, 255), 30);
    QWidget window;
    auto* view = new PieChartView(&window);
    view->Show(settings);
    const QList<QPieSlice*> slices = view->Pie()->slices();
    ASSERT_EQ(slices.size(), 2);
    EXPECT_EQ(slices[1]->label(), "B 16.6%");
    EXPECT_EQ(slices[1]->color(), QColor(255, 0, 255));
    EXPECT_EQ(view->chart()->legend()->markers(view->Pie())[0]->label(), "A：150.5元（83.4%）");

    // An empty chart: one slice without name, and nothing in the legend.
    view->Show(PieChartSettings());
    ASSERT_EQ(view->Pie()->slices().size(), 1);
    EXPECT_FALSE(view->chart()->legend()->markers(view->Pie())[0]->isVisible());
}

}  // namespace
}  // namespace varnhold
