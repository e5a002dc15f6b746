#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "store/Tables.h"
#include "widgets/ListView.h"
#include "widgets/StatusLine.h"

namespace varnhold {

// The catalogue lists of the goods entry, split and pricing pages: one column per catalogue
// field, column j showing field j.
//
// Every row carries an item value of its own (its tag): the rows the catalogue fills are
// tagged with their place in table order counted from 1, so that a row keeps its tag through
// header sorts and filters and a page can find "its" row again by the tag.

inline constexpr int kCatalogueColumnCount = 17;
// The column of 商品条码.
inline constexpr int kCatalogueBarcodeColumn =
    CatalogueTable::PositionOf(&CatalogueRecord::barcode);

// Initial column widths: of the goods entry list, and of the split and pricing lists.
const QList<int>& GoodsEntryColumnWidths();
const QList<int>& CatalogueColumnWidths();

// The seventeen columns with their titles and the given initial widths.
void SetUpCatalogueColumns(ListView& list, const QList<int>& widths);

// The cells of a list row holding a catalogue record, in field order.
QStringList CatalogueCells(const CatalogueRecord& record);
// The catalogue record a list row shows (rowId 0).
CatalogueRecord CatalogueRecordOf(const QStringList& cells);

// One tagged row per catalogue record in table order, the first tagged `firstTag`, or why the
// store could not be read.
Result<std::vector<ListRow>> CatalogueRows(StoreDatabase& store, qint32 firstTag = 1);

// Appends one row per catalogue record to the list and puts "商品库总记录条数：<n>" on the
// status line (or the store's error when it failed to read). The caller empties the list
// first where it wants the catalogue alone. False when the store failed.
bool FillCatalogueList(ListView& list, StoreDatabase& store, StatusLine status);

// A tag no row of the list carries yet, for a row the page appends itself.
qint32 NewRowTag(const ListView& list);
// The row that carries the tag, or -1.
int RowOfTag(const ListView& list, qint32 tag);

}  // namespace varnhold
