#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>

#include "checkout/BasketGrid.h"

namespace varnhold {
namespace {

MatchRecord Goods(const QString& barcode, const QString& name, const QString& price) {
    return {barcode, name, QStringLiteral("瓶"), QStringLiteral("500ml"), price};
}

class BasketGridTest : public ::testing::Test {
protected:
    QString Cell(int row, int column) {
        return grid_.model()->index(row, column).data().toString();
    }
    void Edit(int row, int column, const QString& text) {
        ASSERT_TRUE(grid_.model()->setData(grid_.model()->index(row, column), text, Qt::EditRole));
    }
    BasketGrid grid_;
};

TEST_F(BasketGridTest, NewestEntryOnTopInThreeRows) {
    grid_.AddToBasket(Goods("690", "红茶", "3.3"));
    grid_.AddToBasket(Goods("691", "绿茶", "2"));
    ASSERT_EQ(grid_.model()->rowCount(), 6);
    EXPECT_EQ(Cell(0, 0), "691");
    EXPECT_EQ(Cell(1, 0), "绿茶");
    EXPECT_EQ(Cell(2, 0), "瓶");
    EXPECT_EQ(Cell(2, 1), "500ml");
    EXPECT_EQ(Cell(0, 2), "2");
    EXPECT_EQ(Cell(0, 3), "1");
    EXPECT_EQ(Cell(3, 0), "690");
    EXPECT_EQ(Cell(3, 4), "3.3");
    EXPECT_EQ(grid_.rowSpan(0, 2), 3);
    EXPECT_EQ(grid_.rowSpan(3, 4), 3);
    EXPECT_EQ(grid_.columnSpan(4, 0), 2);
    EXPECT_EQ(grid_.BasketTotalAmount(), "5.3");
    EXPECT_EQ(grid_.BasketTotalQuantity(), "2");
}

TEST_F(BasketGridTest, SameGoodsRaiseTheQuantityOtherNamesMakeNewEntries) {
    for (int i = 0; i < 3; ++i) grid_.AddToBasket(Goods("690", "红茶", "3.3"));
    grid_.AddToBasket(Goods("690", "冰红茶", "4"));
    grid_.AddToBasket(Goods("690", "没有售价", ""));
    ASSERT_EQ(grid_.EntryCount(), 2);
    EXPECT_EQ(grid_.ReadBasketLine(2, "N"),
              (BasketLine{"N", "690", "红茶", "瓶", "500ml", "3.3", "3", "9.9"}));
    EXPECT_EQ(grid_.BasketTotalQuantity(), "4");
    EXPECT_EQ(grid_.BasketTotalAmount(), "13.9");
}

TEST_F(BasketGridTest, EditedPriceAndQuantityRecomputeTheSubtotals) {
    grid_.AddToBasket(Goods("690", "红茶", "3.3"));
    int refreshed = 0;
    QObject::connect(&grid_, &BasketGrid::TotalsChanged, [&] { ++refreshed; });
    Edit(0, 2, "2");
    EXPECT_EQ(Cell(0, 4), "2");
    Edit(0, 3, "2.7");  // a fraction counts by its whole part
    EXPECT_EQ(Cell(0, 4), "4");
    EXPECT_EQ(grid_.BasketTotalQuantity(), "2");
    Edit(0, 2, "abc");
    EXPECT_EQ(Cell(0, 4), "0");
    EXPECT_EQ(refreshed, 3);

    // Scanning again prices the entry by the stock price, not the edited one.
    Edit(0, 2, "2");
    grid_.AddToBasket(Goods("690", "红茶", "3.3"));
    EXPECT_EQ(Cell(0, 3), "3");
    EXPECT_EQ(Cell(0, 4), "9.9");
    EXPECT_EQ(Cell(0, 2), "2");
}

TEST_F(BasketGridTest, HugeTypedQuantitiesKeepTheirSign) {
    grid_.AddToBasket(Goods("690", "红茶", "1"));
    Edit(0, 3, "1e20");
    EXPECT_EQ(Cell(0, 4), "1.000000020041e+20");
    EXPECT_EQ(grid_.BasketTotalAmount(), "1e+20");

    // A quantity at the integer limit still takes the next piece of a scan.
    Edit(0, 3, "99999999999");
    grid_.AddToBasket(Goods("690", "红茶", "1"));
    EXPECT_EQ(Cell(0, 3), "2147483648");
    EXPECT_EQ(Cell(0, 4), "2147483648");
}

TEST_F(BasketGridTest, OnlyUnitPriceAndQuantityCanBeEdited) {
    grid_.AddToBasket(Goods("690", "红茶", "3.3"));
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 5; ++column) {
            const bool editable =
                grid_.model()->flags(grid_.model()->index(row, column)) & Qt::ItemIsEditable;
            EXPECT_EQ(editable, row == 0 && (column == 2 || column == 3)) << row << column;
        }
    }
    EXPECT_FALSE(grid_.model()->setData(grid_.model()->index(0, 4), "1", Qt::EditRole));
    EXPECT_EQ(Cell(0, 4), "3.3");
}

TEST_F(BasketGridTest, TotalAmountIsASingleWithSixDigits) {
    struct Case {
        std::vector<const char*> prices;
        const char* total;
    };
    const Case cases[] = {
        {{}, "0"},
        {{"3.3"}, "3.3"},
        {{"12345.67"}, "12345.7"},
        {{"123456.7"}, "123457"},
        {{"999999", "1"}, "1e+06"},
        {{"1234567"}, "1.23457e+06"},
        {{"0.1", "0.2"}, "0.3"},
    };
    for (const Case& c : cases) {
        grid_.RemoveAllEntries();
        int n = 0;
        for (const char* price : c.prices)
            grid_.AddToBasket(Goods(QString::number(++n), "x", price));
        EXPECT_EQ(grid_.BasketTotalAmount(), c.total);
    }
}

TEST_F(BasketGridTest, DeleteRemovesTheSelectedEntryOnly) {
    grid_.AddToBasket(Goods("3", "三", "3"));
    grid_.AddToBasket(Goods("2", "二", "2"));
    grid_.AddToBasket(Goods("1", "一", "1"));
    grid_.RemoveBasketEntry();  // nothing selected: nothing removed
    EXPECT_EQ(grid_.EntryCount(), 3);

    grid_.selectRow(5);  // the last row of the second entry
    grid_.PopupMenu()->actions().front()->trigger();
    ASSERT_EQ(grid_.EntryCount(), 2);
    EXPECT_EQ(Cell(0, 0), "1");
    EXPECT_EQ(Cell(3, 0), "3");
    EXPECT_EQ(grid_.rowSpan(3, 2), 3);
    EXPECT_EQ(grid_.BasketTotalAmount(), "4");
}

TEST_F(BasketGridTest, RightClickShowsTheMenuOnlyOverEntries) {
    grid_.resize(633, 482);
    grid_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid_));
    const QPoint inside = grid_.viewport()->rect().center();
    QTest::mouseClick(grid_.viewport(), Qt::RightButton, {}, inside);
    EXPECT_FALSE(grid_.PopupMenu()->isVisible());

    grid_.AddToBasket(Goods("1", "一", "1"));
    QTest::mouseClick(grid_.viewport(), Qt::RightButton, {}, QPoint(20, 5));
    EXPECT_TRUE(grid_.PopupMenu()->isVisible());
    EXPECT_EQ(grid_.PopupMenu()->actions().front()->text(), "删除");
    grid_.PopupMenu()->hide();
}

}  // namespace
}  // namespace varnhold
