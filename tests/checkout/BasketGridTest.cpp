#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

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
    bool Edit(int row, int column, const QString& text) {
        return grid_.model()->setData(grid_.model()->index(row, column), text, Qt::EditRole);
    }
    void Add(const MatchRecord& match) { grid_.Model()->AddToBasket(match); }
    QString Total() { return grid_.Items().BasketTotalAmount().ToText(); }
    void Show() {
        grid_.resize(633, 482);
        grid_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid_));
    }
    BasketGrid grid_;
};

TEST_F(BasketGridTest, NewestEntryOnTopInThreeRows) {
    Add(Goods("690", "红茶", "3.3"));
    Add(Goods("691", "绿茶", "2"));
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
    EXPECT_EQ(Total(), "5.3");
    EXPECT_EQ(grid_.Items().BasketTotalQuantity(), 2);
}

TEST_F(BasketGridTest, SameGoodsRaiseTheQuantityOtherNamesMakeNewEntries) {
    for (int i = 0; i < 3; ++i) Add(Goods("690", "红茶", "3.3"));
    Add(Goods("690", "冰红茶", "4"));
    Add(Goods("690", "没有售价", ""));
    ASSERT_EQ(grid_.EntryCount(), 2);
    EXPECT_EQ(grid_.Items().ReadBasketLine(2, "N"),
              (BasketLine{"N", "690", "红茶", "瓶", "500ml", "3.3", "3", "9.9"}));
    EXPECT_EQ(grid_.Items().BasketTotalQuantity(), 4);
    EXPECT_EQ(Total(), "13.9");
}

// What the cashier types into a price or quantity cell is taken only in the counter's forms,
// and what the cell then shows is what the sale charges and stores.
TEST_F(BasketGridTest, EditsTakeOnlyShortWholeQuantitiesAndPlainPrices) {
    static const QByteArray kTenThousandNines(10000, '9');
    const struct {
        int column;
        const char* typed;
        const char* price;  // the cells afterwards
        const char* quantity;
        const char* subtotal;
        bool refused;
    } cases[] = {
        {3, "2", "3.3", "2", "6.6", false},
        {3, "３", "3.3", "3", "9.9", false},
        {3, "-1", "3.3", "-1", "-3.3", false},  // goods brought back
        {3, "1e3", "3.3", "2", "6.6", true},
        {3, "1.9", "3.3", "2", "6.6", true},
        {3, "abc", "3.3", "2", "6.6", true},
        {3, "😀", "3.3", "2", "6.6", true},
        {3, "1'; DELETE FROM 库存表; --", "3.3", "2", "6.6", true},
        {3, "123456", "3.3", "2", "6.6", true},
        {3, kTenThousandNines.constData(), "3.3", "2", "6.6", true},
        {2, "45.67", "45.67", "2", "91.34", false},
        {2, "１２．５", "12.5", "2", "25", false},
        {2, "9999999.99", "9999999.99", "2", "19999999.98", false},
        {2, "2.5.", "3.3", "2", "6.6", true},
        {2, "0.125", "3.3", "2", "6.6", true},
        {2, "-1", "3.3", "2", "6.6", true},
        {2, "10000000", "3.3", "2", "6.6", true},
        {2, "", "3.3", "2", "6.6", true},
    };
    for (const auto& c : cases) {
        grid_.Model()->Clear();
        Add(Goods("690", "红茶", "3.3"));
        ASSERT_TRUE(Edit(0, 3, "2"));
        QSignalSpy refusals(grid_.Model(), &BasketModel::EntryRefused);
        QSignalSpy totals(&grid_, &BasketGrid::TotalsChanged);

        EXPECT_EQ(Edit(0, c.column, QString::fromUtf8(c.typed)), !c.refused) << c.typed;

        EXPECT_EQ(Cell(0, 2), c.price) << c.typed;
        EXPECT_EQ(Cell(0, 3), c.quantity) << c.typed;
        EXPECT_EQ(Cell(0, 4), c.subtotal) << c.typed;
        EXPECT_EQ(Total(), c.subtotal) << c.typed;
        EXPECT_EQ(grid_.Items().ReadBasketLine(1, "").quantity, c.quantity) << c.typed;
        EXPECT_EQ(refusals.size(), c.refused ? 1 : 0) << c.typed;
        EXPECT_EQ(totals.size(), c.refused ? 0 : 1) << c.typed;
    }
    const QSignalSpy quantity(grid_.Model(), &BasketModel::EntryRefused);
    Edit(0, 3, "x");
    Edit(0, 2, "x");
    ASSERT_EQ(quantity.size(), 2);
    EXPECT_EQ(quantity[0][0].toString(), "数量只能是不超过5位的整数，退货时在前面加负号。");
    EXPECT_EQ(quantity[1][0].toString(),
              "单价只能是整数部分不超过7位、小数不超过2位的数字。");
}

