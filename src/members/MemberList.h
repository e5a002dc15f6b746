#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <optional>
#include <vector>

#include "store/Tables.h"

namespace varnhold {

// The columns of the member list, in order.
enum class MemberColumn {
    kAccount,     // 卡号
    kName,        // 姓名
    kPhone,       // 电话
    kCardType,    // 卡类型
    kBalance,     // 现金余额
    kPoints,      // 拥有积分
    kSpendTotal,  // 消费总额
    kLastUsed,    // 最后使用日期
    kValid,       // 有效性
};
inline constexpr int kMemberColumnCount = 9;

QString MemberColumnTitle(MemberColumn column);
// What a cell shows: amounts with two decimals, everything else as stored.
QString MemberCellText(const MemberRecord& member, MemberColumn column);

// Puts the members in order of a column: amounts by their value (so 100.00 comes after 9.50),
// points as numbers, 最后使用日期 as the time it names, the texts by their GBK codes. Members
// that tie keep their order.
void SortMembers(std::vector<MemberRecord>& members, MemberColumn column, bool descending);

// The members a list shows, one row each. A list of every member of a large shop is shown at
// once: the view asks only for the rows it draws.
class MemberListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Replaces the rows, in the order of the last sort when there was one.
    void SetMembers(std::vector<MemberRecord> members);
    const std::vector<MemberRecord>& Members() const { return members_; }
    std::optional<MemberRecord> Member(int row) const;
    // The row of a card number; -1 when the list does not show it.
    int RowOf(const QString& account) const;

    // Sorts by a column: ascending, and the other way round when the list is already sorted
    // ascending by it.
    void SortBy(MemberColumn column);

private:
    void Sort();

    std::vector<MemberRecord> members_;
    std::optional<MemberColumn> sortColumn_;
    bool descending_ = false;
};

}  // namespace varnhold
