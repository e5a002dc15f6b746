#include "access/AccessReaderProcess.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QProcess>
#include <QtEndian>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace varnhold {
namespace {

// The child sends messages, each a 4-byte little-endian length and that many bytes: a kind
// byte, then the kind's content in a QDataStream.
enum Message : quint8 {
    kTables = 'T',  // the file opened: its tables
    kRows = 'R',    // records of the table asked for, up to the end of the message
    kDone = 'D',    // every record of the table asked for has been sent
    kError = 'E',   // the reader's own reason why it could not go on
};
// No honest message comes near this; a length beyond it is noise.
constexpr quint32 kMaxMessage = 256u << 20;
// Records go in batches of this many bytes at most, give or take one record.
constexpr qsizetype kBatchBytes = 256 << 10;
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

// The child's side: messages written whole to a file descriptor.
class MessageWriter {
public:
    explicit MessageWriter(int fd) : fd_(fd) {}

    QDataStream& Start(Message kind) {
        payload_.clear();
        stream_.emplace(&payload_, QIODevice::WriteOnly);
        stream_->setVersion(kStreamVersion);
        *stream_ << static_cast<quint8>(kind);
        return *stream_;
    }
    qsizetype Size() const { return payload_.size(); }
    bool Send() {
        stream_.reset();
        char length[4];
        qToLittleEndian<quint32>(static_cast<quint32>(payload_.size()), length);
        return WriteAll(length, 4) && WriteAll(payload_.constData(), payload_.size());
    }

private:
    bool WriteAll(const char* data, qsizetype size) {
        while (size > 0) {
            const ssize_t written = write(fd_, data, static_cast<size_t>(size));
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return false;
            data += written;
            size -= written;
        }
        return true;
    }

    int fd_;
    QByteArray payload_;
    std::optional<QDataStream> stream_;
};

QDataStream& operator<<(QDataStream& out, const AccessRow& row) {
    out << static_cast<quint32>(row.size());
    for (const std::optional<QString>& value : row) {
        out << value.has_value();
        if (value) out << *value;
    }
    return out;
}

QDataStream& operator>>(QDataStream& in, AccessRow& row) {
    quint32 size = 0;
    in >> size;
    // Never more values than bytes are left: noise must not make a huge row.
    if (in.status() != QDataStream::Ok ||
        size > static_cast<quint32>(in.device()->bytesAvailable())) {
        in.setStatus(QDataStream::ReadCorruptData);
        return in;
    }
    row.assign(size, std::nullopt);
    for (std::optional<QString>& value : row) {
        bool present = false;
        in >> present;
        if (present) {
            QString text;
            in >> text;
            value = std::move(text);
        }
    }
    return in;
}

// A message of the child opened at its content: the stream stands after the kind byte, which
// goes into `kind`. nullptr when no message came or it is empty, as no reader sends it.
std::unique_ptr<QDataStream> OpenMessage(const std::optional<QByteArray>& message, quint8& kind) {
    if (!message || message->isEmpty()) return nullptr;
    auto in = std::make_unique<QDataStream>(*message);
    in->setVersion(kStreamVersion);
    *in >> kind;
    return in;
}

// Serves the file on `in` and `out`: the tables first, then, for each line "<table>\n" read
// from `in`, that table's records. Ends when `in` ends.
int ServeAccessFile(const QString& path, int in, int out) {
    MessageWriter writer(out);
    AccessReader reader;
    if (!reader.Open(path)) {
        writer.Start(kError) << reader.ErrorText();
        return writer.Send() ? 0 : 1;
    }
    QDataStream& tables = writer.Start(kTables);
    tables << static_cast<quint32>(reader.Tables().size());
    for (const AccessTable& table : reader.Tables()) {
        tables << table.name << table.linked << static_cast<qint64>(table.rowCount)
               << static_cast<quint32>(table.columns.size());
        for (const AccessColumn& column : table.columns) {
            tables << column.name << static_cast<qint32>(column.type)
                   << static_cast<qint32>(column.textWidth);
        }
    }
    if (!writer.Send()) return 1;

    FILE* requests = fdopen(in, "r");
    if (requests == nullptr) return 1;
    char line[32];
    while (std::fgets(line, sizeof line, requests) != nullptr) {
        char* end = nullptr;
        const unsigned long long table = std::strtoull(line, &end, 10);
        if (end == line || *end != '\n') return 1;
        bool sent = true;
        qsizetype rows = 0;
        QDataStream* batch = &writer.Start(kRows);
        const bool read = reader.ReadRows(table, [&](const AccessRow& row) {
            *batch << row;
            ++rows;
            if (writer.Size() >= kBatchBytes) {
                sent = writer.Send();
                rows = 0;
                batch = &writer.Start(kRows);
            }
            return sent;
        });
        if (rows > 0) sent = sent && writer.Send();
        if (!sent) return 1;
        if (read) {
            writer.Start(kDone);
        } else {
            writer.Start(kError) << reader.ErrorText();
        }
        if (!writer.Send()) return 1;
    }
    return 0;
}

}  // namespace

QString BrokenAccessFileText() { return QStringLiteral("文件已损坏，无法导入"); }

