#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>

#include "ui/ShopDaysFixture.h"
#include "widgets/ColumnWidths.h"

namespace varnhold {
namespace {

// The reports in the main window after three days at the counter and a delivery with a gift.
class ReportPageWindowTest : public test::ShopDaysFixture {
protected:
    void SetUp() override {
        ShopDaysFixture::SetUp();
        SellAt(MakeDateTime(2024, 3, 4, 10, 0), {"690", "690"});
        SellAt(MakeDateTime(2024, 3, 5, 9, 30), {"690", "691"});
        SellAt(MakeDateTime(2024, 3, 5, 15, 10), {"691"});
        SellAt(MakeDateTime(2024, 3, 6, 11, 0), QStringList(10, "690"));
        BookDelivery(
            "2024030408051", "2024年3月4日8时5分", "3.02",
            {{"690", "红茶", "1.005", "3", "3.02", "0"}, {"691", "薯片", "4", "1", "4", "1"}});
        Press("按钮9", 3);
        list_ = Control<ListView>("超级列表框10");
    }
    void MakeReport(const char* kindButton, int day) {
        ChooseDate("月历1", 2024, 3, day);
        Click(kindButton);
        Click("按钮20");
    }
    void ClickHeader(int column) {
        QHeaderView* header = list_->horizontalHeader();
        const QPoint place(header->sectionViewportPosition(column) + 10, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, place);
    }

    ListView* list_ = nullptr;
};

TEST_F(ReportPageWindowTest, SalesAndPurchasesOfADayAndAMonthAddUp) {
    MakeReport("单选框14", 5);  // the sales of March
    EXPECT_EQ(ColumnTexts(list_, 2), QStringList({"690", "691"}));
    EXPECT_EQ(ColumnTexts(list_, 3), QStringList({"红茶", "薯片"}));
    EXPECT_EQ(ColumnTexts(list_, 9), QStringList({"13", "2"}));
    EXPECT_EQ(ColumnTexts(list_, 10), QStringList({"30.55", "13"}));
    EXPECT_EQ(Status(), "总合计：43.55元");

    MakeReport("单选框13", 5);  // the sales of 5 March
    EXPECT_EQ(ColumnTexts(list_, 2), QStringList({"691", "690"}));
    EXPECT_EQ(ColumnTexts(list_, 9), QStringList({"2", "1"}));
    EXPECT_EQ(Status(), "总合计：15.35元");

    MakeReport("单选框15", 4);  // the delivery of 4 March: what it cost, the gift for nothing
    EXPECT_EQ(Titles(list_).mid(8), QStringList({"进价", "零售价", "批发价", "数量", "小计"}));
    EXPECT_EQ(ColumnTexts(list_, 11), QStringList({"3", "1"}));
    EXPECT_EQ(ColumnTexts(list_, 12), QStringList({"3.02", "0"}));
    EXPECT_EQ(Status(), "总合计：3.02元");

    MakeReport("单选框16", 5);
    EXPECT_EQ(list_->RowCount(), 2);
    MakeReport("单选框15", 5);  // no delivery that day
    EXPECT_EQ(list_->RowCount(), 0);
    EXPECT_EQ(list_->ColumnCount(), 13);
    EXPECT_EQ(Status(), "总合计：0元");
}

// The span buttons are a choice of their own: choosing a report kind leaves the span chosen,
// and choosing a span leaves the kind, although the span buttons sit in a panel inside the
// panel of the kind buttons.
TEST_F(ReportPageWindowTest, ChoosingASpanOrAKindKeepsTheOtherChoice) {
    Click("单选框26");  // the month
    Click("单选框15");  // the purchases of a day
    EXPECT_TRUE(Control<QRadioButton>("单选框26")->isChecked());
    EXPECT_FALSE(Control<QRadioButton>("单选框27")->isChecked());
    Click("单选框25");  // the year
    EXPECT_TRUE(Control<QRadioButton>("单选框15")->isChecked());
    EXPECT_FALSE(Control<QRadioButton>("单选框13")->isChecked());
    // The kind alone decides what the report covers.
    MakeReport("单选框15", 4);
    EXPECT_EQ(ColumnTexts(list_, 12), QStringList({"3.02", "0"}));
    EXPECT_TRUE(Control<QRadioButton>("单选框25")->isChecked());
}

// The first seven columns sort as texts, the others as numbers.
TEST_F(ReportPageWindowTest, HeaderClicksSortTextsAndNumbers) {
    MakeReport("单选框14", 5);
    ClickHeader(9);
    EXPECT_EQ(ColumnTexts(list_, 9), QStringList({"2", "13"}));
    ClickHeader(3);
    EXPECT_EQ(ColumnTexts(list_, 3), QStringList({"红茶", "薯片"}));
    ClickHeader(0);
    EXPECT_EQ(ColumnTexts(list_, 0), QStringList({"零食", "饮料"}));
}

TEST_F(ReportPageWindowTest, ShutDownKeepsTheWidthsOfTheLastKindOfReport) {
    MakeReport("单选框13", 5);
    MakeReport("单选框16", 5);
    list_->SetColumnWidth(3, 140);
    QList<int> shown;
    for (int column = 0; column < list_->ColumnCount(); ++column) {
        shown << list_->ColumnWidth(column);
    }
    window_.close();
    SettingsFile settings = Settings();
    EXPECT_EQ(shown.size(), 13);
    EXPECT_EQ(settings.ReadSetting("列表间距", "表102"), ColumnWidthText(shown));
    EXPECT_EQ(settings.ReadSetting("列表间距", "表101", "absent"), "absent");
}

// A kind of report without stored widths shows its titles and texts whole; stored widths are
// applied exactly, columns beyond them keeping the 50 pixels of a new column.
TEST_F(ReportPageWindowTest, ColumnsFitTheirTextsUntilTheUserStoredWidths) {
    const QFontMetrics metrics(list_->font());
    MakeReport("单选框14", 5);
    ASSERT_EQ(list_->RowCount(), 2);
    for (int column = 0; column < list_->ColumnCount(); ++column) {
        EXPECT_GT(list_->ColumnWidth(column), metrics.horizontalAdvance(list_->ColumnTitle(column)))
            << column;
    }
    EXPECT_GT(list_->ColumnWidth(2), metrics.horizontalAdvance("690"));
    EXPECT_LT(list_->ColumnWidth(4), ListView::kDefaultColumnWidth);  // 单位

    ASSERT_TRUE(Settings().WriteSetting("列表间距", "表101", "30；200；"));
    MakeReport("单选框14", 5);
    EXPECT_EQ(list_->ColumnWidth(0), 30);
    EXPECT_EQ(list_->ColumnWidth(1), 200);
    EXPECT_EQ(list_->ColumnWidth(2), ListView::kDefaultColumnWidth);
}

TEST_F(ReportPageWindowTest, ShutDownBeforeAnyReportKeepsNoWidths) {
    window_.close();
    SettingsFile settings = Settings();
    for (const char* key : {"表101", "表102"}) {
        EXPECT_EQ(settings.ReadSetting("列表间距", key, "absent"), "absent") << key;
    }
}

}  // namespace
}  // namespace varnhold
