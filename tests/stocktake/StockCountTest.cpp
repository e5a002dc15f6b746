#include <gtest/gtest.h>
#include <sqlite3.h>

#include "common/Convert.h"
#include "stocktake/StockCount.h"
#include "store/Tables.h"
#include "support/StoreFixture.h"

namespace varnhold {
namespace {

using test::Fields;

QString Text(const Decimal& number) { return number.ToText().value_or(QStringLiteral("?")); }

// A count of the shop's stock, scanned and typed as the page does it.
class StockCountTest : public test::StoreTest {
protected:
    void Start() {
        const Result<QString> started = StartCount(store_, Now());
        ASSERT_TRUE(started) << started.Reason().toStdString();
    }
    // Counts a scan of the first stock record of its barcode (or the `choice`th).
    CountRow Scan(const QString& typed, std::size_t choice = 0, StoreDatabase* store = nullptr) {
        StoreDatabase& on = store ? *store : store_;
        const CountScan scan = ReadCountScan(typed);
        const Result<std::vector<StockRecord>> goods = FindCountGoods(on, scan.barcode);
        EXPECT_TRUE(goods) << goods.Reason().toStdString();
        if (!goods || goods->size() <= choice) return {};
        const Result<CountRow> row =
            AddToCount(on, goods->at(choice), Decimal::FromText(ToText(scan.pieces)));
        EXPECT_TRUE(row) << row.Reason().toStdString();
        return row.ValueOr({});
    }
    CountSheet Sheet(StoreDatabase* store = nullptr) {
        const Result<CountSheet> sheet = LoadOpenCount(store ? *store : store_);
        EXPECT_TRUE(sheet) << sheet.Reason().toStdString();
        return sheet.ValueOr({});
    }
    FinishedCount Finish(bool zeroUncounted = false) {
        const Result<FinishedCount> done = FinishCount(store_, zeroUncounted, Now(), "店长");
        EXPECT_TRUE(done) << done.Reason().toStdString();
        return done.ValueOr({});
    }
    // 数量 and 小计 of every stock record.
    std::vector<std::pair<QString, QString>> StockFigures() {
        std::vector<std::pair<QString, QString>> figures;
        for (const Fields& record : Records(QStringLiteral("库存表"))) {
            figures.emplace_back(record.value("数量"), record.value("小计"));
        }
        return figures;
    }
    std::vector<Fields> Documents() { return Records(QStringLiteral("2024盘点单")); }
    std::vector<Fields> Lines() { return Records(QStringLiteral("2024盘点详单")); }
    bool CountIsOpen() { return FindOpenCount(store_).ValueOr({}).has_value(); }
    void Refuse(const char* trigger) {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(store_.Connection().Handle(), trigger, nullptr, nullptr, &error),
                  SQLITE_OK)
            << error;
    }
};

// Three goods were sold while the count ran: they leave the shelf and the book alike, so the
// difference is only the two that were missing before.
TEST_F(StockCountTest, ASaleDuringTheCountMovesTheStockNotTheDifference) {
    AddStock({{"条码", "A"}, {"商品名称", "红茶"}, {"进价", "2"}, {"数量", "10"}, {"小计", "20"}});
    Start();
    EXPECT_EQ(Text(Scan("8*A").counted), "8");
    StockTable stock(store_);
    const long long id = stock.FindFirst({}).ValueOr({})->rowId;
    ASSERT_TRUE(stock.Set(id, {{&StockRecord::quantity, "7"}, {&StockRecord::value, "14"}}));

    const FinishedCount done = Finish();
    EXPECT_EQ(done.number, "202403050001");
    EXPECT_EQ(done.gainOrLoss.ToText(), "-4");
    EXPECT_EQ(StockFigures(), (std::vector<std::pair<QString, QString>>{{"5", "10"}}));
    ASSERT_EQ(Lines().size(), 1u);
    const Fields line = Lines().front();
    EXPECT_EQ(line.value("账面数量"), "10");
    EXPECT_EQ(line.value("实盘数量"), "8");
    EXPECT_EQ(line.value("差异"), "-2");
    EXPECT_EQ(line.value("单价"), "2");
    EXPECT_EQ(line.value("差异金额"), "-4");
    ASSERT_EQ(Documents().size(), 1u);
    EXPECT_EQ(Documents().front().value("品种数"), "1");
    EXPECT_EQ(Documents().front().value("盈亏金额"), "-4");
    EXPECT_EQ(Documents().front().value("操作员"), "店长");
    EXPECT_EQ(Documents().front().value("开始时间"), DateTimeText(Now()));
    EXPECT_FALSE(CountIsOpen());
    EXPECT_TRUE(Records(QStringLiteral("盘点中明细")).empty());
}

// A count begun one day goes on after the program was closed: the second connection sees the
// goods counted so far and adds to them.
TEST_F(StockCountTest, ACountGoesOnAfterARestart) {
    AddStock({{"条码", "A"}, {"商品名称", "红茶"}, {"进价", "2"}, {"数量", "10"}});
    AddStock({{"条码", "B"}, {"商品名称", "饼干"}, {"进价", "1"}, {"数量", "4"}});
    Start();
    Scan("2*A");
    {
        StoreDatabase again;
        ASSERT_TRUE(again.Prepare(dir_.Path()));
        const CountSheet sheet = Sheet(&again);
        EXPECT_EQ(sheet.count.number, "202403050001");
        ASSERT_EQ(sheet.rows.size(), 1u);
        EXPECT_EQ(Text(sheet.rows[0].counted), "2");
        EXPECT_EQ(Text(Scan("A", 0, &again).counted), "3");
        Scan("B", 0, &again);
        const Result<FinishedCount> done = FinishCount(again, false, Now());
        ASSERT_TRUE(done) << done.Reason().toStdString();
        EXPECT_EQ(done->kinds, 2);
        EXPECT_EQ(done->gainOrLoss.ToText(), "-17");  // 7 of A missing at 2, 3 of B at 1
    }
    EXPECT_EQ(StockFigures(), (std::vector<std::pair<QString, QString>>{{"3", "6"}, {"1", "1"}}));
}

// Goods never counted keep their stock, unless the count clears them: then every record with
// stock (also below zero) is set to 0 and listed as counted 0; records at 0 stay out.
TEST_F(StockCountTest, FinishingWithAndWithoutClearingTheUncounted) {
    const struct {
        bool zero;
        std::vector<std::pair<QString, QString>> stock;
        QStringList lines;  // 条码 账面 实盘 差异 单价 差异金额
        QString gainOrLoss;
    } cases[] = {
        {false, {{"12", "24"}, {"5", "6.67"}, {"0", "0"}, {"-2", "-6"}}, {"A 10 12 2 2.5 5"}, "5"},
        {true,
         {{"12", "24"}, {"0", "0"}, {"0", "0"}, {"0", "0"}},
         {"A 10 12 2 2.5 5", "B 5 0 -5 1.333 -6.67", "D -2 0 2 3 6"},
         "4.33"},
    };
    // Each case on a store of its own.
    test::RunDirectory dirs[std::size(cases)];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zero);
        ASSERT_TRUE(store_.Prepare(dirs[&c - cases].Path()));
        AddStock({{"条码", "A"},
                  {"商品名称", "红茶"},
                  {"进价", "2"},
                  {"综合进价", "2.5"},
                  {"数量", "10"},
                  {"小计", "20"}});
        AddStock({{"条码", "B"},
                  {"商品名称", "饼干"},
                  {"进价", "1.333"},
                  {"数量", "5"},
                  {"小计", "6.67"}});
        AddStock(
            {{"条码", "C"}, {"商品名称", "面包"}, {"进价", "4"}, {"数量", "0"}, {"小计", "0"}});
        AddStock(
            {{"条码", "D"}, {"商品名称", "牛奶"}, {"进价", "3"}, {"数量", "-2"}, {"小计", "-6"}});
        Start();
        Scan("12*A");
        const FinishedCount done = Finish(c.zero);
        EXPECT_EQ(done.gainOrLoss.ToText(), c.gainOrLoss);
        EXPECT_EQ(StockFigures(), c.stock);
        QStringList lines;
        for (const Fields& line : Lines()) {
            lines << QStringList{line.value("条码"), line.value("账面数量"), line.value("实盘数量"),
                                 line.value("差异"), line.value("单价"),     line.value("差异金额")}
                         .join(' ');
        }
        EXPECT_EQ(lines, c.lines);
        ASSERT_EQ(Documents().size(), 1u);
        EXPECT_EQ(Documents().front().value("品种数"), ToText(c.lines.size()));
        EXPECT_EQ(Documents().front().value("盈亏金额"), c.gainOrLoss);
    }
}

