// Sorting and filling lists of 100,000 rows, as the stock and catalogue pages do.
#include "widgets/ListSort.h"

#include <benchmark/benchmark.h>

#include <QRandomGenerator>

#include "widgets/ListView.h"

namespace {

using varnhold::ListRow;
using varnhold::ListView;

std::vector<ListRow> StockRows(int count) {
    QRandomGenerator random(7);
    const QStringList names = {"牛奶", "面包", "Apple", "apple", "酱油", "矿泉水", "饼干"};
    std::vector<ListRow> rows;
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        rows.push_back({{names[random.bounded(static_cast<int>(names.size()))] +
                             QString::number(random.bounded(5000)),
                         QString::number(random.bounded(100000) / 100.0), QStringLiteral("瓶")},
                        i});
    }
    return rows;
}

void FillList(ListView& list, int count) {
    for (const char* title : {"商品名称", "售价", "单位"}) {
        list.InsertColumn(list.ColumnCount(), QString::fromUtf8(title), 80);
    }
    list.SetAllRows(StockRows(count));
}

// Every round sorts the rows in their first, random order: a sorted list would only measure
// the insertion's quick path for keys that go after the last.
void SortRounds(benchmark::State& state, int column, bool asNumbers, bool caseMatters) {
    ListView list;
    FillList(list, 0);
    const std::vector<ListRow> rows = StockRows(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        list.SetAllRows(rows);
        list.SetSelectedRow(5);
        state.ResumeTiming();
        varnhold::SortListByColumn(list, column, asNumbers, caseMatters);
    }
}

void BM_SortByPrice(benchmark::State& state) { SortRounds(state, 1, true, true); }
BENCHMARK(BM_SortByPrice)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SortByNameIgnoringCase(benchmark::State& state) { SortRounds(state, 0, false, false); }
BENCHMARK(BM_SortByNameIgnoringCase)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_BulkFill(benchmark::State& state) {
    ListView list;
    FillList(list, 0);
    const std::vector<ListRow> rows = StockRows(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        list.SetAllRows(rows);
    }
}
BENCHMARK(BM_BulkFill)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
