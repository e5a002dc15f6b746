/*
 * Member records are shown and ordered as a table of nine columns. Field picks the stored text of
 * a column, and MemberCellText formats it for display. KeyOf turns it into a sort key, a number or
 * GBK bytes. SortMembers sorts an index permutation by keys built once, then moves the records
 * into that order. The model keeps the last sort column and direction, so SetMembers and SortBy
 * both apply them.
 */
#include "members/MemberList.h"

#include <QBrush>
#include <QByteArray>
#include <algorithm>
#include <numeric>

#include "common/Convert.h"
#include "common/Money.h"
#include "store/Members.h"
#include "widgets/ListSort.h"

namespace varnhold {
namespace {

bool IsAmount(MemberColumn column) {
    return column == MemberColumn::kBalance || column == MemberColumn::kSpendTotal;
}

// kValid leaves the switch and falls through to member.valid, as does any value outside the enum.
const QString& Field(const MemberRecord& member, MemberColumn column) {
    switch (column) {
        case MemberColumn::kAccount:
            return member.account;
        case MemberColumn::kName:
            return member.name;
        case MemberColumn::kPhone:
            return member.phone;
        case MemberColumn::kCardType:
            return member.kind;
        case MemberColumn::kBalance:
            return member.cashBalance;
        case MemberColumn::kPoints:
            return member.points;
        case MemberColumn::kSpendTotal:
            return member.spendTotal;
        case MemberColumn::kLastUsed:
            return member.lastUsed;
        case MemberColumn::kValid:
            break;
    }
    return member.valid;
}

// What a member is sorted by in one column: a number, or a text's GBK bytes.
struct SortKey {
    double number = 0;
    QByteArray text;
};

SortKey KeyOf(const MemberRecord& member, MemberColumn column) {
    const QString& field = Field(member, column);
    if (IsAmount(column)) {
        // Whole cents: exact for every amount a member field holds.
        return {static_cast<double>(Money::FromText(field).value_or(Money()).Cents()), {}};
    }
    if (column == MemberColumn::kPoints) return {ToNumber(field), {}};
    if (column == MemberColumn::kLastUsed) return {ToDateTime(field), {}};
    return {0, TextSortBytes(SortKeyText(field), true)};
}

}  // namespace

QString MemberColumnTitle(MemberColumn column) {
    static const char16_t* const titles[kMemberColumnCount] = {
        u"卡号",     u"姓名",     u"电话",         u"卡类型", u"现金余额",
        u"拥有积分", u"消费总额", u"最后使用日期", u"有效性",
    };
    // The titles are indexed by the enum value, so their order must match MemberColumn.
    return QString::fromUtf16(titles[static_cast<int>(column)]);
}

QString MemberCellText(const MemberRecord& member, MemberColumn column) {
    const QString& field = Field(member, column);
    // Blank and unreadable amounts are shown as stored.
    if (IsAmount(column) && !field.trimmed().isEmpty()) {
        if (const std::optional<Money> amount = Money::FromText(field)) {
            return MemberAmountText(*amount);
        }
    }
    return field;
}

void SortMembers(std::vector<MemberRecord>& members, MemberColumn column, bool descending) {
    std::vector<SortKey> keys;
    keys.reserve(members.size());
    // Each key is computed once per member, not in every comparison.
    for (const MemberRecord& member : members) keys.push_back(KeyOf(member, column));
    std::vector<std::size_t> order(members.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Every column without a numeric key is compared by its bytes.
    const bool byText =
        !IsAmount(column) && column != MemberColumn::kPoints && column != MemberColumn::kLastUsed;
    // Descending swaps the arguments instead of reversing the result. Equal keys stay in input
    // order either way: keys 5, 5, 3 sorted descending keep the two 5s as they were.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const SortKey& x = keys[descending ? b : a];
        const SortKey& y = keys[descending ? a : b];
        return byText ? x.text < y.text : x.number < y.number;
    });
    std::vector<MemberRecord> sorted;
    sorted.reserve(members.size());
    // Records are moved, not copied; members is left holding the sorted vector.
    for (std::size_t i : order) sorted.push_back(std::move(members[i]));
    members = std::move(sorted);
}

int MemberListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(members_.size());
}

int MemberListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kMemberColumnCount;
}

QVariant MemberListModel::data(const QModelIndex& index, int role) const {
    // Rows are checked against rowCount() so a stale index past the end returns nothing.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kMemberColumnCount) {
        return {};
    }
    const MemberRecord& member = members_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return MemberCellText(member, static_cast<MemberColumn>(index.column()));
        case Qt::ForegroundRole:
            // A card reported lost shows grey.
            if (member.valid == QStringLiteral("否")) return QBrush(Qt::gray);
            return {};
        case Qt::TextAlignmentRole:
            if (IsAmount(static_cast<MemberColumn>(index.column())) ||
                index.column() == static_cast<int>(MemberColumn::kPoints)) {
                // Amounts and points are right-aligned, everything else takes the view's default.
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            }
            return {};
        default:
            return {};
    }
}

QVariant MemberListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= kMemberColumnCount) {
        return {};
    }
    return MemberColumnTitle(static_cast<MemberColumn>(section));
}

void MemberListModel::SetMembers(std::vector<MemberRecord> members) {
    // Rows are removed and inserted rather than the model reset, which would put the column
    // widths back to their defaults.
    if (!members_.empty()) {
        // members_ is non-empty here, so the last row index is at least 0.
        beginRemoveRows({}, 0, rowCount() - 1);
        members_.clear();
        endRemoveRows();
    }
    // Sorting before the insert lets the view receive the rows already in order.
    if (sortColumn_) SortMembers(members, *sortColumn_, descending_);
    if (!members.empty()) {
        beginInsertRows({}, 0, static_cast<int>(members.size()) - 1);
        members_ = std::move(members);
        endInsertRows();
    }
}

std::optional<MemberRecord> MemberListModel::Member(int row) const {
    if (row < 0 || row >= rowCount()) return std::nullopt;
    // The record is returned as a copy.
    return members_[static_cast<std::size_t>(row)];
}

int MemberListModel::RowOf(const QString& account) const {
    const auto found = std::find_if(members_.begin(), members_.end(),
                                    [&](const MemberRecord& m) { return m.account == account; });
    // The first row with that card number wins.
    return found == members_.end() ? -1 : static_cast<int>(found - members_.begin());
}

void MemberListModel::SortBy(MemberColumn column) {
    // Example: ascending by 姓名, SortBy(姓名) turns descending. SortBy(电话) starts ascending again.
    // SortBy(姓名) after a descending sort goes back to ascending.
    descending_ = sortColumn_ == column && !descending_;
    sortColumn_ = column;
    Sort();
}

void MemberListModel::Sort() {
    // The signal pair around the reorder tells views that rows moved without rows being added or
    // removed.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // sortColumn_ is always set here, because SortBy assigns it before calling Sort.
    SortMembers(members_, *sortColumn_, descending_);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace varnhold
