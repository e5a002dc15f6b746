// Stock view and price adjustment speed on a large store: choosing a category of 50,000 goods
// among 1,000,000 stock records, and the purchase history of one barcode among 100,000 purchase
// lines of the year. The store is built once and cached under /tmp.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>

#include "BenchStores.h"
#include "common/Convert.h"
#include "common/DateTime.h"
#include "stock/PurchaseHistory.h"
#include "stock/StockPage.h"
#include "store/StoreDatabase.h"
#include "store/Tables.h"
#include "support/StoreRecords.h"
#include "widgets/ListView.h"

namespace varnhold {
namespace {

constexpr int kStock = 1000000;
constexpr int kCategories = 20;  // every 20th record is a drink: 50,000 of them
constexpr int kPurchaseLines = 100000;
constexpr int kLinesPerDocument = 20;
constexpr int kHistoryLines = 25;  // lines of the chosen barcode, spread over the year
const QString kChosenCategory = QStringLiteral("饮料");
const QString kChosenBarcode = QStringLiteral("6999999999999");  // no other goods' barcode

QString CategoryOf(int i) {
    return i % kCategories == 0 ? kChosenCategory : QStringLiteral("类别%1").arg(i % kCategories);
}

// Run directory of the cached store, the year's tables being those of the benchmark's clock.
QString PreparedStore() {
    const QString cache = QStringLiteral("/tmp/varnhold_bench_stock_%1").arg(kStock);
    if (!QFile::exists(cache + QStringLiteral("/data1.db"))) {
        QDir().mkpath(cache);
        StoreDatabase store;
        if (!store.Prepare(cache) || !store.EnsureYearTables(2024)) {
            qFatal("cannot create the benchmark store");
        }
        const QStringList stockFields{"商品类别", "品牌商标", "条码", "商品名称",
                                      "单位",     "规格型号", "进价", "售价",
                                      "批发价",   "数量",     "小计", "综合进价"};
        const QStringList lineFields{"自动单号", "条码", "商品名称", "数量", "进价", "赠品"};
        store.RunInTransaction([&] {
            for (int c = 0; c < kCategories; ++c) {
                test::AppendRecord(store, "参数表", {"商品类别"}, {CategoryOf(c)});
            }
            for (int i = 0; i < kStock; ++i) {
                test::AppendRecord(
                    store, "库存表", stockFields,
                    {CategoryOf(i), "某牌", BenchBarcode(i), "商品" + ToText(i), "瓶", "500ml",
                     "2.8", "3.5", "3.2", ToText(i % 100), "280", "2.75"});
            }
            const int documents = kPurchaseLines / kLinesPerDocument;
            for (int d = 0; d < documents; ++d) {
                const QString number = QStringLiteral("202401021000%1").arg(d + 1);
                test::AppendRecord(store, "2024进货单", {"自动单号", "供货商"},
                                   {number, "供货商" + ToText(d % 37)});
                for (int k = 0; k < kLinesPerDocument; ++k) {
                    const int line = d * kLinesPerDocument + k;
                    // The chosen barcode in one line of every 4,000, the others all different.
                    const bool chosen = line % (kPurchaseLines / kHistoryLines) == 7;
                    test::AppendRecord(store, "2024进货详单", lineFields,
                                       {number, chosen ? kChosenBarcode : BenchBarcode(line + 1),
                                        "商品", "24", "2.8", line % 3 == 0 ? "1" : ""});
                }
            }
            return true;
        });
    }
    return cache;
}

// Clicking the category in 列表框2 until the stock list has its rows and has been painted.
void BM_ChooseCategoryFillsTheStockList(benchmark::State& state) {
    StoreDatabase store;
    store.Prepare(PreparedStore());
    QLabel status;
    StockPage page;
    page.Attach({&store, nullptr, StatusLine(&status), QString()});
    page.resize(1366, 650);
    page.show();
    page.ListCategories();
    auto* categories = page.findChild<QListWidget*>("列表框2");
    auto* list = page.findChild<ListView*>("超级列表框8");
    for (auto _ : state) {
        state.PauseTiming();
        categories->setCurrentRow(-1);
        list->DeleteAllRows();
        QApplication::processEvents();
        state.ResumeTiming();
        categories->setCurrentRow(0);
        QApplication::processEvents();
    }
    if (list->RowCount() != kStock / kCategories) state.SkipWithError("wrong number of goods");
    state.counters["rows"] = list->RowCount();
}
BENCHMARK(BM_ChooseCategoryFillsTheStockList)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The rows of the chosen barcode through a scan of every line: what the index must give too.
std::vector<QStringList> ScannedHistory(StoreDatabase& store) {
    std::vector<QStringList> rows;
    PurchaseLineTable(store, 2024).ForEach([&](const PurchaseLine& line) {
        if (line.barcode == kChosenBarcode) {
            rows.push_back(
                {line.number, FindSupplierOfPurchase(store, line.number).ValueOr({}), line.quantity,
                 line.cost,
                 line.gift == "1" ? QStringLiteral("赠品") : QStringLiteral("正常进货")});
        }
        return true;
    });
    return rows;
}

void BM_PurchaseHistoryOfOneBarcode(benchmark::State& state) {
    SetClock([] { return MakeDateTime(2024, 6, 1, 10, 0); });
    StoreDatabase store;
    store.Prepare(PreparedStore());
    std::vector<QStringList> rows;
    for (auto _ : state) {
        rows = PurchaseHistoryRows(store, kChosenBarcode).ValueOr({});
        benchmark::DoNotOptimize(rows.data());
    }
    if (rows.size() != kHistoryLines || rows != ScannedHistory(store)) {
        state.SkipWithError("the history differs from a scan of every line");
    }
    state.counters["lines"] = static_cast<double>(rows.size());
    ResetClock();
}
BENCHMARK(BM_PurchaseHistoryOfOneBarcode)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace varnhold
