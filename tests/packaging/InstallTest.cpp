/*
 * Each test installs the build tree into a fresh temporary prefix with `cmake --install` in SetUp
 * and then inspects what landed there. One test compares every file below the prefix against the
 * program, menu entry, docs, icons and each mp3 of the assets folder. It also checks the icon
 * sizes and where the installed program finds its chime. The other runs the installed program with
 * an empty home. It waits for its settings in the user's data folder, then checks nothing was
 * written beside the binary.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTest>

#include "app/ProgramFiles.h"
#include "support/TestSupport.h"

namespace varnhold {
namespace {

// This build tree installed into a fresh prefix, as `cmake --install` does it for a user.
class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        QProcess install;
        install.start(QStringLiteral(VARNHOLD_CMAKE_COMMAND),
                      {"--install", VARNHOLD_BUILD_DIR, "--prefix", prefix_.Path()});
        // A failed assertion in SetUp stops the test before its body, so no test looks at a
        // half-filled prefix.
        ASSERT_TRUE(install.waitForFinished(120000));
        ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
    }

    QString Installed(const QString& path) const { return prefix_.File(path); }
    // Every file below the prefix, by its path from there.
    QStringList InstalledFiles() const {
        QStringList files;
        // Only files are listed, so empty folders are not compared; Hidden keeps dot-files from
        // slipping past the expected list.
        QDirIterator it(prefix_.Path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) files << QDir(prefix_.Path()).relativeFilePath(it.next());
        files.sort();
        return files;
    }

    test::RunDirectory prefix_;
};

TEST_F(InstallTest, LaysOutTheProgramItsSoundsMenuEntryAndIcon) {
    QStringList expected = {"bin/varnhold",
                            "share/applications/varnhold.desktop",
                            "share/doc/varnhold/changelog.gz",
                            "share/doc/varnhold/copyright",
                            "share/icons/hicolor/128x128/apps/varnhold.png",
                            "share/icons/hicolor/256x256/apps/varnhold.png",
                            "share/icons/hicolor/48x48/apps/varnhold.png",
                            "share/icons/hicolor/scalable/apps/varnhold.svg"};
    // The two named sounds must exist, or an empty or moved assets folder would leave every sound
    // unchecked.
    const QStringList sounds = QDir(VARNHOLD_ASSETS_DIR).entryList({"*.mp3"}, QDir::Files);
    ASSERT_TRUE(sounds.contains("mobe1.mp3"));
    ASSERT_TRUE(sounds.contains("notfound.mp3"));
    for (const QString& sound : sounds) expected << "share/varnhold/" + sound;
    // InstalledFiles sorts too, so the lists compare regardless of the order the iterator walks.
    expected.sort();
    EXPECT_EQ(InstalledFiles(), expected);

    EXPECT_TRUE(QFileInfo(Installed("bin/varnhold")).isExecutable());
    for (const int size : {48, 128, 256}) {
        const QImage icon(
            Installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/varnhold.png").arg(size)));
        EXPECT_EQ(icon.size(), QSize(size, size));
    }
    // The installed program looks for its chime where it was installed.
    const test::RunDirectory run;
    // The run folder is empty, so the expected path is the one under the prefix's share folder.
    EXPECT_EQ(FindSoundFile("mobe1.mp3", run.Path(), Installed("bin")),
              Installed("share/varnhold/mobe1.mp3"));
}

TEST_F(InstallTest, InstalledProgramKeepsTheShopInTheUsersDataFolder) {
    const test::RunDirectory home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.Path());
    // Without XDG_DATA_HOME the data folder follows HOME, giving the .local/share path checked
    // below.
    environment.remove("XDG_DATA_HOME");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(Installed("bin/varnhold"), {});
    ASSERT_TRUE(program.waitForStarted());

    // Start-up writes the settings once the store is there.
    const QDir data(home.File(".local/share/varnhold"));
    EXPECT_TRUE(QTest::qWaitFor([&data] { return data.exists("config.ini"); }, 60000));
    // The state is read before kill, since afterwards it is never Running; this shows start-up did
    // not end early.
    const bool stillRunning = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished();

    EXPECT_TRUE(stillRunning);
    EXPECT_TRUE(data.exists("data1.db"));
    EXPECT_TRUE(data.exists("config.ini"));
    // Nothing was written beside the installed program, though root may write there.
    EXPECT_EQ(
        QDir(Installed("bin")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList({"varnhold"}));
}

}  // namespace
}  // namespace varnhold
