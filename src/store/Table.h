#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "common/Result.h"
#include "store/Schema.h"
#include "store/StoreDatabase.h"

namespace varnhold {

// A field of a table bound to the member of the table's row type that holds its value.
template <class Row>
struct Column {
    QStringView name;
    int width = 0;  // maximum length in characters; 0 declares plain "text"
    QString Row::*member = nullptr;
};

// A field (named by its member) and a text: a condition of a lookup, or a value to store.
template <class Row>
struct FieldValue {
    QString Row::*field;
    QString value;
};

// Whether a layout is sound: every field has a name of its own and a member of its own, and the
// row type has no member the layout leaves out. Rows are a record identity and texts only, so a
// member outside the layout shows in the size of the row.
template <class Row, std::size_t N>
consteval bool IsSoundLayout(const Column<Row> (&columns)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        if (columns[i].name.isEmpty() || columns[i].member == nullptr) return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (columns[j].member == columns[i].member) return false;
            if (columns[j].name.size() != columns[i].name.size()) continue;
            bool same = true;
            for (qsizetype k = 0; k < columns[i].name.size(); ++k) {
                same = same && columns[j].name[k] == columns[i].name[k];
            }
            if (same) return false;
        }
    }
    return sizeof(Row) == sizeof(long long) + N * sizeof(QString);
}

// The fields of a layout as the schema declares them.
template <class Row, std::size_t N>
consteval std::array<FieldSpec, N> FieldSpecsOf(const Column<Row> (&columns)[N]) {
    std::array<FieldSpec, N> fields{};
    for (std::size_t i = 0; i < N; ++i) fields[i] = {columns[i].name, columns[i].width};
    return fields;
}

// Typed access to one table of the store: rows in, rows out, through the store's statements,
// which the connection prepares once and keeps; rows are filled straight from the engine.
// Layout names the table (kName, for a yearly table its base name), tells whether it is a
// yearly table (kYearly) and binds every field to a member of Row (kColumns, in schema order).
// Rows read from the store carry their record's identity (rowId); a row that is not stored
// yet has rowId 0.
//
// Lookups compare texts byte for byte and take the empty text for NULL; they answer in table
// order (the order of adding). Every read and write answers with its value or the reason it
// failed ("数据库文件已损坏。"), so that a failure is never taken for an empty answer.
template <class Layout, class RowType>
class Table {
public:
    using Row = RowType;
    using Values = std::vector<FieldValue<Row>>;

    explicit Table(StoreDatabase& store) requires(!Layout::kYearly)
        : store_(store), name_(Layout::kName.toString()) {}
    Table(StoreDatabase& store, int year) requires(Layout::kYearly)
        : store_(store), name_(YearTable(Layout::kName.toString(), year)) {}

    const QString& Name() const { return name_; }

    // ---- reading ----

