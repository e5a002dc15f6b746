// Start-up as the user meets it: the program run as a process, from exec until its main window
// has painted and the events of start-up have run, in a fresh run directory holding a shop's
// store. Beside it the reference: a bare Qt Widgets window started and timed the same way.
// Each run is one start (one iteration); the repetitions give the median.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <string>

#include "BenchStores.h"
#include "common/Convert.h"
#include "common/DateTime.h"
#include "memo/MemoBoard.h"
#include "store/Schema.h"
#include "store/StoreDatabase.h"
#include "store/Tables.h"
#include "widgets/ReadinessReport.h"

extern char** environ;

namespace varnhold {
namespace {

constexpr int kStockGoods = 3000;
constexpr int kSalesThisYear = 5000;
constexpr int kNotes = 100;
// A start that has not reported after this long is taken as hung.
constexpr int kReadyLimitMs = 60000;

bool FillShop(StoreDatabase& store) {
    StockTable stock(store);
    for (int i = 0; i < kStockGoods; ++i) {
        StockRecord goods;
        goods.category = QStringLiteral("类别%1").arg(i % 12);
        goods.barcode = BenchBarcode(i);
        goods.name = QStringLiteral("商品%1").arg(i);
        goods.unit = QStringLiteral("个");
        goods.cost = QStringLiteral("2.5");
        goods.price = QStringLiteral("3.3");
        goods.quantity = QStringLiteral("100");
        goods.value = QStringLiteral("250");
        if (!stock.Append(goods)) return false;
    }
    SalesDocumentTable sales(store, Year(Now()));
    for (int i = 0; i < kSalesThisYear; ++i) {
        SalesDocument sale;
        sale.number = QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        sale.kinds = QStringLiteral("3");
        sale.totalAmount = QStringLiteral("9.9");
        sale.time = DateTimeText(Now());
        sale.valid = QStringLiteral("1");
        sale.entries = QStringLiteral("2");
        if (!sales.Append(sale)) return false;
    }
    for (int i = 0; i < kNotes; ++i) {
        if (!CreateNote(store,
                        {QString::number(i % 3), QStringLiteral("2024年3月%1日").arg(i % 28 + 1),
                         QStringLiteral("补货：可乐三箱，雪碧两箱")})) {
            return false;
        }
    }
    return true;
}

// Run directory of the shop's store, built once and kept for later runs.
QString ShopCache() {
    static const QString cache = [] {
        const QString dir = BenchCacheDirectory("VARNHOLD_BENCH_STARTUP_STORE",
                                                QStringLiteral("/tmp/varnhold_bench_startup"));
        OpenCachedStore(
            dir,
            [](StoreDatabase& store) {
                return StockTable(store).Count().ValueOr(0) == kStockGoods;
            },
            FillShop);
        return dir;
    }();
    return cache;
}

// Runs `program` with `arguments` until it writes its ready line; answers the time that took,
// or a negative time when it ended or hung first. The process is then left to end by itself.
double SecondsToReady(const std::string& program, std::vector<std::string> arguments) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // Its warnings would bury the figures; a start that fails shows as a skipped benchmark.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string said;
    bool ready = false;
    while (spawned == 0 && !ready) {
        pollfd wait{out[0], POLLIN, 0};
        if (poll(&wait, 1, kReadyLimitMs) <= 0) break;
        char buffer[256];
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0) break;
        said.append(buffer, static_cast<size_t>(got));
        ready = said.find("ready\n") != std::string::npos;
    }
    const auto end = std::chrono::steady_clock::now();
    if (spawned == 0 && !ready) kill(child, SIGKILL);
    close(out[0]);
    int status = 0;
    if (spawned == 0) waitpid(child, &status, 0);
    if (!ready || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(end - start).count();
}

void TimeStarts(benchmark::State& state, const std::string& program, bool withStore) {
    qputenv(kReportReadyVariable, "1");
    const QString cache = withStore ? ShopCache() : QString();
    for (auto _ : state) {
        QTemporaryDir run;
        if (withStore) QFile::copy(cache + QStringLiteral("/data1.db"), run.filePath("data1.db"));
        std::vector<std::string> arguments;
        if (withStore) arguments = {"--run-dir", run.path().toStdString()};
        const double seconds = SecondsToReady(program, arguments);
        if (seconds < 0) {
            state.SkipWithError("the window never reported ready");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_StartProgram(benchmark::State& state) { TimeStarts(state, VARNHOLD_PROGRAM_FILE, true); }
BENCHMARK(BM_StartProgram)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// The reference: an empty QMainWindow of the program's first size.
void BM_StartBareWindow(benchmark::State& state) {
    TimeStarts(state, VARNHOLD_BARE_WINDOW_FILE, false);
}
BENCHMARK(BM_StartBareWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace varnhold
