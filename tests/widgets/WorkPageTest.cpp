/*
 * Checks how a WorkPage keeps list column widths in the settings under a name. The stored widths
 * are applied only once settings are attached, and ShutDown writes the current widths before it
 * calls the page's SaveState.
 */
#include <gtest/gtest.h>

#include "app/SettingsFile.h"
#include "support/TestSupport.h"
#include "widgets/ListView.h"
#include "widgets/WorkPage.h"

namespace varnhold {
namespace {

// A page with one list whose widths outlive the run, and state of its own that it saves.
class KeepingPage : public WorkPage {
public:
    explicit KeepingPage(SettingsFile& settings) : settings_(settings) {
        list = AddControl<ListView>(this, "超表5", {0, 0, 300, 200});
        list->InsertColumn(0, QStringLiteral("名称"), 50);
        list->InsertColumn(1, QStringLiteral("地址"), 50);
        KeepColumnWidths(list, QStringLiteral("表5"));
    }

    ListView* list;
    // Stays "<not saved>" unless SaveState runs; then it holds the widths already stored at that
    // moment.
    QString widthsWhenStateSaved = QStringLiteral("<not saved>");

protected:
    void SaveState() override {
        widthsWhenStateSaved =
            settings_.ReadSetting(QStringLiteral("列表间距"), QStringLiteral("表5"));
    }

private:
    SettingsFile& settings_;
};

TEST(WorkPageTest, KeptWidthsComeBackAndAreSavedBeforeThePagesOwnState) {
    const test::RunDirectory dir;
    SettingsFile settings(dir.Path());
    ASSERT_TRUE(settings.WriteSetting("列表间距", "表5", "80；90；"));
    KeepingPage page(settings);
    page.ApplyKeptColumnWidths();
    EXPECT_EQ(page.list->ColumnWidth(0), 50) << "nothing without the settings lent";

    page.Attach({nullptr, &settings, StatusLine(), dir.Path()});
    page.ApplyKeptColumnWidths();
    EXPECT_EQ(page.list->ColumnWidth(0), 80);
    EXPECT_EQ(page.list->ColumnWidth(1), 90);

    page.list->SetColumnWidth(1, 120);
    page.ShutDown();
    // Widths are stored as numbers, each followed by a full-width semicolon; 120 replaces 90 for
    // column 1.
    EXPECT_EQ(settings.ReadSetting("列表间距", "表5"), "80；120；");
    EXPECT_EQ(page.widthsWhenStateSaved, "80；120；");
}

}  // namespace
}  // namespace varnhold