// The unit price cell starts as the goods' 售价 as it is stored, where that text reads the
// amount charged; the sale line read for storing keeps the amount's own form, and a price the
// cashier types shows as the amount it reads.
TEST_F(BasketGridTest, TheUnitPriceStartsAsTheStoredSellingPrice) {
    struct Case {
        const char* stored;
        const char* shown;
        const char* line;  // 单价 of the line settlement reads
        const char* subtotal;
    };
    const Case cases[] = {
        {"1.50", "1.50", "1.5", "3"},
        {"12.00", "12.00", "12", "24"},
        {"3", "3", "3", "6"},
        {"0.05", "0.05", "0.05", "0.1"},
        // More decimals than the cent: the amount charged shows, not a price never charged.
        {"1.555", "1.56", "1.56", "3.12"},
        {"1234.56006", "1234.56", "1234.56", "2469.12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        grid_.Model()->Clear();
        Add(Goods("690", "红茶", c.stored));
        Add(Goods("690", "红茶", c.stored));
        EXPECT_EQ(Cell(0, 2), c.shown);
        EXPECT_EQ(grid_.model()->index(0, 2).data(Qt::EditRole).toString(), c.shown);
        EXPECT_EQ(Cell(0, 4), c.subtotal);
        const BasketLine line = grid_.Items().ReadBasketLine(1, "N");
        EXPECT_EQ(line.unitPrice, c.line);
        EXPECT_EQ(line.subtotal, c.subtotal);
    }
    grid_.Model()->Clear();
    Add(Goods("690", "红茶", "1.50"));
    ASSERT_TRUE(Edit(0, 2, "2.00"));
    Add(Goods("690", "红茶", "1.50"));
    EXPECT_EQ(Cell(0, 2), "2");
    EXPECT_EQ(Cell(0, 4), "4");
}

// Goods are sold only at a price the counter can hold, as its own cells take one: a stored
// price beyond that (texts of older stores, or stored by hand) is refused with its text, and
// never sold at some other amount.
TEST_F(BasketGridTest, StoredPricesTheCounterCannotHoldAreRefused) {
    QSignalSpy refused(grid_.Model(), &BasketModel::EntryRefused);
    const struct {
        const char* price;
        const char* total;  // nullptr: refused
    } cases[] = {
        {"9999999.99", "9999999.99"},
        {"１２", "12"},
        {" 3.50 ", "3.5"},
        {"1234.56006", "1234.56"},  // single-precision texts of older stores
        {"1e309", nullptr},
        {"99999999999999999999", nullptr},
        {"92233720368547758.07", nullptr},
        {"10000000", nullptr},
        {"-1", nullptr},
        {"1,5", nullptr},
        {"abc", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        grid_.Model()->Clear();
        refused.clear();
        Add(Goods("690", "红茶", QString::fromUtf8(c.price)));
        if (c.total) {
            EXPECT_EQ(grid_.EntryCount(), 1);
            EXPECT_EQ(Total(), c.total);
            EXPECT_EQ(refused.count(), 0);
        } else {
            EXPECT_EQ(grid_.EntryCount(), 0);
            ASSERT_EQ(refused.count(), 1);
            EXPECT_EQ(refused.at(0).at(0).toString(),
                      QStringLiteral("商品售价无效：%1。").arg(QString::fromUtf8(c.price)));
        }
    }
}

TEST_F(BasketGridTest, ARescanChargesThePriceTheEntryShows) {
    Add(Goods("690", "红茶", "3.3"));
    ASSERT_TRUE(Edit(0, 2, "1.5"));
    Add(Goods("690", "红茶", "3.3"));
    EXPECT_EQ(Cell(0, 2), "1.5");
    EXPECT_EQ(Cell(0, 3), "2");
    EXPECT_EQ(Cell(0, 4), "3");
    EXPECT_EQ(Total(), "3");
}

TEST_F(BasketGridTest, TotalAmountIsExactToTheCent) {
    struct Case {
        std::vector<const char*> prices;  // one scan each; equal prices are the same goods
        const char* total;
    };
    const Case cases[] = {
        {{}, "0"},
        {{"3.3"}, "3.3"},
        {{"9999.99", "9999.99"}, "19999.98"},
        {{"12345.67"}, "12345.67"},
        {{"45.67", "45.67", "45.67"}, "137.01"},
        {{"123456.7"}, "123456.7"},
        {{"999999", "1"}, "1000000"},
        {{"1234567"}, "1234567"},
        {{"0.1", "0.2"}, "0.3"},
        {{"1234.56006"}, "1234.56"},  // a price stored by older versions
    };
    for (const Case& c : cases) {
        grid_.Model()->Clear();
        for (const char* price : c.prices) Add(Goods(price, "x", price));
        EXPECT_EQ(Total(), c.total);
        if (!c.prices.empty()) {
            const BasketLine line = grid_.Items().ReadBasketLine(1, "");
            EXPECT_EQ(line.subtotal, Cell(0, 4));
            EXPECT_EQ(line.unitPrice, Cell(0, 2));
        }
    }
}

// The cashier sees a re-scanned entry's new quantity and subtotal at once, not after the next
// new goods: the screen shows what a fresh drawing of the grid shows.
TEST_F(BasketGridTest, ARescanIsRedrawnAtOnce) {
    Show();
    Add(Goods("691", "绿茶", "2"));
    Add(Goods("690", "红茶", "3.3"));
    QApplication::processEvents();
    auto onScreen = [this] {
        QApplication::processEvents();
        return grid_.screen()->grabWindow(grid_.winId()).toImage();
    };
    const QImage before = onScreen();
    Add(Goods("690", "红茶", "3.3"));
    Add(Goods("691", "绿茶", "2"));
    const QImage after = onScreen();
    EXPECT_NE(after, before);
    EXPECT_EQ(after, grid_.grab().toImage().convertToFormat(after.format()));
}

TEST_F(BasketGridTest, OnlyUnitPriceAndQuantityCanBeEdited) {
    Add(Goods("690", "红茶", "3.3"));
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 5; ++column) {
            const bool editable =
                grid_.model()->flags(grid_.model()->index(row, column)) & Qt::ItemIsEditable;
            EXPECT_EQ(editable, row == 0 && (column == 2 || column == 3)) << row << column;
        }
    }
    EXPECT_FALSE(Edit(0, 4, "1"));
    EXPECT_EQ(Cell(0, 4), "3.3");
}

