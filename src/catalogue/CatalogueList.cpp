/*
 * Sets up and fills the list views that show the goods catalogue, one column per catalogue field.
 * CatalogueRows reads the catalogue through CatalogueTable and gives each record a row tagged with
 * consecutive numbers. FillCatalogueList appends such rows after the ones already shown, starting
 * the tags at NewRowTag so they do not clash. RowOfTag finds a row again by its tag.
 */
#include "catalogue/CatalogueList.h"

#include <algorithm>

#include "common/Convert.h"

namespace varnhold {

const QList<int>& GoodsEntryColumnWidths() {
    // Seventeen widths, one per column; only the second and third differ from
    // CatalogueColumnWidths.
    static const QList<int> widths = {70,  60, 100, 150, 36, 80, 80, 90, 60,
                                      100, 60, 60,  100, 60, 60, 80, 60};
    return widths;
}

const QList<int>& CatalogueColumnWidths() {
    static const QList<int> widths = {70,  100, 80, 150, 36, 80, 80, 90, 60,
                                      100, 60,  60, 100, 60, 60, 80, 60};
    return widths;
}

void SetUpCatalogueColumns(ListView& list, const QList<int>& widths) {
    const QStringList& titles = CatalogueTable::FieldNames();
    for (int column = 0; column < kCatalogueColumnCount; ++column) {
        // A width list shorter than the columns falls back to the list's default width.
        list.InsertColumn(column, titles.at(column),
                          widths.value(column, ListView::kDefaultColumnWidth));
    }
}

QStringList CatalogueCells(const CatalogueRecord& record) {
    return CatalogueTable::ValuesOf(record);
}

CatalogueRecord CatalogueRecordOf(const QStringList& cells) { return CatalogueTable::RowOf(cells); }

Result<std::vector<ListRow>> CatalogueRows(StoreDatabase& store, qint32 firstTag) {
    std::vector<ListRow> rows;
    qint32 tag = firstTag;
    const Status read = CatalogueTable(store).ForEach([&](const CatalogueRecord& record) {
        // Tags rise by one per record in table order, starting at firstTag.
        rows.push_back({CatalogueCells(record), tag++});
        return true;
    });
    if (!read) return read.Error();
    return rows;
}

bool FillCatalogueList(ListView& list, StoreDatabase& store, StatusLine status) {
    // Tags start above every tag already in the list, so appended rows never share a tag with
    // existing ones.
    Result<std::vector<ListRow>> found = CatalogueRows(store, NewRowTag(list));
    if (!found) {
        status.ShowError(found.Reason());
        return false;
    }
    std::vector<ListRow> read = std::move(*found);
    std::vector<ListRow> rows = list.AllRows();
    // The count shown is the records just read, not the rows already in the list.
    status.Show(QStringLiteral("商品库总记录条数：") + ToText(static_cast<long>(read.size())));
    if (rows.empty()) {
        rows = std::move(read);
    } else {
        rows.insert(rows.end(), std::make_move_iterator(read.begin()),
                    std::make_move_iterator(read.end()));
    }
    // All rows are set again in one call: the old ones first, then the new.
    list.SetAllRows(std::move(rows));
    return true;
}

qint32 NewRowTag(const ListView& list) {
    qint32 largest = 0;
    for (const ListRow& row : list.AllRows()) largest = std::max(largest, row.value);
    // An empty list gives 1. Tags at or below 0 never raise the result.
    return largest + 1;
}

int RowOfTag(const ListView& list, qint32 tag) {
    const std::vector<ListRow>& rows = list.AllRows();
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [tag](const ListRow& row) { return row.value == tag; });
    // The index is the row's place in AllRows; the first row with the tag wins.
    return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

}  // namespace varnhold
