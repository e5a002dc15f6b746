// Purchase page speed on a large store: booking a purchase of 200 lines, one keystroke of the
// quick search, and the barcode look-up on Enter. The stores are built once and cached under
// /tmp; each benchmark works on a copy.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <random>

#include "BenchStores.h"
#include "common/Convert.h"
#include "purchasing/PurchaseDialogs.h"
#include "purchasing/PurchaseLookup.h"
#include "purchasing/PurchasePage.h"
#include "purchasing/PurchaseSaving.h"
#include "store/StoreDatabase.h"
#include "store/Tables.h"
#include "support/StoreRecords.h"

namespace varnhold {
namespace {

const char* const kWords[] = {"红茶",   "绿茶",   "可乐",   "饼干", "面包", "牛奶",   "酸奶",
                              "方便面", "矿泉水", "洗衣粉", "香皂", "牙膏", "火腿肠", "瓜子",
                              "啤酒",   "酱油",   "食醋",   "大米", "面粉", "食用油"};

// Goods i has the same name in stock and in the catalogue.
QString Name(int i) {
    return QString::fromUtf8(kWords[i % 20]) + QString::fromUtf8(kWords[(i / 20) % 20]) + ToText(i);
}

// Run directory of a copy of a cached store with `stock` stock and `catalogue` catalogue goods.
QString PreparedStore(int stock, int catalogue) {
    const QString cache =
        QStringLiteral("/tmp/varnhold_bench_purchasing_%1_%2").arg(stock).arg(catalogue);
    if (!QFile::exists(cache + QStringLiteral("/data1.db"))) {
        QDir().mkpath(cache);
        StoreDatabase store;
        if (!store.Prepare(cache)) qFatal("cannot create the benchmark store");
        const QStringList stockFields{"商品类别", "条码", "商品名称", "单位", "规格型号",
                                      "进价",     "售价", "数量",     "小计", "综合进价"};
        const QStringList catalogueFields{"商品类别", "商品条码", "商品名称", "单位", "规格型号"};
        store.RunInTransaction([&] {
            for (int i = 0; i < stock; ++i) {
                test::AppendRecord(store, "库存表", stockFields,
                                   {"食品", BenchBarcode(i), Name(i), "个", "500g", "2.5", "3.3",
                                    "100", "250", "2.5"});
            }
            for (int i = 0; i < catalogue; ++i) {
                test::AppendRecord(store, "商品基本信息", catalogueFields,
                                   {"食品", BenchBarcode(i), Name(i), "个", "500g"});
            }
            return true;
        });
    }
    return WorkingCopy(cache);
}

class ConfirmEverything : public PurchaseDialogs {
public:
    bool ConfirmMerge() override { return true; }
    bool ConfirmPurchase() override { return true; }
    bool ConfirmCancel() override { return true; }
};

constexpr int kLarge = 1000000;

// 150 lines of goods in stock and the catalogue, 50 of goods new to both.
void BM_SavePurchaseOf200Lines(benchmark::State& state) {
    StoreDatabase store;
    store.Prepare(PreparedStore(kLarge, kLarge));
    ConfirmEverything dialogs;
    std::mt19937 random(5);
    int purchase = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PurchaseOrder order{QStringLiteral("P%1").arg(++purchase), QString(), "宏达商行", {}};
        for (int k = 0; k < 200; ++k) {
            const int i = static_cast<int>(random() % kLarge);
            PurchaseRow row;
            row.barcode = k < 150 ? BenchBarcode(i) : QStringLiteral("N%1-%2").arg(purchase).arg(k);
            row.name = k < 150 ? Name(i) : QStringLiteral("新品%1").arg(k);
            row.cost = "2.8";
            row.retailPrice = "3.5";
            row.quantity = "12";
            row.subtotal = "33.6";
            order.rows.push_back(row);
        }
        state.ResumeTiming();
        const Result<PurchaseSave> saved = SavePurchase(store, dialogs, order);
        if (!saved || *saved != PurchaseSave::Saved) state.SkipWithError("not saved");
    }
}
BENCHMARK(BM_SavePurchaseOf200Lines)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// One keystroke in 进货编辑框3 over 100,000 catalogue goods, until 列表框1 shows the answer.
// Arg 0 types a word about 1 in 10 goods hold, arg 1 a digit that nearly every goods name holds.
void BM_QuickSearchKeystroke(benchmark::State& state) {
    StoreDatabase store;
    store.Prepare(PreparedStore(0, 100000));
    QLabel status;
    PurchasePage page;
    page.Attach({&store, nullptr, StatusLine(&status), QString()});
    auto* edit = page.findChild<QLineEdit*>("进货编辑框3");
    auto* list = page.findChild<QListView*>("列表框1");
    const QStringList texts =
        state.range(0) == 0 ? QStringList{"可乐", "红茶"} : QStringList{"1", "2"};
    int n = 0;
    for (auto _ : state) {
        QEventLoop shown;
        QObject::connect(list->model(), &QAbstractItemModel::modelReset, &shown, &QEventLoop::quit);
        edit->setText(texts[n++ % 2]);
        shown.exec();
    }
    state.counters["lines"] = list->model()->rowCount();
}
BENCHMARK(BM_QuickSearchKeystroke)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Enter in 进货编辑框2 with a barcode of the stock: the boxes filled from the store.
void BM_BarcodeLookUpOnEnter(benchmark::State& state) {
    StoreDatabase store;
    store.Prepare(PreparedStore(kLarge, kLarge));
    QLabel status;
    PurchasePage page;
    page.Attach({&store, nullptr, StatusLine(&status), QString()});
    auto* barcode = page.findChild<QLineEdit*>("进货编辑框2");
    auto* name = page.findChild<QLineEdit*>("进货编辑框3");
    std::mt19937 random(9);
    for (auto _ : state) {
        barcode->setText(BenchBarcode(static_cast<int>(random() % kLarge)));
        page.LookUpPurchaseBarcode();
        if (name->text().isEmpty()) state.SkipWithError("barcode not found");
    }
}
BENCHMARK(BM_BarcodeLookUpOnEnter)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace varnhold
