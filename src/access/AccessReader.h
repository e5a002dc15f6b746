#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace varnhold {

// One column of a table in an Access file.
struct AccessColumn {
    QString name;
    int type = 0;       // the file's column type code
    int textWidth = 0;  // maximum characters of a short text column; 0 for every other type
};

struct AccessTable {
    QString name;
    std::vector<AccessColumn> columns;
    long long rowCount = 0;  // as the table's definition states it
    bool linked = false;     // a link to a table in another file: its rows are not in this one
};

// One record as texts, in column order: std::nullopt is a stored NULL, "" a stored empty text.
// Non-text values come in the forms the store's record set gives them: whole numbers "%d",
// single precision "%.4f", double precision, currency and decimals "%.8f", date-times
// "%Y-%m-%d %H:%M:%S", yes/no "TRUE" or "FALSE", replication ids "{…}".
using AccessRow = std::vector<std::optional<QString>>;

// Reads the tables of an Access 97 to 2003 file (Jet 3 or Jet 4) without changing the file.
// Texts are decoded from the raw field bytes, so every character arrives as stored (also those
// outside the Basic Multilingual Plane) and an empty text stays apart from NULL.
class AccessReader {
public:
    AccessReader();
    ~AccessReader();
    AccessReader(const AccessReader&) = delete;
    AccessReader& operator=(const AccessReader&) = delete;

    // False with ErrorText() when the file is not an Access file this reader can read, or when
    // its table list is damaged.
    bool Open(const QString& path);
    QString ErrorText() const { return errorText_; }

    // The user tables, in the order the file lists them.
    const std::vector<AccessTable>& Tables() const { return tables_; }

    // Calls onRow for every record of Tables()[table], in the file's row order. False with
    // ErrorText() when a record cannot be read, the table holds a value that has no text form
    // (binary data, OLE objects), or fewer or more records arrive than the table's definition
    // states (a damaged or cut-off file); false with an empty ErrorText() when onRow returned
    // false to stop.
    bool ReadRows(std::size_t table, const std::function<bool(const AccessRow&)>& onRow);

private:
    struct File;
    std::unique_ptr<File> file_;
    std::vector<AccessTable> tables_;
    QString errorText_;
};

// Jet 4 text bytes: UTF-16LE, or, after the marker FF FE, runs of one-byte characters
// (U+0001..U+00FF) and of UTF-16LE characters, each 00 byte switching between the two,
// starting with one-byte characters. std::nullopt when the bytes end inside a character.
std::optional<QString> DecodeJet4Text(QByteArrayView bytes);

// The bytes of a long value (memo) from its 12-byte reference in a record: stored right after
// the reference, in one record of a long-value page, or in a chain of such records, each
// beginning with the place of the next. rowBytes gives the bytes of record `row` of page
// `page`, or std::nullopt when there is no such record. std::nullopt for a broken reference.
using LongValueRowSource = std::function<std::optional<QByteArray>(quint32 page, int row)>;
std::optional<QByteArray> ReadLongValue(QByteArrayView reference,
                                        const LongValueRowSource& rowBytes);

}  // namespace varnhold
