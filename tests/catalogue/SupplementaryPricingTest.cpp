/*
 * Tests supplementary pricing, which gives a selling price to catalogue goods that have no stock
 * record. StockKeys::Read loads the barcode and name pairs of the stock table once.
 * FirstUnpricedRow then finds the first catalogue list row without a matching pair, and the test
 * checks it against HasStockRecord queried row by row. CreatePricedStock creates the priced stock
 * record only when none exists, and it fails when the stock table cannot be read.
 */
#include <gtest/gtest.h>

#include "catalogue/CatalogueList.h"
#include "catalogue/SupplementaryPricing.h"
#include "support/StoreFixture.h"

namespace varnhold {
namespace {

// Stands for a failed pricing where a test compares outcomes.
constexpr auto kFailed = static_cast<PricingOutcome>(-1);

class SupplementaryPricingTest : public test::StoreTest {
protected:
    // A read error fails the test and yields no rows, so later checks still run.
    std::vector<ListRow> CatalogueListRows() {
        Result<std::vector<ListRow>> rows = CatalogueRows(store_);
        EXPECT_TRUE(rows.Ok()) << rows.Reason().toStdString();
        return rows.ValueOr({});
    }
    int FirstUnpriced() {
        const Result<StockKeys> keys = StockKeys::Read(store_);
        EXPECT_TRUE(keys.Ok()) << keys.Reason().toStdString();
        // -2 marks keys that could not be read, apart from -1 for no unpriced row and from a row
        // index.
        return keys ? FirstUnpricedRow(CatalogueListRows(), *keys) : -2;
    }
};

// Traced: an empty catalogue gives -1, and an empty stock table gives row 0. Stock for 690, for
// 691 with the name "绿茶 " and for 6920 leaves row 1 unpriced, because the match needs the exact
// barcode and name. After 691 and 692 are added, row 3 (散装茶, no barcode) is first. A stock record
// without a barcode then prices it, and the result is -1.
TEST_F(SupplementaryPricingTest, TheOnePassFindsWhatTheScanPerRowFinds) {
    EXPECT_EQ(FirstUnpriced(), -1) << "an empty catalogue";
    AddCatalogue({{"商品条码", "690"}, {"商品名称", "红茶"}});
    AddCatalogue({{"商品条码", "691"}, {"商品名称", "绿茶"}});
    AddCatalogue({{"商品条码", "692"}, {"商品名称", "花茶"}});
    AddCatalogue({{"商品条码", ""}, {"商品名称", "散装茶"}});
    EXPECT_EQ(FirstUnpriced(), 0) << "an empty stock table";

    AddStock({{"条码", "690"}, {"商品名称", "红茶"}});
    AddStock({{"条码", "691"}, {"商品名称", "绿茶 "}});  // another name
    AddStock({{"条码", "6920"}, {"商品名称", "花茶"}});  // another barcode
    EXPECT_EQ(FirstUnpriced(), 1);
    AddStock({{"条码", "691"}, {"商品名称", "绿茶"}});
    AddStock({{"条码", "692"}, {"商品名称", "花茶"}});
    EXPECT_EQ(FirstUnpriced(), 3);
    // An empty barcode (NULL in the file) matches the empty barcode.
    AddStock({{"商品名称", "散装茶"}});
    EXPECT_EQ(FirstUnpriced(), -1);

    const Result<StockKeys> keys = StockKeys::Read(store_);
    ASSERT_TRUE(keys.Ok()) << keys.Reason().toStdString();
    // Every row is checked, so the one pass agrees with the per-row query on matches and on misses
    // alike.
    for (const ListRow& row : CatalogueListRows()) {
        EXPECT_EQ(keys->Has(row.cells[2], row.cells[3]),
                  HasStockRecord(store_, row.cells[2], row.cells[3]));
    }
}

TEST_F(SupplementaryPricingTest, PricingCreatesTheStockRecordOnce) {
    AddCatalogue({{"商品类别", "饮料"},
                  {"品牌商标", "山岭"},
                  {"商品条码", "690"},
                  {"商品名称", "红茶"},
                  {"单位", "瓶"},
                  {"规格型号", "500ml"},
                  {"生产厂家", "山岭茶厂"},
                  {"重要指标", "糖分"},
                  {"指标", "5g"}});
    AddStock({{"条码", "1"}, {"商品名称", "别的"}});
    // The goods are read back from the catalogue so that they hold what the store holds.
    const CatalogueRecord goods = CatalogueTable(store_).ScanAll().Value().at(0);

    // The new stock record copies the catalogue's category, brand, barcode, name, unit,
    // specification and figures, sets 售价, and leaves every other column empty. It is appended
    // after the unrelated record.
    EXPECT_EQ(CreatePricedStock(store_, goods, "5.5").ValueOr(kFailed), PricingOutcome::Created);
    const auto stock = Records("库存表");
    ASSERT_EQ(stock.size(), 2u);
    const test::Fields expected = {
        {"商品类别", "饮料"}, {"品牌商标", "山岭"}, {"条码", "690"},       {"代码", ""},
        {"商品名称", "红茶"}, {"单位", "瓶"},       {"规格型号", "500ml"}, {"主要参数", "糖分"},
        {"参数", "5g"},       {"进价", ""},         {"售价", "5.5"},       {"批发价", ""},
        {"数量", ""},         {"小计", ""},         {"综合进价", ""},      {"自拆分", ""}};
    EXPECT_EQ(stock[1], expected);

    // Goods that have a stock record keep it as it is.
    EXPECT_EQ(CreatePricedStock(store_, goods, "9").ValueOr(kFailed),
              PricingOutcome::AlreadyStocked);
    EXPECT_EQ(Records("库存表").size(), 2u);
    EXPECT_EQ(Records("库存表")[1]["售价"], "5.5");
}

// A stock table that cannot be read is never taken for goods without stock.
TEST_F(SupplementaryPricingTest, AnUnreadableStockTableIsToldNotTakenForNoStock) {
    ASSERT_TRUE(store_.Connection().Execute("DROP TABLE 库存表"));
    EXPECT_FALSE(StockKeys::Read(store_).Reason().isEmpty());
    CatalogueRecord goods;
    goods.barcode = "690";
    goods.name = "红茶";
    EXPECT_FALSE(CreatePricedStock(store_, goods, "5").Reason().isEmpty());
}

// A pack whose split barcode is the self-barcode marker starts 自拆分 at 1. A parent split to barcode
// 691 gets no piece count.
TEST_F(SupplementaryPricingTest, ASelfBarcodePackStartsItsPieceCount) {
    CatalogueRecord pack;
    pack.barcode = "693";
    pack.name = "冰茶箱";
    pack.packPieces = "12";
    pack.splitBarcode = "自条码";
    pack.splitName = "自名称";
    CatalogueRecord parent = pack;
    parent.barcode = "694";
    parent.splitBarcode = "691";
    ASSERT_EQ(CreatePricedStock(store_, pack, "30").ValueOr(kFailed), PricingOutcome::Created);
    ASSERT_EQ(CreatePricedStock(store_, parent, "30").ValueOr(kFailed), PricingOutcome::Created);
    EXPECT_EQ(Records("库存表")[0]["自拆分"], "1");
    EXPECT_EQ(Records("库存表")[1]["自拆分"], "") << "a new-barcode parent is ordinary goods";
}

}  // namespace
}  // namespace varnhold
