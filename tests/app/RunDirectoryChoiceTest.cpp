/*
 * Checks how the run directory is chosen: a given folder first, then a program folder the program
 * can write into, otherwise the user's data folder, made on demand with owner-only permissions.
 * The fixture points HOME at a temporary folder and clears XDG_DATA_HOME, so the data folder lands
 * at HOME/.local/share/varnhold, and the Environment helper restores every variable it touched.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>

#include "app/RunDirectoryChoice.h"
#include "support/TestSupport.h"

namespace varnhold {
namespace {

// Environment variables changed for one test and put back afterwards.
class Environment {
public:
    // Restores each touched variable to its value from before the test; a null saved value means
    // it was unset, so it is unset again.
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value.isNull()) {
                qunsetenv(name.constData());
            } else {
                qputenv(name.constData(), value);
            }
        }
    }
    void Set(const QByteArray& name, const QString& value) {
        Save(name);
        qputenv(name.constData(), value.toLocal8Bit());
    }
    void Unset(const QByteArray& name) {
        Save(name);
        qunsetenv(name.constData());
    }

private:
    // Only the first change of a name saves it, so setting a variable twice still restores the
    // value from before the test.
    void Save(const QByteArray& name) {
        if (saved_.count(name) == 0) {
            saved_[name] = qEnvironmentVariableIsSet(name.constData()) ? qgetenv(name.constData())
                                                                       : QByteArray();
        }
    }
    std::map<QByteArray, QByteArray> saved_;
};

// Nobody, not even root (who runs the tests), can make files in /proc.
const QString kUnwritableFolder = QStringLiteral("/proc");

class RunDirectoryChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldName_ = QCoreApplication::applicationName();
        SetProgramNames();
        environment_.Set("HOME", home_.Path());
        environment_.Unset("XDG_DATA_HOME");
    }
    // Restores the application name saved in SetUp.
    void TearDown() override { QCoreApplication::setApplicationName(oldName_); }

    QString MakeFolder(const QString& path) {
        EXPECT_TRUE(QDir(home_.Path()).mkpath(path));
        return home_.File(path);
    }
    static QStringList Entries(const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    test::RunDirectory home_;
    Environment environment_;
    QString oldName_;
};

TEST_F(RunDirectoryChoiceTest, GivenFolderThenWritableProgramFolderThenTheUsersDataFolder) {
    const QString given = MakeFolder("店");
    const QString portable = MakeFolder("U盘/varnhold");
    // An installed copy: its files in share/varnhold beside bin; root may write in bin.
    const QString installed = MakeFolder("usr/bin");
    MakeFolder("usr/share/varnhold");
    const QString data = home_.File(".local/share/varnhold");

    // A given folder is used as is, even when it does not exist; a writable portable folder is
    // used and flagged as the program directory; a read-only program folder and an installed
    // layout with share/varnhold beside bin both fall back to the data folder, even when bin
    // itself is writable.
    const struct {
        const char* name;
        QString given;
        QString program;
        QString path;
        bool programDirectory;
    } cases[] = {
        {"given folder", given, portable, given, false},
        {"given folder that does not exist", home_.File("没有的目录"), kUnwritableFolder,
         home_.File("没有的目录"), false},
        {"portable copy", "", portable, portable, true},
        {"read-only program folder", "", kUnwritableFolder, data, false},
        {"installed copy run by root", "", installed, data, false},
    };
    for (const auto& c : cases) {
        const RunDirectoryChoice choice = ChooseRunDirectory(c.given, c.program);
        EXPECT_EQ(choice.path, c.path) << c.name;
        EXPECT_EQ(choice.programDirectory, c.programDirectory) << c.name;
    }

    // Looking leaves nothing behind, and a given folder is never made.
    EXPECT_EQ(Entries(portable), QStringList());
    EXPECT_EQ(Entries(installed), QStringList());
    EXPECT_FALSE(QFileInfo::exists(home_.File("没有的目录")));
    // The data folder was made on first use, for the user alone.
    ASSERT_TRUE(QFileInfo(data).isDir());
    // Masks the group and other bits; the data folder must have none of them set.
    const QFile::Permissions groupAndOthers = QFile::ReadGroup | QFile::WriteGroup |
                                              QFile::ExeGroup | QFile::ReadOther |
                                              QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFileInfo(data).permissions() & groupAndOthers, QFile::Permissions());
}

TEST_F(RunDirectoryChoiceTest, DataFolderFollowsXdgDataHomeAndKeepsWhatItHolds) {
    const QString xdg = MakeFolder("xdg");
    environment_.Set("XDG_DATA_HOME", xdg);
    const QString data = xdg + QStringLiteral("/varnhold");
    // With XDG_DATA_HOME set, the data folder is its varnhold subfolder, and choosing it creates
    // it.
    ASSERT_EQ(ChooseRunDirectory({}, kUnwritableFolder).path, data);
    ASSERT_TRUE(QFileInfo(data).isDir());

    QFile store(data + QStringLiteral("/data1.db"));
    ASSERT_TRUE(store.open(QIODevice::WriteOnly));
    store.close();
    // Choosing an existing data folder again leaves its contents in place.
    EXPECT_EQ(ChooseRunDirectory({}, kUnwritableFolder).path, data);
    EXPECT_EQ(Entries(data), QStringList({"data1.db"}));
}

TEST(CanCreateFilesInTest, TriesTheFolderInsteadOfTrustingItsPermissionBits) {
    const test::RunDirectory folder;
    // CanCreateFilesIn must actually try: /proc fails even for root, and a missing folder fails
    // rather than being made.
    EXPECT_TRUE(CanCreateFilesIn(folder.Path()));
    EXPECT_FALSE(CanCreateFilesIn(kUnwritableFolder));
    EXPECT_FALSE(CanCreateFilesIn(folder.File("没有的目录")));
}

}  // namespace
}  // namespace varnhold
