#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

namespace varnhold {

// The connection to the store file. One per thread that works with the store.
class DBConnection {
public:
    DBConnection() = default;
    ~DBConnection();
    DBConnection(const DBConnection&) = delete;
    DBConnection& operator=(const DBConnection&) = delete;

    // Opens an existing store file (never creates one). False when it cannot be opened or is
    // not a database; LastError() then tells why in plain words.
    bool Connect(const QString& path, const QString& password = {});
    void Disconnect();
    bool IsOpen() const { return db_ != nullptr; }
    QString LastError() const { return lastError_; }
    sqlite3* Handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
    QString lastError_;
};

// A cursor over one whole table at a time, in table order (the order of adding).
// Every operation returns false on failure; nothing throws and nothing is shown.
// The empty text and NULL are one value: writing "" stores NULL, reading NULL gives "".
class RecordSet {
public:
    RecordSet();
    ~RecordSet();
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    bool BindConnection(DBConnection* connection);

    bool Open(const QString& tableName);
    bool Close();
    bool IsOpen() const;
    bool AtEnd() const;

    bool MoveFirst();
    bool MoveNext();
    bool Move(int n);

    int RecordCount() const;
    int FieldCount() const;
    QString FieldName(int position) const;

    QString Read(const QString& field, bool* ok = nullptr) const;
    QString Read(int position, bool* ok = nullptr) const;
    bool Write(const QString& field, const QString& text);
    bool Write(int position, const QString& text);

    bool AddNew();
    bool Update();
    bool Delete();

private:
    struct State;
    State* state_;
};

}  // namespace varnhold
