/*
 * Turns the store's yearly sales, return and stock tables into the bars of the business chart and
 * writes them into a BarChartSettings. DrawBusinessChart fixes the drawn period and sets the
 * chart's title, units, category count and series count. It then walks BusinessSeriesDesigns in
 * order, calling the matching collector for each ticked series and passing the result to
 * DrawSeries as series k. Each collector maps a record to a 1-based bar, where 0 means outside the
 * period, and stores it at index bar − 1. The series order matters, because later series compare
 * their top against the axis maximum that earlier ones left.
 */
#include "analysis/BusinessChartData.h"

#include <algorithm>

#include "common/Convert.h"
#include "store/StoreDatabase.h"
#include "store/Tables.h"

namespace varnhold {
namespace {

// Above the highest bar, so that the bar and its value stand below the top of the axis.
constexpr long long kHeadroomTenths = 12;
// The axis top used when a series has no value above 0.
constexpr int kEmptyValueMaximum = 100;

// A period without span is drawn by day.
Period DrawnPeriod(Period period) {
    // BusinessChartTitle and DrawBusinessChart both pass through here, so a period without span
    // gets the hour title and hourly bars.
    if (period.span == PeriodSpan::None) period.span = PeriodSpan::Day;
    return period;
}

// Nothing when a sum is beyond any amount: no bar is drawn at another height.
std::optional<QStringList> MoneyTexts(const std::vector<std::optional<Money>>& sums) {
    // One sum beyond any amount discards the whole series. DrawBusinessChart then draws it empty
    // and reports the failure.
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(sums.size()));
    for (const std::optional<Money>& sum : sums) {
        if (!sum) return std::nullopt;
        texts << sum->ToText();
    }
    return texts;
}

// The largest value read as a whole number, 0 when none is above 0.
long long TopOf(const QStringList& values) {
    long long top = 0;
    // Values at or below 0 leave the top at 0, so a series of losses gives a top of 0.
    for (const QString& value : values) top = std::max<long long>(top, ToInt(value));
    return top;
}

// The bar of a returned line. Its return's number carries the date it was made but no hour
// (a count of the day's returns follows the date), so by hour the line stands in the hour its
// return was entered; a line whose return has no time of entry stands in no hour.
int BarOfReturnedLine(const QString& number, const Period& period,
                      const QHash<QString, DateTime>& entered) {
    // By year or month, the return's number alone places the line. By day, the number must date
    // within the day, and the hour comes from when the return was entered.
    if (period.span != PeriodSpan::Day) return BucketOfNumber(number, period);
    if (!NumberInPeriod(number, period, NumberDating::PiecesAsNumbers)) return 0;
    // A number missing from the return documents, or a document without a time, yields
    // EmptyDateTime, and the line falls in bar 0 and is dropped.
    const DateTime time = entered.value(number, EmptyDateTime);
    if (time == EmptyDateTime) return 0;
    const int hour = SplitDateTime(time).hour;
    // The entry time is moved onto the chosen day at the same hour, so BucketOfTime places it only
    // by that hour.
    return BucketOfTime(MakeDateTime(period.year, period.month, period.day, hour), period);
}

// The goods given back within the period with their bars, each quantity taken off (negative),
// as the gross profit values sales lines. A year without return tables has none.
std::vector<std::pair<int, SoldLine>> ReturnedLinesOfPeriod(StoreDatabase& store,
                                                            const Period& period) {
    std::vector<std::pair<int, SoldLine>> returned;
    ReturnLineTable lines(store, period.year);
    // Without a return line table for the year, no returned lines are added.
    if (!store.TableExists(lines.Name())) return returned;
    QHash<QString, DateTime> entered;
    ReturnDocumentTable documents(store, period.year);
    // Entry times are read only for a day drawing. If that table is missing, `entered` stays
    // empty, and every returned line by day lands in bar 0.
    if (period.span == PeriodSpan::Day && store.TableExists(documents.Name())) {
        documents.ForEach(
            [&entered](const ReturnDocument& document) {
                // When several documents carry the same number, the first one read sets the time.
                if (!entered.contains(document.number)) {
                    entered.insert(document.number, ToDateTime(document.time));
                }
                return true;
            },
            {&ReturnDocument::number, &ReturnDocument::time});
    }
    lines.ForEach(
        [&](const ReturnLine& line) {
            if (const int bar = BarOfReturnedLine(line.number, period, entered); bar > 0) {
                // A weight comes back exactly; pieces as the whole number they are read as.
                const QString quantity =
                    IsWeightText(line.quantity)
                        ? WeightText(Decimal::FromText(line.quantity).Times(-1)).value_or(QString())
                        : ToText(-static_cast<long long>(ToInt(line.quantity)));
                // The refund is negated, so a weighed line's "what it charged" takes back the
                // takings. For pieces, a returned 2 at 单价 10 with one stock record at 进价 3 adds
                // 10×(−2) + 3×2 = −14, cancelling the 14 its sale earned.
                const QString refund =
                    Decimal::FromText(line.subtotal).Times(-1).ToText().value_or(QString());
                returned.push_back(
                    {bar, {line.barcode, line.name, line.unitPrice, quantity, refund}});
            }
            return true;
        },
        {&ReturnLine::number, &ReturnLine::barcode, &ReturnLine::name, &ReturnLine::unitPrice,
         &ReturnLine::quantity, &ReturnLine::subtotal});
    return returned;
}

}  // namespace