TEST_F(BasketGridTest, DeleteRemovesTheSelectedEntryOnly) {
    Add(Goods("3", "三", "3"));
    Add(Goods("2", "二", "2"));
    Add(Goods("1", "一", "1"));
    grid_.RemoveBasketEntry();  // nothing selected: nothing removed
    EXPECT_EQ(grid_.EntryCount(), 3);

    QSignalSpy done(&grid_, &BasketGrid::CashierDone);
    grid_.selectRow(5);  // the last row of the second entry
    grid_.PopupMenu()->actions().front()->trigger();
    ASSERT_EQ(grid_.EntryCount(), 2);
    EXPECT_EQ(Cell(0, 0), "1");
    EXPECT_EQ(Cell(3, 0), "3");
    EXPECT_EQ(grid_.rowSpan(3, 2), 3);
    EXPECT_EQ(Total(), "4");
    EXPECT_EQ(done.size(), 1);

    // The Delete key does the same.
    grid_.selectRow(3);
    QTest::keyClick(&grid_, Qt::Key_Delete);
    ASSERT_EQ(grid_.EntryCount(), 1);
    EXPECT_EQ(Cell(0, 0), "1");
    EXPECT_EQ(done.size(), 2);
    grid_.clearSelection();
    QTest::keyClick(&grid_, Qt::Key_Delete);
    EXPECT_EQ(grid_.EntryCount(), 1);
}

TEST_F(BasketGridTest, RightClickShowsTheMenuOnlyOverEntries) {
    Show();
    const QPoint inside = grid_.viewport()->rect().center();
    QTest::mouseClick(grid_.viewport(), Qt::RightButton, {}, inside);
    EXPECT_FALSE(grid_.PopupMenu()->isVisible());

    Add(Goods("1", "一", "1"));
    QTest::mouseClick(grid_.viewport(), Qt::RightButton, {}, QPoint(20, 5));
    EXPECT_TRUE(grid_.PopupMenu()->isVisible());
    EXPECT_EQ(grid_.PopupMenu()->actions().front()->text(), "删除");
    grid_.PopupMenu()->hide();
}

// "商品" heads the goods columns 0 and 1 as one cell: its letters stand in the middle of both
// columns, with no border between them.
TEST_F(BasketGridTest, TheGoodsTitleSpansTheFirstTwoColumns) {
    Show();
    QHeaderView* header = grid_.horizontalHeader();
    const QImage image = header->grab().toImage();
    const int goodsWidth = header->sectionSize(0) + header->sectionSize(1);
    int left = goodsWidth;
    int right = -1;
    for (int x = 0; x < goodsWidth; ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) > 200) {  // white letters on blue
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_GE(right, left) << "no title drawn";
    EXPECT_NEAR((left + right) / 2.0, goodsWidth / 2.0, 3);
}

TEST_F(BasketGridTest, TheNameColumnTakesTheWidthTheOthersLeave) {
    for (const int width : {414, 633, 979, 1533}) {
        grid_.resize(width, 482);
        Show();
        grid_.resize(width, 482);
        QApplication::processEvents();
        const QHeaderView* header = grid_.horizontalHeader();
        for (const int c : {0, 2, 3, 4}) {
            EXPECT_EQ(header->sectionSize(c), BasketGrid::kColumnWidths[c]) << width;
        }
        EXPECT_EQ(header->length(), grid_.viewport()->width()) << width;
        EXPECT_GT(header->sectionSize(1), 0) << width;
    }
}

}  // namespace
}  // namespace varnhold
