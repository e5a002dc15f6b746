/*
 * Checks member sorting and the member table model. SortMembers orders text fields by their
 * numeric or date value, and it keeps ties in their input order. MemberListModel shows amounts
 * with two decimals, flips direction when the same column is sorted again, and keeps the chosen
 * order when SetMembers replaces the list.
 */
#include <gtest/gtest.h>

#include "members/MemberList.h"

namespace varnhold {
namespace {

MemberRecord Member(const QString& account, const QString& spend, const QString& points = "0",
                    const QString& lastUsed = "") {
    MemberRecord member;
    member.account = account;
    member.spendTotal = spend;
    // Balance copies the spend, so the balance column is expected to sort just as spend does.
    member.cashBalance = spend;
    member.points = points;
    member.lastUsed = lastUsed;
    return member;
}

QStringList Accounts(const std::vector<MemberRecord>& members) {
    QStringList accounts;
    for (const MemberRecord& member : members) accounts << member.account;
    return accounts;
}

// Amounts sort by their value: as texts 100.00 would come before 9.50.
TEST(MemberList, SortsAmountsPointsAndDatesByValue) {
    // By value, B's date (December) comes after A's and E's (March). As texts, "12" would sort
    // before "3". A and E share a day and are ordered by hour and minute.
    const std::vector<MemberRecord> members = {
        Member("A", "100.00", "20", "2024年3月5日9时30分"),
        Member("B", "9.50", "3", "2024年12月1日"),
        Member("C", "", "100", ""),
        Member("D", "9.5", "3", "2023年1月2日"),
        Member("E", "1000", "-1", "2024年3月5日10时"),
    };
    // An empty amount or date sorts lowest. B (9.50) and D (9.5) are equal, so B stays before D in
    // both directions. Points compare numerically, so -1 comes first and 100 last.
    const struct {
        MemberColumn column;
        bool descending;
        QStringList order;
    } cases[] = {
        {MemberColumn::kSpendTotal, false, {"C", "B", "D", "A", "E"}},  // ties keep their order
        {MemberColumn::kSpendTotal, true, {"E", "A", "B", "D", "C"}},
        {MemberColumn::kBalance, false, {"C", "B", "D", "A", "E"}},
        {MemberColumn::kPoints, false, {"E", "B", "D", "A", "C"}},
        {MemberColumn::kLastUsed, false, {"C", "D", "A", "E", "B"}},
        {MemberColumn::kAccount, true, {"E", "D", "C", "B", "A"}},
    };
    for (const auto& c : cases) {
        std::vector<MemberRecord> sorted = members;
        SortMembers(sorted, c.column, c.descending);
        EXPECT_EQ(Accounts(sorted), c.order) << static_cast<int>(c.column) << c.descending;
    }
}

TEST(MemberList, ShowsAmountsWithTwoDecimalsAndSortsAgainTheOtherWay) {
    MemberListModel model;
    model.SetMembers({Member("A", "12.5"), Member("B", "100"), Member("C", "")});
    // Reads the text shown in a cell for a given row and column.
    const auto cell = [&model](int row, MemberColumn column) {
        return model.data(model.index(row, static_cast<int>(column)), Qt::DisplayRole).toString();
    };
    // "12.5" is shown as "12.50", and an empty amount stays empty.
    EXPECT_EQ(cell(0, MemberColumn::kSpendTotal), "12.50");
    EXPECT_EQ(cell(1, MemberColumn::kBalance), "100.00");
    EXPECT_EQ(cell(2, MemberColumn::kSpendTotal), "");
    EXPECT_EQ(model.headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(), "消费总额");

    // The first SortBy on a column sorts ascending, and a second SortBy on the same column
    // reverses it.
    model.SortBy(MemberColumn::kSpendTotal);
    EXPECT_EQ(Accounts(model.Members()), QStringList({"C", "A", "B"}));
    model.SortBy(MemberColumn::kSpendTotal);
    EXPECT_EQ(Accounts(model.Members()), QStringList({"B", "A", "C"}));
    // A new list keeps the order chosen.
    model.SetMembers({Member("X", "1"), Member("Y", "30")});
    // The new list is sorted at once, descending by spend total, because that was the last choice.
    EXPECT_EQ(Accounts(model.Members()), QStringList({"Y", "X"}));
    // RowOf finds an account in the current sorted order and gives -1 for an unknown one.
    EXPECT_EQ(model.RowOf("X"), 1);
    EXPECT_EQ(model.RowOf("Z"), -1);
}

}  // namespace
}  // namespace varnhold