// The enum values must follow this order and the `ticked` array in DrawBusinessChart, which is
// indexed by the enum. The order also makes 销售总额 the first to set the axis maximum.
const std::vector<BusinessSeriesDesign>& BusinessSeriesDesigns() {
    static const std::vector<BusinessSeriesDesign> designs = {
        {BusinessSeries::SalesAmount, QStringLiteral("销售总额"), QColor(0, 128, 0)},
        {BusinessSeries::GrossProfit, QStringLiteral("销售毛利"), QColor(0, 255, 0)},
        {BusinessSeries::SalesCount, QStringLiteral("成交笔数"), QColor(255, 255, 0)},
    };
    return designs;
}

QString BusinessChartTitle(const Period& period) {
    switch (DrawnPeriod(period).span) {
        case PeriodSpan::Year:
            return PeriodName(period) + QStringLiteral("各月经营表");
        case PeriodSpan::Month:
            return PeriodName(period) + QStringLiteral("各天经营表");
        default:
            return PeriodName(period) + QStringLiteral("时段经营表");
    }
}

// Any span other than Year or Month, including None, gives 时.
QString CategoryUnitText(PeriodSpan span) {
    switch (span) {
        case PeriodSpan::Year:
            return QStringLiteral("月");
        case PeriodSpan::Month:
            return QStringLiteral("日");
        default:
            return QStringLiteral("时");
    }
}

// Each bar starts at Money(). A bar that leaves the range through += or − stays nothing, and the
// series then fails in MoneyTexts.
std::optional<QStringList> SalesAmountSeries(StoreDatabase& store, const Period& period) {
    std::vector<std::optional<Money>> sums(static_cast<size_t>(CategoryCount(period)), Money());
    SalesDocumentTable(store, period.year)
        .ForEach(
            [&](const SalesDocument& document) {
                if (const int bar = BucketOfTime(ToDateTime(document.time), period); bar > 0) {
                    sums[static_cast<size_t>(bar - 1)] += Money::FromText(document.totalAmount);
                }
                return true;
            },
            {&SalesDocument::totalAmount, &SalesDocument::time});
    // A refund takes off the takings of the bar in which the goods came back.
    ReturnDocumentTable returns(store, period.year);
    // Refunds apply only where the year has a return document table. They land in the bar of the
    // return's 录入时间, not in the bar of the sale.
    if (store.TableExists(returns.Name())) {
        returns.ForEach(
            [&](const ReturnDocument& document) {
                if (const int bar = BucketOfTime(ToDateTime(document.time), period); bar > 0) {
                    sums[static_cast<size_t>(bar - 1)] =
                        sums[static_cast<size_t>(bar - 1)] - Money::FromText(document.totalAmount);
                }
                return true;
            },
            {&ReturnDocument::totalAmount, &ReturnDocument::time});
    }
    return MoneyTexts(sums);
}

