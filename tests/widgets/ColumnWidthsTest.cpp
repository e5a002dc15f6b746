#include <gtest/gtest.h>

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

#include "app/SettingsFile.h"
#include "common/Gbk.h"
#include "support/TestSupport.h"
#include "widgets/ColumnWidths.h"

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
