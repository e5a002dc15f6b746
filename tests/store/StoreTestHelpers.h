#pragma once

#include <sqlite3.h>

#include <QString>
#include <QStringList>
#include <vector>

namespace varnhold::test {

// Rows of a query on a separate connection, so that tests see what the file really holds;
// NULL shows as "∅" to tell it apart from the empty text.
inline std::vector<QStringList> QueryFile(const QString& path, const QString& sql) {
    std::vector<QStringList> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
        while (stmt != nullptr && sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                row << (text == nullptr ? QStringLiteral("∅") : QString::fromUtf8(text));
            }
            rows.push_back(row);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

inline QStringList QueryColumn(const QString& path, const QString& sql) {
    QStringList column;
    for (const QStringList& row : QueryFile(path, sql)) column << row.value(0);
    return column;
}

// Runs one statement on a separate connection (for set-ups the program never makes itself).
inline bool ExecuteOnFile(const QString& path, const QString& sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
                  SQLITE_OK &&
              sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

}  // namespace varnhold::test
