#include "store/LibraryScan.h"

#include <QByteArray>
#include <vector>

#include "store/Schema.h"
#include "store/Sql.h"
#include "store/StoreDatabase.h"
#include "store/Tables.h"

namespace varnhold {

bool ScanLibraryTexts(StoreDatabase& store, int first, int count,
                      const std::function<bool(std::span<const QByteArrayView> texts)>& visit) {
    DBConnection& connection = store.Connection();
    const QString table = LibraryTable::kName.toString();
    if (!store.TableExists(table)) {
        connection.NoteError(QStringLiteral("数据表“%1”不存在。").arg(table));
        return false;
    }
    sql::Statement select(
        connection.Handle(),
        QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QuoteIdentifier(table)));
    if (!select.Ok()) {
        connection.NoteEngineError(select.Result());
        return false;
    }
    const int columns = sqlite3_column_count(select.Get());
    // One buffer per field, reused from record to record.
    std::vector<QByteArray> buffers(static_cast<size_t>(count));
    std::vector<QByteArrayView> texts(static_cast<size_t>(count));
    while (select.Step() == SQLITE_ROW) {
        for (int i = 0; i < count; ++i) {
            const auto place = static_cast<size_t>(i);
            const int column = first + i;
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
        if (!visit(texts)) return true;
    }
    // A step that fails (a damaged page) is no end of the records: the answer is the error.
    if (select.Failed()) {
        connection.NoteEngineError(select.Result());
        return false;
    }
    return true;
}

}  // namespace varnhold
