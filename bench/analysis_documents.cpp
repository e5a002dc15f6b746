// A year of trade looked back on: 20,000 sales documents with 200,000 lines, 20,000 goods in
// stock. A monthly sales report and a year's list of sales documents, each as the page builds
// and shows it. The store is built once and cached under /tmp.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <random>

#include "BenchStores.h"
#include "analysis/DocumentQueryPage.h"
#include "analysis/ReportPage.h"
#include "app/SettingsFile.h"
#include "common/Convert.h"
#include "common/DateTime.h"
#include "store/StoreDatabase.h"
#include "support/StoreRecords.h"
#include "widgets/ListView.h"
#include "widgets/StatusLine.h"

namespace varnhold {
namespace {

// Times the report page and the document query page on a year of sales. PreparedStore builds the
// store once and reuses its cache, and AttachedPage opens a page on it with the store, settings
// and status label the window would lend. Each benchmark fixes the clock with UseClock before the
// page is made, picks its option by checking a radio button found by name, and repeats the page's
// own action in the loop. The list's row count after the last round becomes the rows counter.
// ResetClock restores the clock before the next benchmark.
constexpr int kGoods = 20000;
constexpr int kDocuments = 20000;
constexpr int kLinesPerDocument = 10;
constexpr int kYear = 2024;

QString PreparedStore() {
    const QString cache = QStringLiteral("/tmp/varnhold_bench_analysis_documents");
    // Only data1.db is checked, so a store built with other constants stays in use until the
    // directory is removed.
    if (QFile::exists(cache + QStringLiteral("/data1.db"))) return cache;
    QDir().mkpath(cache);
    StoreDatabase store;
    if (!store.Prepare(cache) || !store.EnsureYearTables(kYear)) {
        qFatal("cannot create the benchmark store");
    }
    std::mt19937 random(42);
    const bool ok = store.RunInTransaction([&] {
        // With &=, every append still runs after one fails, but written stays false and the qFatal
        // below ends the run.
        bool written = true;
        for (int i = 0; i < kGoods; ++i) {
            written &= test::AppendRecord(
                store, "库存表", {"商品类别", "条码", "商品名称", "单位", "进价", "售价", "数量"},
                {"食品", BenchBarcode(i), "商品" + ToText(i), "个", "2.5", "3.35", "1000"});
        }
        // The documents of the year, spread evenly over its days and hours of trade.
        for (int d = 0; d < kDocuments; ++d) {
            // Document d lies d × 0.01825 (365 / 20,000) after 1 January 08:00. The last one, d =
            // 19,999, lies 364.98 after it.
            const DateTime time = MakeDateTime(kYear, 1, 1, 8, 0) + d * (365.0 / kDocuments);
            const DateParts at = SplitDateTime(time);
            // The number is the document's year, month, day and hour, then d + 1 padded to at
            // least four digits: d = 0 at 1 January 08:00 gives 20240101080001.
            const QString number = QStringLiteral("%1%2%3%4%5")
                                       .arg(at.year)
                                       .arg(at.month, 2, 10, QLatin1Char('0'))
                                       .arg(at.day, 2, 10, QLatin1Char('0'))
                                       .arg(at.hour, 2, 10, QLatin1Char('0'))
                                       .arg(d + 1, 4, 10, QLatin1Char('0'));
            written &= test::AppendRecord(
                store, YearTable("出库单", kYear),
                {"自动单号", "品类数", "总金额", "录入时间", "有效性", "项目数"},
                {number, "10", "33.5", DateTimeText(time), "1", ToText(kLinesPerDocument)});
            for (int l = 0; l < kLinesPerDocument; ++l) {
                // Goods and quantity (1 to 3) are drawn in turn from one seeded generator, so the
                // order of these draws fixes the store's contents.
                const int goods = static_cast<int>(random() % kGoods);
                written &= test::AppendRecord(
                    store, YearTable("出库详单", kYear),
                    {"单号", "商品类别", "条码", "商品名称", "单位", "单价", "数量", "单项合计",
                     "进价"},
                    {number, "食品", BenchBarcode(goods), "商品" + ToText(goods), "个", "3.35",
                     ToText(1 + static_cast<int>(random() % 3)), "3.35", "2.5"});
            }
        }
        return written;
    });
    if (!ok) qFatal("cannot fill the benchmark store");
    return cache;
}

// A page of the window with the services the window lends it.
template <class Page>
struct AttachedPage {
    // Members are built in declaration order, so the store, settings and status label exist before
    // the page. Attach runs only once the store is prepared; a store that fails to open ends the
    // run.
    explicit AttachedPage(const QString& runDirectory) : settings(runDirectory) {
        if (!store.Prepare(runDirectory)) qFatal("cannot open the benchmark store");
        page.Attach({&store, &settings, StatusLine(&status), runDirectory});
    }
    StoreDatabase store;
    SettingsFile settings;
    QLabel status;
    Page page;
};

// Every read of the clock gives t until ResetClock is called.
void UseClock(DateTime t) {
    SetClock([t] { return t; });
}

void BM_MonthlySalesReport(benchmark::State& state) {
    const QString dir = PreparedStore();
    UseClock(MakeDateTime(kYear, 3, 15, 9, 30));  // the calendar starts on today
    AttachedPage<ReportPage> report(dir);
    // The option is set once, before any round, and every round's result is read from 超级列表框10.
    report.page.findChild<QRadioButton*>(QStringLiteral("单选框14"))->setChecked(true);
    auto* list = report.page.findChild<ListView*>(QStringLiteral("超级列表框10"));
    for (auto _ : state) {
        report.page.MakeReport();
        benchmark::DoNotOptimize(list->RowCount());
    }
    // Both the rows counter and the label come from the last round's report.
    state.counters["rows"] = list->RowCount();
    state.SetLabel(report.status.text().toStdString());
    ResetClock();
}
BENCHMARK(BM_MonthlySalesReport)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ListAYearOfSalesDocuments(benchmark::State& state) {
    const QString dir = PreparedStore();
    UseClock(MakeDateTime(kYear, 6, 1, 9, 30));
    AttachedPage<DocumentQueryPage> query(dir);
    // Checking 单选框22 sets the listing's option once for all rounds.
    query.page.findChild<QRadioButton*>(QStringLiteral("单选框22"))->setChecked(true);
    auto* list = query.page.findChild<ListView*>(QStringLiteral("超级列表框9"));
    for (auto _ : state) {
        query.page.ListDocuments();
        benchmark::DoNotOptimize(list->RowCount());
    }
    state.counters["rows"] = list->RowCount();
    ResetClock();
}
BENCHMARK(BM_ListAYearOfSalesDocuments)->Unit(benchmark::kMillisecond)->Iterations(5);

// The lines of one document among 200,000.
void BM_LinesOfOneSalesDocument(benchmark::State& state) {
    const QString dir = PreparedStore();
    UseClock(MakeDateTime(kYear, 6, 1, 9, 30));
    AttachedPage<DocumentQueryPage> query(dir);
    query.page.ListDocuments();  // the documents of 1 June
    auto* list = query.page.findChild<ListView*>(QStringLiteral("超级列表框9"));
    for (auto _ : state) {
        // The untimed refill and selection of row 0 make every round show the lines of the same
        // first document of 1 June, whatever the last round left in 超级列表框9.
        state.PauseTiming();
        query.page.ListDocuments();
        list->SetSelectedRow(0);
        state.ResumeTiming();
        query.page.ShowDocumentLines();
        benchmark::DoNotOptimize(list->RowCount());
    }
    // The rows counter reads 超级列表框9 after ShowDocumentLines of the last round.
    state.counters["rows"] = list->RowCount();
    ResetClock();
}
BENCHMARK(BM_LinesOfOneSalesDocument)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnhold
