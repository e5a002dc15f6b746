#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTextStream>

#include "app/BackupCommands.h"
#include "app/RunDirectoryLock.h"
#include "store/StoreDatabase.h"
#include "support/TestSupport.h"

namespace varnhold {
namespace {

class RunDirectoryLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        StoreDatabase store;
        ASSERT_TRUE(store.Prepare(runDir.Path()));
    }
    QString LockFile() const { return runDir.File("varnhold.lock"); }
    // varnhold --backup into a new file of the stick; its exit code, the errors in err.
    int BackUp(const QString& name) {
        err.clear();
        QString out;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        return BackUpStoreCommand(stick.File(name), runDir.Path(), outStream, errStream);
    }
    int Restore(const QString& name) {
        err.clear();
        QString out;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        return RestoreStoreCommand(stick.File(name), runDir.Path(), outStream, errStream);
    }

    test::RunDirectory runDir;
    test::RunDirectory stick;
    QString err;
};

// Whatever a lock file holds, a file that no live program has locked blocks nothing: the empty
// file a power cut leaves, noise, and the lock of a copy on another machine.
TEST_F(RunDirectoryLockTest, ALockFileNoLiveCopyHoldsBlocksNothing) {
    const std::pair<const char*, QByteArray> leftovers[] = {
        {"empty", QByteArray()},
        {"garbage", QByteArray("\xff\x00\x13garbage\n\n\x7f", 12)},
        {"another machine's lock", QByteArray("4242\nvarnhold\nkasse-2\n")},
        {"a huge number", QByteArray("99999999999999999999999\n")},
    };
    int copies = 0;
    for (const auto& [name, bytes] : leftovers) {
        SCOPED_TRACE(name);
        QFile file(LockFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();

        {
            RunDirectoryLock lock(runDir.Path());
            EXPECT_TRUE(lock.TryLock());
            EXPECT_TRUE(lock.IsLocked());
            // While this copy holds it, another one is refused.
            RunDirectoryLock second(runDir.Path());
            EXPECT_FALSE(second.TryLock());
            EXPECT_FALSE(second.IsLocked());
        }
        EXPECT_FALSE(QFile::exists(LockFile())) << "a lock let go removes its file";

        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        const QString copy = QStringLiteral("copy%1.db").arg(++copies);
        EXPECT_EQ(BackUp(copy), 0) << err.toStdString();
        EXPECT_EQ(Restore(copy), 0) << err.toStdString();
        QFile::remove(runDir.File("data1.db.bak"));
    }
}

// A live copy in another process blocks the window's lock and the command line's backup and
// restore; once that process is gone, killed without a chance to tidy up, nothing blocks.
TEST_F(RunDirectoryLockTest, OnlyALiveHolderBlocksAndItsEndLetsTheLockGo) {
    ASSERT_EQ(BackUp("before.db"), 0) << err.toStdString();
    // util-linux flock holds the lock itself (-o: the command it runs does not) and runs a
    // command that says so and then waits.
    QProcess holder;
    holder.start("flock", {"-o", LockFile(), "sh", "-c", "echo locked; exec cat"});
    ASSERT_TRUE(holder.waitForStarted());
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    ASSERT_EQ(holder.readAllStandardOutput(), "locked\n");

    RunDirectoryLock lock(runDir.Path());
    EXPECT_FALSE(lock.TryLock());
    const QString running =
        QStringLiteral("错误：程序正在这个运行目录中运行，请先关闭它：") + runDir.Path();
    EXPECT_EQ(BackUp("during.db"), 1);
    EXPECT_EQ(err.trimmed(), running);
    EXPECT_EQ(Restore("before.db"), 1);
    EXPECT_EQ(err.trimmed(), running);
    EXPECT_FALSE(QFile::exists(stick.File("during.db")));

    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(30000));
    EXPECT_TRUE(QFile::exists(LockFile()));
    EXPECT_TRUE(lock.TryLock());
    lock.Unlock();
    EXPECT_EQ(BackUp("after.db"), 0) << err.toStdString();
}

}  // namespace
}  // namespace varnhold
