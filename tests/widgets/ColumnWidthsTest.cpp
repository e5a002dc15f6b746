#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include "app/SettingsFile.h"
#include "common/Gbk.h"
#include "support/TestSupport.h"
#include "widgets/ColumnWidths.h"
#include "widgets/ListView.h"

using namespace varnhold;

namespace {

struct ListFixture {
    QStandardItemModel model;
    QTableView view;
    explicit ListFixture(const QList<int>& widths) : model(0, static_cast<int>(widths.size())) {
        view.setModel(&model);
        view.horizontalHeader()->setMinimumSectionSize(0);
        for (int i = 0; i < widths.size(); ++i) {
            view.setColumnWidth(i, widths[i]);
        }
    }
    QList<int> Widths() const {
        QList<int> widths;
        for (int i = 0; i < model.columnCount(); ++i) {
            widths.append(view.columnWidth(i));
        }
        return widths;
    }
};

}  // namespace

TEST(ColumnWidths, TextForm) {
    EXPECT_EQ(ColumnWidthText(QList<int>{80, 120, 60}), "80；120；60；");
    EXPECT_EQ(ToGbk(ColumnWidthText(QList<int>{80})), QByteArray("80\xA3\xBB"));
    EXPECT_EQ(ColumnWidthText(QList<int>{}), "");
    ListFixture noColumns({});
    EXPECT_EQ(ColumnWidthText(&noColumns.view), "");
}

TEST(ColumnWidths, SavedWidthsComeBack) {
    test::RunDirectory dir;
    SettingsFile settings(dir.Path());
    ListFixture saved({120, 130, 70, 100, 100});
    SaveColumnWidths(settings, &saved.view, "表5");
    EXPECT_EQ(settings.ReadSetting("列表间距", "表5"), "120；130；70；100；100；");

    ListFixture restored({50, 50, 50, 50, 50});
    ApplySavedColumnWidths(settings, &restored.view, "表5");
    EXPECT_EQ(restored.Widths(), (QList<int>{120, 130, 70, 100, 100}));
}

TEST(ColumnWidths, StoredPiecesApplyOnlyToExistingColumns) {
    const struct {
        QString stored;
        QList<int> before;
        QList<int> after;
    } cases[] = {
        {"40；；60；", {50, 50, 50, 50}, {40, 0, 60, 50}},
        {"10；20；30；40；", {50, 50}, {10, 20}},
        {"", {50, 70}, {50, 70}},
        {"abc；90；", {50, 70}, {0, 90}},
    };
    for (const auto& c : cases) {
        test::RunDirectory dir;
        SettingsFile settings(dir.Path());
        if (!c.stored.isEmpty()) {
            ASSERT_TRUE(settings.WriteSetting("列表间距", "表6", c.stored));
        }
        ListFixture list(c.before);
        ApplySavedColumnWidths(settings, &list.view, "表6");
        EXPECT_EQ(list.Widths(), c.after) << c.stored.toStdString();
    }
}

TEST(ColumnWidths, OnlyAStoredTextCountsAsStoredWidths) {
    test::RunDirectory dir;
    SettingsFile settings(dir.Path());
    EXPECT_FALSE(HasSavedColumnWidths(settings, "表91"));
    ASSERT_TRUE(settings.WriteSetting("列表间距", "表91", ""));
    EXPECT_FALSE(HasSavedColumnWidths(settings, "表91"));
    ASSERT_TRUE(settings.WriteSetting("列表间距", "表91", "80；"));
    EXPECT_TRUE(HasSavedColumnWidths(settings, "表91"));
}

namespace {

// A list on the screen, its columns at the 50 pixels new columns get.
struct ShownList {
    ListView list;
    explicit ShownList(const QStringList& titles) {
        for (const QString& title : titles) list.InsertColumn(list.ColumnCount(), title);
        list.resize(640, 300);
        list.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
    }
    int TextWidth(const QString& text) const {
        return QFontMetrics(list.font()).horizontalAdvance(text);
    }
    // Whether the column shows the text whole, with a little room beside it.
    bool ShowsWhole(int column, const QString& text) const {
        return list.ColumnWidth(column) > TextWidth(text);
    }
};

}  // namespace

