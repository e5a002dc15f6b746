// Redrawing a memo board of 1,000 notes: the board alone on a canvas as large as the maximised
// window gives it, scrolled to the top, the middle and the end; and the page's own redraw with
// its layout, as a scroll or the page button makes it.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScrollBar>

#include "memo/MemoBoard.h"
#include "memo/MemoPage.h"
#include "store/StoreDatabase.h"

namespace varnhold {
namespace {

constexpr int kNotes = 1000;

const char* const kTexts[] = {
    "明天上午十点前联系可口可乐供货商补货，雪碧缺货两箱，可乐缺货三箱。",
    "Call the milk supplier about 12 cases of yoghurt before Friday.",
    "与王老板约定：啤酒每箱进价45元，月结，每月五号前对账，欠款不超过两千元。",
    "洗衣粉 立白 2kg 缺货",
};

MemoNote NoteOf(int i) {
    return {QString::number(i % 4), QStringLiteral("2024年3月%1日").arg(i % 28 + 1),
            QString::fromUtf8(kTexts[i % 4])};
}

// Arg: the scroll position in rows of four cards (0 the top, 125 the middle, 245 the last).
void BM_RedrawThousandNotes(benchmark::State& state) {
    MemoBoard board;
    std::vector<MemoNote> notes;
    for (int i = 0; i < kNotes; ++i) notes.push_back(NoteOf(i));
    board.SetNotes(notes);
    QImage canvas(1132, 588, QImage::Format_RGB32);
    const int position = static_cast<int>(state.range(0)) * MemoBoard::kRowPitch;
    for (auto _ : state) {
        board.Redraw(canvas, position);
        benchmark::DoNotOptimize(canvas.constBits());
    }
    state.counters["cards"] = static_cast<double>(board.Cards().size());
}
BENCHMARK(BM_RedrawThousandNotes)->Arg(0)->Arg(125)->Arg(245)->Unit(benchmark::kMillisecond);

// The page as the user scrolls it: each step of 纵向滚动条1 fits and redraws the board.
void BM_ScrollThousandNoteBoard(benchmark::State& state) {
    const QString dir = QStringLiteral("/tmp/varnhold_bench_memo");
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    StoreDatabase store;
    if (!store.Prepare(dir)) {
        state.SkipWithError("no store");
        return;
    }
    store.RunInTransaction([&] {
        for (int i = 0; i < kNotes; ++i) {
            if (!CreateNote(store, NoteOf(i))) return false;
        }
        return true;
    });
    QLabel status;
    MemoPage page;
    page.Attach({&store, nullptr, StatusLine(&status), dir});
    if (!page.StartUp()) {
        state.SkipWithError("notes not read");
        return;
    }
    page.resize(1367, 620);
    page.show();
    page.LayOut({1367, 620});
    auto* scroll = page.findChild<QScrollBar*>(QStringLiteral("纵向滚动条1"));
    int step = 0;
    for (auto _ : state) {
        scroll->setValue((step++ * 97) % scroll->maximum());
    }
    state.counters["cards"] = static_cast<double>(page.Board().Cards().size());
}
BENCHMARK(BM_ScrollThousandNoteBoard)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnhold
