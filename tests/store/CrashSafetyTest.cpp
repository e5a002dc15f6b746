#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "StoreTestHelpers.h"
#include "store/StoreDatabase.h"
#include "support/TestSupport.h"

extern char** environ;

namespace varnhold {
namespace {

// Runs `work` in a child process that then dies without any shutdown, as a killed program
// does: nothing is closed, no destructor runs. Gives the child's verdict on its work.
bool RunAndKill(const std::function<bool()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        alarm(60);  // a child that hangs must not hang the test
        _exit(work() ? 0 : 1);
    }
    int status = -1;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// Another program reading the store, as the sqlite3 tool or a backup script does.
bool ReadWithAnotherProgram(const QString& path) {
    const QByteArray file = path.toUtf8();
    const char* argv[] = {"sqlite3", file.constData(), "SELECT count(*) FROM 库存表", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool started =
        posix_spawnp(&pid, "sqlite3", &actions, nullptr, const_cast<char**>(argv), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = -1;
    return started && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// One sale as the counter stores it: document, line and lowered stock in one transaction.
bool Sell(StoreDatabase& store, const QString& number, const QString& stockLeft) {
    return store.RunInTransaction([&] {
        const auto stock = store.FindRecords("库存表", {"条码"}, {"690"}, false);
        return !stock.empty() &&
               store.AppendRecord("2021出库单", {"自动单号", "总金额"}, {number, "3"}) &&
               store.AppendRecord("2021出库详单", {"单号", "条码", "数量"}, {number, "690", "1"}) &&
               store.UpdateRecord("库存表", stock.front().rowId, {"数量"}, {stockLeft});
    });
}

// A sale acknowledged before another program opened and closed the store is still there after
// the program is killed, and so is the one acknowledged after it.
TEST(CrashSafety, SalesSurviveAnotherProgramReadingTheStoreAndAKill) {
    const test::FixedClock clock(2021, 3, 1, 9, 30);
    const test::RunDirectory dir;
    const QString file = dir.File("data1.db");
    {
        StoreDatabase store;
        ASSERT_TRUE(store.Prepare(dir.Path()));
        ASSERT_TRUE(store.AppendRecord("库存表", {"条码", "数量"}, {"690", "10"}));
    }
    const bool sold = RunAndKill([&] {
        // Never destroyed: the kill comes before any shutdown.
        auto& store = *new StoreDatabase;
        return store.Prepare(dir.Path()) && Sell(store, "20210301090001", "9") &&
               ReadWithAnotherProgram(file) && Sell(store, "20210301090002", "8");
    });
    ASSERT_TRUE(sold);

    EXPECT_EQ(test::QueryColumn(file, "SELECT 自动单号 FROM \"2021出库单\" ORDER BY rowid"),
              (QStringList{"20210301090001", "20210301090002"}));
    EXPECT_EQ(test::QueryColumn(file, "SELECT count(*) FROM \"2021出库详单\""), QStringList{"2"});
    EXPECT_EQ(test::QueryColumn(file, "SELECT 数量 FROM 库存表"), QStringList{"8"});
}

}  // namespace
}  // namespace varnhold
