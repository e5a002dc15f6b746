/*
 * Drives the goods entry page inside the main window through its own controls, as a user would.
 * Helpers open the page by its button, fill the barcode and name boxes and confirm. Each test then
 * compares the status line, the catalogue and stock records in the store, and the 17-column list.
 * The window, the store seeding (AddCatalogue, AddStock) and the readers (Catalogue, Stock,
 * Status) come from CatalogueWindowTest. A dialog raised by a confirm is answered by a callback
 * that has to be queued on modals before the click.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "CatalogueWindowTest.h"
#include "catalogue/GoodsEntryPage.h"
#include "store/OptionLists.h"
#include "support/ModalHelper.h"
#include "ui/Navigation.h"

namespace varnhold {
namespace {

// The goods entry page in the main window, opened by its button as a user does.
class GoodsEntryPageWindowTest : public test::CatalogueWindowTest {
protected:
    // The second argument is the upper tab that holds the button. Opening the page this way runs
    // the page's own opening work, so the status line then shows the catalogue's record count.
    void Open() { Press("按钮17", 1); }
    // The tests read the barcode in column 2 and the name in column 3 of this list.
    ListView* List() { return Control<ListView>("超级列表框7"); }
    QLineEdit* Box(const QString& name) { return Control<QLineEdit>(name); }
    QComboBox* Combo(const QString& name) { return Control<QComboBox>(name); }
    // A question the confirm raises must already be queued through AnswerDuplicate or modals.Next,
    // because the answer runs while the click is still in progress.
    void Confirm() { Click(Control<QPushButton>("添加商品确定")); }
    // The label's text tells which mode the page is in: "新增商品信息" while adding and "补全商品信息" while
    // modifying.
    QString Title() { return Control<QLabel>("标签27")->text(); }
    void Enter(const QString& barcode, const QString& name) {
        Type(Box("a编辑框2"), barcode);
        Type(Box("a编辑框3"), name);
    }
    // Reads all 17 columns of one row as text, so a whole row can be checked against a
    // QStringList(17) in one expectation.
    QStringList Row(int row) {
        QStringList cells;
        for (int c = 0; c < 17; ++c) cells << List()->CellText(row, c);
        return cells;
    }
    // Answers the duplicate-barcode question; counts the questions and keeps the title.
    void AnswerDuplicate(QMessageBox::StandardButton answer) {
        // Each call queues one answer for the next modal only, so every confirm that asks needs
        // its own call. ASSERT_NE inside the lambda returns only from the lambda: a modal that is
        // not a message box fails the test without anything being clicked.
        modals.Next([this, answer](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            ++questions;
            questionTitle = box->windowTitle();
            box->button(answer)->click();
        });
    }

    // Stays 0 when a confirm asks nothing. This lets a test prove the question came exactly once
    // even though two stored goods share the barcode.
    int questions = 0;
    QString questionTitle;
};

// The first confirm, with nothing entered, gives the missing-content error. The second has a space
// inside the name and gives the no-spaces error. Neither writes a record.
TEST_F(GoodsEntryPageWindowTest, AnEmptyPanelOrABlankInAValueIsRefusedAndNothingIsWritten) {
    Open();
    Confirm();
    EXPECT_EQ(Status(), "错误：缺少重要内容。");
    Enter("690", "红 茶");
    Confirm();
    EXPECT_EQ(Status(), "错误：条目中不允许存在空格。");
    EXPECT_TRUE(Catalogue().empty());
    EXPECT_EQ(Box("a编辑框3")->text(), "红 茶") << "the panel keeps its values";
}

// Two stored goods share barcode 690, yet one confirm asks only once. Cancel leaves 2 records and
// keeps the entered name. Ok appends the third record as the last list row, scrolled into view,
// clears the name box and moves focus back to a编辑框1.
TEST_F(GoodsEntryPageWindowTest, ABarcodeTwoGoodsShareIsAskedAboutOnceCancelKeepsTheEntry) {
    for (const char* name : {"红茶", "绿茶"}) AddCatalogue({"商品条码", "商品名称"}, {"690", name});
    Open();
    EXPECT_EQ(Status(), "商品库总记录条数：2");
    Enter("690", "花茶");
    AnswerDuplicate(QMessageBox::Cancel);
    Confirm();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(questionTitle, "条码重复");
    EXPECT_EQ(Status(), "错误：条码已被占用。");
    EXPECT_EQ(Catalogue().size(), 2u);
    EXPECT_EQ(Box("a编辑框3")->text(), "花茶");

    // The first answer was used up by the first question, so a second one is queued.
    AnswerDuplicate(QMessageBox::Ok);
    Confirm();
    EXPECT_EQ(questions, 2);
    ASSERT_EQ(Catalogue().size(), 3u);
    EXPECT_EQ(Catalogue()[2].name, "花茶");
    EXPECT_EQ(Status(), "成功新增一条数据。");
    ASSERT_EQ(List()->RowCount(), 3);
    QStringList added(17);
    added[2] = "690";
    added[3] = "花茶";
    EXPECT_EQ(Row(2), added) << "the new row comes last, its split columns empty";
    // The new row's rectangle lies inside the viewport, which means the list was scrolled to it.
    EXPECT_TRUE(
        List()->viewport()->rect().contains(List()->visualRect(List()->model()->index(2, 0))));
    EXPECT_EQ(Box("a编辑框3")->text(), "");
    // Focus is polled with qWaitFor instead of being checked at once, so a focus change that
    // arrives through the event loop still passes.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Box("a编辑框1")->hasFocus(); }));
}

// Two entries with the same unit store it only once. Entering the unit combo then loads the
// remembered unit as its only item, and the combo's text stays empty.
TEST_F(GoodsEntryPageWindowTest, OptionsAreRememberedOnceAndOfferedWhenTheirBoxIsEntered) {
    Open();
    for (int i = 0; i < 2; ++i) {
        Enter(QString::number(690 + i), "红茶");
        Type(Combo("组合框2"), "箱");
        Confirm();
        ASSERT_EQ(Status(), "成功新增一条数据。");
    }
    EXPECT_EQ(OptionValues(window.Store(), &OptionRecord::unit), QStringList({"箱"}));
    Type(Combo("组合框1"), "");
    // The combo's items are filled when focus enters it, and the count check below relies on that.
    Combo("组合框2")->setFocus();
    ASSERT_EQ(Combo("组合框2")->count(), 1);
    EXPECT_EQ(Combo("组合框2")->itemText(0), "箱");
    EXPECT_EQ(Combo("组合框2")->currentText(), "") << "entering the box keeps it empty";

    // The main parameter's name is remembered on leaving its box, even if the entry is
    // cancelled afterwards.
    Type(Combo("组合框4"), "糖分");
    // It is moving focus out of 组合框4 that records the name. The cancel after it keeps the stored
    // option and empties the combo.
    Box("a编辑框8")->setFocus();
    Click(Control<QPushButton>("添加商品取消"));
    EXPECT_EQ(OptionValues(window.Store(), &OptionRecord::mainParameter), QStringList({"糖分"}));
    EXPECT_EQ(Combo("组合框4")->currentText(), "");
}

// Leaving the barcode box looks the barcode up. A listed barcode gives an alert hint; an unlisted
// one gives a plain hint in white text.
TEST_F(GoodsEntryPageWindowTest, TheBarcodeHintIsAnAlertForAListedBarcodeAndPlainOtherwise) {
    AddCatalogue({"商品条码", "商品名称"}, {"690", "红茶"});
    Open();
    Type(Box("a编辑框2"), "690");
    Box("a编辑框3")->setFocus();
    EXPECT_EQ(Status(), "提示：当前正在录入的条码已存在。");
    EXPECT_TRUE(StatusIsAlert());
    // setText moves no focus, so focus goes into the box and back out again to run the check for
    // 691.
    Box("a编辑框2")->setText("691");
    Box("a编辑框2")->setFocus();
    Box("a编辑框3")->setFocus();
    EXPECT_EQ(Status(), "提示：此条码信息不存在，您可以尝试在百万条码库中查找。");
    EXPECT_EQ(StatusColour(), QColor(255, 255, 255));
    EXPECT_FALSE(StatusIsAlert());

    // Leaving the page from the box is no check: the counter opens with a clear status line.
    Box("a编辑框2")->setFocus();
    Press("图形按钮1", 0);
    EXPECT_EQ(Status(), "");
}

// Modifying rewrites the barcode, name and category in both the catalogue and stock tables, while
// cost, price and quantity stay. Fill-gaps copies another row's fields into empty boxes only, and
// it is enabled only while modifying.
TEST_F(GoodsEntryPageWindowTest, ModifyChangesCatalogueAndStockButNoPricesAndFillsGapsOnlyThen) {
    AddCatalogue({"商品类别", "商品条码", "商品名称", "单位", "规格型号", "拆分数量", "条码"},
                 {"饮料", "690", "红茶", "瓶", "500ml", "12", "自条码"});
    AddCatalogue({"商品类别", "商品条码", "商品名称", "生产厂家", "产地"},
                 {"茶叶", "691", "绿茶", "山岭茶厂", "杭州"});
    AddStock({"条码", "商品名称", "单位", "规格型号", "进价", "售价", "数量"},
             {"690", "红茶", "瓶", "500ml", "2.5", "3.5", "7"});
    Open();

    // Starts as true, so the expectation below fails if the menu callback never ran.
    bool gapsEnabled = true;
    EXPECT_TRUE(RightClickRow(List(), 0, [&](QMenu* menu) {
        gapsEnabled = Item(menu, "信息补缺")->isEnabled();
        ChooseItem(menu, "信息修改");
    }));
    EXPECT_FALSE(gapsEnabled) << "in add mode";
    EXPECT_EQ(Title(), "补全商品信息");
    EXPECT_EQ(Box("a编辑框3")->text(), "红茶");
    EXPECT_EQ(Combo("组合框1")->currentText(), "饮料");

    // The row being modified is the first row: the gap filling is offered all the same.
    EXPECT_TRUE(RightClickRow(List(), 1, [&](QMenu* menu) {
        gapsEnabled = Item(menu, "信息补缺")->isEnabled();
        ChooseItem(menu, "信息补缺");
    }));
    EXPECT_TRUE(gapsEnabled);
    EXPECT_EQ(Box("a编辑框4")->text(), "山岭茶厂");
    EXPECT_EQ(Box("a编辑框5")->text(), "杭州");
    EXPECT_EQ(Combo("组合框1")->currentText(), "饮料") << "boxes holding text stay";
    EXPECT_EQ(Box("a编辑框3")->text(), "红茶");

    Box("a编辑框3")->setText("乌龙茶");
    Box("a编辑框2")->setText("6901");
    // A header sort while modifying: the modified goods' row is rewritten, wherever it went.
    ClickHeader(List(), 0);
    ASSERT_EQ(List()->CellText(0, 3), "绿茶");
    Confirm();
    EXPECT_EQ(Title(), "新增商品信息");
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(List()->CellText(1, 3), "乌龙茶");
    EXPECT_EQ(List()->CellText(1, 6), "山岭茶厂");
    // The split barcode "自条码" is a field the form did not change, and it survives the rewrite in
    // both the list and the record.
    EXPECT_EQ(List()->CellText(1, 15), "自条码");
    EXPECT_EQ(List()->CellText(0, 3), "绿茶");

    const CatalogueRecord goods = Catalogue()[0];
    EXPECT_EQ(goods.barcode, "6901");
    EXPECT_EQ(goods.name, "乌龙茶");
    EXPECT_EQ(goods.origin, "杭州");
    EXPECT_EQ(goods.splitBarcode, "自条码");
    const StockRecord stock = Stock()[0];
    EXPECT_EQ(stock.barcode, "6901");
    EXPECT_EQ(stock.name, "乌龙茶");
    EXPECT_EQ(stock.category, "饮料");
    // Joining the three fields checks in one expectation that the modification left the stock's
    // prices and quantity as they were.
    EXPECT_EQ(stock.cost + "|" + stock.price + "|" + stock.quantity, "2.5|3.5|7");
}

// With 库存表 dropped, the write fails. The catalogue record and the list row keep the old name, the
// status line shows an alert error, and the page stays in modify mode with the edited name so the
// user can confirm again.
TEST_F(GoodsEntryPageWindowTest, AModificationTheStoreCannotMakeChangesNothingAndSaysSo) {
    AddCatalogue({"商品条码", "商品名称"}, {"690", "红茶"});
    Open();
    EXPECT_TRUE(RightClickRow(List(), 0, [](QMenu* menu) { ChooseItem(menu, "信息修改"); }));
    Box("a编辑框3")->setText("绿茶");
    ASSERT_TRUE(window.Store().Connection().Execute("DROP TABLE 库存表"));
    Confirm();
    EXPECT_TRUE(Status().startsWith("错误：")) << Status().toStdString();
    EXPECT_TRUE(StatusIsAlert());
    EXPECT_EQ(Catalogue()[0].name, "红茶");
    EXPECT_EQ(List()->CellText(0, 3), "红茶");
    EXPECT_EQ(Title(), "补全商品信息") << "the modification can be confirmed again";
    EXPECT_EQ(Box("a编辑框3")->text(), "绿茶");
}

// Borrowing fills the form from a row but stays in add mode, with focus on the barcode box. The
// new barcode 692 makes a second record that copies the name and unit, and the original keeps 690.
TEST_F(GoodsEntryPageWindowTest, BorrowingCopiesARowForNewGoodsOfANewBarcode) {
    AddCatalogue({"商品类别", "商品条码", "商品名称", "单位"}, {"饮料", "690", "红茶", "瓶"});
    Open();
    EXPECT_TRUE(RightClickRow(List(), 0, [&](QMenu* menu) { ChooseItem(menu, "信息借用"); }));
    EXPECT_EQ(Title(), "新增商品信息");
    EXPECT_TRUE(QTest::qWaitFor([this] { return Box("a编辑框2")->hasFocus(); }));
    Box("a编辑框2")->setText("692");
    Confirm();
    ASSERT_EQ(Catalogue().size(), 2u);
    EXPECT_EQ(Catalogue()[1].name, "红茶");
    EXPECT_EQ(Catalogue()[1].unit, "瓶");
    EXPECT_EQ(Catalogue()[0].barcode, "690");
}

// Sorting column 3 puts "ABD", "Abc", "abc" in that order, with capitals first, so letter case
// counts. The row selected before the sort, "abc", is followed to its new index 2.
TEST_F(GoodsEntryPageWindowTest, HeaderClicksSortWithLetterCaseCountingAndKeepTheSelection) {
    for (const char* name : {"abc", "ABD", "Abc"}) {
        AddCatalogue({"商品条码", "商品名称"}, {"690", name});
    }
    Open();
    ClickRow(List(), 0);
    ClickHeader(List(), 3);
    EXPECT_EQ(QStringList({List()->CellText(0, 3), List()->CellText(1, 3), List()->CellText(2, 3)}),
              QStringList({"ABD", "Abc", "abc"}));
    EXPECT_EQ(List()->SelectedRow(), 2);
}

}  // namespace
}  // namespace varnhold