// Counts stay ints, so this series can never fail the way the money series can.
QStringList SalesCountSeries(StoreDatabase& store, const Period& period) {
    std::vector<int> counts(static_cast<size_t>(CategoryCount(period)), 0);
    SalesDocumentTable(store, period.year)
        .ForEach(
            [&](const SalesDocument& document) {
                if (const int bar = BucketOfTime(ToDateTime(document.time), period); bar > 0) {
                    ++counts[static_cast<size_t>(bar - 1)];
                }
                return true;
            },
            {&SalesDocument::time});
    QStringList texts;
    for (const int count : counts) texts << ToText(count);
    return texts;
}

std::optional<QStringList> GrossProfitSeries(StoreDatabase& store, const Period& period) {
    // Sales lines are grouped by the date in their document number rather than by 录入时间.
    std::vector<std::vector<SoldLine>> lines(static_cast<size_t>(CategoryCount(period)));
    SalesLineTable(store, period.year)
        .ForEach(
            [&](const SalesLine& line) {
                if (const int bar = BucketOfNumber(line.number, period); bar > 0) {
                    lines[static_cast<size_t>(bar - 1)].push_back(
                        {line.barcode, line.name, line.unitPrice, line.quantity, line.subtotal});
                }
                return true;
            },
            {&SalesLine::number, &SalesLine::barcode, &SalesLine::name, &SalesLine::unitPrice,
             &SalesLine::quantity, &SalesLine::subtotal});
    // ReturnedLinesOfPeriod keeps only lines with bar > 0, so bar − 1 is a valid index.
    for (auto& [bar, line] : ReturnedLinesOfPeriod(store, period)) {
        lines[static_cast<size_t>(bar - 1)].push_back(std::move(line));
    }
    // Read once per drawing, at the current 库存表 prices, for every bar.
    const StockCosts costs = StockCosts::Read(store);
    std::vector<std::optional<Money>> profits;
    profits.reserve(lines.size());
    // A bar whose profit is beyond any amount gives nothing, and MoneyTexts then drops the whole
    // series.
    for (const std::vector<SoldLine>& bar : lines) profits.push_back(LineProfit(bar, costs));
    return MoneyTexts(profits);
}

StockCosts StockCosts::Read(StoreDatabase& store) {
    StockCosts costs;
    StockTable(store).ForEach(
        [&costs](const StockRecord& goods) {
            costs.Add(goods.barcode, goods.name, goods.cost);
            return true;
        },
        {&StockRecord::barcode, &StockRecord::name, &StockRecord::cost});
    return costs;
}

void StockCosts::Add(const QString& barcode, const QString& name, const QString& cost) {
    // operator[] inserts a zeroed Entry for a new barcode and name. Duplicate stock records add to
    // the record count and to the summed 进价.
    Entry& entry = entries_[{barcode, name}];
    ++entry.records;
    entry.costs = entry.costs + Decimal::FromText(cost);
}

StockCosts::Entry StockCosts::Of(const QString& barcode, const QString& name) const {
    // Missing goods give a default Entry with records 0, which LineProfit skips.
    return entries_.value({barcode, name});
}

std::optional<Money> LineProfit(const std::vector<SoldLine>& lines, const StockCosts& costs) {
    Decimal profit;
    for (const SoldLine& line : lines) {
        const StockCosts::Entry stock = costs.Of(line.barcode, line.name);
        if (stock.records == 0) continue;
        // By weight: 单项合计 × records − Σ进价 × kilograms. With 0.524 kg charged 5.24 and one record
        // at 进价 6, this gives 5.24 − 3.144 = 2.096 before rounding.
        if (IsWeightText(line.quantity)) {
            const Decimal kilograms = Decimal::FromText(line.quantity);
            profit = profit + Decimal::FromText(line.subtotal).Times(stock.records) -
                     stock.costs.Times(kilograms);
            continue;
        }
        // With two stock records at 进价 3 and 4, 单价 10 and 数量 5, this gives 10×5×2 − 7×5 = 65, the
        // same as (10−3)×5 + (10−4)×5.
        const long long quantity = ToInt(line.quantity);
        // Σ over the records (单价 − 进价) × 数量 = 单价 × 数量 × records − Σ 进价 × 数量.
        profit = profit + Decimal::FromText(line.unitPrice).Times(quantity * stock.records) +
                 stock.costs.Times(-quantity);
    }
    // Sums stay exact as Decimal and are rounded to cents only once, at the end.
    return profit.RoundedToCents();
}

