/*
 * Tests the daily backup: where the copies go, when a copy is made or skipped, how many are kept,
 * how failures and a damaged store are reported, and how an outcome becomes a status-line note.
 * The fixture prepares a store in its own directory with one 库存表 row. BackUp runs RunDailyBackup
 * on it for a given day of one month into a given folder, and Copies lists the files of the
 * default 备份 folder sorted by name. The last test drives the DailyBackup worker, which runs the
 * same backup off the caller's thread and reports through a callback on the receiver's thread.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QTest>
#include <QThread>
#include <optional>

#include "app/DailyBackup.h"
#include "app/SettingsFile.h"
#include "store/Members.h"
#include "store/StoreDatabase.h"
#include "support/StoreFiles.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"

namespace varnhold {
namespace {

using Kind = DailyBackupOutcome::Kind;

// Fails the current test if the file cannot be opened; used to plant files that are not copies and
// a leftover .part file.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class DailyBackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        StoreDatabase store;
        ASSERT_TRUE(store.Prepare(dir.Path()));
        ASSERT_TRUE(test::AppendRecord(store, "库存表", {"条码", "数量"}, {"690", "10"}));
    }
    // The copy is named after the given date as data1- followed by yyyyMMdd and .db.
    DailyBackupResult BackUp(int day, const BackupFolder& folder) {
        return RunDailyBackup(dir.File("data1.db"), folder, MakeDateTime(2024, 3, day));
    }
    // The folder comes from the directory's config.ini, and is 备份 in the run directory when no
    // folder is set there.
    BackupFolder DefaultFolder() { return DailyBackupFolder(SettingsFile(dir.Path()), dir.Path()); }
    QStringList Copies() { return QDir(dir.File("备份")).entryList(QDir::Files, QDir::Name); }

    test::RunDirectory dir;
};

TEST_F(DailyBackupTest, TheFolderIsTheRunDirectorysOrTheOneInTheSettings) {
    // A missing or empty setting gives 备份 in the run directory, which may be created. An absolute
    // setting is used as given and a relative one is resolved against the run directory; neither
    // is created when missing.
    const struct {
        const char* configured;
        QString path;
        bool made;
    } cases[] = {
        {nullptr, dir.File("备份"), true},
        {"", dir.File("备份"), true},
        {"/media/优盘/店里", "/media/优盘/店里", false},
        {"../共享/备份", QDir::cleanPath(dir.Path() + "/../共享/备份"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configured == nullptr ? "no key" : c.configured);
        // Removing config.ini first keeps each case from seeing the previous case's setting.
        QFile::remove(dir.File("config.ini"));
        SettingsFile settings(dir.Path());
        if (c.configured != nullptr) {
            ASSERT_TRUE(
                settings.WriteSetting("运行环境", "备份目录", QString::fromUtf8(c.configured)));
        }
        const BackupFolder folder = DailyBackupFolder(settings, dir.Path());
        EXPECT_EQ(folder.path, c.path);
        EXPECT_EQ(folder.makeWhenMissing, c.made);
    }
}

// One copy a day, the newest thirty kept; nothing else in the folder is touched, except what
// a copy cut short by a crash left behind.
TEST_F(DailyBackupTest, OneCopyADayAndTheNewestThirtyAreKept) {
    EXPECT_EQ(BackUp(1, DefaultFolder())->kind, Kind::Done);
    // A second run on the same day finds that day's copy and makes no other.
    EXPECT_EQ(BackUp(1, DefaultFolder())->kind, Kind::AlreadyDone);
    EXPECT_EQ(Copies(), QStringList{"data1-20240301.db"});
    EXPECT_EQ(test::QueryColumn(dir.File("备份/data1-20240301.db"), "SELECT 条码 FROM 库存表"),
              QStringList{"690"});
    EXPECT_EQ(BackUp(2, DefaultFolder())->kind, Kind::Done);
    EXPECT_EQ(Copies(), QStringList({"data1-20240301.db", "data1-20240302.db"}));

    // These names do not match a dated copy exactly (no full date, a .bak suffix, no date, a text
    // file), so pruning must leave them. The .part file is what an interrupted copy leaves, and it
    // is expected to go.
    const QStringList others{"data1-2024.db", "data1-20240101.db.bak", "data1.db", "笔记.txt"};
    for (const QString& name : others) WriteBytes(dir.File("备份/" + name), "keep me");
    WriteBytes(dir.File("备份/data1-20240215.db.part"), "cut short");
    for (int day = 3; day <= 30; ++day) ASSERT_EQ(BackUp(day, DefaultFolder())->kind, Kind::Done);
    // Thirty copies for days 1 to 30 plus the four other files: the .part file is gone and nothing
    // has been pruned yet.
    EXPECT_EQ(Copies().size(), 30 + others.size());
    EXPECT_TRUE(Copies().contains("data1-20240301.db"));

    // The 31st copy pushes out the oldest, day 1, leaving days 2 to 31 with the four others.
    ASSERT_EQ(BackUp(31, DefaultFolder())->kind, Kind::Done);
    QStringList expected = others;
    for (int day = 2; day <= 31; ++day) {
        // arg(day, 2, 10, '0') pads the day to two digits, 02 to 31, as in the copy names.
        expected << QStringLiteral("data1-202403%1.db").arg(day, 2, 10, QLatin1Char('0'));
    }
    expected.sort();
    EXPECT_EQ(Copies(), expected);
}

// A store that holds nothing yet (a shop's first start) needs no copy.
TEST_F(DailyBackupTest, AnEmptyStoreIsNotCopied) {
    const test::RunDirectory fresh;
    StoreDatabase store;
    ASSERT_TRUE(store.Prepare(fresh.Path()));
    // makeWhenMissing is true, so a folder still missing afterwards shows that no copy was even
    // started.
    const BackupFolder folder{fresh.File("备份"), true};
    EXPECT_EQ(RunDailyBackup(store.FilePath(), folder, MakeDateTime(2024, 3, 1))->kind,
              Kind::NothingToKeep);
    EXPECT_FALSE(QFile::exists(fresh.File("备份")));

    // The card types every store starts with are none of the shop's data; a shop's own are.
    ASSERT_TRUE(SaveCardType(store, 0, QStringLiteral("金卡"), QStringLiteral("88")));
    EXPECT_EQ(RunDailyBackup(store.FilePath(), folder, MakeDateTime(2024, 3, 1))->kind,
              Kind::Done);
}

// Failures are told in plain words, leave no copy behind, and the next start tries again.
TEST_F(DailyBackupTest, AFailureIsToldAndTheNextStartTriesAgain) {
    // A plain file named 文件 later stands where a backup folder is expected.
    WriteBytes(dir.File("文件"), "not a folder");
    // The cases are: a folder that is missing and may not be made, a file in the folder's place,
    // /proc where no file can be created, and a disk with 4096 bytes of room set through
    // test::FileSizeLimit.
    const struct {
        const char* name;
        BackupFolder folder;
        std::optional<long long> diskRoom;
        QString reason;
    } cases[] = {
        {"a stick that is not plugged in",
         {dir.File("优盘"), false},
         {},
         "找不到备份文件夹 " + dir.File("优盘") + "。"},
        {"a file in the folder's place",
         {dir.File("文件"), true},
         {},
         "找不到备份文件夹 " + dir.File("文件") + "。"},
        {"a folder that takes no files, not even from root",
         {"/proc", false},
         {},
         "无法在文件夹 /proc 中建立文件。"},
        {"a full disk", DefaultFolder(), 4096, "无法写入文件（磁盘已满？）。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<test::FileSizeLimit> full;
        if (c.diskRoom) full.emplace(*c.diskRoom);
        const DailyBackupResult outcome = BackUp(5, c.folder);
        // The limit is lifted right after the attempt, so the checks that follow are not held to
        // it.
        full.reset();
        EXPECT_FALSE(outcome.Ok());
        EXPECT_EQ(outcome.Reason(), c.reason);
        // No copy or partial file may remain in the default folder after a failure.
        EXPECT_EQ(Copies(), QStringList());
    }
    // The same day's backup then succeeds, so a failure leaves nothing that counts as already
    // done.
    EXPECT_EQ(BackUp(5, DefaultFolder())->kind, Kind::Done);
    EXPECT_EQ(Copies(), QStringList{"data1-20240305.db"});
}

// A store damaged since the last copies gets no copy of its own, which would push the sound
// ones out; the outcome names the newest copy that still passes its check.
TEST_F(DailyBackupTest, ADamagedStoreIsNotCopiedAndTheNewestSoundCopyIsNamed) {
    for (const int day : {3, 4, 5}) ASSERT_EQ(BackUp(day, DefaultFolder())->kind, Kind::Done);
    // With the day-5 copy and the store both damaged, the next run must not copy and must look
    // back past day 5 to day 4.
    ASSERT_TRUE(test::DamageTable(dir.File("备份/data1-20240305.db"), "库存表"));
    ASSERT_TRUE(test::DamageTable(dir.File("data1.db"), "库存表"));

    const DailyBackupResult outcome = BackUp(6, DefaultFolder());
    ASSERT_TRUE(outcome.Ok());
    EXPECT_EQ(outcome->kind, Kind::StoreDamaged);
    EXPECT_EQ(outcome->soundCopy, dir.File("备份/data1-20240304.db"));
    // No day-6 copy is added, so the three earlier copies remain.
    EXPECT_EQ(Copies(),
              QStringList({"data1-20240303.db", "data1-20240304.db", "data1-20240305.db"}));
    const StatusNote damaged{"数据库文件已损坏，请用备份恢复它。", true};
    // The damage note replaces whatever is shown, a success hint or an error alike.
    EXPECT_EQ(DailyBackupStatus(outcome, "提示：结账操作成功！", false), damaged);
    EXPECT_EQ(DailyBackupStatus(outcome, "错误：数据库文件已损坏。", true), damaged);

    for (const QString& copy : Copies())
        ASSERT_TRUE(test::DamageTable(dir.File("备份/" + copy), "库存表"));
    // With every copy damaged, the outcome still reports the damage but names no sound copy.
    const DailyBackupResult none = BackUp(6, DefaultFolder());
    ASSERT_TRUE(none.Ok());
    EXPECT_EQ(none->kind, Kind::StoreDamaged);
    EXPECT_EQ(none->soundCopy, "");
}

// The notice names the copy and a command that works as it stands, paths quoted where a shell
// would split them.
TEST(DamagedStoreNotice, NamesTheCopyAndTheCommandThatRestoresIt) {
    // The run directory gives both the store's path and the command's --run-dir; the folder is
    // named only in the notice that has no sound copy.
    EXPECT_EQ(DamagedStoreNotice("/店/备份/data1-20240304.db", "/店", "/店/备份"),
              "数据库文件 /店/data1.db 没有通过完整性检查，其中的数据可能已经损坏。\n\n"
              "最新的完好备份是 /店/备份/data1-20240304.db。\n\n"
              "要用它恢复数据库，请关闭本程序，然后运行：\n"
              "varnhold --restore /店/备份/data1-20240304.db --run-dir /店\n\n"
              "恢复后，损坏的数据库保留为 data1.db.bak；这个备份之后的销售和进货需要重新录入。");
    // Paths with spaces are single-quoted, and an apostrophe inside is written as '\'' to close
    // the quote, escape it and reopen.
    EXPECT_TRUE(DamagedStoreNotice("/my shop/备份/data1-20240304.db", "/my shop/it's", "")
                    .contains("varnhold --restore '/my shop/备份/data1-20240304.db' "
                              "--run-dir '/my shop/it'\\''s'\n"));
    EXPECT_EQ(DamagedStoreNotice("", "/店", "/店/备份"),
              "数据库文件 /店/data1.db 没有通过完整性检查，其中的数据可能已经损坏。\n\n"
              "备份文件夹 /店/备份 中没有完好的备份。请不要再在这个数据库上营业，"
              "并尽快请人检查数据库文件。");
}

// A Done outcome shows its hint only in place of the start-up message. A failure replaces any text
// that is not itself an error. AlreadyDone, NothingToKeep and Stopped show nothing.
TEST(DailyBackupStatus, TheHintTakesOnlyStartUpsPlaceAndAFailureAnythingButAnError) {
    const DailyBackupResult done = DailyBackupOutcome{Kind::Done, {}};
    const DailyBackupResult failed = Fail("磁盘已满。");
    const StatusNote hint{"提示：已备份数据库。", false};
    const StatusNote failure{"备份失败：磁盘已满。", true};
    const struct {
        DailyBackupResult outcome;
        QString shown;
        bool shownIsFailure;
        std::optional<StatusNote> shows;
    } cases[] = {
        {done, "程序启动完成。", false, hint},
        {done, "提示：已从 data1.mdb 导入 12 个表、130 条记录。", false, {}},
        {done, "提示：结账操作成功！", false, {}},
        {done, "", false, {}},
        {done, "错误：数据库文件已损坏。", true, {}},
        {failed, "程序启动完成。", false, failure},
        {failed, "提示：结账操作成功！", false, failure},
        {failed, "", false, failure},
        {failed, "错误：没有找到与此条码相关的信息。", true, {}},
        {DailyBackupOutcome{Kind::AlreadyDone, {}}, "程序启动完成。", false, {}},
        {DailyBackupOutcome{Kind::NothingToKeep, {}}, "程序启动完成。", false, {}},
        {DailyBackupOutcome{Kind::Stopped, {}}, "程序启动完成。", false, {}},
    };
    for (const auto& c : cases) {
        const std::optional<StatusNote> shows =
            DailyBackupStatus(c.outcome, c.shown, c.shownIsFailure);
        EXPECT_EQ(shows.has_value(), c.shows.has_value()) << c.shown.toStdString();
        // Text and flag are compared only when both sides expect a note.
        if (shows && c.shows) {
            EXPECT_EQ(shows->text, c.shows->text) << c.shown.toStdString();
            EXPECT_EQ(shows->failure, c.shows->failure) << c.shown.toStdString();
        }
    }
}

// The worker hands its outcome over on the receiver's thread; stopped, it says nothing more and
// leaves a whole copy or none.
TEST_F(DailyBackupTest, TheWorkerReportsOnTheReceiversThreadAndStopsWhenAsked) {
    QObject receiver;
    std::optional<DailyBackupResult> reported;
    bool onReceiversThread = false;
    DailyBackup backup;
    backup.Start(dir.File("data1.db"), DefaultFolder(), MakeDateTime(2024, 3, 5), &receiver,
                 [&](const DailyBackupResult& outcome) {
                     reported = outcome;
                     onReceiversThread = QThread::currentThread() == receiver.thread();
                 });
    ASSERT_TRUE(QTest::qWaitFor([&] { return reported.has_value(); }, 20000));
    ASSERT_TRUE(reported->Ok());
    EXPECT_EQ(reported->Value().kind, Kind::Done);
    EXPECT_TRUE(onReceiversThread);
    EXPECT_EQ(Copies(), QStringList{"data1-20240305.db"});

    // Stopped at once, the copy of the next day is whole or not there.
    bool reportedAfterStop = false;
    backup.Start(dir.File("data1.db"), DefaultFolder(), MakeDateTime(2024, 3, 6), &receiver,
                 [&](const DailyBackupResult&) { reportedAfterStop = true; });
    // Stop comes right after Start; any report already posted must not be delivered, which
    // flushing the posted events checks.
    backup.Stop();
    // The worker is gone: whatever it handed over waits among the posted events.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(reportedAfterStop);
    for (const QString& name : Copies()) {
        EXPECT_TRUE(name == "data1-20240305.db" || name == "data1-20240306.db")
            << name.toStdString();
    }
    // If the stopped run got as far as the day-6 copy, its quick_check must pass, so the copy is
    // never half-written.
    if (Copies().contains("data1-20240306.db")) {
        EXPECT_EQ(test::QueryColumn(dir.File("备份/data1-20240306.db"), "PRAGMA quick_check"),
                  QStringList{"ok"});
    }
}

}  // namespace
}  // namespace varnhold
