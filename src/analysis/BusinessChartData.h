#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "common/Result.h"
#include "analysis/ChartSettings.h"
#include "analysis/Periods.h"
#include "common/Money.h"

namespace varnhold {

class StoreDatabase;

// The series of the business chart, in the order they stand side by side.
enum class BusinessSeries { SalesAmount, GrossProfit, SalesCount };

struct BusinessSeriesDesign {
    BusinessSeries series;
    QString name;
    QColor colour;
};
// 销售总额, 销售毛利, 成交笔数 with their colours, in drawing order.
const std::vector<BusinessSeriesDesign>& BusinessSeriesDesigns();

// What the page asks of one drawing.
struct BusinessChartRequest {
    Period period;  // a period without span is drawn by day
    bool showValues = true;
    bool threeD = true;
    bool salesAmount = false;  // 选择框1
    bool grossProfit = false;  // 选择框2
    bool salesCount = false;   // 选择框4
};

// The title of the chart of a period: 2020年各月经营表, 2020年2月各天经营表,
// 2020年12月21日时段经营表.
QString BusinessChartTitle(const Period& period);
// The unit text of the category axis: 月, 日 or 时.
QString CategoryUnitText(PeriodSpan span);

// The series collectors: one value text per bar of the period, in bar order. Each reads the
// period's yearly tables once; a year without tables gives zeros, one without return tables
// (stores older than returns) no returns. The money series give nothing when a bar's sum is
// beyond any amount.
// Sum of 总金额 of the sales documents less the refunds (总金额) of the returns, each by its
// 录入时间; exact to the cent. A bar with more refunds than takings is below 0.
std::optional<QStringList> SalesAmountSeries(StoreDatabase& store, const Period& period);
// Number of sales documents, by 录入时间; returns are no sales and count nowhere.
QStringList SalesCountSeries(StoreDatabase& store, const Period& period);
// Gross profit of the sales lines, by the date in their document numbers, less the profit of
// the goods given back, by the date in their return's number (and, by hour, the hour the
// return was entered), all valued at the purchase prices of 库存表 now.
std::optional<QStringList> GrossProfitSeries(StoreDatabase& store, const Period& period);

// A sales line as the gross profit needs it.
struct SoldLine {
    QString barcode;
    QString name;
    QString unitPrice;  // 单价
    QString quantity;   // 数量
    QString subtotal{};  // 单项合计: what the line charged
};

// The purchase prices of the stock, gathered in one pass over 库存表: for each barcode and
// name, how many stock records carry them and their purchase prices added up.
class StockCosts {
public:
    static StockCosts Read(StoreDatabase& store);
    void Add(const QString& barcode, const QString& name, const QString& cost);

    struct Entry {
        long long records = 0;
        Decimal costs;  // the records' 进价 added up, exactly as typed
    };
    // Nothing (no records) for goods that have no stock record.
    Entry Of(const QString& barcode, const QString& name) const;

private:
    QHash<std::pair<QString, QString>, Entry> entries_;  // by barcode and name
};

// The gross profit of sales lines: each line's (单价 − 进价) × 数量, once for every stock
// record of its goods; a line whose goods have no stock record adds nothing. A line sold by
// weight (数量 "0.524") earns what it charged (单项合计) less 进价 × its weight. Exact to the
// cent; nothing when it is beyond any amount.
std::optional<Money> LineProfit(const std::vector<SoldLine>& lines, const StockCosts& costs);

// Puts one series into the chart as series k and sets the value-axis maximum from its top
// (the largest value read as a whole number): 销售总额 sets it to 1.2 times the top; the other
// series raise it so only when their top is above the maximum held, and keep the maximum an
// earlier series of the same drawing set when their top is 0.
void DrawSeries(BarChartSettings& chart, int k, const BusinessSeriesDesign& design,
                const QStringList& values);

// Draws the requested series of the period into the chart (which keeps its value-axis maximum
// from the drawing before, as the chart does). A money series with a sum beyond any amount is
// drawn without bars, and the failure tells which; done when all was drawn.
Status DrawBusinessChart(StoreDatabase& store, const BusinessChartRequest& request,
                         BarChartSettings& chart);

}  // namespace varnhold
