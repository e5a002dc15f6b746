// Goods near their expiry on a large store: 20,000 goods in stock, each in the catalogue with its
// shelf life, and 200,000 purchase lines over two years with their production dates. The store
// is built once and cached under /tmp.
#include <benchmark/benchmark.h>

#include "BenchStores.h"
#include "common/Convert.h"
#include "common/DateTime.h"
#include "stock/NearExpiry.h"
#include "store/StoreDatabase.h"
#include "store/Tables.h"

namespace varnhold {
namespace {

constexpr int kGoods = 20000;
constexpr int kPurchaseLines = 200000;
constexpr int kYears[] = {2023, 2024};
// Each of the two years gets 100,000 lines.
constexpr int kLinesPerYear = kPurchaseLines / 2;
// The number of days ahead passed to ListNearExpiry.
constexpr int kWindowDays = 30;

QString GoodsName(int i) { return QStringLiteral("商品%1").arg(i); }

// Shelf lives as shops write them, one in fifty that cannot be read.
QString ShelfLifeOf(int i) {
    static const QString kLives[] = {"18个月", "12个月", "180天", "2年", "90天", "6个月"};
    // One goods in fifty, e.g. 49, 99, …, gets "常温", 400 of the 20,000; the rest cycle through the
    // six lives by i % 6.
    return i % 50 == 49 ? QStringLiteral("常温") : kLives[i % std::size(kLives)];
}

// Production dates spread over the year of the line, in the forms people type.
QString MadeOnOf(int year, int line) {
    // The offset runs from 0 to 359 after the year's first day and repeats every 360 lines.
    const DateParts day = SplitDateTime(MakeDateTime(year, 1, 1) + line % 360);
    switch (line % 3) {
        case 0:
            return QStringLiteral("%1-%2-%3")
                .arg(day.year)
                .arg(day.month, 2, 10, QLatin1Char('0'))
                .arg(day.day, 2, 10, QLatin1Char('0'));
        case 1:
            return QStringLiteral("%1/%2/%3").arg(day.year).arg(day.month).arg(day.day);
        default:
            // The third form is the program's own date-time text.
            return DateTimeText(MakeDateTime(day.year, day.month, day.day));
    }
}

bool Fill(StoreDatabase& store) {
    bool ok = true;
    for (const int year : kYears) ok = ok && store.EnsureYearTables(year);
    // Stock, catalogue and purchase lines share BenchBarcode(i) and GoodsName(i), so every line
    // joins its goods.
    ok = ok && AppendGeneratedRecords(store, StockTable::kName.toString(), kGoods, [](int i) {
             // Stock of one to three deliveries of 24: older ones are sold through.
             return QStringList{
                 "食品", "",    BenchBarcode(i), "", GoodsName(i),        "个", "", "",
                 "",     "2.5", "3.5",           "", ToText(10 + i % 60), "",   "", ""};
         });
    // The shelf life sits in the ninth field of the catalogue record.
    ok = ok && AppendGeneratedRecords(store, CatalogueTable::kName.toString(), kGoods, [](int i) {
             return QStringList{"食品",       "",   BenchBarcode(i),
                                GoodsName(i), "个", "",
                                "",           "",   ShelfLifeOf(i),
                                "",           "",   "",
                                "",           "",   "",
                                "",           ""};
         });
    for (const int year : kYears) {
        ok = ok && AppendGeneratedRecords(
                       store, YearTable(PurchaseLineTable::kName.toString(), year), kLinesPerYear,
                       [year](int line) {
                           // line % kGoods gives each goods 100,000 / 20,000 = 5 lines a year, 10
                           // over both years.
                           const int goods = line % kGoods;
                           // The document number is the year, "010210" and the line index.
                           return QStringList{QStringLiteral("%1010210%2").arg(year).arg(line),
                                              "",
                                              "食品",
                                              "",
                                              BenchBarcode(goods),
                                              GoodsName(goods),
                                              "个",
                                              "",
                                              "",
                                              "",
                                              "2.5",
                                              "3.5",
                                              "",
                                              "24",
                                              MadeOnOf(year, line),
                                              "60",
                                              "",
                                              ""};
                       });
    }
    return ok;
}

void BM_NearExpiryList(benchmark::State& state) {
    // A fixed clock of 2024-12-20 10:00 makes the expired and near-expiry lines the same on every
    // run; ResetClock restores the clock at the end.
    SetClock([] { return MakeDateTime(2024, 12, 20, 10, 0); });
    const QString dir = BenchCacheDirectory("VARNHOLD_BENCH_NEAR_EXPIRY_STORE",
                                            QStringLiteral("/tmp/varnhold_bench_near_expiry"));
    const std::unique_ptr<StoreDatabase> store = OpenCachedStore(
        dir,
        [](StoreDatabase& s) {
            // The cache counts as built when both years hold their lines; the stock and catalogue
            // counts are not checked.
            return PurchaseLineTable(s, 2024).Count().ValueOr(0) == kLinesPerYear &&
                   PurchaseLineTable(s, 2023).Count().ValueOr(0) == kLinesPerYear;
        },
        Fill);
    std::vector<NearExpiryRow> rows;
    for (auto _ : state) {
        Result<std::vector<NearExpiryRow>> listed = ListNearExpiry(*store, kWindowDays);
        if (!listed) {
            state.SkipWithError(listed.Reason().toStdString().c_str());
            break;
        }
        // rows keeps the last iteration's list for the checks after the loop.
        rows = std::move(listed).Value();
        benchmark::DoNotOptimize(rows.data());
    }
    long long expired = 0;
    long long doubtful = 0;
    for (const NearExpiryRow& row : rows) {
        expired += row.Expired() ? 1 : 0;
        // A row not judged is one whose expiry could not be worked out, such as the 常温 goods.
        doubtful += row.judged ? 0 : 1;
    }
    // The generated store holds both expired lines and unreadable shelf lives, so a list without
    // either is reported as wrong.
    if (expired == 0 || doubtful == 0) state.SkipWithError("the list misses what it should hold");
    state.counters["rows"] = static_cast<double>(rows.size());
    state.counters["expired"] = static_cast<double>(expired);
    state.counters["doubtful"] = static_cast<double>(doubtful);
    ResetClock();
}
BENCHMARK(BM_NearExpiryList)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace varnhold
