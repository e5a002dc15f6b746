/*
 * Checks where sound files are looked up: a file in the run directory wins over one beside the
 * program, which wins over one in the installed data folder, and a missing name gives an empty
 * string.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/ProgramFiles.h"
#include "support/TestSupport.h"

namespace varnhold {
namespace {

// Creates any missing parent folders, then an empty file.
void PutFile(const QString& path) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(ProgramFilesTest, SoundIsFoundInTheRunDirectoryBesideTheProgramOrWhereItIsInstalled) {
    // An installed layout: <prefix>/bin/varnhold and <prefix>/share/varnhold.
    const test::RunDirectory prefix;
    const test::RunDirectory run;
    const QString program = prefix.File("bin");
    ASSERT_TRUE(QDir().mkpath(program));
    EXPECT_EQ(InstalledFilesDirectory(program), prefix.File("share/varnhold"));

    EXPECT_EQ(FindSoundFile("mobe1.mp3", run.Path(), program), QString());
    // Each place found first wins over the places after it.
    const QString places[] = {prefix.File("share/varnhold/mobe1.mp3"), program + "/mobe1.mp3",
                              run.File("mobe1.mp3")};
    // Places are filled from lowest to highest rank, so each new file must replace the earlier
    // answer.
    for (const QString& place : places) {
        PutFile(place);
        EXPECT_EQ(FindSoundFile("mobe1.mp3", run.Path(), program), place);
    }
    EXPECT_EQ(FindSoundFile("other.mp3", run.Path(), program), QString());
}

}  // namespace
}  // namespace varnhold
