/*
 * Checks ReadShelfLife and ExpiryDate alone against tables of cases, then runs ListNearExpiry on a
 * fixture store. The helpers write a stock quantity, a catalogue shelf life and dated deliveries
 * into the per-year detail tables. Stock is shared out over the deliveries newest first, so each
 * row holds only what is left of its delivery. Rows are ordered by days left, and those that
 * cannot be judged come last.
 */
#include <gtest/gtest.h>

#include "common/Convert.h"
#include "stock/NearExpiry.h"
#include "support/StoreFixture.h"

namespace varnhold {
namespace {

using Unit = ShelfLife::Unit;

// A shelf life is accepted only as a positive whole count, in ASCII or full-width digits, followed
// directly by 个月, 月, 天, 日 or 年; outer spaces are ignored. A space before the unit, trailing words,
// Chinese numerals, fractions, signs, zero, other units and a count as large as 123456 all give
// none.
TEST(ReadShelfLife, ReadsDaysMonthsAndYearsAndNothingElse) {
    const struct {
        const char* text;
        std::optional<ShelfLife> life;
    } cases[] = {
        {"18个月", ShelfLife{18, Unit::Months}},
        {"12个月", ShelfLife{12, Unit::Months}},
        {"6月", ShelfLife{6, Unit::Months}},
        {"180天", ShelfLife{180, Unit::Days}},
        {"45日", ShelfLife{45, Unit::Days}},
        {"2年", ShelfLife{2, Unit::Years}},
        {"１８个月", ShelfLife{18, Unit::Months}},
        {" 2年 ", ShelfLife{2, Unit::Years}},
        {"", std::nullopt},
        {"18", std::nullopt},
        {"个月", std::nullopt},
        {"十八个月", std::nullopt},
        {"0天", std::nullopt},
        {"1.5年", std::nullopt},
        {"-3天", std::nullopt},
        {"18 个月", std::nullopt},
        {"18个月左右", std::nullopt},
        {"18周", std::nullopt},
        {"123456天", std::nullopt},
        {"常温保存", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadShelfLife(QString::fromUtf8(c.text)), c.life) << c.text;
    }
}

// Months and years move the calendar and clamp to a shorter month's last day: 30 November 2023
// plus three months is 29 February 2024. Days count plainly: from 5 March 2024, 26 days reach 31
// March, 30+31+30+31+31 more reach 31 August, and the 180th day is 1 September.
TEST(ExpiryDate, AddsCalendarMonthsAndYearsKeepingToTheMonthsEnd) {
    const struct {
        DateParts made;
        ShelfLife life;
        DateParts expires;
    } cases[] = {
        {{2024, 1, 31}, {1, Unit::Months}, {2024, 2, 29}},
        {{2023, 1, 31}, {1, Unit::Months}, {2023, 2, 28}},
        {{2024, 5, 31}, {1, Unit::Months}, {2024, 6, 30}},
        {{2023, 11, 30}, {3, Unit::Months}, {2024, 2, 29}},
        {{2024, 12, 15}, {18, Unit::Months}, {2026, 6, 15}},
        {{2024, 3, 5}, {12, Unit::Months}, {2025, 3, 5}},
        {{2024, 2, 29}, {1, Unit::Years}, {2025, 2, 28}},
        {{2024, 2, 29}, {4, Unit::Years}, {2028, 2, 29}},
        {{2024, 3, 5}, {180, Unit::Days}, {2024, 9, 1}},
        {{2023, 12, 31}, {1, Unit::Days}, {2024, 1, 1}},
    };
    for (const auto& c : cases) {
        const DateParts& m = c.made;
        const DateParts& e = c.expires;
        EXPECT_EQ(ExpiryDate(MakeDateTime(m.year, m.month, m.day), c.life),
                  MakeDateTime(e.year, e.month, e.day))
            << m.year << "-" << m.month << "-" << m.day << " + " << c.life.count;
    }
}

// A quantity in stock.
Decimal Q(long long pieces) { return Decimal::FromText(QString::number(pieces)); }

// The clock of the fixture reads 2024-03-05.
class NearExpiryTest : public test::StoreTest {
protected:
    // The shelf-life text goes into the catalogue record under the same barcode, where the listing
    // reads it.
    void AddGoods(const QString& barcode, const QString& name, const QString& stock,
                  const QString& shelfLife) {
        AddStock({{"条码", barcode}, {"商品名称", name}, {"数量", stock}});
        AddCatalogue({{"商品条码", barcode}, {"商品名称", name}, {"保质期", shelfLife}});
    }
    // Deliveries live in one detail table per year, so that year's tables are created first.
    void AddDelivery(int year, const QString& barcode, const QString& name, const QString& quantity,
                     const QString& madeOn) {
        ASSERT_TRUE(store_.EnsureYearTables(year));
        Add(QStringLiteral("%1进货详单").arg(year),
            {{"条码", barcode}, {"商品名称", name}, {"数量", quantity}, {"生产日期", madeOn}});
    }
    // A failed listing reports its reason and becomes an empty list, so the comparisons still run
    // and fail visibly.
    std::vector<NearExpiryRow> List(int days) {
        Result<std::vector<NearExpiryRow>> rows = ListNearExpiry(store_, days);
        EXPECT_TRUE(rows) << rows.Reason().toStdString();
        return rows.ValueOr({});
    }
};

// 15 in stock: the newest delivery of 10 is whole, the one before it has 5 left and the oldest
// is sold through, even though it came in another year.
TEST_F(NearExpiryTest, StockIsTheNewestDeliveriesAndSoldThroughOnesAreLeftOut) {
    // With the clock at 5 March 2024, 15 in stock take all 10 made on 1 March and 5 of those made
    // on 28 February, which leaves 0 for 2023. Adding 10 days gives 9 March (4 days left) and 11
    // March (6 days left), and the earlier expiry comes first.
    AddGoods("690", "牛奶", "15", "10天");
    AddDelivery(2023, "690", "牛奶", "10", "2023-12-20");
    AddDelivery(2024, "690", "牛奶", "10", "2024-02-28");
    AddDelivery(2024, "691", "酸奶", "10", "2024-03-01");  // no stock: never listed
    AddDelivery(2024, "690", "牛奶", "10", "20240301");

    const std::vector<NearExpiryRow> expected = {
        {"690", "牛奶", "2024-02-28", "10天", "2024年3月9日", 4, Q(5), true},
        {"690", "牛奶", "20240301", "10天", "2024年3月11日", 6, Q(10), true},
    };
    EXPECT_EQ(List(30), expected);

    // With more in stock than the newer deliveries brought, the oldest comes back, expired.
    ASSERT_TRUE(test::UpdateRecord(store_, "库存表", 1, {"数量"}, {"28"}));
    // With 28 in stock the 2023 delivery holds 8. It expired on 30 December 2023, and 1+31+29+5 =
    // 66 days before the clock gives −66.
    const std::vector<NearExpiryRow> all = List(30);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].madeOn, "2023-12-20");
    EXPECT_EQ(all[0].inStock, Q(8));
    EXPECT_EQ(all[0].daysLeft, -66);
    EXPECT_TRUE(all[0].Expired());
    EXPECT_FALSE(all[1].Expired());
}

