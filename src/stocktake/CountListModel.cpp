/*
 * Serves the open count's rows to a Qt view as a flat table. rowCount and columnCount answer zero
 * under any valid parent, and data formats each cell from its CountRow, with quantities going
 * through the row's own QuantityText so that weighed goods show as weights. Only the 实盘数量 column
 * is editable, and setData emits CountTyped without changing rows_. SetRows and PutRow change
 * rows_ only between the matching begin/end calls, so attached views follow each change without a
 * model reset.
 */
#include "stocktake/CountListModel.h"

#include <algorithm>

namespace varnhold {
int CountListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CountListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant CountListModel::data(const QModelIndex& index, int role) const {
    // A row past the end, such as one a view asks for just after a removal, answers an empty
    // QVariant.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const CountRow& row = rows_[static_cast<std::size_t>(index.row())];
    // Alignment is checked before the role filter below; columns from kBook onward, the three
    // quantities and the value, are right aligned.
    if (role == Qt::TextAlignmentRole && index.column() >= kBook) {
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    switch (index.column()) {
        case kBarcode:
            return row.barcode;
        case kName:
            return row.name;
        case kUnit:
            return row.unit;
        case kSpec:
            return row.spec;
        case kBook:
            return row.QuantityText(row.book);
        case kCounted:
            return row.QuantityText(row.counted);
        case kDifference:
            return row.QuantityText(row.Difference());
        case kValue: {
            // When DifferenceValue is empty, the cell shows an empty string instead of a number.
            const std::optional<Money> value = row.DifferenceValue();
            return value ? value->ToText() : QString();
        }
        default:
            return {};
    }
}

QVariant CountListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    static const QStringList kTitles{QStringLiteral("条码"),     QStringLiteral("商品名称"),
                                     QStringLiteral("单位"),     QStringLiteral("规格型号"),
                                     QStringLiteral("账面数量"), QStringLiteral("实盘数量"),
                                     QStringLiteral("差异"),     QStringLiteral("差异金额")};
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // QStringList::value gives an empty string for a section outside the eight titles.
    return kTitles.value(section);
}

Qt::ItemFlags CountListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == kCounted) flags |= Qt::ItemIsEditable;
    return flags;
}

bool CountListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // It answers true although rows_ is unchanged, so the cell shows the typed figure only once
    // the row comes back through PutRow.
    if (role != Qt::EditRole || !index.isValid() || index.column() != kCounted) return false;
    emit CountTyped(index.row(), value.toString());
    return true;
}

void CountListModel::SetRows(std::vector<CountRow> rows) {
    // Removal and insertion are signalled separately to avoid a reset. Each is skipped when its
    // range would be empty, because a begin call with last below first is not a valid range.
    if (!rows_.empty()) {
        beginRemoveRows({}, 0, rowCount() - 1);
        rows_.clear();
        endRemoveRows();
    }
    if (rows.empty()) return;
    beginInsertRows({}, 0, static_cast<int>(rows.size()) - 1);
    rows_ = std::move(rows);
    endInsertRows();
}

int CountListModel::PutRow(const CountRow& row) {
    // Rows are matched by lineId, so two stock records that share a barcode stay two rows.
    const auto at = std::find_if(rows_.begin(), rows_.end(),
                                 [&row](const CountRow& r) { return r.lineId == row.lineId; });
    if (at != rows_.end()) {
        *at = row;
        const int number = static_cast<int>(at - rows_.begin());
        emit dataChanged(index(number, 0), index(number, kColumns - 1));
        return number;
    }
    // A new row takes the old row count as its number: with 3 rows listed it becomes row 3.
    const int number = rowCount();
    beginInsertRows({}, number, number);
    rows_.push_back(row);
    endInsertRows();
    return number;
}

}  // namespace varnhold
