#pragma once

#include <QString>
#include <QStringList>

#include "store/Tables.h"

namespace varnhold {

// The option lists of the goods form live in 参数表: each field is a list of its own (商品类别,
// 单位, 规格型号, 主要参数, …), and a record merely holds one cell of each list.

// The non-empty values of one list, in table order. Nothing when the store failed to read.
QStringList OptionValues(StoreDatabase& store, QString OptionRecord::*list);

// Adds a value to its list unless the list holds it already: into the first record whose cell
// of this list is empty, or a new record whose other cells stay empty. Fails only with the
// store's reason.
Status RememberOption(StoreDatabase& store, QString OptionRecord::*list, const QString& value);

// The reasons of a price adjustment, in the order of their stored numbers (调价单.原因 holds the
// 0-based index as text).
const QStringList& AdjustmentReasons();
// The reason text of a stored 原因, or the empty text when it names none.
QString AdjustmentReasonText(const QString& storedReason);

}  // namespace varnhold
