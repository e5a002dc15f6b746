#pragma once

#include <QStringList>

#include "store/Tables.h"

class QComboBox;

namespace varnhold {

// The values of one option list of 参数表 in the order of their Chinese code page codes
// (SortByGbkCodes). Nothing when the store failed to read.
QStringList SortedOptionValues(StoreDatabase& store, QString OptionRecord::*list);

// Appends the option list to the combo box in that order. The caller empties the combo box
// first. False when the store failed.
bool FillOptionList(QComboBox& combo, StoreDatabase& store, QString OptionRecord::*list);

}  // namespace varnhold
