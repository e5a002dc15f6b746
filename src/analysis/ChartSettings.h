#pragma once

#include <QColor>
#include <QString>
#include <vector>

namespace varnhold {

// What a bar chart shows: the settings its page draws into it, held within the limits the
// chart keeps whatever it is given. Plain values, so that what a page draws is checked without
// a window; BarChartView shows them.
class BarChartSettings {
public:
    static constexpr int kMaxCategories = 100;
    static constexpr int kMaxSeries = 100;
    static constexpr int kMaxValueMaximum = 10'000'000;
    static constexpr double kMaxValue = 10'000'000;

    struct Series {
        QString name;
        QColor colour;
        std::vector<double> values;  // one per category
    };

    QString title;
    QString categoryUnit;  // the unit text of the category axis
    QString valueUnit;     // the unit text of the value axis
    bool showValues = true;
    bool threeD = true;

    // The top of the value axis, kept within 0 … 10,000,000.
    int ValueMaximum() const { return valueMaximum_; }
    void SetValueMaximum(long long maximum);

    // Kept within 1 … 100. New categories are unnamed and hold 0 in every series.
    int CategoryCount() const { return static_cast<int>(categoryNames_.size()); }
    void SetCategoryCount(int count);
    const std::vector<QString>& CategoryNames() const { return categoryNames_; }
    // A 0-based index outside the categories names category 0, as it does for series below.
    void SetCategoryName(int category, const QString& name);

    // Kept within 1 … 100. Series beyond the old count start unnamed, black and at 0.
    int SeriesCount() const { return static_cast<int>(series_.size()); }
    void SetSeriesCount(int count);
    const std::vector<Series>& AllSeries() const { return series_; }
    void SetSeries(int series, const QString& name, const QColor& colour);
    // The bar of a category in a series, kept within 0 … 10,000,000: a loss shows as no bar.
    void SetValue(int series, int category, double value);

private:
    int SeriesIndex(int series) const;
    int CategoryIndex(int category) const;

    int valueMaximum_ = 100;
    std::vector<QString> categoryNames_ = {QString()};
    std::vector<Series> series_ = {Series{QString(), Qt::black, {0.0}}};
};

// What a pie chart shows, within the limits it keeps: 1 … 100 slices, each of a value within
// 0 … 10,000,000. PieChartView shows it.
class PieChartSettings {
public:
    static constexpr int kMaxSlices = 100;
    static constexpr double kMaxValue = 10'000'000;

    struct Slice {
        QString name;
        QColor colour;
        double value = 0;
    };

    QString title;

    int SliceCount() const { return static_cast<int>(slices_.size()); }
    // Kept within 1 … 100 (no slice at all gives one). The slices kept keep what they hold.
    void SetSliceCount(int count);
    const std::vector<Slice>& Slices() const { return slices_; }
    // A 0-based index outside the slices sets slice 0.
    void SetSlice(int slice, const QString& name, const QColor& colour, double value);
    void SetSliceValue(int slice, const QString& name, double value);

private:
    int SliceIndex(int slice) const;

    std::vector<Slice> slices_ = {Slice{}};
};

// A value as a chart keeps it: a negative one as 0, beyond the maximum as the maximum.
double KeptChartValue(double value, double maximum);

}  // namespace varnhold
