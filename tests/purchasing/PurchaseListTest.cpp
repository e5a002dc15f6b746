#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "purchasing/PurchaseList.h"

namespace varnhold {
namespace {

// The purchase being typed, as the list shows it; the tester fails the test on any change the
// model tells its views wrongly.
class PurchaseListTest : public ::testing::Test {
protected:
    QStringList Shown(int row) const {
        QStringList cells;
        for (int c = 0; c < list_.columnCount(); ++c) {
            cells << list_.index(row, c).data().toString();
        }
        return cells;
    }
    QStringList Strip(const PurchaseTotals& totals) const {
        return {QString::number(totals.lines), QString::number(totals.quantity),
                totals.amount ? totals.amount->ToText() : QStringLiteral("none")};
    }

    PurchaseList list_;
    QAbstractItemModelTester tester_{&list_, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(PurchaseListTest, LinesAreAddedMergedMarkedAndDeleted) {
    QSignalSpy changed(&list_, &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(list_
                    .AddLine({"690", "牛奶", "2", "3", "2.5", "5"},
                             PurchaseCatalogueFields{"乳品", "光明", "690", "牛奶", "盒", ""})
                    .Ok());
    const Result<int> bread = list_.AddLine({"691", "面包", "1.5", "3", "", "4"});
    ASSERT_TRUE(bread.Ok());
    EXPECT_EQ(*bread, 1);
    EXPECT_EQ(Shown(0), QStringList({"乳品", "光明", "690", "牛奶", "盒", "", "", "", "2", "3",
                                     "2.5", "5", "", "10", ""}));
    EXPECT_EQ(Shown(1).mid(2, 2), QStringList({"691", "面包"}));
    EXPECT_EQ(list_.headerData(13, Qt::Horizontal, Qt::DisplayRole).toString(), "小计");

    // The same goods are found by barcode and name together.
    EXPECT_EQ(list_.FindLine("690", "牛奶"), 0);
    EXPECT_EQ(list_.FindLine("690", "面包"), -1);

    // A repeated line takes the new prices and adds its quantity; the catalogue fields stay.
    ASSERT_TRUE(list_.MergeLine(0, {"690", "牛奶", "2.2", "3.5", "", "4"}).Ok());
    EXPECT_EQ(Shown(0).mid(0, 2), QStringList({"乳品", "光明"}));
    EXPECT_EQ(Shown(0).mid(8), QStringList({"2.2", "3.5", "", "9", "", "19.8", ""}));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), list_.index(0, 0));
    EXPECT_EQ(changed[0][1].toModelIndex(), list_.index(0, kPurchaseColumnCount - 1));
    EXPECT_EQ(Strip(list_.Totals()), QStringList({"2", "13", "25.8"}));

    // A gift beside a paid line: its quantity counts, its money does not; marked once only.
    EXPECT_TRUE(list_.MarkAsGift(1));
    EXPECT_EQ(Shown(1).at(kKindColumn), "赠品");
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(list_.MarkAsGift(1));
    EXPECT_FALSE(list_.MarkAsGift(2));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(Strip(list_.Totals()), QStringList({"2", "13", "19.8"}));

    list_.DeleteLine(0);
    ASSERT_EQ(list_.rowCount(), 1);
    EXPECT_EQ(Shown(0).at(kNameColumn), "面包");
    EXPECT_EQ(Strip(list_.TotalsAfterDeletion()), QStringList({"1", "4", "0"}));
    // What a save hands over is what the list shows.
    ASSERT_EQ(list_.Rows().size(), 1u);
    EXPECT_EQ(list_.Rows()[0].Cells(), Shown(0));

    list_.Clear();
    EXPECT_EQ(list_.rowCount(), 0);
    EXPECT_EQ(Strip(list_.Totals()), QStringList({"0", "0", "0"}));
}

// Prices of many decimals, shared-out totals and part pieces add up to the exact cent, with
// no float error creeping into the strip.
TEST_F(PurchaseListTest, TotalsAreExactToTheCent) {
    const struct {
        PurchaseLineValues line;
        QString subtotal;
    } lines[] = {
        {{"1", "糖", "0.1", "1", "", "3"}, "0.3"},
        {{"2", "盐", "0.2", "1", "", "3"}, "0.6"},
        {{"3", "醋", "1.15", "2", "", "3"}, "3.45"},
        {{"4", "酱", "3.333333333333", "4", "", "3"}, "10"},  // a total of 10 shared out
        {{"5", "油", "2", "3", "", "5.7"}, "11.4"},           // counts as 5 pieces
        {{"6", "茶", "0.005", "0.01", "", "1"}, "0.01"},      // half a cent rounds up
        {{"7", "米", "9999999", "9999999.99", "", "999999.999"}, "9999998990000"},
    };
    for (const auto& l : lines) {
        const Result<int> added = list_.AddLine(l.line);
        ASSERT_TRUE(added.Ok()) << added.Reason().toStdString();
        EXPECT_EQ(list_.Rows()[static_cast<std::size_t>(*added)].subtotal, l.subtotal);
    }
    EXPECT_EQ(Strip(list_.Totals()), QStringList({"7", "1000017", "9999998990025.76"}));
    EXPECT_TRUE(list_.MarkAsGift(6));
    EXPECT_EQ(Strip(list_.Totals()), QStringList({"7", "1000017", "25.76"}));
    list_.DeleteLine(0);
    EXPECT_EQ(Strip(list_.TotalsAfterDeletion()), QStringList({"6", "1000014", "25.46"}));
}

// A refused line or merge leaves the list as it was, and says why.
TEST_F(PurchaseListTest, RefusedChangesLeaveTheListAsItWas) {
    ASSERT_TRUE(list_.AddLine({"690", "牛奶", "2", "3", "", "999999"}).Ok());
    QSignalSpy inserted(&list_, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&list_, &QAbstractItemModel::dataChanged);
    const std::vector<PurchaseRow> before = list_.Rows();

    EXPECT_EQ(list_.MergeLine(0, {"690", "牛奶", "1", "3", "", "1"}).Reason(),
              "数量只能是整数部分不超过6位、小数不超过3位的正数。");
    // A total beyond any amount is never listed.
    EXPECT_EQ(list_.AddLine({"691", "面包", "99999999999999999", "1", "", "1000"}).Reason(),
              "金额超出范围，本行未加入进货单。");
    EXPECT_EQ(list_.Rows(), before);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(changed.count(), 0);
}

// Only the 生产日期 of a line is typed in the list; it is kept as typed when it reads as a day.
TEST_F(PurchaseListTest, MadeOnIsTypedAsADayAndKeptAsTyped) {
    ASSERT_TRUE(list_.AddLine({"690", "牛奶", "2", "3", "", "5"}).Ok());
    for (int column = 0; column < kPurchaseColumnCount; ++column) {
        EXPECT_EQ(list_.flags(list_.index(0, column)).testFlag(Qt::ItemIsEditable),
                  column == kMadeOnColumn)
            << column;
    }
    QSignalSpy refused(&list_, &PurchaseList::MadeOnRefused);
    const QModelIndex madeOn = list_.index(0, kMadeOnColumn);
    const struct {
        const char* typed;
        bool taken;
        const char* kept;
    } cases[] = {
        {"2024-03-05", true, "2024-03-05"},
        {"2024/3/5", true, "2024/3/5"},
        {"20240305", true, "20240305"},
        {"2024年3月5日", true, "2024年3月5日"},
        {"2024-02-30", false, "2024年3月5日"},
        {"上个月", false, "2024年3月5日"},
        {"", true, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(list_.setData(madeOn, QString::fromUtf8(c.typed), Qt::EditRole), c.taken)
            << c.typed;
        EXPECT_EQ(madeOn.data(Qt::EditRole).toString(), QString::fromUtf8(c.kept)) << c.typed;
        EXPECT_EQ(list_.Rows()[0].madeOn, QString::fromUtf8(c.kept)) << c.typed;
    }
    EXPECT_EQ(refused.count(), 2);
    // Other cells are not typed over.
    EXPECT_FALSE(list_.setData(list_.index(0, kQuantityColumn), "50", Qt::EditRole));
    EXPECT_EQ(list_.Rows()[0].quantity, "5");
}

}  // namespace
}  // namespace varnhold