TEST_F(NearExpiryTest, ListsWhatExpiresWithinTheWindowExpiredFirst) {
    AddGoods("1", "面包", "1", "10天");
    AddGoods("2", "蛋糕", "1", "1个月");
    AddGoods("3", "饼干", "1", "10天");
    AddGoods("4", "糖果", "1", "1年");
    AddGoods("5", "果汁", "1", "10天");
    // The date formats differ on purpose. Against 5 March: 4 February plus a month is 4 March
    // (−1), 24 February plus 10 days is 5 March (0), 22 February plus 10 days is 3 March (−2), and
    // 4 April 2023 plus a year is 4 April 2024 (30).
    AddDelivery(2024, "1", "面包", "1", "2024-03-05");     // 10 days left
    AddDelivery(2024, "2", "蛋糕", "1", "2024/2/4");       // expired a day ago
    AddDelivery(2024, "3", "饼干", "1", "2024年2月24日");  // expires today
    AddDelivery(2024, "4", "糖果", "1", "2023-04-04");     // 30 days left
    AddDelivery(2024, "5", "果汁", "1", "2024-02-22");     // expired 2 days ago

    const struct {
        int days;
        std::vector<const char*> barcodes;
    } cases[] = {
        {30, {"5", "2", "3", "1", "4"}},
        {29, {"5", "2", "3", "1"}},
        {10, {"5", "2", "3", "1"}},
        {9, {"5", "2", "3"}},
        {0, {"5", "2", "3"}},
    };
    // A row is listed when its days left are at most the window. Expired rows, and the one
    // expiring today, stay in even with a window of 0.
    for (const auto& c : cases) {
        std::vector<QString> listed;
        for (const NearExpiryRow& row : List(c.days)) listed.push_back(row.barcode);
        std::vector<QString> expected(c.barcodes.begin(), c.barcodes.end());
        EXPECT_EQ(listed, expected) << "within " << c.days << " days";
    }
    const std::vector<NearExpiryRow> rows = List(30);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1].expiresOn, "2024年3月4日");
    EXPECT_EQ(rows[1].daysLeft, -1);
    EXPECT_EQ(rows[2].daysLeft, 0);
    EXPECT_FALSE(rows[2].Expired());
    EXPECT_EQ(rows[4].expiresOn, "2024年4月4日");
}

