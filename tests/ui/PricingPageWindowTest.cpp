/*
 * Opens the pricing page by 按钮5 on tab 1 over a catalogue of three goods set up through the
 * CatalogueWindowTest fixture. It checks the search for goods without a price and pricing from the
 * list's context menu. Goods count as priced by having a stock record with a price: with no stock
 * the search stops at row 1, and once 690 and 691 are in stock, 692 is the one to price. A price
 * confirmed by 按钮27 adds a stock record that copies the catalogue fields, and the counter then
 * sells at that price.
 */
#include <QLineEdit>
#include <QPushButton>

#include "CatalogueWindowTest.h"
#include "checkout/BasketGrid.h"
#include "checkout/RetailPage.h"
#include "support/StoreRecords.h"
#include "ui/Navigation.h"

namespace varnhold {
namespace {

// The pricing page in the main window, opened by its button as a user does.
class PricingPageWindowTest : public test::CatalogueWindowTest {
protected:
    void SetUp() override {
        CatalogueWindowTest::SetUp();
        const QStringList fields = {"商品类别", "商品条码", "商品名称", "单位",
                                    "规格型号", "重要指标", "指标"};
        AddCatalogue(fields, {"饮料", "690", "红茶", "瓶", "500ml", "", ""});
        AddCatalogue(fields, {"饮料", "691", "绿茶", "瓶", "500ml", "", ""});
        AddCatalogue(fields, {"茶叶", "692", "花茶", "盒", "100g", "产地", "福建"});
    }
    void Open() { Press("按钮5", 1); }
    ListView* List() { return Control<ListView>("超表3"); }
    QString Goods() { return Control<QLabel>("标签28")->text(); }
    void FindUnpriced() { Click(Control<QPushButton>("按钮28")); }
};

TEST_F(PricingPageWindowTest, WithoutStockTheSearchStopsAtTheFirstRow) {
    Open();
    EXPECT_EQ(Status(), "商品库总记录条数：3");
    FindUnpriced();
    EXPECT_EQ(Status(), "提示：第1条数据尚未定价，您可以现在对此商品进行定价。");
    // The label lists the goods' fields one per line, with empty fields as empty lines.
    EXPECT_EQ(Goods(), "饮料\n\n690\n红茶\n瓶\n500ml\n\n\n\n\n\n\n\n\n\n\n\n");
}

TEST_F(PricingPageWindowTest, GoodsPricedHereGetTheirStockRecordAndSellAtThatPrice) {
    AddStock({"条码", "商品名称", "售价"}, {"690", "红茶", "3"});
    AddStock({"条码", "商品名称", "售价"}, {"691", "绿茶", "3"});
    Open();
    // Row 2 is 花茶, 692, the only goods without stock.
    EXPECT_TRUE(RightClickRow(List(), 2, [](QMenu* menu) { ChooseItem(menu, "给此项商品定价"); }));
    auto* price = Control<QLineEdit>("编辑框10");
    EXPECT_TRUE(QTest::qWaitFor([price] { return price->hasFocus(); }));
    EXPECT_TRUE(Goods().startsWith("茶叶\n\n692\n花茶\n"));
    QTest::keyClicks(price, "abc5.5");
    EXPECT_EQ(price->text(), "5.5") << "only an amount can be typed";
    Click(Control<QPushButton>("按钮27"));
    EXPECT_EQ(Status(), "提示：定价5.5元，操作成功。");
    EXPECT_EQ(price->text(), "");
    const std::vector<StockRecord> stock = Stock();
    ASSERT_EQ(stock.size(), 3u);
    const StockRecord& priced = stock[2];
    EXPECT_EQ(QStringList({priced.category, priced.barcode, priced.name, priced.unit, priced.spec,
                           priced.mainParameter, priced.parameter, priced.price}),
              QStringList({"茶叶", "692", "花茶", "盒", "100g", "产地", "福建", "5.5"}));
    // The three values are joined, so an empty result shows the new record has no quantity, no
    // cost and no open pieces.
    EXPECT_EQ(priced.quantity + priced.cost + priced.openPieces, "");

    FindUnpriced();
    // All three goods now have a price, so the search finds none and the label empties.
    EXPECT_EQ(Status(), "提示：没有找到需要定价的商品。");
    EXPECT_EQ(Goods(), "");

    // The counter sells it at that price without asking.
    Press("图形按钮1", 0);
    auto* barcode = Control<QLineEdit>("编辑框1");
    // The barcode box is focused before typing.
    barcode->setFocus();
    QTest::keyClicks(barcode, "692");
    QTest::keyClick(barcode, Qt::Key_Return);
    const BasketGrid* basket = static_cast<RetailPage*>(window.Page(kRetailPage))->Grid();
    ASSERT_EQ(basket->EntryCount(), 1);
    EXPECT_EQ(basket->Items().ReadBasketLine(1, "").unitPrice, "5.5");
    Click(Control<QPushButton>("按钮2"));
    EXPECT_EQ(Status(), "提示：结账操作成功！");
    const auto sold = test::FindRecords(window.Store(), "2024出库详单", {"条码"}, {"692"}, true);
    ASSERT_EQ(sold.size(), 1u);
    EXPECT_EQ(sold[0].values[9], "5.5");
}

}  // namespace
}  // namespace varnhold
