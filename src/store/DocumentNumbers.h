#pragma once

#include <QString>

namespace varnhold {

class StoreDatabase;

// The four digits of the current year, e.g. "2020".
QString YearText();
// A yearly table's name: the year followed by the base name, e.g. "2020出库单".
QString YearTable(const QString& base);
QString YearTable(const QString& base, int year);

// The next sales document number: yyyymmddhh followed by a sequence of at least four digits,
// one more than the records of this year's sales documents table.
QString SalesDocumentNumber(StoreDatabase& store);
// The next purchase document number: yyyymmddhhmm followed by the sequence without leading
// zeros, one more than the records of this year's purchase documents table.
QString PurchaseDocumentNumber(StoreDatabase& store);

}  // namespace varnhold
