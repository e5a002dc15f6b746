/*
 * Implements the Qt table model behind the purchase list 超表6. rows_ holds one PurchaseRow per
 * goods, and the view reads it through data and headerData; only the 生产日期 column can be edited.
 * AddLine and MergeLine build the new row with the line helpers of PurchaseLines, then check with
 * TotalStaysAnAmount that the list's total still fits an amount before rows_ is touched, so a
 * refusal leaves the list as it was. Each change is wrapped in the matching begin/end insert or
 * remove calls, or followed by dataChanged, so that attached views stay in step.
 */
#include "purchasing/PurchaseList.h"

#include "common/Convert.h"

namespace varnhold {
namespace {

// What a line adds to the list's total: nothing for goods given free.
std::optional<Money> PaidAmount(const PurchaseRow& row) {
    // A gift counts as a zero amount, so marking a line as a gift takes its 小计 out of the list's
    // total; any other line counts its 小计 text read by Money::FromText.
    return row.IsGift() ? Money() : Money::FromText(row.subtotal);
}

}  // namespace

int PurchaseList::rowCount(const QModelIndex& parent) const {
    // The table is flat: only the invisible root has rows, so any valid parent gets none, as Qt's
    // table models expect.
    return parent.isValid() ? 0 : LineCount();
}

int PurchaseList::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kPurchaseColumnCount;
}

QVariant PurchaseList::data(const QModelIndex& index, int role) const {
    // Roles other than display and edit, and rows outside rows_, give an empty QVariant rather
    // than reading beyond the vector; the edit role is answered so that an opened date editor
    // starts from the current text.
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || !index.isValid() ||
        !HasLine(index.row())) {
        return {};
    }
    return rows_[static_cast<std::size_t>(index.row())].Cell(index.column());
}

QVariant PurchaseList::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= kPurchaseColumnCount) {
        return {};
    }
    return PurchaseListColumns()[static_cast<std::size_t>(section)].title;
}

Qt::ItemFlags PurchaseList::flags(const QModelIndex& index) const {
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Only kMadeOnColumn gains ItemIsEditable, so the view's edit triggers open an editor on that
    // column alone.
    return index.column() == kMadeOnColumn ? flags | Qt::ItemIsEditable : flags;
}

bool PurchaseList::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.column() != kMadeOnColumn ||
        !HasLine(index.row())) {
        return false;
    }
    const QString typed = value.toString();
    // An empty text clears the date; a non-empty one must be read by ToDate, which gives
    // EmptyDateTime when it cannot read it. The typed text itself is stored, not a normalised
    // date.
    if (!typed.isEmpty() && ToDate(typed) == EmptyDateTime) {
        emit MadeOnRefused(
            QStringLiteral("生产日期请写成2024-03-05、2024/3/5、20240305或2024年3月5日。"));
        return false;
    }
    rows_[static_cast<std::size_t>(index.row())].madeOn = typed;
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

int PurchaseList::FindLine(const QString& barcode, const QString& name) const {
    return FindPurchaseLine(rows_, barcode, name);
}

bool PurchaseList::TotalStaysAnAmount(const PurchaseRow* leaving, const PurchaseRow& coming) const {
    // The new total is the current one plus what `coming` pays, less what `leaving` paid. For
    // example, on a list totalling 100 where a listed 20 line is merged into a 50 line, the check
    // is 100 + 50 − 20 = 130.
    std::optional<Money> total = Totals().amount + PaidAmount(coming);
    if (leaving != nullptr) total = total - PaidAmount(*leaving);
    return total.has_value();
}

Result<int> PurchaseList::AddLine(const PurchaseLineValues& values,
                                  const std::optional<PurchaseCatalogueFields>& catalogue) {
    // Catalogue fields go in before the total check; they fill columns 0 to 5 and leave the 小计 as
    // it is.
    Result<PurchaseRow> line = NewPurchaseLine(values);
    if (!line) return line.Error();
    if (catalogue) CompleteLineFromCatalogue(*line, *catalogue);
    if (!TotalStaysAnAmount(nullptr, *line)) return Fail(AmountTooLargeReason());
    // The new row's index is the old count, taken before the push, so that begin/endInsertRows
    // announce exactly that one row.
    const int row = LineCount();
    beginInsertRows({}, row, row);
    rows_.push_back(std::move(line).Value());
    endInsertRows();
    return row;
}

Status PurchaseList::MergeLine(int row, const PurchaseLineValues& values) {
    if (!HasLine(row)) return Fail(QStringLiteral("进货单中没有这一行。"));
    // MergedPurchaseLine takes its own copy of the listed row, so this reference into rows_ stays
    // unchanged until every check has passed.
    PurchaseRow& listed = rows_[static_cast<std::size_t>(row)];
    Result<PurchaseRow> merged = MergedPurchaseLine(listed, values);
    if (!merged) return merged.Error();
    if (!TotalStaysAnAmount(&listed, *merged)) return Fail(AmountTooLargeReason());
    listed = std::move(merged).Value();
    // A merge can change the prices, the quantity and the 小计, so the whole row is announced as
    // changed.
    emit dataChanged(index(row, 0), index(row, kPurchaseColumnCount - 1), {Qt::DisplayRole});
    return Done();
}

bool PurchaseList::MarkAsGift(int row) {
    // Only the 类型 cell changes here, but the list's total changes with it, so the caller has to
    // show the totals again.
    if (!HasLine(row) || !rows_[static_cast<std::size_t>(row)].kind.isEmpty()) return false;
    rows_[static_cast<std::size_t>(row)].kind = PurchaseGiftMark();
    const QModelIndex cell = index(row, kKindColumn);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
    return true;
}

void PurchaseList::DeleteLine(int row) {
    if (!HasLine(row)) return;
    beginRemoveRows({}, row, row);
    // HasLine has already been checked, so the iterator arithmetic stays inside the vector.
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

void PurchaseList::Clear() {
    if (rows_.empty()) return;
    // Rows are removed rather than the model reset: a reset would put the list's column widths
    // back to their defaults.
    beginRemoveRows({}, 0, LineCount() - 1);
    rows_.clear();
    endRemoveRows();
}

}  // namespace varnhold
