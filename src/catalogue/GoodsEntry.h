#pragma once

#include <QString>
#include <array>
#include <vector>

#include "common/Result.h"
#include "catalogue/CatalogueQuestions.h"
#include "store/Tables.h"
#include "widgets/ListView.h"

namespace varnhold {

struct LibraryEntry;

// The goods entry panel holds the first fourteen catalogue fields; the last three belong to
// the goods split and are never written from the panel.
inline constexpr std::array<QString CatalogueRecord::*, 14> kPanelFields = {
    &CatalogueRecord::category,    &CatalogueRecord::brand,      &CatalogueRecord::barcode,
    &CatalogueRecord::name,        &CatalogueRecord::unit,       &CatalogueRecord::spec,
    &CatalogueRecord::maker,       &CatalogueRecord::origin,     &CatalogueRecord::shelfLife,
    &CatalogueRecord::notes,       &CatalogueRecord::keyFigure,  &CatalogueRecord::figure,
    &CatalogueRecord::ingredients, &CatalogueRecord::makerPhone,
};

// What tells goods apart when their record is modified: barcode, name, unit and specification
// as they stood when the modification began.
struct GoodsKey {
    QString barcode;
    QString name;
    QString unit;
    QString spec;
    bool operator==(const GoodsKey&) const = default;
};
GoodsKey KeyOf(const CatalogueRecord& goods);

// Why the panel's values cannot be stored ("错误：缺少重要内容。", "错误：条目中不允许存在空
// 格。"), or the empty text. Values are taken as typed: a blank anywhere is refused.
Status CheckGoodsEntry(const CatalogueRecord& values);

enum class AddOutcome {
    Added,
    BarcodeRefused,  // the barcode is in use and the user chose to change it
};
// Adds the panel's values as a new catalogue record, or tells why the store failed. A barcode
// already in use is asked about once, however many records share it.
Result<AddOutcome> AddCatalogueRecord(StoreDatabase& store, const CatalogueRecord& values,
                                      CatalogueQuestions& questions);

// Rewrites the panel's fields of the first catalogue record with the old key, and the
// descriptive fields of the first stock record with that key (barcode, name, unit and
// specification; prices and quantities stay), both or neither. A table without such a
// record is left alone. Fails with the store's reason.
Status ModifyCatalogueRecord(StoreDatabase& store, const GoodsKey& oldKey,
                             const CatalogueRecord& values);

// The goods of a barcode library entry as panel values: its barcode, 商品名称, 单位, 规格型号
// and 生产厂家. Library files are written by others: blanks, which the panel refuses, are
// dropped, and each text is cut to what its field holds.
CatalogueRecord GoodsFromLibrary(const LibraryEntry& entry);
// The hint for a barcode new to the catalogue that the barcode library knows.
QString LibraryHint(const LibraryEntry& entry);

// The first list row showing the barcode as its 商品条码, or -1.
int FindListedBarcode(const std::vector<ListRow>& rows, const QString& barcode);

}  // namespace varnhold