    // Number of records; 0 when the table is missing.
    Result<int> Count() {
        store_.BeginOperation();
        if (!store_.TableExists(name_)) {
            if (!store_.connection_.OperationError().isEmpty()) return store_.FailureOfOperation();
            return 0;
        }
        const int count = store_.CountRecords(name_);
        if (!store_.connection_.OperationError().isEmpty()) return store_.FailureOfOperation();
        return count;
    }
    // Every record in table order.
    Result<std::vector<Row>> ScanAll() { return FindEvery({}); }
    // Calls visit for every record in table order, one at a time, until visit answers false.
    // A pass over a long table may read only the fields it needs (`read`); the others then stay
    // empty.
    Status ForEach(const std::function<bool(const Row&)>& visit,
                   const std::vector<QString Row::*>& read = {}) {
        return ForEachFrom(0, visit, read);
    }
    // The same from the record at a 0-based position in table order on: the records added
    // since a pass that counted `position` of them.
    Status ForEachFrom(long long position, const std::function<bool(const Row&)>& visit,
                       const std::vector<QString Row::*>& read = {}) {
        // One row is filled record after record. A visit that keeps the row keeps a copy whose
        // texts the next record leaves alone.
        std::vector<std::size_t> positions;
        for (std::size_t i = 0; i < std::size(Layout::kColumns); ++i) {
            const QString Row::*member = Layout::kColumns[i].member;
            if (read.empty() || std::find(read.begin(), read.end(), member) != read.end()) {
                positions.push_back(i);
            }
        }
        Row row;
        store_.BeginOperation();
        return store_.Answer(store_.VisitRows(
            name_, {}, {}, StoreDatabase::Match::Equal, true, std::max(position, 0LL),
            NamesOf(read), [&](const FoundRow& found) {
                row.rowId = found.RowId();
                for (std::size_t i : positions) {
                    found.ReadField(static_cast<int>(i), row.*(Layout::kColumns[i].member));
                }
                return visit(row);
            }));
    }
    // The record at a 0-based position in table order: the row of a list that a scan in table
    // order filled. Nothing past the last record.
    Result<std::optional<Row>> At(int position) {
        std::optional<Row> row;
        if (position < 0) return row;
        store_.BeginOperation();
        const bool ok = store_.VisitRows(name_, {}, {}, StoreDatabase::Match::Equal, false,
                                         position, {}, [&row](const FoundRow& found) {
                                             row = RowOf(found);
                                             return false;
                                         });
        if (!ok) return store_.FailureOfOperation();
        return row;
    }
    // The first record whose fields equal the given texts.
    Result<std::optional<Row>> FindFirst(const Values& match) {
        Result<std::vector<Row>> found = Find(match, false);
        if (!found) return found.Error();
        if (found->empty()) return std::optional<Row>();
        return std::optional<Row>(std::move(found->front()));
    }
    // Every record whose fields equal the given texts.
    Result<std::vector<Row>> FindEvery(const Values& match) { return Find(match, true); }
    // Every record whose field holds the text somewhere (byte for byte, case counts). A search
    // made at every keystroke over a long table may read only the fields it shows (`read`);
    // the others then stay empty.
    Result<std::vector<Row>> FindContaining(QString Row::*field, const QString& part,
                                            const std::vector<QString Row::*>& read = {}) {
        std::vector<Row> rows;
        const Status read_ = ForEachContaining(
            field, part,
            [&rows](Row&& row) {
                rows.push_back(std::move(row));
                return true;
            },
            read);
        if (!read_) return read_.Error();
        return rows;
    }
    // The same, handing each record to `visit` in table order until it answers false, so that
    // a long answer need not be held twice.
    template <class Visit>
    Status ForEachContaining(QString Row::*field, const QString& part, Visit&& visit,
                             const std::vector<QString Row::*>& read = {}) {
        store_.BeginOperation();
        return store_.Answer(store_.VisitRows(
            name_, {FieldName(field)}, {part}, StoreDatabase::Match::Containing, true, 0,
            NamesOf(read), [&visit](const FoundRow& found) { return visit(RowOf(found)); }));
    }

    // ---- writing ----
    // A write that fails inside a transaction spoils the transaction.

