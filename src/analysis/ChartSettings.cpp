/*
 * Keeps every setter within the chart's limits. Counts are clamped to at least 1, and an
 * out-of-range index falls back to 0, so that index always exists and no write goes out of bounds.
 * Values pass through KeptChartValue, which turns negatives and NaN into 0 and caps large values.
 */
#include "analysis/ChartSettings.h"

#include <algorithm>

namespace varnhold {

double KeptChartValue(double value, double maximum) {
    // (!(value > 0) also keeps a value that is no number at 0.)
    if (!(value > 0)) return 0;
    return std::min(value, maximum);
}

void BarChartSettings::SetValueMaximum(long long maximum) {
    // The value is clamped as a long long before narrowing, so 12,000,000,000 gives 10,000,000
    // rather than a wrapped int.
    valueMaximum_ = static_cast<int>(std::clamp<long long>(maximum, 0, kMaxValueMaximum));
}

void BarChartSettings::SetCategoryCount(int count) {
    // A count of 0 gives 1 and 150 gives 100. Every series then follows, with new bars at 0.
    const auto kept = static_cast<size_t>(std::clamp(count, 1, kMaxCategories));
    categoryNames_.resize(kept);
    for (Series& series : series_) series.values.resize(kept, 0.0);
}

void BarChartSettings::SetCategoryName(int category, const QString& name) {
    categoryNames_[static_cast<size_t>(CategoryIndex(category))] = name;
}

void BarChartSettings::SetSeriesCount(int count) {
    const auto kept = static_cast<size_t>(std::clamp(count, 1, kMaxSeries));
    // New series join unnamed and black, and all series are then sized to the category count.
    series_.resize(kept, Series{QString(), Qt::black, {}});
    for (Series& series : series_) series.values.resize(categoryNames_.size(), 0.0);
}

void BarChartSettings::SetSeries(int series, const QString& name, const QColor& colour) {
    Series& chosen = series_[static_cast<size_t>(SeriesIndex(series))];
    chosen.name = name;
    chosen.colour = colour;
}

void BarChartSettings::SetValue(int series, int category, double value) {
    series_[static_cast<size_t>(SeriesIndex(series))]
        .values[static_cast<size_t>(CategoryIndex(category))] = KeptChartValue(value, kMaxValue);
}

int BarChartSettings::SeriesIndex(int series) const {
    // Index 0 always exists, because SetSeriesCount never leaves fewer than one series.
    return series >= 0 && series < SeriesCount() ? series : 0;
}

int BarChartSettings::CategoryIndex(int category) const {
    return category >= 0 && category < CategoryCount() ? category : 0;
}

void PieChartSettings::SetSliceCount(int count) {
    slices_.resize(static_cast<size_t>(std::clamp(count, 1, kMaxSlices)));
}

void PieChartSettings::SetSlice(int slice, const QString& name, const QColor& colour,
                                double value) {
    Slice& chosen = slices_[static_cast<size_t>(SliceIndex(slice))];
    chosen.colour = colour;
    // The colour is set here, and the name and kept value through SetSliceValue, which uses the
    // same fallback index.
    SetSliceValue(slice, name, value);
}

void PieChartSettings::SetSliceValue(int slice, const QString& name, double value) {
    Slice& chosen = slices_[static_cast<size_t>(SliceIndex(slice))];
    chosen.name = name;
    chosen.value = KeptChartValue(value, kMaxValue);
}

int PieChartSettings::SliceIndex(int slice) const {
    return slice >= 0 && slice < SliceCount() ? slice : 0;
}

}  // namespace varnhold
