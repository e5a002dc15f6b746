#pragma once

#include <QStringList>

#include "store/Tables.h"

class QComboBox;

namespace varnhold {

// The non-empty values of one option list of 参数表 in the order of their Chinese code page
// codes (SortByGbkCodes), or why the store could not be read.
Result<QStringList> SortedOptionValues(StoreDatabase& store, QString OptionRecord::*list);

// Appends the option list to the combo box in that order. The caller empties the combo box
// first. Fails with the store's reason, leaving the combo box as it was.
Status FillOptionList(QComboBox& combo, StoreDatabase& store, QString OptionRecord::*list);

}  // namespace varnhold
