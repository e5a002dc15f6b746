// The member list of a large shop: 100,000 members with their amounts. The page lists them all
// when it opens, sorts them by a column at a header click and searches them at every keystroke.
// The store is built once and cached under /tmp.
#include "store/Members.h"

#include <benchmark/benchmark.h>

#include "BenchStores.h"
#include "members/MemberList.h"
#include "store/StoreDatabase.h"
#include "store/Tables.h"

namespace varnhold {
namespace {

constexpr int kMembers = 100000;

bool Fill(StoreDatabase& store) {
    return AppendGeneratedRecords(store, MemberTable::kName.toString(), kMembers, [](int i) {
        const QString spent =
            QStringLiteral("%1.%2").arg(i * 37 % 20000).arg(i % 100, 2, 10, QLatin1Char('0'));
        return QStringList{"9折卡",
                           QStringLiteral("8%1").arg(i, 7, 10, QLatin1Char('0')),
                           QStringLiteral("会员%1").arg(i),
                           "",
                           "",
                           "",
                           "",
                           "2024年3月5日9时30分",
                           QString::number(i % 50),
                           spent,
                           spent,
                           "12.50",
                           "2024年6月1日10时",
                           QString::number(i % 900),
                           "0",
                           QStringLiteral("139%1").arg(i, 8, 10, QLatin1Char('0')),
                           i % 97 == 0 ? "否" : "是",
                           ""};
    });
}

std::unique_ptr<StoreDatabase> MemberStore() {
    const QString dir = BenchCacheDirectory("VARNHOLD_BENCH_MEMBERS_STORE",
                                            QStringLiteral("/tmp/varnhold_bench_members"));
    return OpenCachedStore(
        dir, [](StoreDatabase& s) { return MemberTable(s).Count().ValueOr(0) == kMembers; }, Fill);
}

// Opening the page: every member read and put into the list's model.
void BM_MemberListFill(benchmark::State& state) {
    const std::unique_ptr<StoreDatabase> store = MemberStore();
    MemberListModel model;
    for (auto _ : state) {
        Result<std::vector<MemberRecord>> members = SearchMembers(*store, QString());
        if (!members || members->size() != kMembers) {
            state.SkipWithError("the list misses members");
            break;
        }
        model.SetMembers(std::move(members).Value());
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_MemberListFill)->Unit(benchmark::kMillisecond)->Iterations(5);

// A click on the header of 消费总额: the amounts sorted by their value.
void BM_MemberListSortBySpending(benchmark::State& state) {
    const std::unique_ptr<StoreDatabase> store = MemberStore();
    MemberListModel model;
    model.SetMembers(SearchMembers(*store, QString()).ValueOr({}));
    if (model.rowCount() != kMembers) state.SkipWithError("the list misses members");
    for (auto _ : state) {
        model.SortBy(MemberColumn::kSpendTotal);
        benchmark::DoNotOptimize(model.Members().data());
    }
}
BENCHMARK(BM_MemberListSortBySpending)->Unit(benchmark::kMillisecond)->Iterations(5);

// A keystroke in the search box: card number, name and phone searched.
void BM_MemberSearch(benchmark::State& state) {
    const std::unique_ptr<StoreDatabase> store = MemberStore();
    for (auto _ : state) {
        Result<std::vector<MemberRecord>> found = SearchMembers(*store, QStringLiteral("1234"));
        if (!found || found->empty()) {
            state.SkipWithError("the search finds nothing");
            break;
        }
        benchmark::DoNotOptimize(found->data());
    }
}
BENCHMARK(BM_MemberSearch)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace varnhold
