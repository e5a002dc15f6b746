#pragma once

#include <QChartView>
#include <QColor>
#include <vector>

class QBarCategoryAxis;
class QGraphicsSimpleTextItem;
class QBarSeries;
class QPieSeries;
class QValueAxis;

namespace varnhold {

class BarChartSettings;
class PieChartSettings;

// The bar chart control: shows what a page drew into a BarChartSettings, the series side by
// side, each in its colour, with the values on the bars when asked. Three-dimensional bars
// are drawn as shaded columns lit from the left.
class BarChartView : public QChartView {
    Q_OBJECT
public:
    explicit BarChartView(QWidget* parent = nullptr);
    void Show(const BarChartSettings& settings);
    // What is shown now (for those who check the drawing).
    QBarSeries* Bars() const { return bars_; }

private:
    // The chart's own category labels stand in a row and are cut short ("...") once the
    // categories grow narrower than a label and its margins (the 31 days of a month in a small
    // window). The view then writes the names itself, a little smaller, under each category.
    void PlaceCategoryNames();

    QBarSeries* bars_ = nullptr;
    QBarCategoryAxis* categories_;
    QValueAxis* values_;
    QColor labelColour_;
    std::vector<QGraphicsSimpleTextItem*> categoryNames_;
};

// The step between the labels of a value axis that ends at `maximum`: 1, 2 or 5 times a power
// of ten, giving at most about five steps; and the decimals its labels need.
struct AxisSteps {
    double interval = 1;
    int decimals = 0;
};
AxisSteps ValueAxisSteps(double maximum);

// The pie chart control: shows a PieChartSettings, each slice in its colour and labelled with
// its name and share, the legend naming each slice's amount.
class PieChartView : public QChartView {
    Q_OBJECT
public:
    explicit PieChartView(QWidget* parent = nullptr);
    void Show(const PieChartSettings& settings);
    QPieSeries* Pie() const { return pie_; }

private:
    QPieSeries* pie_ = nullptr;
};

}  // namespace varnhold
