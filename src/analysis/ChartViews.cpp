#include "analysis/ChartViews.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>
#include <QLegendMarker>
#include <QLinearGradient>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <cmath>

#include "analysis/ChartSettings.h"
#include "common/Convert.h"

namespace varnhold {
namespace {

// Enough significant digits for any amount a chart holds to the cent, so no value on a bar
// shows in exponent form or loses a digit.
constexpr int kValueDigits = 13;
// Slices below this share carry no label of their own (the legend names them), so that the
// labels of many thin slices do not pile up.
constexpr double kLabelledShare = 0.02;

QFont TitleFont(const QFont& base) {
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * 1.4);
    font.setBold(true);
    return font;
}

void PrepareChart(QChart* chart) {
    chart->setTitleFont(TitleFont(chart->titleFont()));
    chart->setLocalizeNumbers(false);
    chart->setMargins(QMargins(4, 4, 4, 4));
}

// A column lit from the left: the flat colour in the middle, lighter at the left edge and
// darker at the right, on each bar's own width.
QBrush ColumnBrush(const QColor& colour) {
    QLinearGradient shade(0, 0, 1, 0);
    shade.setCoordinateMode(QGradient::ObjectBoundingMode);
    shade.setColorAt(0.0, colour.lighter(160));
    shade.setColorAt(0.35, colour);
    shade.setColorAt(1.0, colour.darker(170));
    return QBrush(shade);
}

void HideUnnamedMarkers(QChart* chart, QAbstractSeries* series) {
    for (QLegendMarker* marker : chart->legend()->markers(series)) {
        marker->setVisible(!marker->label().isEmpty());
    }
}

}  // namespace

AxisSteps ValueAxisSteps(double maximum) {
    constexpr double kMostSteps = 5;
    if (!(maximum > 0)) return {};
    const double rough = maximum / kMostSteps;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double interval = 10 * power;
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough) {
            interval = factor * power;
            break;
        }
    }
    const int decimals =
        interval >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(interval) - 1e-9));
    return {interval, decimals};
}

BarChartView::BarChartView(QWidget* parent)
    : QChartView(parent), categories_(new QBarCategoryAxis()), values_(new QValueAxis()) {
    setRenderHint(QPainter::Antialiasing);
    PrepareChart(chart());
    chart()->legend()->setAlignment(Qt::AlignBottom);
    // The axes stay; each drawing puts a new series on them.
    chart()->addAxis(categories_, Qt::AlignBottom);
    chart()->addAxis(values_, Qt::AlignLeft);
    values_->setTickType(QValueAxis::TicksDynamic);
    values_->setTickAnchor(0);
    labelColour_ = categories_->labelsColor();
    connect(chart(), &QChart::plotAreaChanged, this, &BarChartView::PlaceCategoryNames);
}

void BarChartView::PlaceCategoryNames() {
    // What the chart leaves a label: its category's width less a margin on either side.
    constexpr qreal kChartLabelMargins = 2 * 5.0;
    const QRectF plot = chart()->plotArea();
    const QStringList names = categories_->categories();
    const qreal width = names.isEmpty() ? 0 : plot.width() / names.size();
    const QFontMetricsF chartMetrics(categories_->labelsFont());
    bool fits = true;
    for (const QString& name : names) {
        fits = fits && chartMetrics.horizontalAdvance(name) <= width - kChartLabelMargins;
    }
    // The chart's labels keep their place below the axis, unseen while the view writes them.
    categories_->setLabelsColor(fits ? labelColour_ : QColor(Qt::transparent));

    QFont font = categories_->labelsFont();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    const QFontMetricsF metrics(font);
    while (categoryNames_.size() < static_cast<size_t>(names.size())) {
        auto* item = new QGraphicsSimpleTextItem(chart());
        item->setZValue(chart()->zValue() + 10);
        categoryNames_.push_back(item);
    }
    for (size_t i = 0; i < categoryNames_.size(); ++i) {
        QGraphicsSimpleTextItem* item = categoryNames_[i];
        const bool shown = !fits && i < static_cast<size_t>(names.size());
        item->setVisible(shown);
        if (!shown) continue;
        const QString& name = names[static_cast<qsizetype>(i)];
        item->setText(name);
        item->setFont(font);
        item->setBrush(labelColour_);
        const qreal centre = plot.left() + width * (static_cast<qreal>(i) + 0.5);
        item->setPos(centre - metrics.horizontalAdvance(name) / 2, plot.bottom() + 6);
    }
}

void BarChartView::Show(const BarChartSettings& settings) {
    if (bars_ != nullptr) {
        chart()->removeSeries(bars_);
        delete bars_;
    }
    chart()->setTitle(settings.title);

    bars_ = new QBarSeries();
    for (const BarChartSettings::Series& series : settings.AllSeries()) {
        auto* set = new QBarSet(series.name);
        for (const double value : series.values) set->append(value);
        if (settings.threeD) {
            set->setBrush(ColumnBrush(series.colour));
            set->setPen(QPen(series.colour.darker(220), 1));
        } else {
            set->setBrush(series.colour);
            set->setPen(QPen(series.colour.darker(150), 1));
        }
        set->setLabelColor(Qt::black);
        bars_->append(set);
    }
    bars_->setLabelsVisible(settings.showValues);
    bars_->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    bars_->setLabelsPrecision(kValueDigits);
    // Many bars side by side leave no room for a value across a bar.
    const int barCount = settings.CategoryCount() * settings.SeriesCount();
    bars_->setLabelsAngle(barCount > 24 ? -90 : 0);
    chart()->addSeries(bars_);

    QStringList names;
    for (const QString& name : settings.CategoryNames()) names << name;
    categories_->setCategories(names);
    categories_->setTitleText(settings.categoryUnit);
    bars_->attachAxis(categories_);

    const AxisSteps steps = ValueAxisSteps(settings.ValueMaximum());
    values_->setRange(0, settings.ValueMaximum());
    values_->setTickInterval(steps.interval);
    values_->setLabelFormat(QStringLiteral("%.%1f").arg(steps.decimals));
    values_->setTitleText(settings.valueUnit);
    bars_->attachAxis(values_);

    HideUnnamedMarkers(chart(), bars_);
    PlaceCategoryNames();
}

PieChartView::PieChartView(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    PrepareChart(chart());
    chart()->legend()->setAlignment(Qt::AlignRight);
    pie_ = new QPieSeries();
    pie_->setPieSize(0.55);
    chart()->addSeries(pie_);
}

void PieChartView::Show(const PieChartSettings& settings) {
    chart()->setTitle(settings.title);
    pie_->clear();
    double total = 0;
    for (const PieChartSettings::Slice& slice : settings.Slices()) total += slice.value;
    for (const PieChartSettings::Slice& slice : settings.Slices()) {
        const double share = total > 0 ? slice.value / total : 0;
        const QString percent = QString::number(share * 100, 'f', 1) + QStringLiteral("%");
        // The slice names its share; the legend beside the pie names each amount in full.
        auto* piece = new QPieSlice(slice.name + QStringLiteral(" ") + percent, slice.value);
        piece->setColor(slice.colour);
        piece->setBorderColor(Qt::white);
        piece->setLabelVisible(!slice.name.isEmpty() && share >= kLabelledShare);
        pie_->append(piece);
        QLegendMarker* marker = chart()->legend()->markers(pie_).constLast();
        marker->setLabel(slice.name + QStringLiteral("：") + ToText(slice.value) +
                         QStringLiteral("元（") + percent + QStringLiteral("）"));
        marker->setVisible(!slice.name.isEmpty());
    }
}

}  // namespace varnhold