// Deliveries that cannot be judged are listed once per goods, after the others, with all they
// hold; a delivery without either date is not listed at all.
TEST_F(NearExpiryTest, WhatCannotBeReadIsListedOnceAtTheEnd) {
    AddGoods("1", "腊肉", "9", "半年");
    AddDelivery(2024, "1", "腊肉", "4", "2024-01-10");
    AddDelivery(2024, "1", "腊肉", "5", "2024-02-10");
    AddGoods("2", "香肠", "7", "10天");
    AddDelivery(2024, "2", "香肠", "3", "2024-03-01");
    AddDelivery(2024, "2", "香肠", "2", "上个月");
    AddDelivery(2024, "2", "香肠", "2", "");
    AddGoods("3", "毛巾", "5", "");
    AddDelivery(2024, "3", "毛巾", "5", "");  // neither date: not listed
    AddGoods("4", "牙刷", "5", "");
    AddDelivery(2024, "4", "牙刷", "5", "2024-03-01");  // made on a day, no shelf life

    // Unjudged rows have 无法判断 and 0 days left. 腊肉's two deliveries make one row of 4+5 = 9. 香肠's 7
    // cover the dated 3, and its two unreadable deliveries merge into one row of 2+2.
    const std::vector<NearExpiryRow> expected = {
        {"2", "香肠", "2024-03-01", "10天", "2024年3月11日", 6, Q(3), true},
        {"1", "腊肉", "2024-02-10", "半年", "无法判断", 0, Q(9), false},
        {"2", "香肠", "", "10天", "无法判断", 0, Q(4), false},
        {"4", "牙刷", "2024-03-01", "", "无法判断", 0, Q(5), false},
    };
    EXPECT_EQ(List(30), expected);
}

// Goods sold by weight share out their kilograms over the deliveries to the gram: 2.5 kg in
// stock are the newest 1.25 kg and 0.5 kg, and 0.75 kg of the oldest; no weight reads as 0.
TEST_F(NearExpiryTest, WeighedGoodsShareOutTheirKilograms) {
    AddGoods("2001", "香蕉", "2.500", "10天");
    ASSERT_TRUE(test::UpdateRecord(store_, "库存表", 1, {"代码"}, {"12"}));
    AddDelivery(2024, "2001", "香蕉", "3.000", "2024-02-20");
    AddDelivery(2024, "2001", "香蕉", "0.500", "2024-02-28");
    AddDelivery(2024, "2001", "香蕉", "1.250", "2024-03-01");
    const Decimal kg075 = Decimal::FromText("0.75");
    const std::vector<NearExpiryRow> expected = {
        {"2001", "香蕉", "2024-02-20", "10天", "2024年3月1日", -4, kg075, true, true},
        {"2001", "香蕉", "2024-02-28", "10天", "2024年3月9日", 4, Decimal::FromText("0.5"), true,
         true},
        {"2001", "香蕉", "2024-03-01", "10天", "2024年3月11日", 6, Decimal::FromText("1.25"), true,
         true},
    };
    EXPECT_EQ(List(30), expected);
}

}  // namespace
}  // namespace varnhold
