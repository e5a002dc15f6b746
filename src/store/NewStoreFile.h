#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <optional>
#include <span>

#include "store/Schema.h"

struct sqlite3;

namespace varnhold {

namespace sql {
class Statement;
}

// A store file built whole from records that come from elsewhere (an old shop's store brought
// over), at a path of its own beside the store it is to become. A failure anywhere throws the
// file away, so it is written without a journal and without syncing until Finish; it is removed
// again unless MoveTo put it in a store's place.
class NewStoreFile {
public:
    explicit NewStoreFile(QString path);
    ~NewStoreFile();
    NewStoreFile(const NewStoreFile&) = delete;
    NewStoreFile& operator=(const NewStoreFile&) = delete;

    bool Open();
    bool CreateTable(const QString& name, const TableSpec& layout);
    // A lookup index only speeds lookups up: one that cannot be made is left out.
    void CreateIndex(const QString& table, QStringView field);
    // Starts the records of `table`, each giving its values for `columns` in that order.
    bool StartRows(const QString& table, const QStringList& columns);
    // Writes one record of the table started last, each value exactly: NULL as NULL, the empty
    // text as the empty text.
    bool AppendRow(std::span<const std::optional<QString>> values);
    // Commits everything and puts the file on the disk.
    bool Finish();
    bool MoveTo(const QString& target);

private:
    bool Close();

    QString path_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<sql::Statement> insert_;
    bool kept_ = false;
};

}  // namespace varnhold
