#pragma once

#include <QString>
#include <QStringList>

#include "common/Result.h"

class QTextStream;

namespace varnhold {

// A task given on the command line; it runs without a window, and the program then ends.
struct CommandLineTask {
    enum class Kind {
        None,          // no task: the program opens its window (in --run-dir when given)
        Help,          // --help or -h: the usage is shown
        ImportAccess,  // --import-access FILE [--run-dir DIR] [--replace]
        Backup,        // --backup FILE [--run-dir DIR]
        Restore,       // --restore FILE [--run-dir DIR]
    };

    Kind kind = Kind::None;
    QString file;          // the file the task reads (--backup: writes)
    QString runDirectory;  // --run-dir; empty: the run directory is chosen as for the window
    bool replace = false;  // --replace: an existing store is kept as data1.db.bak
};

// Reads the arguments that follow the program's name. Options are written "--name value" or
// "--name=value". Arguments without any of the program's options may be the window toolkit's
// (such as -platform offscreen) and then give Kind::None; once an option of the program is
// there, every argument must be one. Anything else is not understood, and the failure says why.
Result<CommandLineTask> ParseCommandLine(const QStringList& arguments);

// Runs a task: its results (and the usage asked for) go to out, a failure's reason to err.
// Returns the exit code: 0 when the task was done, 1 when it failed, 2 when the arguments were
// not understood. Help and arguments not understood touch no file.
int RunCommandLineTask(const Result<CommandLineTask>& task, const QString& programDirectory,
                       QTextStream& out, QTextStream& err);

// How the terminal tells a failure, as the status line does in the window: "错误：" and the
// reason, on a line of its own.
void WriteFailure(QTextStream& err, const QString& reason);

// For main(): whether the arguments ask for a task, and running it.
bool HasCommandLineTask(int argc, char* argv[]);
int RunCommandLine(int argc, char* argv[]);

}  // namespace varnhold