    // Adds the row as a new last record; its empty fields stay empty. Its rowId is not used.
    Status Append(const Row& row) {
        store_.BeginOperation();
        return store_.Answer(store_.AppendRecord(name_, FieldNames(), ValuesOf(row)));
    }
    // Stores every field of the row into the record row.rowId.
    Status Update(const Row& row) {
        store_.BeginOperation();
        return store_.Answer(store_.UpdateRecord(name_, row.rowId, FieldNames(), ValuesOf(row)));
    }
    // Stores the given fields into the record rowId; the others keep their values.
    Status Set(long long rowId, const Values& changes) {
        const auto [fields, values] = Split(changes);
        store_.BeginOperation();
        return store_.Answer(store_.UpdateRecord(name_, rowId, fields, values));
    }
    // Stores the given fields into every record that matches, all or none. Done also when no
    // record matches.
    Status SetEvery(const Values& match, const Values& changes) {
        Status result;
        const bool stored = store_.RunInTransaction([&] {
            // A lookup that fails is no "nothing matched": it spoils the transaction.
            Result<std::vector<Row>> found = FindEvery(match);
            if (!found) {
                result = found.Error();
                return false;
            }
            for (const Row& row : *found) {
                result = Set(row.rowId, changes);
                if (!result) return false;
            }
            return true;
        });
        if (!stored && result) return store_.FailureOfOperation();
        return result;
    }
    // Removes the record rowId.
    Status Delete(long long rowId) {
        store_.BeginOperation();
        return store_.Answer(store_.DeleteRecord(name_, rowId));
    }
    // Removes the first record that matches; false when none matches.
    Result<bool> DeleteFirst(const Values& match) {
        const Result<std::optional<Row>> found = FindFirst(match);
        if (!found) return found.Error();
        if (!found->has_value()) return false;
        const Status removed = Delete((*found)->rowId);
        if (!removed) return removed.Error();
        return true;
    }

    // ---- the layout ----

    // 0-based position of a field in the schema: the column of a list filled with whole rows.
    static consteval int PositionOf(QString Row::*field) {
        for (std::size_t i = 0; i < std::size(Layout::kColumns); ++i) {
            if (Layout::kColumns[i].member == field) return static_cast<int>(i);
        }
        return -1;
    }
    static QString FieldName(QString Row::*field) {
        for (std::size_t i = 0; i < std::size(Layout::kColumns); ++i) {
            if (Layout::kColumns[i].member == field) return FieldNames()[static_cast<qsizetype>(i)];
        }
        return {};
    }
    // Every field name in schema order.
    static const QStringList& FieldNames() {
        static const QStringList names = [] {
            QStringList list;
            for (const Column<Row>& column : Layout::kColumns) list << column.name.toString();
            return list;
        }();
        return names;
    }
    // The row's values in schema order.
    static QStringList ValuesOf(const Row& row) {
        QStringList values;
        values.reserve(static_cast<qsizetype>(std::size(Layout::kColumns)));
        for (const Column<Row>& column : Layout::kColumns) values << row.*(column.member);
        return values;
    }
    // A row of values in schema order; missing values are empty.
    static Row RowOf(const QStringList& values, long long rowId = 0) {
        Row row;
        row.rowId = rowId;
        qsizetype i = 0;
        for (const Column<Row>& column : Layout::kColumns) row.*(column.member) = values.value(i++);
        return row;
    }
    // The row a lookup stands on, each field converted straight from the engine.
    static Row RowOf(const FoundRow& found) {
        Row row;
        row.rowId = found.RowId();
        int i = 0;
        for (const Column<Row>& column : Layout::kColumns) row.*(column.member) = found.Field(i++);
        return row;
    }

private:
    static QStringList NamesOf(const std::vector<QString Row::*>& fields) {
        QStringList names;
        for (QString Row::*field : fields) names << FieldName(field);
        return names;
    }
    static std::pair<QStringList, QStringList> Split(const Values& pairs) {
        std::pair<QStringList, QStringList> split;
        for (const FieldValue<Row>& pair : pairs) {
            split.first << FieldName(pair.field);
            split.second << pair.value;
        }
        return split;
    }
    Result<std::vector<Row>> Find(const Values& match, bool every) {
        const auto [fields, values] = Split(match);
        std::vector<Row> rows;
        store_.BeginOperation();
        const bool ok = store_.VisitRows(name_, fields, values, StoreDatabase::Match::Equal, every,
                                         0, {}, [&rows](const FoundRow& found) {
                                             rows.push_back(RowOf(found));
                                             return true;
                                         });
        if (!ok) return store_.FailureOfOperation();
        return rows;
    }

    StoreDatabase& store_;
    QString name_;
};

}  // namespace varnhold
