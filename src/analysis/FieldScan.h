#pragma once

#include <QStringList>
#include <initializer_list>

#include "store/StoreDatabase.h"

namespace varnhold {

// Visits every row of a table in table order, reading only the given fields (the others stay
// empty): a chart reads a year's hundreds of thousands of lines for a few of their fields.
// False when the store failed (a year without tables, say).
template <class TableType, class Visit>
bool ScanFields(StoreDatabase& store, const TableType& table,
                std::initializer_list<QString TableType::Row::*> fields, Visit visit) {
    QStringList names;
    for (QString TableType::Row::*field : fields) names << TableType::FieldName(field);
    // Every field holds the empty text, so this visits every row.
    return store.ForEachRecordContaining(table.Name(), names.front(), QString(), names,
                                         [&visit](const FoundRecord& record) {
                                             visit(TableType::RowOf(record.values, record.rowId));
                                             return true;
                                         });
}

}  // namespace varnhold
