/*
 * Helpers of the split page: they turn its list rows into goods and check and build a pack's split
 * fields. They also write those fields into every matching catalogue record and list row, and
 * filter the list. Columns are found at compile time from the catalogue table's field positions,
 * so the list is read in the catalogue's column order. The filters share KeepRows, which copies
 * the rows that pass, in their order.
 */
#include "catalogue/GoodsSplit.h"

#include <QHash>

#include "common/Convert.h"

namespace varnhold {
namespace {

// These are indexes into a row's cells, taken from the fields' positions in the catalogue table.
constexpr int kCategoryColumn = CatalogueTable::PositionOf(&CatalogueRecord::category);
constexpr int kBarcodeColumn = CatalogueTable::PositionOf(&CatalogueRecord::barcode);
constexpr int kNameColumn = CatalogueTable::PositionOf(&CatalogueRecord::name);
constexpr int kSpecColumn = CatalogueTable::PositionOf(&CatalogueRecord::spec);
constexpr int kPiecesColumn = CatalogueTable::PositionOf(&CatalogueRecord::packPieces);
constexpr int kSplitBarcodeColumn = CatalogueTable::PositionOf(&CatalogueRecord::splitBarcode);
constexpr int kSplitNameColumn = CatalogueTable::PositionOf(&CatalogueRecord::splitName);

template <class Keep>
std::vector<ListRow> KeepRows(const std::vector<ListRow>& rows, Keep keep) {
    std::vector<ListRow> kept;
    for (const ListRow& row : rows) {
        if (keep(row)) kept.push_back(row);
    }
    return kept;
}

}  // namespace

SplitGoods SplitGoodsOfRow(const ListRow& row) {
    const QStringList& c = row.cells;
    // value() gives an empty string for a missing cell, so a short row yields empty fields.
    return {c.value(0), c.value(1), c.value(2), c.value(3), c.value(4), c.value(5)};
}

QString SplitGoodsText(const SplitGoods& goods) {
    QString text;
    for (const QString* part :
         {&goods.category, &goods.brand, &goods.barcode, &goods.name, &goods.unit, &goods.spec}) {
        // Each part ends with a newline, the last one included.
        text += *part + QLatin1Char('\n');
    }
    return text;
}

Status CheckSplit(SplitRule rule, const std::optional<SplitGoods>& parent,
                  const std::optional<SplitGoods>& child, const QString& count) {
    if (!parent) return Fail(QStringLiteral("没有可供修改的数据。"));
    if (rule == SplitRule::NewBarcode && !child) return Fail(QStringLiteral("没有选中子项。"));
    // A count of 1 fails, and 2 passes.
    if (ToInt(count) <= 1) return Fail(QStringLiteral("拆出数量必需大于1。"));
    return Done();
}

SplitFields SplitFieldsOf(SplitRule rule, const QString& count, const SplitGoods& child) {
    // The child is not read under the self-barcode rule.
    if (rule == SplitRule::SelfBarcode) return {count, kSelfBarcodeMarker, kSelfNameMarker};
    return {count, child.barcode, child.name};
}

Status WriteSplitToCatalogue(StoreDatabase& store, const QString& parentBarcode,
                             const QString& parentName, const SplitFields& fields) {
    // The first list selects the records by barcode and name; the second gives the values set in
    // each.
    return CatalogueTable(store).SetEvery(
        {{&CatalogueRecord::barcode, parentBarcode}, {&CatalogueRecord::name, parentName}},
        {{&CatalogueRecord::packPieces, fields.packPieces},
         {&CatalogueRecord::splitBarcode, fields.splitBarcode},
         {&CatalogueRecord::splitName, fields.splitName}});
}

void ShowSplitInList(ListView& list, const QString& parentBarcode, const QString& parentName,
                     const SplitFields& fields) {
    const std::vector<ListRow>& rows = list.AllRows();
    // Every row with the parent's barcode and name is updated, not just the first.
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const QStringList& cells = rows[static_cast<size_t>(r)].cells;
        if (cells.value(kBarcodeColumn) != parentBarcode ||
            cells.value(kNameColumn) != parentName) {
            continue;
        }
        list.SetCellText(r, kPiecesColumn, fields.packPieces);
        list.SetCellText(r, kSplitBarcodeColumn, fields.splitBarcode);
        list.SetCellText(r, kSplitNameColumn, fields.splitName);
    }
}

std::vector<ListRow> KeepCategoryContaining(const std::vector<ListRow>& rows, const QString& part) {
    return KeepRows(rows, [&part](const ListRow& row) {
        const QString category = row.cells.value(kCategoryColumn);
        // An empty part keeps each row whose category is not empty.
        return part.isEmpty() ? !category.isEmpty() : category.contains(part);
    });
}

std::vector<ListRow> KeepPackGoods(const std::vector<ListRow>& rows) {
    return KeepRows(rows, [](const ListRow& row) {
        return row.cells.value(kSpecColumn).contains(QLatin1Char('*'));
    });
}

std::vector<ListRow> DropSplitPairs(const std::vector<ListRow>& rows) {
    // The first row of each split barcode: the parent a child's barcode leads to.
    QHash<QString, size_t> parentOf;
    for (size_t r = 0; r < rows.size(); ++r) {
        const QString splitBarcode = rows[r].cells.value(kSplitBarcodeColumn);
        if (!parentOf.contains(splitBarcode)) parentOf.insert(splitBarcode, r);
    }
    std::vector<char> paired(rows.size(), 0);
    // Example: row 0 has barcode P and split barcode C, and row 1 has barcode C. parentOf maps C
    // to 0, so a = 1 marks rows 1 and 0, and both are dropped.
    for (size_t a = 0; a < rows.size(); ++a) {
        const QString barcode = rows[a].cells.value(kBarcodeColumn);
        // A row with no barcode is skipped, since it would otherwise pair with the first row that
        // has no split barcode.
        if (barcode.isEmpty()) continue;
        const auto b = parentOf.constFind(barcode);
        if (b == parentOf.constEnd()) continue;
        paired[a] = 1;
        paired[*b] = 1;
    }
    std::vector<ListRow> kept;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (!paired[r]) kept.push_back(rows[r]);
    }
    return kept;
}

}  // namespace varnhold
