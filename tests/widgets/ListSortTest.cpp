/*
 * Checks the list sorting helpers against fixed cases and against a plain reference insertion. The
 * insert-position cases pin how ties, the numeric tolerance, case folding and GBK byte order place
 * one key among sorted keys. The sort cases fill a two-column list whose second column and item
 * value record each row's first position, so a sort that moves a cell without its row or value
 * shows up. The selection fixture checks that the selected row is found again after sorting, and
 * the last test compares InsertionSortOrder with a straightforward array insertion on long random
 * lists.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "common/Convert.h"
#include "widgets/ListSort.h"
#include "widgets/ListView.h"

namespace varnhold {
namespace {

// One insert-position case. The expected value is a 1-based position, so 1 means before all keys
// and keys.size() + 1 means after the last one.
struct InsertCase {
    const char* name;
    QStringList keys;
    QString key;
    bool asNumbers;
    bool caseMatters;
    int expected;
};

// Key 3 among 1..5 gives 4: the search stops on the equal key and places the new one right after
// it, as PlainInsertionOrder below does. 3.00000005 counts as equal to 3 but 2.9999998 does not,
// so the tolerance lies between 5e-8 and 2e-7.
TEST(FindInsertPositionTest, PlacesKeyByTheTieRules) {
    const InsertCase cases[] = {
        {"empty keys", {}, "7", true, true, 1},
        {"equal to the last goes after it", {"1", "2", "3"}, "3", true, true, 4},
        {"equal to the first goes before it", {"1", "2", "3"}, "1", true, true, 1},
        {"equal in the middle goes right after", {"1", "2", "3", "4", "5"}, "3", true, true, 4},
        {"within the tolerance is equal", {"1", "2", "3", "4", "5"}, "3.00000005", true, true, 4},
        {"beyond the tolerance is smaller", {"1", "2", "3", "4", "5"}, "2.9999998", true, true, 3},
        {"text that is no number is 0", {"-1", "1"}, "abc", true, true, 2},
        {"numbers, not texts", {"9", "10"}, "100", true, true, 3},
        {"texts, not numbers", {"10", "9"}, "100", false, true, 2},
        {"case ignored", {"abc", "abd"}, "ABE", false, false, 3},
        {"case matters", {"abc", "abd"}, "ABE", false, true, 1},
        {"full-width letters fold to capitals", {"Ａ", "Ｃ"}, "ｂ", false, false, 2},
        {"full-width small letters sort after capitals", {"Ａ", "Ｃ"}, "ｂ", false, true, 3},
        {"GBK code order, not Unicode order", {"阿强", "李四", "张三"}, "王五", false, true, 3},
        {"trail byte of a two-byte character is never folded", {"丳"}, "丄", false, false, 1},
    };
    for (const InsertCase& c : cases) {
        EXPECT_EQ(FindInsertPosition(c.keys, c.key, c.asNumbers, c.caseMatters), c.expected)
            << c.name;
    }
}

// Fills a list with rows {text, tag} whose item values are 100 + their first position.
void Fill(ListView& list, const QStringList& texts) {
    list.InsertColumn(0, QStringLiteral("值"));
    list.InsertColumn(1, QStringLiteral("标记"));
    for (int i = 0; i < texts.size(); ++i) {
        list.AppendRow({texts[i], QString::number(i)}, 100 + i);
    }
}

// Reads one column top to bottom, so it can be compared with an expected list in display order.
QStringList Column(const ListView& list, int column) {
    QStringList texts;
    for (int row = 0; row < list.RowCount(); ++row) {
        texts.append(list.CellText(row, column));
    }
    return texts;
}

// One sort case: the texts fill column 0, and the expected list is column 0 after an ascending
// sort. Whole cells are compared, so trimmed blanks must still be in them.
struct SortCase {
    const char* name;
    QStringList texts;
    bool asNumbers;
    bool caseMatters;
    QStringList expected;
};

TEST(SortListByColumnTest, SortsRowsAndCarriesTheirValues) {
    const SortCase cases[] = {
        {"numbers", {"10", "9", "100", "9.5"}, true, true, {"9", "9.5", "10", "100"}},
        {"the same as texts", {"10", "9", "100", "9.5"}, false, true, {"10", "100", "9", "9.5"}},
        {"blanks are no part of the key but stay in the cell",
         {" 12 ", "5", "100"},
         true,
         true,
         {"5", " 12 ", "100"}},
        {"full-width and ASCII blanks trimmed from text keys",
         {"　c　", " d", "b"},
         false,
         true,
         {"b", "　c　", " d"}},
        {"full-width digits count as numbers", {"１２", "3"}, true, true, {"3", "１２"}},
        {"a price that is no number sorts as 0",
         {"5", "abc", "-1"},
         true,
         true,
         {"-1", "abc", "5"}},
        {"case ignored", {"ABD", "abc"}, false, false, {"abc", "ABD"}},
        {"case matters", {"abc", "ABD"}, false, true, {"ABD", "abc"}},
        {"Chinese names by GBK code",
         {"张三", "李四", "王五", "阿强"},
         false,
         true,
         {"阿强", "李四", "王五", "张三"}},
    };
    for (const SortCase& c : cases) {
        ListView list;
        Fill(list, c.texts);
        SortListByColumn(list, 0, c.asNumbers, c.caseMatters);
        EXPECT_EQ(Column(list, 0), c.expected) << c.name;
        // Column 1 holds the row's first position, so the text and the value 100 + first must have
        // moved with it.
        for (int row = 0; row < list.RowCount(); ++row) {
            const int first = list.CellText(row, 1).toInt();
            EXPECT_EQ(list.CellText(row, 0), c.texts[first]) << c.name << ": row torn apart";
            EXPECT_EQ(list.ItemValue(row), 100 + first) << c.name << ": value left behind";
        }
    }
}

// Trace: B is placed first. A1 is smaller than the last key B and not greater than the first, so
// it goes in front. A2 equals the first key A1 and also goes in front, giving A2, A1, B. On the
// second sort A1 equals the last placed key A2 and is appended, so the order holds.
TEST(SortListByColumnTest, TiedRowsKeepTheOrderOfTheInsertionSearch) {
    ListView list;
    list.InsertColumn(0, QStringLiteral("键"));
    list.InsertColumn(1, QStringLiteral("名"));
    list.AppendRow({"B", "B"});
    list.AppendRow({"A", "A1"});
    list.AppendRow({"A", "A2"});
    SortListByColumn(list, 0, false, true);
    EXPECT_EQ(Column(list, 1), (QStringList{"A2", "A1", "B"}));
    SortListByColumn(list, 0, false, true);
    EXPECT_EQ(Column(list, 1), (QStringList{"A2", "A1", "B"}));
}

class SortSelectionTest : public ::testing::Test {
protected:
    // Row i has key 300 - i and value i, so an ascending numeric sort puts row i at 299 - i. A
    // selected row that moves far down then lies outside the 200-pixel view unless the sort
    // scrolls to it.
    void SetUp() override {
        Fill(list, {});
        for (int i = 0; i < 300; ++i) {
            list.AppendRow({QString::number(300 - i), QString::number(i)}, i);
        }
        list.resize(300, 200);
        list.show();
    }
    // True when the row's first cell overlaps the visible viewport, that is, when the row is at
    // least partly in view.
    bool RowInView(int row) {
        return list.viewport()->rect().intersects(list.visualRect(list.model()->index(row, 0)));
    }

    ListView list;
};

TEST_F(SortSelectionTest, SelectedRowStaysSelectedAndInView) {
    list.SetSelectedRow(5);
    SortListByColumn(list, 0, true, true);
    ASSERT_EQ(list.SelectedRow(), 294);
    EXPECT_EQ(list.CellText(294, 1), "5");
    EXPECT_TRUE(RowInView(294));
}

// The selected row leaves the sort with its value 0 turned into 1, which it then shares with
// original row 1. The selection goes to the earlier of the two, and the changed value is not put
// back.
TEST_F(SortSelectionTest, SelectedRowWithValueZeroKeepsTheValueOne) {
    // Row 0 has the value 0 and row 1 the value 1: after the sort row "1" comes first.
    list.SetSelectedRow(0);
    SortListByColumn(list, 0, true, true);
    EXPECT_EQ(list.ItemValue(299), 1);
    EXPECT_EQ(list.CellText(299, 1), "0");
    EXPECT_EQ(list.SelectedRow(), 298) << "the first row carrying the mark is selected";
    EXPECT_EQ(list.CellText(298, 1), "1");
}

// With no selection, row 0 keeps its value 0 at its new place, row 299.
TEST_F(SortSelectionTest, NoSelectionStaysNone) {
    SortListByColumn(list, 0, true, true);
    EXPECT_EQ(list.SelectedRow(), -1);
    EXPECT_EQ(list.ItemValue(299), 0);
}

// Without columns there is no key to sort by, so the values are untouched, including the selected
// row's value 0.
TEST(SortListByColumnTest, ListWithoutColumnsIsLeftAlone) {
    ListView list;
    list.InsertRow(0);
    list.InsertRow(1);
    list.SetItemValue(1, 7);
    list.SetSelectedRow(0);
    SortListByColumn(list, 0, true, true);
    EXPECT_EQ(list.ItemValue(0), 0);
    EXPECT_EQ(list.ItemValue(1), 7);
}

// The insertion as written down: a growing array and the binary search over it.
std::vector<int> PlainInsertionOrder(const QStringList& keys, bool asNumbers, bool caseMatters) {
    // Three-way comparison: numbers go through CompareSortNumbers on the parsed values, texts by
    // plain byte order of their sort bytes.
    auto compare = [&](int a, int b) {
        if (asNumbers) {
            return CompareSortNumbers(ToNumber(keys[a]), ToNumber(keys[b]));
        }
        const QByteArray x = TextSortBytes(keys[a], caseMatters);
        const QByteArray y = TextSortBytes(keys[b], caseMatters);
        return x == y ? 0 : (x < y ? -1 : 1);
    };
    std::vector<int> placed;
    for (int key = 0; key < keys.size(); ++key) {
        const int c = static_cast<int>(placed.size());
        int at = 0;
        // Keys not smaller than the last are appended, so ties at the end keep their arrival
        // order. Keys not greater than the first go in front because at stays 0, which reverses
        // ties with the first key.
        if (c == 0 || compare(key, placed[c - 1]) >= 0) {
            at = c;
        } else if (compare(key, placed[0]) > 0) {
            // The loop keeps placed[lo - 1] < key < placed[hi - 1], with both counted from 1. It
            // ends when the two are adjacent, or at once on meeting an equal key, and the key goes
            // right after placed[lo - 1]. Which equal key is met first depends on the midpoints,
            // so a tie need not land after the last equal key.
            int lo = 1;
            int hi = c;
            while (lo < hi - 1) {
                const int mid = (lo + hi) / 2;
                const int d = compare(key, placed[mid - 1]);
                if (d == 0) {
                    lo = mid;
                    break;
                }
                (d < 0 ? hi : lo) = mid;
            }
            at = lo;
        }
        placed.insert(placed.begin() + at, key);
    }
    return placed;
}

TEST(InsertionSortOrderTest, LongListsGiveTheOrderOfPlainInsertion) {
    // Many ties and enough keys to split the blocks of the fast insertion several times;
    // numbers a few 1e-8 apart are equal to some neighbours and not to others.
    QRandomGenerator random(42);
    QStringList numbers;
    QStringList texts;
    for (int i = 0; i < 2600; ++i) {
        // Each value is an integer 0..39 plus 0.5 plus 0 to 3 steps of 4e-8. Twelve significant
        // digits keep the step, e.g. 39.50000012.
        numbers.append(
            QString::number(random.bounded(40) + 0.5 + random.bounded(4) * 0.00000004, 'g', 12));
        // Seven prefixes times eight digits give only 56 distinct texts over 2600 keys. They mix
        // case, full-width letters and Chinese, so folding and GBK order both matter.
        texts.append(QStringList{"a", "B", "b", "张", "阿", "Ａ", "ａ"}[random.bounded(7)] +
                     QString::number(random.bounded(8)));
    }
    // Both sides return the original indices in sorted order, so they must match exactly, ties
    // included.
    EXPECT_EQ(InsertionSortOrder(numbers, true, true), PlainInsertionOrder(numbers, true, true));
    EXPECT_EQ(InsertionSortOrder(texts, false, false), PlainInsertionOrder(texts, false, false));
    EXPECT_EQ(InsertionSortOrder(texts, false, true), PlainInsertionOrder(texts, false, true));
}

}  // namespace
}  // namespace varnhold
