/*
 * Tests how promotions are read from typed input, checked, stored in 促销活动, ended early and shown.
 * ReadDiscountEntry turns a typed 折 into a whole percent, and SplitPromotionBarcodes cleans a
 * barcode list. AddPromotion checks a Promotion against the store's categories and stock, then
 * writes only the fields its kind and goods choice use. ReadPromotions, EndPromotion,
 * StateOfPromotion and the text helpers then work on what was stored. The fixture seeds three
 * stock records and two option-list categories.
 */
#include <gtest/gtest.h>

#include <functional>

#include "store/Promotions.h"
#include "support/StoreFixture.h"

namespace varnhold {
namespace {

// A 折 is tenths, so "8.5" gives 85. Blanks and a full-width digit and point are accepted. Refused
// are: more than one decimal (even "8.50"), values outside 1 to 99 percent, signs, units, and a
// missing leading digit.
TEST(DiscountEntry, ReadsTheZheAsShopsSayIt) {
    const struct {
        const char* typed;
        // No accepted entry reads as 0, so 0 marks a case that must be refused.
        int percent;         // 0: refused
        const char* reason;  // of a refusal
    } cases[] = {
        {"8", 80, ""},
        {"8.5", 85, ""},
        {" ８．５ ", 85, ""},  // full-width, from an input method
        {"8.0", 80, ""},
        {"0.5", 5, ""},
        {"0.1", 1, ""},
        {"9.9", 99, ""},
        {"", 0, "请输入折扣。"},
        {"  ", 0, "请输入折扣。"},
        {"8.55", 0, "折扣最多只能有一位小数，例如8.5折。"},
        {"8.50", 0, "折扣最多只能有一位小数，例如8.5折。"},
        {"0", 0, "折扣应在0.1折到9.9折之间，例如8折填8，8.5折填8.5。"},
        {"0.0", 0, "折扣应在0.1折到9.9折之间，例如8折填8，8.5折填8.5。"},
        {"10", 0, "折扣应在0.1折到9.9折之间，例如8折填8，8.5折填8.5。"},
        {"85", 0, "折扣应在0.1折到9.9折之间，例如8折填8，8.5折填8.5。"},
        {"-8", 0, "折扣应在0.1折到9.9折之间，例如8折填8，8.5折填8.5。"},
        {"8折", 0, "折扣应在0.1折到9.9折之间，例如8折填8，8.5折填8.5。"},
        {".5", 0, "折扣应在0.1折到9.9折之间，例如8折填8，8.5折填8.5。"},
    };
    for (const auto& c : cases) {
        const Result<int> read = ReadDiscountEntry(QString::fromUtf8(c.typed));
        if (c.percent != 0) {
            ASSERT_TRUE(read) << c.typed << " " << read.Reason().toStdString();
            EXPECT_EQ(*read, c.percent) << c.typed;
        } else {
            ASSERT_FALSE(read) << c.typed;
            EXPECT_EQ(read.Reason(), QString::fromUtf8(c.reason)) << c.typed;
        }
    }
}

// Commas of either width, blanks and tabs all split. The full-width ６９３ becomes 693, the repeated
// 690 keeps its first place, and empty pieces are dropped.
TEST(PromotionBarcodes, SplitAtCommasAndBlanksEachOnce) {
    EXPECT_EQ(SplitPromotionBarcodes(" 690, 691 692，690\t６９３,,"),
              QStringList({"690", "691", "692", "693"}));
    EXPECT_TRUE(SplitPromotionBarcodes(" , ").isEmpty());
}

// The weekend drinks promotion, Saturday 2024-03-09 and Sunday 2024-03-10.
Promotion WeekendDrinks() {
    Promotion drinks;
    drinks.name = "周末饮料";
    drinks.kind = "折扣";
    // percent holds ten times the 折, so "80" is shown by PromotionOffer as 8折.
    drinks.percent = "80";
    drinks.scope = "单类商品";
    drinks.category = "饮料";
    drinks.startDate = "2024-03-09";
    drinks.endDate = "2024-03-10";
    return drinks;
}

class PromotionsTest : public test::StoreTest {
protected:
    // Stock gives the categories 饮料 and 零食 plus one record with no category. The option list gives
    // 日用品 and 饮料, so 饮料 is known from both sources.
    void SetUp() override {
        StoreTest::SetUp();
        AddStock({{"商品类别", "饮料"}, {"条码", "690"}, {"商品名称", "可乐"}});
        AddStock({{"商品类别", "零食"}, {"条码", "691"}, {"商品名称", "薯片"}});
        AddStock({{"商品类别", ""}, {"条码", "692"}, {"商品名称", "散装糖"}});
        Add("参数表", {{"商品类别", "日用品"}});
        Add("参数表", {{"商品类别", "饮料"}});
    }
    // Each stored promotion as 活动名称/活动类型/折扣/购买数量/赠送数量/商品选择/商品类别/条码/
    // 起始日期/截止日期/有效性/录入时间.
    QStringList Stored() {
        QStringList rows;
        for (const test::Fields& r : Records("促销活动")) {
            QStringList fields;
            for (const char* name :
                 {"活动名称", "活动类型", "折扣", "购买数量", "赠送数量", "商品选择", "商品类别",
                  "条码", "起始日期", "截止日期", "有效性", "录入时间"}) {
                fields << r[QString::fromUtf8(name)];
            }
            // With '/' as separator, an empty field shows as two adjacent slashes in the expected
            // rows.
            rows << fields.join('/');
        }
        return rows;
    }
};

TEST_F(PromotionsTest, TheShopsCategoriesComeFromTheOptionListAndTheStock) {
    // Each category appears once and the empty stock category not at all. Here the option-list
    // values come first, followed by 零食 from the stock.
    EXPECT_EQ(ShopCategories(store_).Value(), QStringList({"日用品", "饮料", "零食"}));
}

// Each kind and goods choice is stored with the fields it uses; the others stay empty.
TEST_F(PromotionsTest, StoresAPromotionWithTheFieldsItsKindUses) {
    Promotion drinks = WeekendDrinks();
    // The name is trimmed, while buyCount and barcodes are dropped because a 折扣 on one category
    // uses neither.
    drinks.name = "  周末饮料 ";
    drinks.buyCount = "3";  // left over from another kind
    drinks.barcodes = "690";
    const Result<Promotion> added = AddPromotion(store_, drinks);
    ASSERT_TRUE(added) << added.Reason().toStdString();
    EXPECT_EQ(added->name, "周末饮料");

    Promotion gift;
    gift.name = "薯片买三赠一";
    gift.kind = "满赠";
    gift.percent = "80";
    // For 满赠 on 特定商品, the percent and category are dropped and the counts are read as whole
    // numbers (" ３" gives 3, "01" gives 1). The barcodes are split, kept once each and joined with
    // commas.
    gift.buyCount = " ３";
    gift.freeCount = "01";
    gift.scope = "特定商品";
    gift.category = "零食";
    gift.barcodes = "691 690，691";
    gift.startDate = gift.endDate = "2024-03-05";  // one day
    ASSERT_TRUE(AddPromotion(store_, gift));

    Promotion everything = WeekendDrinks();
    everything.name = "店庆";
    everything.percent = "95";
    everything.category = "饮料";
    // 全部商品 stores no category even though one was given.
    everything.scope = "全部商品";
    ASSERT_TRUE(AddPromotion(store_, everything));

    Promotion household = WeekendDrinks();
    household.name = "日用品";
    household.category = "日用品";  // in the option list only
    ASSERT_TRUE(AddPromotion(store_, household));

    // 有效性 starts as 是, and 录入时间 is the fixture clock's time in the store's text form.
    EXPECT_EQ(Stored(),
              QStringList({
                  "周末饮料/折扣/80///单类商品/饮料//2024-03-09/2024-03-10/是/2024年3月5日9时30分",
                  "薯片买三赠一/满赠//3/1/特定商品//691,690/2024-03-05/2024-03-05/是/"
                  "2024年3月5日9时30分",
                  "店庆/折扣/95///全部商品///2024-03-09/2024-03-10/是/2024年3月5日9时30分",
                  "日用品/折扣/80///单类商品/日用品//2024-03-09/2024-03-10/是/2024年3月5日9时30分",
              }));
    // Promotions are read back in storage order, each with its own rowId.
    const std::vector<Promotion> read = ReadPromotions(store_).Value();
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[0].name, "周末饮料");
    EXPECT_NE(read[0].rowId, read[1].rowId);
}

TEST_F(PromotionsTest, RefusesAPromotionThatCannotBeHeldAndStoresNothing) {
    const struct {
        const char* what;
        std::function<void(Promotion&)> change;
        const char* reason;
    } cases[] = {
        {"no name", [](Promotion& p) { p.name = " \t"; }, "请输入活动名称。"},
        {"name of 52 bytes", [](Promotion& p) { p.name = QString(26, QChar(u'饮')); },
         "活动名称太长，最多50个字节（一个汉字占两个字节）。"},
        {"other kind", [](Promotion& p) { p.kind = "打折"; }, "活动类型只能是折扣或满赠。"},
        {"nothing off", [](Promotion& p) { p.percent = "100"; }, "折扣应在0.1折到9.9折之间。"},
        {"all off", [](Promotion& p) { p.percent = "0"; }, "折扣应在0.1折到9.9折之间。"},
        {"no discount", [](Promotion& p) { p.percent = ""; }, "折扣应在0.1折到9.9折之间。"},
        {"a 折 for a percentage", [](Promotion& p) { p.percent = "8.5"; },
         "折扣应在0.1折到9.9折之间。"},
        {"buy none",
         [](Promotion& p) {
             p.kind = "满赠";
             p.buyCount = "0";
             p.freeCount = "1";
         },
         "购买数量只能是1到99999之间的整数。"},
        {"buy a half",
         [](Promotion& p) {
             p.kind = "满赠";
             p.buyCount = "2.5";
             p.freeCount = "1";
         },
         "购买数量只能是1到99999之间的整数。"},
        {"nothing free",
         [](Promotion& p) {
             // freeCount stays empty, which is refused with the same reason as a bad count.
             p.kind = "满赠";
             p.buyCount = "3";
         },
         "赠送数量只能是1到99999之间的整数。"},
        {"other goods choice", [](Promotion& p) { p.scope = "部分商品"; },
         "商品选择只能是全部商品、单类商品或特定商品。"},
        {"no category", [](Promotion& p) { p.category = ""; }, "请选择参加活动的商品类别。"},
        {"unknown category", [](Promotion& p) { p.category = "酒水"; }, "商品类别“酒水”不存在。"},
        {"no barcodes",
         [](Promotion& p) {
             p.scope = "特定商品";
             p.barcodes = " ，";
         },
         "请输入参加活动的商品条码。"},
        {"unknown barcodes",
         [](Promotion& p) {
             // Only the unknown codes are named, in typed order; 690 is in stock.
             p.scope = "特定商品";
             p.barcodes = "690,999 998";
         },
         "库存中没有条码为“999”、“998”的商品。"},
        {"start not a date", [](Promotion& p) { p.startDate = "2024-3-9"; },
         "起始日期“2024-3-9”无效。"},
        {"end not a day", [](Promotion& p) { p.endDate = "2024-02-30"; },
         "截止日期“2024-02-30”无效。"},
        {"no end", [](Promotion& p) { p.endDate = ""; }, "截止日期“”无效。"},
        {"ends before it starts", [](Promotion& p) { p.endDate = "2024-03-08"; },
         "起始日期不能晚于截止日期。"},
    };
    // Each case starts from a fresh WeekendDrinks with one change. Every refusal comes before
    // anything is written, as the empty table afterwards shows.
    for (const auto& c : cases) {
        Promotion promotion = WeekendDrinks();
        c.change(promotion);
        const Result<Promotion> added = AddPromotion(store_, promotion);
        ASSERT_FALSE(added) << c.what;
        EXPECT_EQ(added.Reason(), QString::fromUtf8(c.reason)) << c.what;
    }
    EXPECT_TRUE(Stored().isEmpty());

    // Twenty-five 汉字 count as 50 bytes at two bytes each and fit, where twenty-six were refused
    // above.
    Promotion longest = WeekendDrinks();
    longest.name = QString(25, QChar(u'饮'));
    EXPECT_TRUE(AddPromotion(store_, longest)) << "50 bytes fit";
}

TEST_F(PromotionsTest, AStoreThatCannotTakeThePromotionSaysWhy) {
    // With the table gone, both AddPromotion and ReadPromotions fail, and the refusal carries a
    // reason.
    ASSERT_TRUE(store_.Connection().Execute("DROP TABLE 促销活动"));
    const Result<Promotion> added = AddPromotion(store_, WeekendDrinks());
    ASSERT_FALSE(added);
    EXPECT_FALSE(added.Reason().isEmpty());
    EXPECT_FALSE(ReadPromotions(store_));
}

TEST_F(PromotionsTest, EndingEarlyStopsThatPromotionAloneAndMayBeRepeated) {
    ASSERT_TRUE(AddPromotion(store_, WeekendDrinks()));
    Promotion other = WeekendDrinks();
    other.name = "零食";
    other.category = "零食";
    ASSERT_TRUE(AddPromotion(store_, other));
    const long long first = ReadPromotions(store_).Value().at(0).rowId;

    // Ending the same promotion a second time also succeeds, and only that row's 有效性 turns to 否.
    ASSERT_TRUE(EndPromotion(store_, first));
    ASSERT_TRUE(EndPromotion(store_, first));
    const std::vector<Promotion> read = ReadPromotions(store_).Value();
    EXPECT_EQ(read.at(0).valid, "否");
    EXPECT_EQ(read.at(1).valid, "是");
    EXPECT_EQ(read.at(0).time, "2024年3月5日9时30分");
}

// A promotion runs from the first moment of its start day through the last second of its end day.
// 否 in valid gives 已停止 on any day, and an end date that cannot be read counts as already ended.
TEST(PromotionState, FollowsTheDaysAndAnEarlyEnd) {
    Promotion drinks = WeekendDrinks();
    drinks.valid = "是";
    Promotion stopped = drinks;
    stopped.valid = "否";
    Promotion damaged = drinks;
    damaged.endDate = "下周日";
    const struct {
        const Promotion* promotion;
        DateTime day;
        const char* state;
    } cases[] = {
        {&drinks, MakeDateTime(2024, 3, 8, 23, 59), "未开始"},
        {&drinks, MakeDateTime(2024, 3, 9), "进行中"},
        {&drinks, MakeDateTime(2024, 3, 10, 23, 59, 59), "进行中"},
        {&drinks, MakeDateTime(2024, 3, 11), "已结束"},
        {&stopped, MakeDateTime(2024, 3, 8), "已停止"},
        {&stopped, MakeDateTime(2024, 3, 9, 12), "已停止"},
        {&stopped, MakeDateTime(2024, 3, 11), "已停止"},
        {&damaged, MakeDateTime(2024, 3, 9, 12), "已结束"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PromotionStateText(StateOfPromotion(*c.promotion, c.day)), c.state)
            << c.promotion->valid.toStdString() << " " << c.day;
    }
}

// A 折扣 shows its percent divided by ten without a trailing ".0", and a percent that is not a
// number gives no text; a 满赠 shows 买N赠M. The goods text joins the choice and its category or
// barcodes with a full-width colon, and 全部商品 stands alone.
TEST(PromotionTexts, SayWhatIsGivenOnWhichGoods) {
    const struct {
        const char* kind;
        const char* percent;
        const char* buy;
        const char* free;
        const char* offer;
    } offers[] = {
        {"折扣", "80", "", "", "8折"},    {"折扣", "85", "", "", "8.5折"},
        {"折扣", "5", "", "", "0.5折"},   {"折扣", "99", "", "", "9.9折"},
        {"满赠", "", "3", "1", "买3赠1"}, {"折扣", "abc", "", "", ""},
    };
    for (const auto& c : offers) {
        Promotion p;
        p.kind = c.kind;
        p.percent = c.percent;
        p.buyCount = c.buy;
        p.freeCount = c.free;
        EXPECT_EQ(PromotionOffer(p), c.offer) << c.percent;
    }
    Promotion p = WeekendDrinks();
    EXPECT_EQ(PromotionGoods(p), "单类商品：饮料");
    p.scope = "特定商品";
    p.barcodes = "690,691";
    EXPECT_EQ(PromotionGoods(p), "特定商品：690,691");
    p.scope = "全部商品";
    EXPECT_EQ(PromotionGoods(p), "全部商品");
}

}  // namespace
}  // namespace varnhold
