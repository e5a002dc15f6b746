#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "access/AccessReader.h"

namespace varnhold {

// The reading library of Access files trusts what it reads: a damaged file can crash it or
// send it round in circles. So the records are read in a child process, another run of the
// program itself, and only travel to the program as data; whatever becomes of the child, the
// program goes on.

// The internal option that makes the program that child: "<program> --read-access-file FILE".
// Not shown in the usage.
inline constexpr char kAccessReaderOption[] = "--read-access-file";

// For main() of every program that imports Access files, before anything else: when the
// arguments are kAccessReaderOption FILE, serves the file on the standard input and output
// (anything the reading library prints goes to the error output) and returns the exit code;
// otherwise std::nullopt.
std::optional<int> ServeAccessFileIfAsked(int argc, char* argv[]);

// How the child is started and how long it may stay silent.
struct AccessReaderChild {
    QString program;        // empty: this program, with kAccessReaderOption as its argument
    QStringList arguments;  // given before the file's path
    // A child that sends nothing for this long has hung: a large table keeps it talking.
    int silenceLimitMs = 20000;
};

// What the import says of a file whose child crashed, hung or sent what no reader sends.
QString BrokenAccessFileText();

// Reads an Access file as AccessReader does, through a child process. A child that crashes,
// hangs or sends anything but well-formed records makes the reading fail with
// BrokenAccessFileText(); the reasons the reader gives itself arrive as they are.
class AccessReaderProcess {
public:
    explicit AccessReaderProcess(AccessReaderChild child = {});
    ~AccessReaderProcess();
    AccessReaderProcess(const AccessReaderProcess&) = delete;
    AccessReaderProcess& operator=(const AccessReaderProcess&) = delete;

    bool Open(const QString& path);
    QString ErrorText() const { return errorText_; }
    const std::vector<AccessTable>& Tables() const { return tables_; }
    bool ReadRows(std::size_t table, const std::function<bool(const AccessRow&)>& onRow);

private:
    struct Connection;
    std::optional<QByteArray> NextMessage();
    bool Broken();
    void Stop();

    AccessReaderChild child_;
    std::unique_ptr<Connection> connection_;
    std::vector<AccessTable> tables_;
    QString errorText_;
};

}  // namespace varnhold
