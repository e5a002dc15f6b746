#pragma once

#include <QByteArrayView>
#include <functional>
#include <span>

#include "common/Result.h"

namespace varnhold {

class StoreDatabase;

// Reads the fields at 0-based positions first … first + count − 1 of every record of
// 商品基本信息2, in table order, as the UTF-8 bytes of their text forms (those of
// LibraryTable); a position past the table's last field reads as empty. Made for loading the
// whole table into memory: nothing is turned into a QString. visit gets the texts, valid until
// it returns, and answers false to stop. Fails with the reason when the table is missing or the
// store failed; done when visit stopped the scan or every record was read.
Status ScanLibraryTexts(StoreDatabase& store, int first, int count,
                        const std::function<bool(std::span<const QByteArrayView> texts)>& visit);

}  // namespace varnhold