void DrawSeries(BarChartSettings& chart, int k, const BusinessSeriesDesign& design,
                const QStringList& values) {
    chart.SetSeries(k, design.name, design.colour);
    // The headroom uses integer arithmetic. For a top of 1234, 1234×12/10 gives 1480.
    const long long top = TopOf(values);
    const long long raised = top * kHeadroomTenths / 10;
    // 销售总额 sets the maximum unconditionally, replacing whatever the earlier drawing left.
    if (design.series == BusinessSeries::SalesAmount) {
        chart.SetValueMaximum(top == 0 ? kEmptyValueMaximum : raised);
    } else if (top == 0) {
        // A series without bars must not squeeze the bars an earlier series drew.
        if (k == 0) chart.SetValueMaximum(kEmptyValueMaximum);
    } else if (chart.ValueMaximum() < top) {
        // Another series raises the axis only when its top would stand above it. Otherwise the
        // maximum of an earlier series, or of the drawing before, stays.
        chart.SetValueMaximum(raised);
    }
    // Categories are named 1 to the count, so hours are numbered from 1 as well. An empty or short
    // value list gives an empty text for the missing bars.
    for (int j = 1; j <= chart.CategoryCount(); ++j) {
        chart.SetValue(k, j - 1, ToNumber(values.value(j - 1)));
        chart.SetCategoryName(j - 1, ToText(j));
    }
}

Status DrawBusinessChart(StoreDatabase& store, const BusinessChartRequest& request,
                         BarChartSettings& chart) {
    const Period period = DrawnPeriod(request.period);
    chart.showValues = request.showValues;
    chart.threeD = request.threeD;
    chart.valueUnit = QStringLiteral("元");
    // Categories are sized first, so that SetSeriesCount sizes every series' values to them.
    chart.SetCategoryCount(CategoryCount(period));
    chart.title = BusinessChartTitle(period);
    chart.categoryUnit = CategoryUnitText(period.span);

    const bool ticked[] = {request.salesAmount, request.grossProfit, request.salesCount};
    const int drawn = static_cast<int>(std::count(std::begin(ticked), std::end(ticked), true));
    // SetSeriesCount keeps at least one series, which is why a drawing with nothing ticked clears
    // series 0 below.
    chart.SetSeriesCount(drawn);
    if (drawn == 0) {
        // The one series the chart keeps shows nothing rather than an earlier drawing's bars.
        chart.SetSeries(0, QString(), Qt::black);
        for (int j = 0; j < chart.CategoryCount(); ++j) chart.SetValue(0, j, 0);
    }
    // If both money series fail, the gross profit failure is checked later and replaces the sales
    // amount one.
    Status whole = Done();
    int k = 0;
    for (const BusinessSeriesDesign& design : BusinessSeriesDesigns()) {
        // k counts only the drawn series, so it stays within the count just set.
        if (!ticked[static_cast<int>(design.series)]) continue;
        std::optional<QStringList> values;
        switch (design.series) {
            case BusinessSeries::SalesAmount:
                values = SalesAmountSeries(store, period);
                break;
            case BusinessSeries::GrossProfit:
                values = GrossProfitSeries(store, period);
                break;
            case BusinessSeries::SalesCount:
                values = SalesCountSeries(store, period);
                break;
        }
        if (!values) whole = Fail(design.name + QStringLiteral("中有超出范围的金额，无法画出。"));
        // A failed series is still drawn, with an empty list, which gives empty values for every
        // bar.
        DrawSeries(chart, k++, design, values.value_or(QStringList()));
    }
    return whole;
}

}  // namespace varnhold