std::optional<int> ServeAccessFileIfAsked(int argc, char* argv[]) {
    if (argc != 3 || std::strcmp(argv[1], kAccessReaderOption) != 0) return std::nullopt;
    // The records go out on a channel of their own; whatever the reading library prints on
    // the standard output goes to the error output instead, where it harms nothing.
    const int out = dup(STDOUT_FILENO);
    if (out < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return 1;
    return ServeAccessFile(QFile::decodeName(argv[2]), STDIN_FILENO, out);
}

struct AccessReaderProcess::Connection {
    QProcess process;
    QByteArray received;
    qsizetype read = 0;  // bytes of `received` taken already
};

AccessReaderProcess::AccessReaderProcess(AccessReaderChild child) : child_(std::move(child)) {}

AccessReaderProcess::~AccessReaderProcess() { Stop(); }

bool AccessReaderProcess::Open(const QString& path) {
    Stop();
    tables_.clear();
    errorText_.clear();
    connection_ = std::make_unique<Connection>();
    QProcess& process = connection_->process;
    process.setStandardErrorFile(QProcess::nullDevice());
    QString program = child_.program;
    QStringList arguments = child_.arguments;
    if (program.isEmpty()) {
        program = QCoreApplication::applicationFilePath();
        arguments = {QString::fromLatin1(kAccessReaderOption)};
    }
    process.start(program, arguments << path);
    if (!process.waitForStarted(child_.silenceLimitMs)) {
        Stop();
        errorText_ = QStringLiteral("无法启动读取 Access 文件的程序 %1").arg(program);
        return false;
    }

    quint8 kind = 0;
    const std::unique_ptr<QDataStream> message = OpenMessage(NextMessage(), kind);
    if (!message) return Broken();
    QDataStream& in = *message;
    if (kind == kError) {
        in >> errorText_;
        Stop();
        if (in.status() != QDataStream::Ok || !in.atEnd()) return Broken();
        return false;
    }
    if (kind != kTables) return Broken();
    quint32 count = 0;
    in >> count;
    for (quint32 t = 0; t < count && in.status() == QDataStream::Ok; ++t) {
        AccessTable table;
        qint64 rows = 0;
        quint32 columns = 0;
        in >> table.name >> table.linked >> rows >> columns;
        table.rowCount = rows;
        for (quint32 c = 0; c < columns && in.status() == QDataStream::Ok; ++c) {
            AccessColumn column;
            qint32 type = 0, width = 0;
            in >> column.name >> type >> width;
            column.type = type;
            column.textWidth = width;
            table.columns.push_back(std::move(column));
        }
        if (rows < 0) in.setStatus(QDataStream::ReadCorruptData);
        tables_.push_back(std::move(table));
    }
    if (in.status() != QDataStream::Ok || !in.atEnd()) return Broken();
    return true;
}

bool AccessReaderProcess::ReadRows(std::size_t table,
                                   const std::function<bool(const AccessRow&)>& onRow) {
    errorText_.clear();
    if (table >= tables_.size() || tables_[table].linked) {
        errorText_ = QStringLiteral("没有这个表");
        return false;
    }
    if (!connection_) return Broken();
    const AccessTable& spec = tables_[table];
    connection_->process.write(QByteArray::number(static_cast<qulonglong>(table)) + '\n');
    long long rows = 0;
    for (;;) {
        quint8 kind = 0;
        const std::unique_ptr<QDataStream> message = OpenMessage(NextMessage(), kind);
        if (!message) return Broken();
        QDataStream& in = *message;
        switch (kind) {
            case kRows:
                while (!in.atEnd()) {
                    AccessRow row;
                    in >> row;
                    // A reader sends no more records than the table holds, each with every
                    // column: anything else is a reader gone wrong.
                    if (in.status() != QDataStream::Ok || row.size() != spec.columns.size() ||
                        ++rows > spec.rowCount) {
                        return Broken();
                    }
                    if (!onRow(row)) {
                        Stop();
                        return false;
                    }
                }
                break;
            case kDone:
                return in.atEnd() || Broken();
            case kError:
                in >> errorText_;
                if (in.status() != QDataStream::Ok || !in.atEnd()) return Broken();
                return false;
            default:
                return Broken();
        }
    }
}

std::optional<QByteArray> AccessReaderProcess::NextMessage() {
    Connection& c = *connection_;
    for (;;) {
        const qsizetype waiting = c.received.size() - c.read;
        if (waiting >= 4) {
            const quint32 length = qFromLittleEndian<quint32>(c.received.constData() + c.read);
            if (length > kMaxMessage) return std::nullopt;
            if (waiting >= 4 + static_cast<qsizetype>(length)) {
                QByteArray message = c.received.mid(c.read + 4, length);
                c.read += 4 + length;
                if (c.read > c.received.size() / 2) {
                    c.received.remove(0, c.read);
                    c.read = 0;
                }
                return message;
            }
        }
        if (c.process.bytesAvailable() > 0) {
            c.received += c.process.readAll();
            continue;
        }
        if (c.process.state() == QProcess::NotRunning) return std::nullopt;
        // Nothing for the whole limit, and still running: the child has hung.
        if (!c.process.waitForReadyRead(child_.silenceLimitMs) && c.process.bytesAvailable() == 0 &&
            c.process.state() != QProcess::NotRunning) {
            return std::nullopt;
        }
    }
}

bool AccessReaderProcess::Broken() {
    Stop();
    errorText_ = BrokenAccessFileText();
    return false;
}

void AccessReaderProcess::Stop() {
    if (!connection_) return;
    QProcess& process = connection_->process;
    if (process.state() != QProcess::NotRunning) {
        // The child only reads; it has nothing to finish.
        process.kill();
        process.waitForFinished();
    }
    connection_.reset();
}

}  // namespace varnhold
