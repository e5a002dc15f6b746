#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "store/Tables.h"
#include "support/FailingSync.h"
#include "support/StoreFiles.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"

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
    return test::RunProgram({"sqlite3", path.toUtf8(), "SELECT count(*) FROM 库存表"});
}

// One sale as the counter stores it: document, line and lowered stock.
bool WriteSale(StoreDatabase& store, const QString& number, const QString& stockLeft) {
    const std::optional<StockRecord> stock =
        StockTable(store).FindFirst({{&StockRecord::barcode, "690"}}).Value();
    SalesDocument document;
    document.number = number;
    document.totalAmount = "3";
    SalesLine line;
    line.number = number;
    line.barcode = "690";
    line.quantity = "1";
    return stock && SalesDocumentTable(store, 2021).Append(document) &&
           SalesLineTable(store, 2021).Append(line) &&
           StockTable(store).Set(stock->rowId, {{&StockRecord::quantity, stockLeft}});
}

bool Sell(StoreDatabase& store, const QString& number, const QString& stockLeft) {
    return store.RunInTransaction([&] { return WriteSale(store, number, stockLeft); });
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
        ASSERT_TRUE(test::AppendRecord(store, "库存表", {"条码", "数量"}, {"690", "10"}));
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

// When the engine refuses a commit because the disk does not sync, the sale may already be in
// the log: the store says what the next start will find, the sale and its stock both or none.
struct RefusedCommit {
    const char* name;
    int failingSyncs;  // negative: every sync fails until the store has answered
    StoreDatabase::Outcome told;
};

const RefusedCommit kRefusedCommits[] = {
    {"the sync of the commit fails once", 1, StoreDatabase::Outcome::NotStored},
    {"every sync fails, also when the store closes", -1, StoreDatabase::Outcome::Stored},
};

void PrintTo(const RefusedCommit& c, std::ostream* os) { *os << c.name; }

class RefusedCommitTest : public ::testing::TestWithParam<RefusedCommit> {};

TEST_P(RefusedCommitTest, TheStoreTellsWhatTheNextStartFinds) {
    const test::FixedClock clock(2021, 3, 1, 9, 30);
    const test::RunDirectory dir;
    test::FailingSync disk;
    StoreDatabase store;
    ASSERT_TRUE(store.Prepare(dir.Path()));
    ASSERT_TRUE(test::AppendRecord(store, "库存表", {"条码", "数量"}, {"690", "10"}));
    const QString number = "20210301090001";

    disk.FailNextSyncs(GetParam().failingSyncs);
    const StoreDatabase::Outcome told = store.RunCheckedTransaction(
        [&] { return WriteSale(store, number, "9"); },
        [&]() -> Result<bool> {
            const Result<std::optional<SalesDocument>> found =
                SalesDocumentTable(store, 2021).FindFirst({{&SalesDocument::number, number}});
            if (!found) return found.Error();
            return found->has_value();
        });
    disk.FailNextSyncs(0);
    ASSERT_GT(disk.FailedSyncs(), 0);
    EXPECT_EQ(told, GetParam().told);
    EXPECT_EQ(store.Connection().LastError(), "读写数据库文件时出错。");

    const bool stored = told == StoreDatabase::Outcome::Stored;
    const test::RunDirectory crashed;
    ASSERT_TRUE(test::CopyAsACrashLeavesIt(dir.Path(), crashed.Path()));
    const QString copy = crashed.File("data1.db");
    EXPECT_EQ(test::QueryColumn(copy, "SELECT 自动单号 FROM \"2021出库单\""),
              stored ? QStringList{number} : QStringList{});
    EXPECT_EQ(test::QueryColumn(copy, "SELECT 数量 FROM 库存表"), QStringList{stored ? "9" : "10"});

    // The store works on.
    EXPECT_TRUE(Sell(store, "20210301090002", stored ? "8" : "9"));
    EXPECT_EQ(test::CountRecords(store, "2021出库单"), stored ? 2 : 1);
}

// When the store cannot say what it holds, the answer is that it is not known, never a guess.
TEST(RefusedCommit, AnOutcomeTheStoreCannotCheckIsUnknown) {
    const test::FixedClock clock(2021, 3, 1, 9, 30);
    const test::RunDirectory dir;
    test::FailingSync disk;
    StoreDatabase store;
    ASSERT_TRUE(store.Prepare(dir.Path()));
    ASSERT_TRUE(test::AppendRecord(store, "库存表", {"条码", "数量"}, {"690", "10"}));
    disk.FailNextSyncs(1);
    EXPECT_EQ(
        store.RunCheckedTransaction(
            [&] { return WriteSale(store, "20210301090001", "9"); },
            [&]() -> Result<bool> {
                // The tables of a year that has none: the lookup itself fails.
                const Result<std::optional<SalesDocument>> found =
                    SalesDocumentTable(store, 2030).FindFirst({{&SalesDocument::number, "1"}});
                if (!found) return found.Error();
                return found->has_value();
            }),
        StoreDatabase::Outcome::Unknown);
    EXPECT_EQ(store.Connection().LastError(), "读写数据库文件时出错。");
    EXPECT_TRUE(store.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Disks, RefusedCommitTest, ::testing::ValuesIn(kRefusedCommits),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace varnhold
