#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "common/Result.h"
#include "store/Tables.h"

namespace varnhold {

// The seven fields of a supplier in the order of the list's columns and of the panel's boxes.
QStringList SupplierCells(const SupplierRecord& supplier);
SupplierRecord SupplierOfCells(const QStringList& cells);

// Every supplier in table order: row k of the list is the record at position k. Or why the
// store could not be read.
Result<std::vector<SupplierRecord>> ListSuppliers(StoreDatabase& store);

// Why the panel's values cannot be sent; empty when they can.
Status CheckSupplierValues(const SupplierRecord& values);

// Adds the supplier unless one of the same name is registered: whether it was added, or why the
// store failed.
Result<bool> AddSupplierRecord(StoreDatabase& store, const SupplierRecord& values);
// Stores the values into the record at a 0-based position in table order, when at least five
// of its seven fields keep their values: a change of at most two fields at a time, so that a
// list row that no longer shows that record changes nothing. A position without a record
// changes nothing either.
bool ModifySupplierRecord(StoreDatabase& store, int position, const SupplierRecord& values);

}  // namespace varnhold
