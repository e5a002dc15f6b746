#pragma once

#include <QString>

#include "common/DateTime.h"
#include "store/Schema.h"

namespace varnhold {

class StoreDatabase;

// The next sales document number: yyyymmddhh followed by a sequence of at least four digits,
// one more than the records of this year's sales documents table.
QString SalesDocumentNumber(StoreDatabase& store);
// The sales document number made at the moment `at`, from that moment's year's table.
QString SalesDocumentNumber(StoreDatabase& store, DateTime at);
// Whether a document number begins with the date (yyyymmdd) of the moment `at`.
bool NumberIsOfDay(const QString& number, DateTime at);
// The next purchase document number: yyyymmddhhmm followed by the sequence without leading
// zeros, one more than the records of this year's purchase documents table.
QString PurchaseDocumentNumber(StoreDatabase& store);

}  // namespace varnhold
