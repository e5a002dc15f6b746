#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <set>

#include "support/TestSupport.h"

namespace varnhold {
namespace {

// The built program, alone in a folder of its own that it may write to (a portable copy's run
// directory), run from there by a user whose home is another empty folder.
class CommandLineProgramTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QFile::copy(QStringLiteral(VARNHOLD_PROGRAM), Program())); }
    QString Program() const { return programDir_.File(QStringLiteral("varnhold")); }

    struct Outcome {
        int exitCode = -1;
        QString out;
        QString err;
    };
    Outcome Run(const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home_.Path());
        environment.remove("XDG_DATA_HOME");
        environment.remove("XDG_CONFIG_HOME");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(programDir_.Path());
        program.start(Program(), arguments);
        if (!program.waitForFinished(60000)) {
            program.kill();
            program.waitForFinished();
            return {};
        }
        if (program.exitStatus() != QProcess::NormalExit) return {};
        return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
                QString::fromUtf8(program.readAllStandardError())};
    }
    // Every file and folder below `dir`, by its path from there.
    static QStringList Entries(const QString& dir) {
        QStringList entries;
        QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) entries << QDir(dir).relativeFilePath(it.next());
        entries.sort();
        return entries;
    }
    // The options the README tells users of.
    static std::set<QString> ReadmeOptions() {
        QFile readme(QStringLiteral(VARNHOLD_SOURCE_DIR "/README.md"));
        if (!readme.open(QIODevice::ReadOnly)) return {};
        std::set<QString> options;
        static const QRegularExpression option(QStringLiteral("`varnhold[^`]*`"));
        static const QRegularExpression name(QStringLiteral("--[a-z-]+"));
        const QString text = QString::fromUtf8(readme.readAll());
        for (const auto& command : option.globalMatch(text)) {
            for (const auto& found : name.globalMatch(command.captured())) {
                options.insert(found.captured());
            }
        }
        return options;
    }

    test::RunDirectory programDir_;
    test::RunDirectory home_;
};

// Asking for the usage, or giving an option the program does not know, shows the usage and
// ends: no window, and no store, settings or lock beside the program or in the user's home.
TEST_F(CommandLineProgramTest, HelpAndUnknownOptionsShowTheUsageAndTouchNoFile) {
    const std::set<QString> documented = ReadmeOptions();
    ASSERT_TRUE(documented.contains("--import-access") && documented.contains("--restore"));
    const struct {
        QStringList arguments;
        int exitCode;
        QString errorLine;  // empty: the usage goes to the output and nothing to the errors
    } cases[] = {
        {{"--help"}, 0, ""},
        {{"-h"}, 0, ""},
        {{"--bogus"}, 2, "错误：不认识的参数：--bogus"},
        {{"-platform", "offscreen", "--frobnicate"}, 2, "错误：不认识的参数：--frobnicate"},
        {{"--backup", "copy.db", "--verbose"}, 2, "错误：不认识的参数：--verbose"},
    };
    for (const auto& c : cases) {
        const std::string name = c.arguments.join(' ').toStdString();
        const Outcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << name << outcome.err.toStdString();
        const QString usage = c.errorLine.isEmpty() ? outcome.out : outcome.err;
        EXPECT_TRUE(usage.contains("用法：varnhold")) << name;
        for (const QString& option : documented) {
            EXPECT_TRUE(usage.contains(option)) << name << " lacks " << option.toStdString();
        }
        EXPECT_TRUE(usage.contains("-h, --help")) << name;
        if (c.errorLine.isEmpty()) {
            EXPECT_EQ(outcome.err, "") << name;
        } else {
            EXPECT_EQ(outcome.err.section('\n', 0, 0), c.errorLine) << name;
            EXPECT_EQ(outcome.out, "") << name;
        }
        EXPECT_EQ(Entries(programDir_.Path()), QStringList({"varnhold"})) << name;
        EXPECT_EQ(Entries(home_.Path()), QStringList()) << name;
    }
}

}  // namespace
}  // namespace varnhold
