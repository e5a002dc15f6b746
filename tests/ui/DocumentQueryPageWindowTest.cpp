#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>

#include "stocktake/StockCount.h"
#include "store/Tables.h"
#include "support/StoreRecords.h"
#include "ui/ShopDaysFixture.h"
#include "widgets/ColumnWidths.h"

namespace varnhold {
namespace {

// The document query in the main window after a few days of trade: two days at the counter
// and a delivery with a gift.
class DocumentQueryPageWindowTest : public test::ShopDaysFixture {
protected:
    void SetUp() override {
        ShopDaysFixture::SetUp();
        SellAt(MakeDateTime(2024, 3, 4, 10, 0), {"690", "690"});
        SellAt(MakeDateTime(2024, 3, 5, 9, 30), {"690", "691"});
        SellAt(MakeDateTime(2024, 3, 5, 15, 10), {"691"});
        BookDelivery(
            "2024030408051", "2024年3月4日8时5分", "3.02",
            {{"690", "红茶", "1.005", "3", "3.02", "0"}, {"691", "薯片", "4", "1", "4", "1"}});
        Press("按钮8", 3);
        list_ = Control<ListView>("超级列表框9");
    }
    QString ListKind() { return Control<QLabel>("标签4")->text(); }
    // Lists the documents of one kind for a date, the span and kind chosen by their buttons.
    void ListDocuments(const char* kindButton, const char* spanButton, int day) {
        ChooseDate("月历2", 2024, 3, day);
        Click(kindButton);
        Click(spanButton);
        Click("按钮24");
    }

    int TextWidth(const QString& text) {
        return QFontMetrics(list_->font()).horizontalAdvance(text);
    }
    QList<int> Widths() {
        QList<int> widths;
        for (int column = 0; column < list_->ColumnCount(); ++column) {
            widths << list_->ColumnWidth(column);
        }
        return widths;
    }

