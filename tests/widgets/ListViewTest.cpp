/*
 * Exercises ListView as a table of columns, rows, cell texts and one integer value per row, both
 * on its own data and when it shows an outside QStandardItemModel. The tests check that indices
 * past the end append or are ignored, and that values, widths and the selection follow their row
 * or column through inserts and deletes. They also check that only user actions emit RowSelected,
 * HeaderClicked, DoubleClicked and RightClicked. The event tests show the widget and wait until it
 * is exposed before clicking at positions taken from visualRect.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include "widgets/ListView.h"

namespace varnhold {
namespace {

TEST(ListViewTest, ColumnsInsertAtIndexOrAppendWithTheirWidths) {
    ListView list;
    list.InsertColumn(0, QStringLiteral("名称"), 120);
    // Index 9 lies past the one existing column, so the column is appended and gets
    // kDefaultColumnWidth.
    list.InsertColumn(9, QStringLiteral("电话"));
    list.InsertColumn(1, QStringLiteral("地址"), 80);
    ASSERT_EQ(list.ColumnCount(), 3);
    EXPECT_EQ(list.ColumnTitle(1), QStringLiteral("地址"));
    EXPECT_EQ(list.ColumnTitle(2), QStringLiteral("电话"));
    EXPECT_EQ(list.ColumnWidth(2), ListView::kDefaultColumnWidth);
    list.SetColumnWidth(7, 99);  // a missing column is ignored
    // Deleting column 0 shifts the rest left, and each width travels with its column.
    list.DeleteColumn(0);
    EXPECT_EQ(list.ColumnTitle(0), QStringLiteral("地址"));
    EXPECT_EQ(list.ColumnWidth(0), 80);
}

TEST(ListViewTest, CellsAndValuesFollowRowAndColumnChanges) {
    ListView list;
    list.InsertColumn(0, "a");
    list.InsertColumn(1, "b");
    list.AppendRow({"x0", "y0"}, 5);
    // InsertRow adds an empty row at index 0 and pushes x0 and its value 5 to row 1. Setting
    // column 4 is ignored because only two columns exist.
    list.InsertRow(0);
    list.SetCellText(0, 1, "top");
    list.SetCellText(0, 4, "nowhere");
    // A column inserted between existing ones gives every row an empty cell there and shifts y0
    // and top to column 2.
    list.InsertColumn(1, "new");
    EXPECT_EQ(list.CellText(1, 0), "x0");
    EXPECT_EQ(list.CellText(1, 1), "");
    EXPECT_EQ(list.CellText(1, 2), "y0");
    EXPECT_EQ(list.CellText(0, 2), "top");
    EXPECT_EQ(list.ItemValue(1), 5);
    // A row past the end reads as empty text rather than failing.
    EXPECT_EQ(list.CellText(9, 0), "");
    list.DeleteRow(0);
    EXPECT_EQ(list.CellText(0, 0), "x0");
    list.DeleteAllRows();
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_EQ(list.ColumnCount(), 3);
}

TEST(ListViewTest, SelectedRowStaysSelectedWhenColumnsChange) {
    ListView list;
    list.InsertColumn(0, "a");
    list.AppendRow({"x"});
    list.AppendRow({"y"});
    list.SetSelectedRow(1);
    list.InsertColumn(0, "before");
    EXPECT_EQ(list.SelectedRow(), 1);
    list.InsertColumn(9, "after");
    EXPECT_EQ(list.SelectedRow(), 1);
    list.DeleteColumn(0);
    EXPECT_EQ(list.SelectedRow(), 1);
    // Column changes leave the selected row index as it was; only a row inserted above it moves
    // it.
    list.InsertRow(0);
    EXPECT_EQ(list.SelectedRow(), 2) << "the selection moves with its row";
}

TEST(ListViewTest, BulkFillKeepsColumnWidthsAndDropsSelection) {
    ListView list;
    list.InsertColumn(0, "a", 140);
    list.AppendRow({"1"});
    list.SetSelectedRow(0);
    // SetAllRows takes the rows by move. The old selection is dropped and the width set earlier is
    // kept.
    std::vector<ListRow> rows(100000, ListRow{{"v"}, 3});
    list.SetAllRows(std::move(rows));
    EXPECT_EQ(list.RowCount(), 100000);
    EXPECT_EQ(list.ColumnWidth(0), 140);
    EXPECT_EQ(list.SelectedRow(), -1);
    EXPECT_EQ(list.ItemValue(99999), 3);
}

TEST(ListViewTest, RowHeightIsHandedOn) {
    ListView first;
    ListView second;
    first.SetRowHeight(27);
    // The height is taken before the second list has any row, and a row appended later still gets
    // 27.
    second.TakeRowHeightFrom(first);
    second.InsertColumn(0, "a");
    second.AppendRow({"x"});
    EXPECT_EQ(second.rowHeight(0), 27);
}

// A page that keeps its document in a model of its own shows it in the list: the getters read
// that model, a row the user clicks is told, and rows coming and going keep the column widths.
TEST(ListViewTest, AShownModelIsReadAndItsRowsAreSelected) {
    // QStandardItemModel(2, 2) leaves its items null and only (1, 0) is set, yet the click on (1,
    // 1) still selects row 1.
    QStandardItemModel document(2, 2);
    document.setHorizontalHeaderLabels({"名称", "数量"});
    document.setItem(1, 0, new QStandardItem("牛奶"));
    ListView list;
    list.ShowModel(&document);
    list.SetColumnWidth(0, 120);
    EXPECT_EQ(list.RowCount(), 2);
    EXPECT_EQ(list.ColumnCount(), 2);
    EXPECT_EQ(list.ColumnTitle(1), "数量");
    EXPECT_EQ(list.CellText(1, 0), "牛奶");
    EXPECT_EQ(list.CellText(5, 0), "");

    list.resize(300, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QSignalSpy selected(&list, &ListView::RowSelected);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualRect(document.index(1, 1)).center());
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toInt(), 1);
    // Removing model row 0 moves the selected row from 1 to 0. Appending a row keeps the width set
    // after ShowModel.
    document.removeRow(0);
    EXPECT_EQ(list.SelectedRow(), 0);
    document.appendRow(new QStandardItem("面包"));
    EXPECT_EQ(list.CellText(1, 0), "面包");
    EXPECT_EQ(list.ColumnWidth(0), 120);
}

class ListViewEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        list.InsertColumn(0, "a", 100);
        list.InsertColumn(1, "b", 100);
        for (int i = 0; i < 5; ++i) {
            list.AppendRow({QString::number(i), "x"});
        }
        list.resize(300, 200);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }
    // Centre of a cell in viewport coordinates, where the QTest mouse events are aimed.
    QPoint CellCentre(int row, int column) {
        return list.visualRect(list.model()->index(row, column)).center();
    }

    ListView list;
};

TEST_F(ListViewEventTest, UserSelectionIsReportedButSelectionByProgramIsNot) {
    QSignalSpy selected(&list, &ListView::RowSelected);
    // SetSelectedRow changes the selection without emitting RowSelected; only the click below
    // emits, with the row as the first argument. -1 clears the selection.
    list.SetSelectedRow(1);
    EXPECT_EQ(list.SelectedRow(), 1);
    EXPECT_EQ(selected.count(), 0);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CellCentre(3, 1));
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toInt(), 3);
    EXPECT_EQ(list.SelectedRow(), 3);
    list.SetSelectedRow(-1);
    EXPECT_EQ(list.SelectedRow(), -1);
}

TEST_F(ListViewEventTest, ClicksReportRowsAndHeaderColumns) {
    QSignalSpy header(&list, &ListView::HeaderClicked);
    QSignalSpy doubleClicked(&list, &ListView::DoubleClicked);
    QSignalSpy rightClicked(&list, &ListView::RightClicked);
    QHeaderView* top = list.horizontalHeader();
    // Each column is 100 wide, so 20 pixels into section 1 hits column 1's header.
    QTest::mouseClick(top->viewport(), Qt::LeftButton, {},
                      QPoint(top->sectionViewportPosition(1) + 20, top->height() / 2));
    ASSERT_EQ(header.count(), 1);
    EXPECT_EQ(header.at(0).at(0).toInt(), 1);
    // An item view takes a double click only after the press of a first click.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CellCentre(2, 0));
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, CellCentre(2, 0));
    ASSERT_EQ(doubleClicked.count(), 1);
    EXPECT_EQ(doubleClicked.at(0).at(0).toInt(), 2);
    const QPoint at = CellCentre(4, 0);
    // The context-menu event is sent straight to the viewport with local and global positions.
    // Besides RightClicked, it also selects the row under it.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, list.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(list.viewport(), &menu);
    ASSERT_EQ(rightClicked.count(), 1);
    EXPECT_EQ(rightClicked.at(0).at(0).toInt(), 4);
    EXPECT_EQ(list.SelectedRow(), 4);
}

}  // namespace
}  // namespace varnhold
