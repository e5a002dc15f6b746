// Counter speed on a large store: a scan into the basket, settling 50 entries, and one
// keystroke of the name search. The stores are built once and cached under /tmp.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <random>

#include "BenchStores.h"
#include "checkout/BasketGrid.h"
#include "checkout/Lookup.h"
#include "checkout/RetailPage.h"
#include "checkout/Settlement.h"
#include "common/Convert.h"
#include "store/StoreDatabase.h"

namespace varnhold {
namespace {

const char* const kWords[] = {"红茶",   "绿茶",   "可乐",   "饼干", "面包", "牛奶",   "酸奶",
                              "方便面", "矿泉水", "洗衣粉", "香皂", "牙膏", "火腿肠", "瓜子",
                              "啤酒",   "酱油",   "食醋",   "大米", "面粉", "食用油"};

// Run directory of a cached store with `stock` stock and `catalogue` catalogue records. The
// benchmark works on a copy, so the cache stays as built.
QString PreparedStore(int stock, int catalogue) {
    const QString cache =
        QStringLiteral("/tmp/varnhold_bench_checkout_%1_%2").arg(stock).arg(catalogue);
    if (!QFile::exists(cache + QStringLiteral("/data1.db"))) {
        QDir().mkpath(cache);
        StoreDatabase store;
        if (!store.Prepare(cache)) qFatal("cannot create the benchmark store");
        const QStringList stockFields{"商品类别", "条码", "商品名称", "单位", "规格型号",
                                      "进价",     "售价", "数量",     "小计"};
        const QStringList catFields{"商品类别", "商品条码", "商品名称", "单位", "规格型号"};
        std::mt19937 random(42);
        store.RunInTransaction([&] {
            for (int i = 0; i < stock; ++i) {
                const QString name = QString::fromUtf8(kWords[random() % 20]) +
                                     QString::fromUtf8(kWords[random() % 20]) + ToText(i);
                store.AppendRecord(
                    "库存表", stockFields,
                    {"食品", BenchBarcode(i), name, "个", "500g", "2.5", "3.3", "1000", "2500"});
            }
            for (int i = 0; i < catalogue; ++i) {
                store.AppendRecord("商品基本信息", catFields,
                                   {"食品", BenchBarcode(i), "目录" + ToText(i), "个", "500g"});
            }
            return true;
        });
    }
    return WorkingCopy(cache);
}

class NoDialogs : public PricingDialogs {
public:
    bool ConfirmSystemPrice(const QString&) override { return true; }
    std::optional<QString> AskCustomPrice(const QString&) override { return std::nullopt; }
};

constexpr int kLarge = 1000000;

void BM_ScanBarcodeIntoBasket(benchmark::State& state) {
    StoreDatabase store;
    store.Prepare(PreparedStore(kLarge, kLarge));
    BasketGrid grid;
    NoDialogs dialogs;
    std::mt19937 random(7);
    for (auto _ : state) {
        if (grid.EntryCount() >= 50) {
            state.PauseTiming();
            grid.Model()->Clear();
            state.ResumeTiming();
        }
        const std::vector<MatchRecord> matches =
            LookUpBarcode(store, BenchBarcode(random() % kLarge), dialogs).matches;
        if (matches.size() != 1) state.SkipWithError("barcode not found");
        grid.Model()->AddToBasket(matches.front());
    }
}
BENCHMARK(BM_ScanBarcodeIntoBasket)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_SettleFiftyEntries(benchmark::State& state) {
    StoreDatabase store;
    store.Prepare(PreparedStore(kLarge, kLarge));
    std::mt19937 random(11);
    int sale = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<BasketLine> lines;
        for (int k = 0; k < 50; ++k) {
            const int i = random() % kLarge;
            lines.push_back(
                {"S" + ToText(sale), BenchBarcode(i), "", "个", "500g", "3.3", "2", "6.6"});
        }
        // Lines carry the stock's own names, as the basket does.
        for (BasketLine& line : lines) {
            const auto found = store.FindRecords("库存表", {"条码"}, {line.barcode}, false);
            line.name = found.front().values.value(4);
        }
        ++sale;
        state.ResumeTiming();
        QString reason;
        if (!SettleSale(store, {"S" + ToText(sale), "100", "330"}, lines, Now(), &reason)) {
            state.SkipWithError(reason.toStdString().c_str());
        }
    }
}
BENCHMARK(BM_SettleFiftyEntries)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One keystroke in 编辑框2: the query and filling 列表框3. Arg 0 types a rare word (about
// 1 in 10 goods match), arg 1 a digit that nearly every goods name holds.
void BM_NameSearchKeystroke(benchmark::State& state) {
    StoreDatabase store;
    store.Prepare(PreparedStore(100000, 0));
    QLabel status;
    RetailPage page;
    page.Attach({&store, nullptr, StatusLine(&status), QString()});
    auto* edit = page.findChild<QLineEdit*>("编辑框2");
    auto* list = page.findChild<QListView*>("列表框3");
    const QStringList texts =
        state.range(0) == 0 ? QStringList{"可乐", "红茶"} : QStringList{"1", "2"};
    int n = 0;
    for (auto _ : state) {
        edit->setText(texts[n++ % 2]);
        benchmark::DoNotOptimize(list->model()->rowCount());
    }
    state.counters["lines"] = list->model()->rowCount();
}
BENCHMARK(BM_NameSearchKeystroke)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace varnhold
