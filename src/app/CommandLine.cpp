/*
 * Turns the arguments after the program's name into one CommandLineTask and runs it without a
 * window. ParseCommandLine first asks whether any argument names one of the program's options. If
 * none does, every argument must be a toolkit option and the result is Kind::None, so the window
 * opens. Otherwise each argument is matched in kOptions, whose apply function stores its value,
 * and at most one option may set the kind. RunCommandLine builds a core application, parses,
 * chooses the run directory only for tasks that use files, and RunCommandLineTask then runs the
 * task by its kind and returns the exit code.
 */
#include "app/CommandLine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

#include "access/AccessImport.h"
#include "app/BackupCommands.h"
#include "app/RunDirectoryChoice.h"

namespace varnhold {
namespace {

using Kind = CommandLineTask::Kind;

// The program's options. A task option names what to do; the others only change how.
struct Option {
    QStringView name;
    bool takesValue;
    Kind task;  // Kind::None for an option that is no task of its own
    // Stores the value (empty for an option without one) in the task. Task options can appear only
    // once, so a repeated --run-dir is the only way a value is overwritten, and the last one wins.
    void (*apply)(CommandLineTask& task, const QString& value);
};

// --help and -h set a task kind like the other task options, so --help together with --backup
// fails as two tasks.
const Option kOptions[] = {
    {u"--import-access", true, Kind::ImportAccess,
     [](CommandLineTask& t, const QString& v) { t.file = v; }},
    {u"--backup", true, Kind::Backup, [](CommandLineTask& t, const QString& v) { t.file = v; }},
    {u"--restore", true, Kind::Restore, [](CommandLineTask& t, const QString& v) { t.file = v; }},
    {u"--run-dir", true, Kind::None,
     [](CommandLineTask& t, const QString& v) { t.runDirectory = v; }},
    {u"--replace", false, Kind::None, [](CommandLineTask& t, const QString&) { t.replace = true; }},
    {u"--help", false, Kind::Help, [](CommandLineTask&, const QString&) {}},
    {u"-h", false, Kind::Help, [](CommandLineTask&, const QString&) {}},
};

// The window toolkit's own options, which it takes off the command line when the window
// opens. Written with one dash or two; those of the first list take the next argument.
const QStringView kToolkitOptionsWithValue[] = {
    u"platform",    u"platformpluginpath", u"platformtheme", u"plugin",  u"qwindowgeometry",
    u"qwindowicon", u"qwindowtitle",       u"session",       u"display", u"geometry",
    u"style",       u"stylesheet",         u"title",         u"name",    u"qmljsdebugger"};
// These take no value; "-sync=1" is not counted as one of them.
const QStringView kToolkitOptions[] = {u"reverse", u"widgetcount", u"nograb", u"dograb", u"sync"};

const QString kStoreFile = QStringLiteral("data1.db");

QString Usage() {
    return QStringLiteral(
        "用法：varnhold [--run-dir 目录]\n"
        "      varnhold --import-access 文件 [--run-dir 目录] [--replace]\n"
        "      varnhold --backup 文件 [--run-dir 目录]\n"
        "      varnhold --restore 文件 [--run-dir 目录]\n"
        "      varnhold --help\n"
        "  --import-access 文件  把旧的 Access 数据库（如 data1.mdb）导入为运行目录中的 data1.db\n"
        "  --backup 文件         把运行目录中的数据库备份到这个文件（检查过的副本）\n"
        "  --restore 文件        用这个备份文件替换运行目录中的数据库，旧文件保留为 data1.db.bak\n"
        "  --run-dir 目录        运行目录：数据库、设置和备忘录都在这里。不给时用程序所在的目录；\n"
        "                        程序是安装的或那个目录不能写时，用 ~/.local/share/varnhold\n"
        "  --replace             导入时已有 data1.db 就替换它，旧文件保留为 data1.db.bak\n"
        "  -h, --help            显示这段说明\n"
        "只打开窗口时，还可以用 Qt 的选项，如 -platform offscreen。\n");
}

// Matches the whole name exactly, dashes included; callers pass the text before any '='.
const Option* FindOption(QStringView name) {
    for (const Option& option : kOptions) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

// How many arguments a toolkit option at `argument` takes up (itself and its value); 0 when it
// is none of the toolkit's.
int ToolkitOptionLength(const QString& argument) {
    // For example "-platform offscreen" gives 2, "-platform=offscreen" 1, "--sync" 1, and a bare
    // "offscreen" 0.
    QStringView name(argument);
    if (!name.startsWith(u'-')) return 0;
    // One dash or two are stripped, so "-style" and "--style" count the same.
    name = name.mid(name.startsWith(u"--") ? 2 : 1);
    const qsizetype equals = name.indexOf(u'=');
    // With "=" the value is inside the argument, so it takes one place; only a with-value option
    // may carry one.
    if (equals >= 0) {
        name = name.left(equals);
        return std::ranges::find(kToolkitOptionsWithValue, name) !=
                       std::end(kToolkitOptionsWithValue)
                   ? 1
                   : 0;
    }
    if (std::ranges::find(kToolkitOptionsWithValue, name) != std::end(kToolkitOptionsWithValue))
        return 2;
    return std::ranges::find(kToolkitOptions, name) != std::end(kToolkitOptions) ? 1 : 0;
}

// --run-dir wins; otherwise the directory the caller passes, which RunCommandLine has already
// chosen.
QString RunDirectoryOf(const CommandLineTask& task, const QString& programDirectory) {
    return task.runDirectory.isEmpty() ? programDirectory : task.runDirectory;
}

int ImportAccess(const CommandLineTask& task, const QString& programDirectory, QTextStream& out,
                 QTextStream& err) {
    const QString runDirectory = RunDirectoryOf(task, programDirectory);
    // The run directory is not created here; a missing one ends the import with exit code 1.
    if (!QFileInfo(runDirectory).isDir()) {
        WriteFailure(err, QStringLiteral("运行目录不存在：") + runDirectory);
        return 1;
    }
    const QString store = QDir(runDirectory).filePath(kStoreFile);
    // Taken before the import, which may replace the file, so the messages below still know
    // whether a store was there.
    const bool replacing = QFileInfo::exists(store);
    const Result<AccessImportSummary> result = ImportAccessStore(
        task.file, store, task.replace ? ExistingStore::KeepAsBackup : ExistingStore::Refuse);
    if (!result) {
        QString reason = result.Reason() + QStringLiteral("。");
        // The --replace hint is added to any failure while a store existed and --replace was not
        // given.
        if (replacing && !task.replace) {
            reason += QStringLiteral("要替换它（旧文件保留为 data1.db.bak），请加上 --replace。");
        }
        WriteFailure(err, reason);
        return 1;
    }
    for (const AccessImportSummary::Table& table : result->copied) {
        out << QStringLiteral("%1：%2 条记录").arg(table.name).arg(table.rows) << Qt::endl;
    }
    for (const QString& table : result->createdEmpty) {
        out << QStringLiteral("%1：文件中没有，已建立空表").arg(table) << Qt::endl;
    }
    for (const QString& table : result->skipped) {
        out << QStringLiteral("%1：本程序不用这个表，没有导入").arg(table) << Qt::endl;
    }
    if (replacing) out << QStringLiteral("旧的数据库文件保留为 data1.db.bak") << Qt::endl;
    // The summary counts only copied tables; tables created empty or skipped are listed above but
    // not counted.
    out << QStringLiteral("提示：已从 %1 导入 %2 个表、%3 条记录。")
               .arg(QFileInfo(task.file).fileName())
               .arg(result->copied.size())
               .arg(result->RowCount())
        << Qt::endl;
    return 0;
}

}  // namespace

void WriteFailure(QTextStream& err, const QString& reason) {
    err << QStringLiteral("错误：") << reason << Qt::endl;
}

Result<CommandLineTask> ParseCommandLine(const QStringList& arguments) {
    // QStringView::left with the -1 of a missing '=' keeps the whole argument, so "--backup" and
    // "--backup=f" both find their option.
    const bool ours = std::any_of(arguments.begin(), arguments.end(), [](const QString& a) {
        return FindOption(QStringView(a).left(a.indexOf(QLatin1Char('=')))) != nullptr;
    });
    if (!ours) {
        // The window opens, so every argument must be one the toolkit takes.
        for (qsizetype i = 0; i < arguments.size();) {
            const int length = ToolkitOptionLength(arguments[i]);
            // Nothing else can open the window, so an argument that is not a toolkit option ends
            // the parse.
            if (length == 0) return Fail(QStringLiteral("不认识的参数：") + arguments[i]);
            // A with-value toolkit option as the last argument has no value to take.
            if (i + length > arguments.size()) {
                return Fail(QStringLiteral("%1 后面缺少它的值").arg(arguments[i]));
            }
            i += length;
        }
        return CommandLineTask();
    }

    CommandLineTask task;
    // Once one of the program's options is present, toolkit options such as -platform are refused
    // here, since kOptions does not list them.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const Option* option = FindOption(QStringView(argument).left(equals));
        if (option == nullptr) return Fail(QStringLiteral("不认识的参数：") + argument);
        QString value;
        if (option->takesValue) {
            if (equals >= 0) {
                value = argument.mid(equals + 1);
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            }
            // An empty value counts as missing, whether written "--run-dir=", given as an empty
            // argument, or the option is last.
            if (value.isEmpty()) {
                return Fail(QStringLiteral("%1 后面缺少它的值").arg(option->name));
            }
        } else if (equals >= 0) {
            return Fail(QStringLiteral("%1 后面不跟值").arg(option->name));
        }
        if (option->task != Kind::None) {
            // A second task option fails, even the same one repeated.
            if (task.kind != Kind::None) return Fail(QStringLiteral("一次只能做一件事"));
            task.kind = option->task;
        }
        option->apply(task, value);
    }
    // --run-dir alone opens the window there.
    if (task.replace && task.kind != Kind::ImportAccess) {
        // Checked after the loop, so "--replace --import-access f" is accepted in either order.
        return Fail(QStringLiteral("--replace 只能和 --import-access 一起用"));
    }
    return task;
}

int RunCommandLineTask(const Result<CommandLineTask>& parsed, const QString& programDirectory,
                       QTextStream& out, QTextStream& err) {
    // A parse failure gives exit code 2 with the reason and the usage on err, and no file is
    // touched.
    if (!parsed) {
        WriteFailure(err, parsed.Reason());
        err << Usage();
        return 2;
    }
    const CommandLineTask& task = *parsed;
    switch (task.kind) {
        case Kind::ImportAccess:
            return ImportAccess(task, programDirectory, out, err);
        case Kind::Backup:
            return BackUpStoreCommand(task.file, RunDirectoryOf(task, programDirectory), out, err);
        case Kind::Restore:
            return RestoreStoreCommand(task.file, RunDirectoryOf(task, programDirectory), out, err);
        case Kind::Help:
            out << Usage();
            return 0;
        // Reached by "--run-dir DIR" alone or no arguments, which parse to Kind::None; running
        // such a task exits with 2.
        case Kind::None:
            break;
    }
    WriteFailure(err, QStringLiteral("没有要做的事"));
    err << Usage();
    return 2;
}

bool HasCommandLineTask(int argc, char* argv[]) {
    QStringList arguments;
    // Decodes argv itself with the local 8-bit encoding, since no application object exists yet.
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const Result<CommandLineTask> task = ParseCommandLine(arguments);
    // True for a parse failure as well, so arguments that are not understood are reported on the
    // terminal instead of opening the window.
    return !task || task->kind != Kind::None;
}

int RunCommandLine(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // mid(1) drops the program's name; the core application above must exist before arguments() is
    // read.
    const Result<CommandLineTask> task = ParseCommandLine(QCoreApplication::arguments().mid(1));
    // A task works on the shop's files where the window would find them. Choosing the folder
    // may make the user's data folder, so the usage, shown or asked for, does without it.
    const bool usesFiles = task && task->kind != Kind::Help;
    // The chosen path becomes programDirectory, so a task without --run-dir works where the window
    // would; Help and parse failures pass an empty string.
    const QString runDirectory =
        usesFiles
            ? ChooseRunDirectory(task->runDirectory, QCoreApplication::applicationDirPath()).path
            : QString();
    return RunCommandLineTask(task, runDirectory, out, err);
}

}  // namespace varnhold
