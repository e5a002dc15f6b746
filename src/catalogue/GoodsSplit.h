#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "common/Result.h"
#include "store/Tables.h"
#include "widgets/ListView.h"

namespace varnhold {

// How the pieces of a pack are sold: under a barcode of their own (the child goods), or under
// the pack's own barcode.
enum class SplitRule { NewBarcode = 0, SelfBarcode = 1 };

// The markers a pack sold by the piece under its own barcode keeps instead of a child.
inline const QString kSelfBarcodeMarker = QStringLiteral("自条码");
inline const QString kSelfNameMarker = QStringLiteral("自名称");

// Goods picked on the split page: the first six columns of its list row.
struct SplitGoods {
    QString category;
    QString brand;
    QString barcode;
    QString name;
    QString unit;
    QString spec;
};
SplitGoods SplitGoodsOfRow(const ListRow& row);
// The goods as the panel shows them: the six texts, each on a line of its own.
QString SplitGoodsText(const SplitGoods& goods);

// Why the split cannot be written, in the order the checks are made: no parent
// ("错误：没有可供修改的数据。"), no child for a new-barcode split ("错误：没有选中子项。"),
// fewer than two pieces by the count's leading whole number ("错误：拆出数量必需大于1。").
// Empty when it can.
Status CheckSplit(SplitRule rule, const std::optional<SplitGoods>& parent,
                  const std::optional<SplitGoods>& child, const QString& count);

// The split fields of the parent's record: the count as typed, and the child's barcode and
// name, or the self-barcode markers.
struct SplitFields {
    QString packPieces;
    QString splitBarcode;
    QString splitName;
};
SplitFields SplitFieldsOf(SplitRule rule, const QString& count, const SplitGoods& child);

// Stores the split fields into every catalogue record with the parent's barcode and name;
// empty fields undo a split. All or none; fails with the store's reason.
Status WriteSplitToCatalogue(StoreDatabase& store, const QString& parentBarcode,
                             const QString& parentName, const SplitFields& fields);
// Shows the split fields in every list row of that barcode and name, as the store now holds.
void ShowSplitInList(ListView& list, const QString& parentBarcode, const QString& parentName,
                     const SplitFields& fields);

// The filters of the split list. Each keeps some of the rows given, in their order.
// Rows whose category contains the text; with the empty text, rows with a category at all.
std::vector<ListRow> KeepCategoryContaining(const std::vector<ListRow>& rows, const QString& part);
// Pack goods: rows whose specification holds "*".
std::vector<ListRow> KeepPackGoods(const std::vector<ListRow>& rows);
// Rows not in a split pair: a pair is a row with a barcode (the child) and the first row whose
// split barcode equals it (its parent).
std::vector<ListRow> DropSplitPairs(const std::vector<ListRow>& rows);

}  // namespace varnhold
