#include <gtest/gtest.h>

#include <QFile>
#include <deque>

#include "purchasing/PurchaseDialogs.h"
#include "purchasing/PurchaseSaving.h"
#include "support/StoreRecords.h"
#include "support/FailingSync.h"
#include "support/StoreFiles.h"
#include "support/StoreFixture.h"

namespace varnhold {
namespace {

using test::Fields;

class AnswersOk : public PurchaseDialogs {
public:
    bool ConfirmMerge() override { return true; }
    bool ConfirmPurchase() override { return true; }
    bool ConfirmCancel() override { return true; }
};

// How a save ended, as one text: the reason of a failure, else the end.
QString Told(const Result<PurchaseSave>& saved) {
    if (!saved) return saved.Reason();
    switch (*saved) {
        case PurchaseSave::Saved:
            return QStringLiteral("saved");
        case PurchaseSave::NotConfirmed:
            return QStringLiteral("not confirmed");
        case PurchaseSave::SupplierNumberTaken:
            return QStringLiteral("supplier's number taken");
    }
    return {};
}

PurchaseRow Row(const QString& barcode, const QString& name, const QString& cost,
                const QString& quantity, bool gift = false) {
    PurchaseRow row;
    row.barcode = barcode;
    row.name = name;
    row.cost = cost;
    row.retailPrice = QStringLiteral("9");
    row.quantity = quantity;
    row.subtotal =
        Decimal::FromText(cost).Times(Decimal::FromText(quantity)).RoundedToCents()->ToText();
    if (gift) row.kind = PurchaseGiftMark();
    return row;
}

class PurchaseSavingTest : public test::StoreTest {
protected:
    // Everything a purchase may write, as the file holds it.
    std::vector<QStringList> Snapshot() {
        std::vector<QStringList> rows;
        for (const char* table : {"库存表", "商品基本信息", "2024进货单", "2024进货详单"}) {
            for (QStringList row : test::QueryFile(
                     store_.FilePath(),
                     QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table))) {
                row.prepend(QString::fromUtf8(table));
                rows.push_back(row);
            }
        }
        return rows;
    }
    Fields Stock(int position = 0) { return Records("库存表").at(static_cast<size_t>(position)); }
};

// The stock record after each line: quantity and last purchase price add up, the average
// weighs the stock at its last purchase price.
TEST_F(PurchaseSavingTest, StockTakesEachLineWithTheAveragePrice) {
    AddStock({{"条码", "690"},
              {"商品名称", "牛奶"},
              {"代码", "M1"},
              {"自拆分", "4"},
              {"主要参数", "全脂"},
              {"单位", "盒"},
              {"售价", "5"}});
    const struct {
        const char* step;
        PurchaseRow row;
        const char* quantity;
        const char* cost;
        const char* average;
        const char* value;
    } steps[] = {
        // The record starts without stock or price: the first line's price alone counts.
        {"10 at 1", Row("690", "牛奶", "1.00", "10"), "10", "1.00", "1", "10"},
        {"10 at 2", Row("690", "牛奶", "2.00", "10"), "20", "2.00", "1.5", "30"},
        {"10 at 3", Row("690", "牛奶", "3.00", "10"), "30", "3.00", "2.33", "69.9"},
        // A gift keeps the last purchase price; its own price still counts in the average.
        {"gift of 10 at 1", Row("690", "牛奶", "1", "10", true), "40", "3.00", "2.5", "100"},
        {"price as typed", Row("690", "牛奶", "3.333333333333", "3"), "43", "3.333333333333",
         "3.02", "129.86"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        ASSERT_TRUE(AddLineToStock(store_, s.row));
        const Fields stock = Stock();
        EXPECT_EQ(stock["数量"], s.quantity);
        EXPECT_EQ(stock["进价"], s.cost);
        EXPECT_EQ(stock["综合进价"], s.average);
        EXPECT_EQ(stock["小计"], s.value);
    }
    // The purchase describes the goods anew; the counter's fields stay.
    const Fields stock = Stock();
    EXPECT_EQ(stock["主要参数"], "");
    EXPECT_EQ(stock["单位"], "");
    EXPECT_EQ(stock["售价"], "9");
    EXPECT_EQ(stock["代码"], "M1");
    EXPECT_EQ(stock["自拆分"], "4");
    EXPECT_EQ(Records("库存表").size(), 1u);
}

TEST_F(PurchaseSavingTest, StockRecordsOfTheWorkedExampleAndItsEdges) {
    AddStock({{"条码", "1"}, {"商品名称", "糖"}, {"进价", "0.8"}, {"数量", "7"}});
    AddStock({{"条码", "2"}, {"商品名称", "盐"}, {"进价", "5"}, {"数量", "-3"}});
    ASSERT_TRUE(AddLineToStock(store_, Row("1", "糖", "1.2", "3")));
    // Stock below zero by just the bought pieces leaves no pieces to weigh: the line's price.
    ASSERT_TRUE(AddLineToStock(store_, Row("2", "盐", "1.234", "3")));
    // The same barcode under another name is other goods; a gift new to stock brings its price.
    ASSERT_TRUE(AddLineToStock(store_, Row("1", "红糖", "2", "4", true)));
    const struct {
        const char* quantity;
        const char* cost;
        const char* average;
        const char* value;
    } expected[] = {
        {"10", "1.2", "0.92", "9.2"}, {"0", "1.234", "1.23", "0"}, {"4", "2", "2", "8"}};
    ASSERT_EQ(Records("库存表").size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Stock(i)["数量"], expected[i].quantity);
        EXPECT_EQ(Stock(i)["进价"], expected[i].cost);
        EXPECT_EQ(Stock(i)["综合进价"], expected[i].average);
        EXPECT_EQ(Stock(i)["小计"], expected[i].value);
    }
}

// Goods sharing a barcode keep their names apart: the goods of the line's name are completed;
// a line whose name none of them has renames the first.
TEST_F(PurchaseSavingTest, CatalogueGoodsAreCompletedOrAdded) {
    AddCatalogue({{"商品条码", "690"}, {"商品名称", "红茶"}, {"单位", "瓶"}, {"产地", "杭州"}});
    AddCatalogue({{"商品条码", "690"}, {"商品名称", "绿茶"}, {"单位", "瓶"}});
    PurchaseRow green = Row("690", "绿茶", "2", "1");
    green.category = QStringLiteral("饮料");
    ASSERT_TRUE(UpdateCatalogueFromLine(store_, green));
    ASSERT_TRUE(UpdateCatalogueFromLine(store_, Row("690", "乌龙茶", "2", "1")));
    ASSERT_TRUE(UpdateCatalogueFromLine(store_, Row("777", "新品", "2", "1")));

    const std::vector<Fields> catalogue = Records("商品基本信息");
    ASSERT_EQ(catalogue.size(), 3u);
    EXPECT_EQ(catalogue[0]["商品名称"], "乌龙茶");
    EXPECT_EQ(catalogue[0]["单位"], "瓶");  // an empty column leaves the field
    EXPECT_EQ(catalogue[0]["产地"], "杭州");
    EXPECT_EQ(catalogue[1]["商品名称"], "绿茶");
    EXPECT_EQ(catalogue[1]["商品类别"], "饮料");
    Fields added = catalogue[2];
    EXPECT_EQ(added.take("商品条码"), "777");
    EXPECT_EQ(added.take("商品名称"), "新品");
    for (const QString& value : added) EXPECT_EQ(value, "");
}

// The purchase line and the stock record a line makes both describe the goods as the line does.
TEST_F(PurchaseSavingTest, LineAndStockCarryTheLinesDescriptionOfTheGoods) {
    PurchaseRow row = Row("690", "红茶", "2", "3");
    row.category = QStringLiteral("饮料");
    row.brand = QStringLiteral("山岭");
    row.unit = QStringLiteral("瓶");
    row.spec = QStringLiteral("500ml");
    row.mainParameter = QStringLiteral("糖分");
    row.parameter = QStringLiteral("5g");
    ASSERT_TRUE(WritePurchaseLine(store_, 2024, {"2024030509301", "A7", "宏达商行", {row}}, row));
    ASSERT_TRUE(AddLineToStock(store_, row));

    const Fields line = Records("2024进货详单").at(0);
    const Fields stock = Stock();
    const Fields described = {{"商品类别", "饮料"}, {"品牌商标", "山岭"}, {"条码", "690"},
                              {"商品名称", "红茶"}, {"单位", "瓶"},       {"规格型号", "500ml"},
                              {"主要参数", "糖分"}, {"参数", "5g"}};
    for (auto field = described.begin(); field != described.end(); ++field) {
        EXPECT_EQ(line.value(field.key()), field.value()) << field.key().toStdString();
        EXPECT_EQ(stock.value(field.key()), field.value()) << field.key().toStdString();
    }
}

// Whatever step of a purchase the store refuses, nothing of the purchase is stored and the
// status names the step.
TEST_F(PurchaseSavingTest, ARefusedStepStoresNothing) {
    const struct {
        const char* trouble;  // the store's refusal, as a trigger
        const char* told;
    } cases[] = {
        {"CREATE TRIGGER refuse BEFORE INSERT ON \"2024进货详单\" WHEN NEW.条码 = 'B' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
         "不明原因进货详单保存失败！"},
        {"CREATE TRIGGER refuse BEFORE INSERT ON 商品基本信息 WHEN NEW.商品条码 = 'B' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
         "不明原因进货详单保存失败！"},
        {"CREATE TRIGGER refuse BEFORE INSERT ON 库存表 WHEN NEW.条码 = 'B' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
         "不明原因库存保存失败！"},
        {"CREATE TRIGGER refuse BEFORE UPDATE ON 库存表 "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
         "不明原因库存保存失败！"},
        {"INSERT INTO \"2024进货单\" (自动单号) VALUES ('2024030509301')",
         "自动单号或手动单号被占用！"},
        {"INSERT INTO \"2024进货单\" (自动单号, 货单号) VALUES ('X', 'S-1')",
         "supplier's number taken"},
    };
    AddStock({{"条码", "A"}, {"商品名称", "甲"}, {"进价", "1"}, {"数量", "5"}});
    AnswersOk dialogs;
    const PurchaseOrder order{
        "2024030509301", "S-1", "宏达商行", {Row("A", "甲", "2", "5"), Row("B", "乙", "3", "1")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trouble);
        ASSERT_TRUE(store_.Connection().Execute(QString::fromUtf8(c.trouble)));
        const std::vector<QStringList> before = Snapshot();
        EXPECT_EQ(Told(SavePurchase(store_, dialogs, order)), QString::fromUtf8(c.told));
        EXPECT_EQ(Snapshot(), before);
        ASSERT_TRUE(store_.Connection().Execute(
            "DROP TRIGGER IF EXISTS refuse; DELETE FROM \"2024进货单\""));
    }
    // Without trouble the same purchase is stored once, whole.
    EXPECT_EQ(Told(SavePurchase(store_, dialogs, order)), "saved");
    EXPECT_EQ(Records("2024进货单").size(), 1u);
    EXPECT_EQ(Records("2024进货详单").size(), 2u);
    EXPECT_EQ(Stock(0)["数量"], "10");
}

// Goods cost nothing only when given free; and a purchase whose money the stock could not hold
// is refused whole, never booked at some other amount.
TEST_F(PurchaseSavingTest, FreeGoodsAreGiftsAndAmountsBeyondTheRangeAreRefused) {
    AddStock({{"条码", "A"}, {"商品名称", "甲"}, {"进价", "99999999999999999999"}, {"数量", "5"}});
    AnswersOk dialogs;
    const struct {
        const char* what;
        PurchaseOrder order;
        const char* told;
    } cases[] = {
        {"a line at 0",
         {"2024030509301", "", "宏达商行", {Row("B", "乙", "2", "1"), Row("C", "丙", "0.00", "4")}},
         "丙的进价为0，进价为0的商品只能设为赠品。"},
        {"the stock's value beyond any amount",
         {"2024030509301", "", "宏达商行", {Row("A", "甲", "2", "5")}},
         "甲的库存金额超出范围，本单未保存。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<QStringList> before = Snapshot();
        EXPECT_EQ(Told(SavePurchase(store_, dialogs, c.order)), QString::fromUtf8(c.told));
        EXPECT_EQ(Snapshot(), before);
    }
    // Marked as a gift, the line at 0 is booked.
    EXPECT_EQ(Told(SavePurchase(store_, dialogs,
                                {"2024030509301",
                                 "",
                                 "宏达商行",
                                 {Row("B", "乙", "2", "1"), Row("C", "丙", "0.00", "4", true)}})),
              "saved");
    EXPECT_EQ(test::QueryFile(store_.FilePath(), "SELECT 总金额 FROM \"2024进货单\""),
              std::vector<QStringList>({{"2"}}));
}

// When the disk refuses the sync of the commit, the purchase may be in the store's log all the
// same: the save tells what the next start will find there, or that it cannot be known.
TEST_F(PurchaseSavingTest, ARefusedCommitIsToldAsTheStoreHoldsIt) {
    // The store file goes away while the purchase is being confirmed, as on a drive pulled out.
    class FileGoesAway : public AnswersOk {
    public:
        explicit FileGoesAway(QString file) : file_(std::move(file)) {}
        bool ConfirmPurchase() override { return QFile::rename(file_, file_ + ".moved"); }

    private:
        QString file_;
    };
    const struct {
        const char* disk;
        int failingSyncs;  // negative: every sync fails until the save has answered
        bool fileGoesAway;
        const char* told;
    } cases[] = {
        {"fails the commit's sync once: the log is dropped", 1, false,
         "进货单未能写入数据库，本单未保存。"},
        {"fails every sync: the log stays and is read back", -1, false, "saved"},
        {"fails the commit's sync once, and the file is gone", 1, true,
         "数据库出错，无法确认本单是否已保存，请先在单据查询中查看本单号。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.disk);
        const test::RunDirectory dir;
        test::FailingSync disk;
        StoreDatabase store;
        ASSERT_TRUE(store.Prepare(dir.Path()));
        ASSERT_TRUE(
            test::AppendRecord(store, "库存表", {"条码", "商品名称", "数量"}, {"A", "甲", "5"}));
        AnswersOk answers;
        FileGoesAway goesAway(store.FilePath());
        PurchaseDialogs& dialogs =
            c.fileGoesAway ? goesAway : static_cast<PurchaseDialogs&>(answers);

        disk.FailNextSyncs(c.failingSyncs);
        const Result<PurchaseSave> saved = SavePurchase(
            store, dialogs, {"2024030509301", "S-1", "宏达商行", {Row("A", "甲", "2", "5")}});
        disk.FailNextSyncs(0);
        EXPECT_EQ(Told(saved), QString::fromUtf8(c.told));
        if (c.fileGoesAway) continue;

        const bool stored = saved.Ok();
        const test::RunDirectory crashed;
        ASSERT_TRUE(test::CopyAsACrashLeavesIt(dir.Path(), crashed.Path()));
        const QString copy = crashed.File("data1.db");
        EXPECT_EQ(test::QueryColumn(copy, "SELECT 货单号 FROM \"2024进货单\""),
                  stored ? QStringList{"S-1"} : QStringList{});
        EXPECT_EQ(test::QueryColumn(copy, "SELECT count(*) FROM \"2024进货详单\""),
                  QStringList{stored ? "1" : "0"});
        EXPECT_EQ(test::QueryColumn(copy, "SELECT 数量 FROM 库存表"),
                  QStringList{stored ? "10" : "5"});
    }
}


// Bananas are bought by weight: 2.345 kg typed at 9.5 a kilogram onto 10 kg bought at 8. The
// line keeps the weight to the gram, the stock grows by it exactly and the average weighs the
// kilograms; pieces typed with a fraction for goods counted in pieces stay whole as before.
TEST_F(PurchaseSavingTest, WeighedGoodsAreBoughtInKilogramsExactly) {
    AddStock({{"条码", "2001"},
              {"商品名称", "香蕉"},
              {"代码", "12"},
              {"进价", "8"},
              {"数量", "10.000"},
              {"小计", "80"}});
    AddStock({{"条码", "690"}, {"商品名称", "牛奶"}, {"进价", "2"}, {"数量", "10"}});
    ASSERT_TRUE(IsWeighedPurchase(store_, "2001", "香蕉"));
    ASSERT_FALSE(IsWeighedPurchase(store_, "690", "牛奶"));
    ASSERT_FALSE(IsWeighedPurchase(store_, "2001", "苹果"));

    const Result<PurchaseLineValues> bananas =
        CheckPurchaseLine({"2001", "香蕉", "9.5", "12", "", "2.345", false, true});
    ASSERT_TRUE(bananas) << bananas.Reason().toStdString();
    const Result<PurchaseRow> row = NewPurchaseLine(*bananas);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->quantity, "2.345");
    EXPECT_EQ(row->subtotal, "22.28");  // 22.2775
    // Typed again, the weights add up exactly.
    const Result<PurchaseRow> merged =
        MergedPurchaseLine(*row, {"2001", "香蕉", "9.5", "12", "", "0.500", true});
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->quantity, "2.845");
    EXPECT_EQ(merged->subtotal, "27.03");  // 27.0275
    const Result<PurchaseLineValues> milk =
        CheckPurchaseLine({"690", "牛奶", "2", "3", "", "2.5", false, false});
    ASSERT_TRUE(milk);

    AnswersOk dialogs;
    ASSERT_EQ(Told(SavePurchase(store_, dialogs,
                                {"2024030509301", "", "宏达商行", {*row, *NewPurchaseLine(*milk)}})),
              "saved");
    const Fields stock = Stock(0);
    EXPECT_EQ(stock["数量"], "12.345");
    EXPECT_EQ(stock["进价"], "9.5");
    EXPECT_EQ(stock["综合进价"], "8.28");  // 102.2775 / 12.345
    EXPECT_EQ(stock["小计"], "102.22");    // 12.345 × 8.28 = 102.2166
    EXPECT_EQ(Stock(1)["数量"], "12");
    EXPECT_EQ(test::QueryFile(store_.FilePath(),
                              "SELECT 数量, 小计 FROM \"2024进货详单\" ORDER BY rowid"),
              std::vector<QStringList>({{"2.345", "22.28"}, {"2.5", "5"}}));
    EXPECT_EQ(test::QueryFile(store_.FilePath(), "SELECT 总金额 FROM \"2024进货单\""),
              std::vector<QStringList>({{"27.28"}}));
}

}  // namespace
}  // namespace varnhold