    ListView* list_ = nullptr;
};

TEST_F(DocumentQueryPageWindowTest, TheSalesOfADayOrAMonthAndTheLinesOfOneSale) {
    EXPECT_EQ(ListKind(), "");
    ListDocuments("单选框17", "单选框24", 5);
    EXPECT_EQ(ListKind(), "销售单");
    EXPECT_EQ(ColumnTexts(list_, 0), QStringList({"20240305090002", "20240305150003"}));
    EXPECT_EQ(ColumnTexts(list_, 2), QStringList({"8.85", "6.5"}));
    EXPECT_EQ(ColumnTexts(list_, 3), QStringList({"2024年3月5日9时30分", "2024年3月5日15时10分"}));
    EXPECT_EQ(ColumnTexts(list_, 4), QStringList({"", ""}));

    ListDocuments("单选框17", "单选框23", 5);
    EXPECT_EQ(ColumnTexts(list_, 0),
              QStringList({"20240304100001", "20240305090002", "20240305150003"}));

    ASSERT_TRUE(RightClickRow(list_, 1, 0));  // 查询详单
    EXPECT_EQ(ListKind(), "销售详单");
    EXPECT_EQ(list_->ColumnCount(), 13);
    EXPECT_EQ(ColumnTexts(list_, 0), QStringList({"20240305090002", "20240305090002"}));
    // The counter lists the goods scanned last first, and stores them so.
    EXPECT_EQ(ColumnTexts(list_, 1), QStringList({"零食", "饮料"}));
    EXPECT_EQ(ColumnTexts(list_, 4), QStringList({"薯片", "红茶"}));
    EXPECT_EQ(ColumnTexts(list_, 11), QStringList({"6.5", "2.35"}));
    // Lines lead nowhere: a second look needs a new list.
    EXPECT_FALSE(RightClickRow(list_, 0, 0));
    EXPECT_EQ(ListKind(), "销售详单");
    EXPECT_EQ(Status(), "");
}

TEST_F(DocumentQueryPageWindowTest, ADeliveryWithItsGiftAndPriceAdjustmentsWithoutLines) {
    ListDocuments("单选框18", "单选框22", 20);
    EXPECT_EQ(ListKind(), "进货单");
    EXPECT_EQ(ColumnTexts(list_, 2), QStringList({"丰收批发"}));
    ASSERT_TRUE(RightClickRow(list_, 0, 0));
    EXPECT_EQ(ListKind(), "进货详单");
    EXPECT_EQ(list_->ColumnTitle(16), "货源类型");
    EXPECT_EQ(ColumnTexts(list_, 16), QStringList({"正常进货", "赠品"}));
    EXPECT_GT(list_->ColumnWidth(16), TextWidth("正常进货"));

    ASSERT_TRUE(test::AppendRecord(window_.Store(), "2024调价单",
                                   {"单号", "时间", "条码", "商品名称", "原售价", "新售价", "原因"},
                                   {"1", "2024年3月5日11时", "690", "红茶", "2.35", "2.5", "2"}));
    ListDocuments("单选框12", "单选框24", 5);
    EXPECT_EQ(ListKind(), "调价单");
    EXPECT_EQ(ColumnTexts(list_, 8), QStringList({"根据市场调整价格"}));
    EXPECT_FALSE(RightClickRow(list_, 0, 0));
    EXPECT_EQ(ListKind(), "调价单");
}

// Returns are a kind of their own: listed by the day they were made, leading on to their lines,
// and keeping the widths of each list under keys of their own.
TEST_F(DocumentQueryPageWindowTest, TheReturnsOfADayLeadToTheirLines) {
    StoreDatabase& store = window_.Store();
    ASSERT_TRUE(ReturnDocumentTable(store, 2024)
                    .Append({0, "202403050001", "20240305090002", "1", "2.35", "2024年3月5日16时",
                             "王", "现金"}));
    ASSERT_TRUE(ReturnLineTable(store, 2024)
                    .Append({0, "202403050001", "2", "饮料", "", "690", "红茶", "瓶", "", "", "",
                             "2.35", "1", "2.35", ""}));
    ListDocuments("单选框28", "单选框24", 4);
    EXPECT_EQ(ListKind(), "退货单");
    EXPECT_EQ(list_->RowCount(), 0);
    ListDocuments("单选框28", "单选框23", 4);
    EXPECT_EQ(ColumnTexts(list_, 0), QStringList({"202403050001"}));
    EXPECT_EQ(ColumnTexts(list_, 1), QStringList({"20240305090002"}));
    EXPECT_EQ(ColumnTexts(list_, 6), QStringList({"现金"}));

    ASSERT_TRUE(RightClickRow(list_, 0, 0));  // 查询详单
    EXPECT_EQ(ListKind(), "退货详单");
    EXPECT_EQ(list_->ColumnCount(), 14);
    EXPECT_EQ(ColumnTexts(list_, 5), QStringList({"红茶"}));
    EXPECT_EQ(ColumnTexts(list_, 12), QStringList({"2.35"}));
    EXPECT_FALSE(RightClickRow(list_, 0, 0));
    list_->SetColumnWidth(5, 140);
    const QList<int> shown = Widths();
    window_.close();
    EXPECT_EQ(Settings().ReadSetting("列表间距", "表97"), ColumnWidthText(shown));
    EXPECT_EQ(Settings().ReadSetting("列表间距", "表96", "absent"), "absent");
}

// A kind of list without stored widths shows its titles, numbers, times and names whole
// instead of 50 pixels a column; short columns stay narrow.
TEST_F(DocumentQueryPageWindowTest, AKindWithoutStoredWidthsShowsItsTextsWhole) {
    ListDocuments("单选框17", "单选框23", 5);
    ASSERT_EQ(list_->RowCount(), 3);
    EXPECT_GT(list_->ColumnWidth(0), TextWidth("20240305150003"));
    EXPECT_GT(list_->ColumnWidth(3), TextWidth("2024年3月5日15时10分"));
    EXPECT_GT(list_->ColumnWidth(7), TextWidth("获得积分"));
    EXPECT_LT(list_->ColumnWidth(2), TextWidth("20240305150003"));

    ASSERT_TRUE(RightClickRow(list_, 1, 0));  // the lines of a sale
    EXPECT_GT(list_->ColumnWidth(4), TextWidth("商品名称"));
    EXPECT_GT(list_->ColumnWidth(0), TextWidth("20240305090002"));

    ListDocuments("单选框18", "单选框22", 20);
    EXPECT_GT(list_->ColumnWidth(0), TextWidth("2024030408051"));
    EXPECT_GT(list_->ColumnWidth(2), TextWidth("丰收批发"));
    EXPECT_GT(list_->ColumnWidth(5), TextWidth("2024年3月4日8时5分"));
}

// A finished stock count is listed with the documents of its day and leads to its lines.
TEST_F(DocumentQueryPageWindowTest, AStockCountOfTheDayAndItsLines) {
    StoreDatabase& store = window_.Store();
    ASSERT_TRUE(StartCount(store, Now()));
    const Result<std::vector<StockRecord>> tea = FindCountGoods(store, "690");
    ASSERT_TRUE(tea);
    ASSERT_TRUE(AddToCount(store, tea->front(), Decimal::FromText("7")));
    ASSERT_TRUE(FinishCount(store, false, Now()));

    ListDocuments("单选框29", "单选框24", 5);
    EXPECT_EQ(ListKind(), "盘点单");
    EXPECT_EQ(ColumnTexts(list_, 0), QStringList({"202403050001"}));
    EXPECT_EQ(ColumnTexts(list_, 3), QStringList({"1"}));
    ASSERT_TRUE(RightClickRow(list_, 0, 0));  // 查询详单
    EXPECT_EQ(ListKind(), "盘点详单");
    EXPECT_EQ(ColumnTexts(list_, 4), QStringList({"红茶"}));
    EXPECT_EQ(ColumnTexts(list_, 8), QStringList({"7"}));
    EXPECT_EQ(Status(), "");
}

// The span and the kind are two choices: choosing one never takes back the other, although
// the span buttons sit in a panel inside the panel of the kind buttons.
TEST_F(DocumentQueryPageWindowTest, ChoosingASpanOrAKindKeepsTheOtherChoice) {
    ChooseDate("月历2", 2024, 3, 20);
    Click("单选框23");  // the month
    Click("单选框18");  // purchase documents
    EXPECT_TRUE(Control<QRadioButton>("单选框23")->isChecked());
    Click("单选框22");  // the year
    EXPECT_TRUE(Control<QRadioButton>("单选框18")->isChecked());
    EXPECT_FALSE(Control<QRadioButton>("单选框23")->isChecked());
    Click("单选框12");  // price adjustments
    EXPECT_TRUE(Control<QRadioButton>("单选框22")->isChecked());
    EXPECT_FALSE(Control<QRadioButton>("单选框18")->isChecked());
    Click("单选框18");
    Click("按钮24");
    EXPECT_EQ(ListKind(), "进货单");
    EXPECT_EQ(ColumnTexts(list_, 0), QStringList({"2024030408051"}));
}

// Each kind of list keeps its own column widths: saved at shutdown under the kind shown, and
// put back when a list of that kind is built. A shorter saved list sets the first columns.
TEST_F(DocumentQueryPageWindowTest, TheWidthsOfTheKindShownAreKeptForTheNextRun) {
    Settings().WriteSetting("列表间距", "表91", "120；90；");
    ListDocuments("单选框17", "单选框23", 5);
    EXPECT_EQ(list_->ColumnWidth(0), 120);
    EXPECT_EQ(list_->ColumnWidth(1), 90);
    EXPECT_EQ(list_->ColumnWidth(2), 50);
    ASSERT_TRUE(RightClickRow(list_, 0, 0));
    list_->SetColumnWidth(4, 160);
    const QList<int> shown = Widths();
    window_.close();

    SettingsFile settings = Settings();
    EXPECT_EQ(settings.ReadSetting("列表间距", "表93"), ColumnWidthText(shown));
    EXPECT_EQ(shown.size(), 13);
    EXPECT_EQ(shown[4], 160);
    EXPECT_EQ(settings.ReadSetting("列表间距", "表91"), "120；90；");
    for (const char* other : {"表92", "表94", "表95", "表96", "表97"}) {
        EXPECT_EQ(settings.ReadSetting("列表间距", other, "absent"), "absent") << other;
    }

    MainWindow next(dir_.Path());
    next.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
    test::Named<QTabWidget>(&next, "高级选择夹1")->setCurrentIndex(3);
    QTest::mouseClick(test::Named<QToolButton>(&next, "按钮8"), Qt::LeftButton);
    auto* list = test::Named<ListView>(&next, "超级列表框9");
    QTest::mouseClick(test::Named(&next, "按钮24"), Qt::LeftButton);  // 5 March, a day
    ASSERT_EQ(list->RowCount(), 2);
    EXPECT_EQ(list->ColumnWidth(0), 120);
    ASSERT_TRUE(RightClickRow(list, 0, 0));
    EXPECT_EQ(list->ColumnWidth(4), 160);
    next.close();
}

}  // namespace
}  // namespace varnhold
