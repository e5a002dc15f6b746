#include "store/LibraryScan.h"

#include <QByteArray>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

#include "store/Schema.h"
#include "store/Sql.h"
#include "store/StoreDatabase.h"
#include "store/Tables.h"

namespace varnhold {
namespace {

// The names of the table's fields at positions first … last − 1 that it has, quoted.
std::optional<QStringList> FieldsAt(DBConnection& connection, const QString& from, int first,
                                    int last) {
    sql::Statement layout(connection.Handle(), QStringLiteral("SELECT *") + from);
    if (!layout.Ok()) {
        connection.NoteEngineError(layout.Result());
        return std::nullopt;
    }
    QStringList names;
    const int columns = sqlite3_column_count(layout.Get());
    for (int column = std::max(first, 0); column < std::min(last, columns); ++column) {
        names << QuoteIdentifier(QString::fromUtf8(sqlite3_column_name(layout.Get(), column)));
    }
    return names;
}

}  // namespace

Status ScanLibraryTexts(StoreDatabase& store, int first, int count,
                        const std::function<bool(std::span<const QByteArrayView> texts)>& visit) {
    DBConnection& connection = store.Connection();
    connection.BeginOperation();
    // The reason the engine noted, or a plain one.
    auto failed = [&connection] {
        const QString reason = connection.OperationError();
        return Fail(reason.isEmpty() ? QStringLiteral("数据库操作失败。") : reason);
    };
    const QString table = LibraryTable::kName.toString();
    if (!store.TableExists(table)) {
        if (!connection.OperationError().isEmpty()) return failed();
        return Fail(QStringLiteral("数据表“%1”不存在。").arg(table));
    }
    // Only the wanted fields are read: the engine then decodes no other field of a record.
    const QString from = QStringLiteral(" FROM ") + QuoteIdentifier(table);
    const std::optional<QStringList> fields = FieldsAt(connection, from, first, first + count);
    if (!fields) return failed();
    // A table without any of them still has its records, each with empty texts.
    sql::Statement select(connection.Handle(),
                          QStringLiteral("SELECT ") +
                              (fields->isEmpty() ? QStringLiteral("NULL") : fields->join(u',')) +
                              from + QStringLiteral(" ORDER BY rowid"));
    if (!select.Ok()) {
        connection.NoteEngineError(select.Result());
        return failed();
    }
    // Column c of the statement holds the field at position `offset` + c.
    const int offset = std::max(first, 0);
    const auto columns = static_cast<int>(fields->size());
    // One buffer per field, reused from record to record.
    std::vector<QByteArray> buffers(static_cast<size_t>(count));
    std::vector<QByteArrayView> texts(static_cast<size_t>(count));
    while (select.Step() == SQLITE_ROW) {
        for (int i = 0; i < count; ++i) {
            const auto place = static_cast<size_t>(i);
            const int column = first + i - offset;
            if (column < 0 || column >= columns) {
                texts[place] = {};
            } else if (sqlite3_column_type(select.Get(), column) == SQLITE_TEXT) {
                // Texts, nearly every value, are handed over as the engine holds them.
                const auto* text =
                    reinterpret_cast<const char*>(sqlite3_column_text(select.Get(), column));
                texts[place] = QByteArrayView(text, sqlite3_column_bytes(select.Get(), column));
            } else {
                buffers[place].truncate(0);
                sql::AppendColumnText(buffers[place], select.Get(), column);
                texts[place] = buffers[place];
            }
        }
        if (!visit(texts)) return Done();
    }
    // A step that fails (a damaged page) is no end of the records: the answer is the error.
    if (select.Failed()) {
        connection.NoteEngineError(select.Result());
        return failed();
    }
    return Done();
}

}  // namespace varnhold
