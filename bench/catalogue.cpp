// Catalogue speed on a large store: opening the goods entry page (its list filled), a header
// click sort of that list, and "自动寻找" of the pricing page. The stores are built once and
// cached under /tmp.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <random>

#include "BenchStores.h"
#include "catalogue/GoodsEntryPage.h"
#include "catalogue/PricingPage.h"
#include "common/Convert.h"
#include "store/StoreDatabase.h"
#include "support/StoreRecords.h"
#include "widgets/ListSort.h"
#include "widgets/ListView.h"

namespace varnhold {
namespace {

constexpr int kCatalogue = 100000;

const char* const kWords[] = {"红茶",   "绿茶",   "可乐",   "饼干", "面包", "牛奶",   "酸奶",
                              "方便面", "矿泉水", "洗衣粉", "香皂", "牙膏", "火腿肠", "瓜子"};

// Run directory of a cached store with `catalogue` catalogue records, every field filled, and
// a stock record for each of the first `stocked` of them.
QString PreparedStore(int catalogue, int stocked) {
    const QString dir =
        QStringLiteral("/tmp/varnhold_bench_catalogue_%1_%2").arg(catalogue).arg(stocked);
    if (QFile::exists(dir + QStringLiteral("/data1.db"))) return dir;
    QDir().mkpath(dir);
    StoreDatabase store;
    if (!store.Prepare(dir)) qFatal("cannot create the benchmark store");
    std::mt19937 random(42);
    const QStringList catalogueFields = CatalogueTable::FieldNames();
    const QStringList stockFields{"商品类别", "条码", "商品名称", "单位", "规格型号", "售价"};
    store.RunInTransaction([&] {
        for (int i = 0; i < catalogue; ++i) {
            const QString name = QString::fromUtf8(kWords[random() % 14]) +
                                 QString::fromUtf8(kWords[random() % 14]) + ToText(i);
            const QString category = QString::fromUtf8(kWords[random() % 14]);
            test::AppendRecord(
                store, "商品基本信息", catalogueFields,
                {category, "山岭", BenchBarcode(i), name, "瓶", "500ml", "山岭食品厂", "杭州",
                 "12个月", "阴凉处存放", "糖分", "5g", "水、茶叶", "0571-88888888", "", "", ""});
            if (i < stocked) {
                test::AppendRecord(store, "库存表", stockFields,
                                   {category, BenchBarcode(i), name, "瓶", "500ml", "3.5"});
            }
        }
        return true;
    });
    return dir;
}

void BM_OpenGoodsEntryPage(benchmark::State& state) {
    StoreDatabase store;
    store.Prepare(PreparedStore(kCatalogue, 0));
    QLabel status;
    GoodsEntryPage page;
    page.Attach({&store, nullptr, StatusLine(&status), QString()});
    page.resize(910, 560);
    page.show();
    for (auto _ : state) {
        page.PrepareOpening();
        page.LayOut(page.size());
        page.FinishOpening();
        QApplication::processEvents();  // the filled list is drawn
    }
    if (status.text() != QStringLiteral("商品库总记录条数：100000")) {
        state.SkipWithError("the list was not filled");
    }
}
BENCHMARK(BM_OpenGoodsEntryPage)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// A header click of 超级列表框7, alternately on the names and the barcodes, so that every
// sort reorders the whole list; a row is selected and stays so.
void BM_SortGoodsEntryList(benchmark::State& state) {
    StoreDatabase store;
    store.Prepare(PreparedStore(kCatalogue, 0));
    QLabel status;
    GoodsEntryPage page;
    page.Attach({&store, nullptr, StatusLine(&status), QString()});
    page.resize(910, 560);
    page.show();
    page.FinishOpening();
    auto* list = page.findChild<ListView*>(QStringLiteral("超级列表框7"));
    list->SetSelectedRow(kCatalogue / 2);
    int n = 0;
    for (auto _ : state) {
        emit list->HeaderClicked(n++ % 2 == 0 ? 3 : 2);
        QApplication::processEvents();
    }
    if (list->SelectedRow() < 0) state.SkipWithError("the selection was lost");
}
BENCHMARK(BM_SortGoodsEntryList)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// "自动寻找" with every goods stocked but the last: the whole catalogue is compared.
void BM_FindUnpricedGoods(benchmark::State& state) {
    StoreDatabase store;
    store.Prepare(PreparedStore(kCatalogue, kCatalogue - 1));
    QLabel status;
    PricingPage page;
    page.Attach({&store, nullptr, StatusLine(&status), QString()});
    page.resize(910, 560);
    page.show();
    page.FinishOpening();
    auto* find = page.findChild<QPushButton*>(QStringLiteral("按钮28"));
    for (auto _ : state) find->click();
    if (!status.text().contains(QStringLiteral("第100000条"))) {
        state.SkipWithError("the unpriced goods were not found");
    }
}
BENCHMARK(BM_FindUnpricedGoods)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace varnhold
