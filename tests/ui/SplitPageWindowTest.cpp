/*
 * Drives the split page, which links a pack to the goods it holds, through the real main window. A
 * row is picked as parent by a click, and as child through the row menu. 编辑框14 gives the pieces
 * per pack, and 进货确定按钮1 stores them with the child's barcode and name on the parent. A
 * self-barcode rule stores placeholder names instead of a child. The tests also cover the page's
 * filters and sorting, and the counter opening a pack when the child's barcode is scanned.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "CatalogueWindowTest.h"
#include "checkout/BasketGrid.h"
#include "checkout/RetailPage.h"
#include "support/ModalHelper.h"
#include "ui/Navigation.h"

namespace varnhold {
namespace {

// The split page in the main window, opened by its button as a user does.
class SplitPageWindowTest : public test::CatalogueWindowTest {
protected:
    void Open() { Press("按钮13", 1); }
    ListView* List() { return Control<ListView>("超级列表框11"); }
    QLabel* ParentLabel() { return Control<QLabel>("标签7"); }
    QLabel* ChildLabel() { return Control<QLabel>("标签9"); }
    void Confirm(const QString& count) {
        Control<QLineEdit>("编辑框14")->setText(count);
        Click(Control<QPushButton>("进货确定按钮1"));
    }
    // Chooses a rule in 组合框11 by keyboard, as a user would without the mouse.
    void ChooseRule(int rule) {
        auto* box = Control<QComboBox>("组合框11");
        box->setFocus();
        QTest::keyClick(box, rule == 1 ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(box->currentIndex(), rule);
    }
    QStringList Names() {
        QStringList names;
        // Column 3 of the list holds the goods' name.
        for (int r = 0; r < List()->RowCount(); ++r) names << List()->CellText(r, 3);
        return names;
    }
    void SetCheck(const QString& box, bool checked) {
        auto* check = Control<QCheckBox>(box);
        // The box is clicked only when it must change, since a click always toggles it.
        if (check->isChecked() != checked) Click(check);
    }
};

TEST_F(SplitPageWindowTest, ANewBarcodeSplitIsStoredAndTheCounterThenOpensAPackOfTheParent) {
    const QStringList fields = {"商品类别", "商品条码", "商品名称", "单位", "规格型号"};
    AddCatalogue(fields, {"饼干", "100", "苏打饼干", "包", ""});
    AddCatalogue(fields, {"饮料", "690", "红茶箱", "箱", "10*500ml"});
    AddCatalogue(fields, {"饮料", "691", "红茶", "瓶", "500ml"});
    AddStock({"条码", "商品名称", "单位", "进价", "售价", "数量", "小计"},
             {"690", "红茶箱", "箱", "24", "36", "5", "120"});
    Open();
    EXPECT_EQ(Status(), "商品库总记录条数：3");

    // Row 1 is 690, the case of ten bottles, and it becomes the parent.
    ClickRow(List(), 1);
    EXPECT_EQ(ParentLabel()->text(), "饮料\n\n690\n红茶箱\n箱\n10*500ml\n");
    EXPECT_FALSE(ChildLabel()->isVisible());
    bool cancelEnabled = true;
    EXPECT_TRUE(RightClickRow(List(), 2, [&](QMenu* menu) {
        cancelEnabled = Item(menu, "取消子项")->isEnabled();
        ChooseItem(menu, "设为子项");
    }));
    EXPECT_FALSE(cancelEnabled) << "the child row holds no split";
    EXPECT_TRUE(ChildLabel()->isVisible());
    EXPECT_EQ(ChildLabel()->text(), "饮料\n\n691\n红茶\n瓶\n500ml\n");
    EXPECT_EQ(ParentLabel()->text(), "饮料\n\n690\n红茶箱\n箱\n10*500ml\n")
        << "right-clicking the child leaves the parent";

    // One piece is not a split, so nothing is stored and the parent keeps an empty split barcode.
    Confirm("1");
    EXPECT_EQ(Status(), "错误：拆出数量必需大于1。");
    EXPECT_EQ(Catalogue()[1].splitBarcode, "");
    Confirm("10");
    EXPECT_EQ(Status(), "提示：操作成功。");
    // The split is stored on the parent's catalogue record, and the list's columns 14 to 16 show
    // the same three values.
    const CatalogueRecord pack = Catalogue()[1];
    EXPECT_EQ(pack.packPieces + "|" + pack.splitBarcode + "|" + pack.splitName, "10|691|红茶");
    EXPECT_EQ(
        List()->CellText(1, 14) + "|" + List()->CellText(1, 15) + "|" + List()->CellText(1, 16),
        "10|691|红茶");
    EXPECT_EQ(ParentLabel()->text(), "");
    EXPECT_FALSE(ChildLabel()->isVisible());

    // At the counter the child's barcode opens one pack of the parent.
    Press("图形按钮1", 0);
    QString question;
    // The answer is queued before scanning. 691 has no stock of its own, so the counter asks
    // whether to open a pack, and Yes is clicked.
    modals.Next([&question](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        question = box->text();
        box->button(QMessageBox::Yes)->click();
    });
    auto* barcode = Control<QLineEdit>("编辑框1");
    barcode->setFocus();
    QTest::keyClicks(barcode, "691");
    QTest::keyClick(barcode, Qt::Key_Return);
    EXPECT_TRUE(question.contains("3元")) << question.toStdString();  // 2.4 → 2 × 1.3 → 3
    const std::vector<StockRecord> stock = Stock();
    ASSERT_EQ(stock.size(), 2u);
    // Opening a pack takes one case off the parent's stock (5 → 4) and adds ten bottles of 691.
    // Each costs the case's 24 divided by 10 pieces.
    EXPECT_EQ(stock[0].quantity, "4");
    EXPECT_EQ(stock[1].barcode, "691");
    EXPECT_EQ(stock[1].quantity, "10");
    EXPECT_EQ(stock[1].cost, "2.4");
    const BasketGrid* basket = static_cast<RetailPage*>(window.Page(kRetailPage))->Grid();
    ASSERT_EQ(basket->EntryCount(), 1);
    EXPECT_EQ(basket->Items().ReadBasketLine(1, "").name, "红茶");
}

TEST_F(SplitPageWindowTest, ASelfBarcodeSplitHasNoChildAndCanBeCancelledAgain) {
    AddCatalogue({"商品条码", "商品名称"}, {"693", "冰茶箱"});
    // The same goods are added twice, so the split is expected on every record with barcode 693.
    AddCatalogue({"商品条码", "商品名称"}, {"693", "冰茶箱"});
    Open();
    ChooseRule(1);
    EXPECT_EQ(Status(), "提示：自条码拆分没有子项。");
    EXPECT_FALSE(RightClickRow(List(), 1, [](QMenu* menu) { menu->close(); }))
        << "no menu under the self-barcode rule";
    Confirm("12");
    // The right click opened no menu and chose nothing, so no parent is selected yet.
    EXPECT_EQ(Status(), "错误：没有可供修改的数据。") << "a right click picks no parent";
    ClickRow(List(), 1);
    Confirm("12");
    EXPECT_EQ(Status(), "提示：操作成功。");
    for (const CatalogueRecord& record : Catalogue()) {
        EXPECT_EQ(record.packPieces + "|" + record.splitBarcode + "|" + record.splitName,
                  "12|自条码|自名称");
    }
    EXPECT_EQ(List()->CellText(0, 15), "自条码") << "both rows of the goods show the split";

    // Going back to the first rule shows that goods that already hold a split cannot become a
    // child.
    ChooseRule(0);
    EXPECT_EQ(Status(),
              "提示：本系统仅支持一次拆分，也就是说已有子项的商品不能成为其它商品的子项。");
    bool cancelEnabled = false;
    // Row 0 holds the split, so 取消子项 is enabled there. Choosing it clears all three fields on both
    // records.
    EXPECT_TRUE(RightClickRow(List(), 0, [&](QMenu* menu) {
        cancelEnabled = Item(menu, "取消子项")->isEnabled();
        ChooseItem(menu, "取消子项");
    }));
    EXPECT_TRUE(cancelEnabled);
    for (const CatalogueRecord& record : Catalogue()) {
        EXPECT_EQ(record.packPieces + record.splitBarcode + record.splitName, "");
    }
    EXPECT_EQ(List()->CellText(1, 15), "");
}

TEST_F(SplitPageWindowTest, FiltersNarrowTheListAndUncheckingRebuildsIt) {
    const QStringList fields = {"商品类别", "商品条码", "商品名称", "规格型号", "条码"};
    AddCatalogue(fields, {"饼干", "100", "苏打饼干", "", ""});
    AddCatalogue(fields, {"饮料", "690", "红茶箱", "10*500ml", "691"});
    AddCatalogue(fields, {"饮料", "691", "红茶", "500ml", ""});
    AddCatalogue(fields, {"冷饮料", "693", "冰茶箱", "12*330ml", "自条码"});
    AddCatalogue(fields, {"食品", "694", "面包", "", ""});
    Open();
    const QStringList all = {"苏打饼干", "红茶箱", "红茶", "冰茶箱", "面包"};
    ASSERT_EQ(Names(), all);

    SetCheck("选择框7", true);
    // 选择框7 hides the pair 红茶箱 and 红茶, which are linked by a child barcode. 冰茶箱's self-barcode
    // split has no child, so it stays.
    EXPECT_EQ(Names(), QStringList({"苏打饼干", "冰茶箱", "面包"}));
    Control<QLineEdit>("编辑框3")->setText("饮料");
    SetCheck("选择框9", true);
    // With the typed category filter on top, only 冰茶箱 of category 冷饮料 remains among the rows still
    // shown.
    EXPECT_EQ(Names(), QStringList({"冰茶箱"}));
    SetCheck("选择框9", false);
    EXPECT_EQ(Names(), QStringList({"苏打饼干", "冰茶箱", "面包"})) << "the pairs stay hidden";
    SetCheck("选择框7", false);
    EXPECT_EQ(Names(), all);
    SetCheck("选择框8", true);
    // 选择框8 keeps only the goods that hold a split, with a child barcode or with 自条码.
    EXPECT_EQ(Names(), QStringList({"红茶箱", "冰茶箱"}));

    // Opening the page again unchecks the filters and shows the whole catalogue.
    Open();
    EXPECT_FALSE(Control<QCheckBox>("选择框8")->isChecked());
    EXPECT_EQ(Names(), all);
}

TEST_F(SplitPageWindowTest, HeaderClicksSortWithLetterCaseIgnored) {
    for (const char* name : {"ABD", "abc", "Abe"}) {
        AddCatalogue({"商品条码", "商品名称"}, {"690", name});
    }
    Open();
    // The selected row is ABD, the first added. After the case-insensitive sort it moves to row 1,
    // and the selection and the parent label follow it.
    ClickRow(List(), 0);
    ClickHeader(List(), 3);
    EXPECT_EQ(Names(), QStringList({"abc", "ABD", "Abe"}));
    EXPECT_EQ(List()->SelectedRow(), 1);
    EXPECT_TRUE(ParentLabel()->text().contains("ABD"));
}

}  // namespace
}  // namespace varnhold
