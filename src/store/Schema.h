#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <span>

namespace varnhold {

// The store's tables as the engine declares them (store/Tables.h holds their layouts). Every
// field is text; the order of the fields is fixed because the program reads and writes whole
// records in that order.
struct FieldSpec {
    QStringView name;
    int width = 0;  // maximum length in characters; 0 declares plain "text"
};

struct TableSpec {
    QStringView name;  // the table name, or the base name of a yearly table
    std::span<const FieldSpec> fields;
};

// A lookup index of ours on one field of a table (or of every yearly table of a base).
struct IndexSpec {
    QStringView table;
    QStringView field;
};

// A yearly table's name: the year followed by its base name, e.g. "2020出库单".
QString YearTable(const QString& base, int year);
// The same for the year of the clock, and that year's four digits ("2020").
QString YearTable(const QString& base);
QString YearText();

// The seven fixed tables and the five yearly ones of the older stores, each list in the order
// of creation.
std::span<const TableSpec> FixedTables();
std::span<const TableSpec> YearlyTables();
// Tables this program keeps beyond those of the older stores (挂单, 作废记录, 交班记录, 交班明细,
// 库存下限, 盘点中, 盘点中明细): start-up adds them when missing, while imports and restored
// backups never need them.
std::span<const TableSpec> AddedTables();
// The same for the document tables of a year (收款记录, 退货单, 退货详单, 盘点单, 盘点详单): made
// with a year's tables, also in a store of an older layout, whenever they are missing.
std::span<const TableSpec> AddedYearlyTables();

std::span<const IndexSpec> FixedIndexes();
std::span<const IndexSpec> YearlyIndexes();  // table holds a base name

// The layout of a table of this name: a fixed table, or a yearly one (four digits followed by a
// base name); nullptr for a table of another program (商品基本信息2).
const TableSpec* LayoutOfTable(QStringView tableName);
// The first field of the table's layout that its real columns lack; empty when none is
// missing or the table has no layout of ours.
QString MissingField(QStringView tableName, const QStringList& columns);
// "数据表“库存表”缺少字段“代码”。"
QString MissingFieldText(QStringView tableName, QStringView field);
// The fields of a table as the program reads them by position: the fields of its layout in
// their order, then any columns the layout does not know, in their order in the file. A table
// without a layout of ours keeps the order of its columns. Assumes no field is missing.
QStringList FieldsInSchemaOrder(QStringView tableName, const QStringList& columns);

// "CREATE TABLE IF NOT EXISTS" for a table of this layout under the given name, every field
// declared as text(width) or text, in order.
QString CreateTableStatement(const QString& tableName, const TableSpec& spec);
// "CREATE INDEX IF NOT EXISTS" on one field of a table.
QString CreateIndexStatement(const QString& tableName, QStringView field);

// An SQL identifier in double quotes, inner quotes doubled.
QString QuoteIdentifier(QStringView name);

}  // namespace varnhold