// The store refuses the second line of the count: no line, no document and no stock change
// is kept, and the count is still under way with what was counted.
TEST_F(StockCountTest, AFinishThatFailsStoresNothingAndTheCountStaysOpen) {
    AddStock({{"条码", "A"}, {"商品名称", "红茶"}, {"进价", "2"}, {"数量", "10"}});
    AddStock({{"条码", "B"}, {"商品名称", "饼干"}, {"进价", "1"}, {"数量", "4"}});
    ASSERT_TRUE(store_.EnsureYearTables(2024));
    Refuse(
        "CREATE TRIGGER refuse BEFORE INSERT ON \"2024盘点详单\" WHEN NEW.\"条码\" = 'B' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Start();
    Scan("3*A");
    Scan("B");
    const std::vector<Fields> stock = Records(QStringLiteral("库存表"));

    EXPECT_EQ(FinishCount(store_, true, Now()).Reason(),
              "商品“饼干”的盘点记录未能写入数据库，本次盘点未完成。");
    EXPECT_EQ(Records(QStringLiteral("库存表")), stock);
    EXPECT_TRUE(Documents().empty());
    EXPECT_TRUE(Lines().empty());
    const CountSheet sheet = Sheet();
    EXPECT_EQ(sheet.count.number, "202403050001");
    ASSERT_EQ(sheet.rows.size(), 2u);
    EXPECT_EQ(Text(sheet.rows[0].counted), "3");
    EXPECT_EQ(Text(sheet.rows[1].counted), "1");
}

TEST_F(StockCountTest, AnAbandonedCountLeavesTheStockAsItWas) {
    AddStock({{"条码", "A"}, {"商品名称", "红茶"}, {"进价", "2"}, {"数量", "10"}, {"小计", "20"}});
    Start();
    Scan("3*A");
    ASSERT_TRUE(AbandonCount(store_));
    EXPECT_FALSE(CountIsOpen());
    EXPECT_TRUE(Records(QStringLiteral("盘点中明细")).empty());
    EXPECT_EQ(StockFigures(), (std::vector<std::pair<QString, QString>>{{"10", "20"}}));
    EXPECT_TRUE(Documents().empty());
    EXPECT_EQ(AbandonCount(store_).Reason(), "没有正在进行的盘点，请先开始盘点。");
    EXPECT_EQ(FinishCount(store_, false, Now()).Reason(), "没有正在进行的盘点，请先开始盘点。");
    EXPECT_EQ(AddToCount(store_, {}, Decimal()).Reason(), "没有正在进行的盘点，请先开始盘点。");
}

// The number is the day and the count of that day's counts: finished ones and the one under
// way; an abandoned count leaves no number behind, a new day starts at 1 again.
TEST_F(StockCountTest, CountsAreNumberedByTheDay) {
    Start();
    EXPECT_EQ(StartCount(store_, Now()).Reason(),
              "盘点单“202403050001”尚未完成，请先完成或放弃它。");
    EXPECT_EQ(NextCountNumber(store_, Now()).ValueOr({}), "202403050002");
    Finish();
    Start();
    ASSERT_TRUE(AbandonCount(store_));
    Start();
    EXPECT_EQ(FindOpenCount(store_).ValueOr({})->number, "202403050002");
    Finish();
    clock_.Set(MakeDateTime(2024, 3, 6, 8, 0));
    Start();
    EXPECT_EQ(FindOpenCount(store_).ValueOr({})->number, "202403060001");
}

// Scans: "N*barcode" counts N at once, a scan adds to what was counted, an unknown barcode
// gets the counter's words; each stock record of a barcode is counted on its own line, in the
// order first counted, with its own book quantity.
TEST_F(StockCountTest, ScansAddUpPerStockRecordInTheOrderFirstCounted) {
    const struct {
        const char* typed;
        CountScan scan;
    } scans[] = {
        {"A", {1, "A"}},       {"3*A", {3, "A"}},           {"３＊A", {3, "A"}},
        {"0*A", {1, "0*A"}},   {"12345*A", {1, "12345*A"}}, {"*A", {1, "*A"}},
        {"2*3*A", {2, "3*A"}},
    };
    for (const auto& s : scans) {
        EXPECT_EQ(ReadCountScan(QString::fromUtf8(s.typed)), s.scan) << s.typed;
    }

    AddStock({{"条码", "A"}, {"商品名称", "红茶"}, {"进价", "2"}, {"数量", "10"}});
    AddStock({{"条码", "B"}, {"商品名称", "饼干"}, {"进价", "1"}, {"数量", "4"}});
    AddStock({{"条码", "B"}, {"商品名称", "饼干(大)"}, {"进价", "3"}, {"数量", "6"}});
    Start();
    EXPECT_EQ(FindCountGoods(store_, "X").Reason(), "没有找到与此条码相关的信息。");
    EXPECT_EQ(FindCountGoods(store_, "B").ValueOr({}).size(), 2u);
    Scan("B", 1);
    Scan("2*A");
    Scan("B", 0);
    Scan("5*B", 1);
    Scan("A");

    const CountSheet sheet = Sheet();
    QStringList rows;
    for (const CountRow& row : sheet.rows) {
        rows << QStringList{row.name, Text(row.book), Text(row.counted), Text(row.Difference()),
                            row.DifferenceValue().value_or(Money()).ToText()}
                    .join(' ');
    }
    EXPECT_EQ(rows, (QStringList{"饼干(大) 6 6 0 0", "红茶 10 3 -7 -14", "饼干 4 1 -3 -3"}));
    const std::optional<CountTotals> totals = TotalsOf(sheet.rows);
    ASSERT_TRUE(totals);
    EXPECT_EQ(totals->gainKinds, 0);
    EXPECT_EQ(totals->lossKinds, 2);
    EXPECT_EQ(totals->losses.ToText(), "17");

    // A count typed over replaces what was scanned.
    const Result<CountRow> typed = SetCountedQuantity(store_, sheet.rows[1], "12");
    ASSERT_TRUE(typed) << typed.Reason().toStdString();
    EXPECT_EQ(Text(Sheet().rows[1].counted), "12");
    const std::optional<CountTotals> after = TotalsOf(Sheet().rows);
    EXPECT_EQ(after->gains.ToText(), "4");
    EXPECT_EQ(after->losses.ToText(), "3");
}

// Goods sold by weight are counted to the gram; everything else in whole pieces.
TEST_F(StockCountTest, OnlyGoodsSoldByWeightTakeDecimalCounts) {
    const struct {
        const char* typed;
        const char* unit;
        const char* counted;  // nothing when refused
    } cases[] = {
        {"1.255", "公斤", "1.255"},
        {"1.2555", "kg", nullptr},
        {".5", "克", "0.5"},
        {"3.", "斤", "3"},
        {"2", "KG", "2"},
        {"0.25", "千克", "0.25"},
        {"7", "g", "7"},
        {"１２", "个", "12"},
        {" 4 ", "个", "4"},
        {"2.5", "个", nullptr},
        {"-1", "个", nullptr},
        {"-1", "斤", nullptr},
        {"", "个", nullptr},
        {".", "斤", nullptr},
        {"1e3", "个", nullptr},
        {"2.5", "Kg", nullptr},
        {"abc", "g", nullptr},
        {"1234567890", "个", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + c.unit);
        const Result<Decimal> read =
            ReadCountedQuantity(QString::fromUtf8(c.typed), QString::fromUtf8(c.unit));
        if (c.counted) {
            EXPECT_EQ(Text(read.ValueOr({})), c.counted) << read.Reason().toStdString();
        } else {
            EXPECT_FALSE(read);
        }
    }

    AddStock({{"条码", "W"},
              {"商品名称", "苹果"},
              {"单位", "公斤"},
              {"进价", "12.8"},
              {"数量", "3.5"},
              {"小计", "44.8"}});
    Start();
    const CountRow row = Scan("W");
    EXPECT_EQ(SetCountedQuantity(store_, row, "3.2555").Reason(),
              "实盘数量须是不小于0的数，最多3位小数。");
    const Result<CountRow> typed = SetCountedQuantity(store_, row, "3.255");
    ASSERT_TRUE(typed) << typed.Reason().toStdString();
    EXPECT_EQ(typed->DifferenceValue()->ToText(), "-3.14");  // -0.245 × 12.8 = -3.136
    EXPECT_EQ(Finish().gainOrLoss.ToText(), "-3.14");
    EXPECT_EQ(StockFigures(), (std::vector<std::pair<QString, QString>>{{"3.255", "41.66"}}));
}

// Bananas carry a scale code: whatever their unit, they are counted in kilograms to the gram,
// shown and kept with three decimals; goods counted in pieces beside them stay whole.
TEST_F(StockCountTest, GoodsWithAScaleCodeAreCountedInKilograms) {
    AddStock({{"条码", "2001"},
              {"代码", "12"},
              {"商品名称", "香蕉"},
              {"单位", "把"},
              {"进价", "3.2"},
              {"数量", "10.5"},
              {"小计", "33.6"}});
    AddStock({{"条码", "690"}, {"商品名称", "牛奶"}, {"进价", "2"}, {"数量", "7"}});
    Start();
    const CountRow bananas = Scan("2001");
    EXPECT_TRUE(bananas.weighed);
    EXPECT_EQ(bananas.QuantityText(bananas.book), "10.500");
    const CountRow milk = Scan("690");
    EXPECT_EQ(SetCountedQuantity(store_, milk, "6.5").Reason(), "实盘数量须是不小于0的整数。");
    ASSERT_TRUE(SetCountedQuantity(store_, milk, "6"));
    EXPECT_EQ(SetCountedQuantity(store_, bananas, "9.8765").Reason(),
              "实盘数量须是不小于0的数，最多3位小数。");
    const Result<CountRow> counted = SetCountedQuantity(store_, bananas, "9.875");
    ASSERT_TRUE(counted) << counted.Reason().toStdString();
    EXPECT_EQ(counted->QuantityText(counted->Difference()), "-0.625");
    EXPECT_EQ(counted->DifferenceValue()->ToText(), "-2");  // -0.625 × 3.2

    // Loaded again after a restart, the rows know their goods are weighed.
    const CountSheet sheet = Sheet();
    ASSERT_EQ(sheet.rows.size(), 2u);
    EXPECT_TRUE(sheet.rows[0].weighed);
    EXPECT_FALSE(sheet.rows[1].weighed);
    EXPECT_EQ(sheet.rows[0].QuantityText(sheet.rows[0].counted), "9.875");

    EXPECT_EQ(Finish().gainOrLoss.ToText(), "-4");
    EXPECT_EQ(StockFigures(),
              (std::vector<std::pair<QString, QString>>{{"9.875", "31.6"}, {"6", "12"}}));
    QStringList lines;
    for (const Fields& line : Lines()) {
        lines << QStringList{line.value("条码"), line.value("账面数量"), line.value("实盘数量"),
                             line.value("差异")}
                     .join(' ');
    }
    EXPECT_EQ(lines, QStringList({"2001 10.500 9.875 -0.625", "690 7 6 -1"}));
}

}  // namespace
}  // namespace varnhold