// Without stored widths a list shows its titles and texts whole; no column is wider than half
// the view, and short columns are narrow.
TEST(ColumnWidths, ColumnsFitTheirTitlesAndTexts) {
    ShownList shown({"单号", "商品名称", "单位", "原因"});
    const QString longName = QString(60, QChar(u'茶'));
    shown.list.SetAllRows({{{"20240305090001", "可口可乐", "瓶", ""}},
                           {{"20240305090002", "康师傅红茶 500ml", "瓶", longName}}});
    FitColumnsToContents(&shown.list);
    EXPECT_TRUE(shown.ShowsWhole(0, "20240305090001"));
    EXPECT_TRUE(shown.ShowsWhole(1, "康师傅红茶 500ml"));
    EXPECT_TRUE(shown.ShowsWhole(2, "单位"));
    EXPECT_LT(shown.list.ColumnWidth(2), ListView::kDefaultColumnWidth);
    EXPECT_EQ(shown.list.ColumnWidth(3), shown.list.viewport()->width() / 2);
    for (int column = 0; column < 3; ++column) {
        EXPECT_LT(shown.list.ColumnWidth(column), shown.TextWidth("20240305090001") + 40);
    }

    // A list without rows shows its titles.
    shown.list.DeleteAllRows();
    FitColumnsToContents(&shown.list);
    EXPECT_TRUE(shown.ShowsWhole(1, "商品名称"));
    EXPECT_LT(shown.list.ColumnWidth(0), shown.TextWidth("20240305090001"));
}

// A list of 100,000 rows is fitted on the rows in view and a sample beside them, never by
// reading every row: a long text far down does not count, one among the first rows does.
TEST(ColumnWidths, OnlyTheFirstRowsOfALongListAreMeasured) {
    ShownList shown({"条码", "商品名称"});
    std::vector<ListRow> rows(100000, ListRow{{"6901234567892", "红茶"}});
    rows.back().cells[1] = QStringLiteral("最后一行里很长很长的商品名称");
    rows[150].cells[0] = QStringLiteral("69012345678921234");
    shown.list.SetAllRows(std::move(rows));
    FitColumnsToContents(&shown.list);
    EXPECT_TRUE(shown.ShowsWhole(0, "69012345678921234"));
    EXPECT_TRUE(shown.ShowsWhole(1, "商品名称"));
    EXPECT_FALSE(shown.ShowsWhole(1, "最后一行里很长很长的商品名称"));
}

// A barcode column is widened to show 13 digits whole, never narrowed, and a width the user
// set is left as it is.
TEST(ColumnWidths, ABarcodeColumnIsWidenedUntilTheUserSizesIt) {
    ShownList shown({"商品类别", "商品条码"});
    shown.list.SetColumnWidth(0, 90);
    shown.list.SetAllRows({{{"饮", "6901234567892"}}, {{"饮", "690"}}});
    WidenColumnToContents(&shown.list, 1);
    EXPECT_TRUE(shown.ShowsWhole(1, "6901234567892"));
    WidenColumnToContents(&shown.list, 0);
    EXPECT_EQ(shown.list.ColumnWidth(0), 90);

    // The user narrows it: refilling the list keeps the user's width.
    shown.list.SetColumnWidth(1, 60);
    shown.list.SetAllRows({{{"饮", "6901234567892"}}});
    WidenColumnToContents(&shown.list, 1);
    EXPECT_EQ(shown.list.ColumnWidth(1), 60);
    WidenColumnToContents(&shown.list, 7);  // no such column
    EXPECT_EQ(shown.list.ColumnCount(), 2);
}
