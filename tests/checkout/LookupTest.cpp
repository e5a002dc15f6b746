/*
 * Exercises barcode lookup and name search against a test store. Each case fills the stock and
 * catalogue tables through the fixture, scans with LookUpBarcode, and checks both the returned
 * matches and what was written back to 库存表. ScriptedDialogs answers the price prompts from a
 * queue, recording each offered price and prompt text. Cases cover exact barcode matching,
 * on-the-spot pricing of goods with no 售价, opening a pack from the catalogue when only its parent
 * is stocked, and the refusals when a pack lacks what it needs.
 */
#include <gtest/gtest.h>

#include "ScriptedDialogs.h"
#include "checkout/Lookup.h"

namespace varnhold {
namespace {

using test::Fields;
using test::ScriptedDialogs;

class LookupTest : public test::StoreTest {
protected:
    // Records a failure without stopping when the lookup returns an error, and then yields no
    // matches, so the later checks still run on an empty list.
    std::vector<MatchRecord> Scan(const QString& barcode) {
        const Result<LookupResult> found = LookUpBarcode(store_, barcode, dialogs_);
        EXPECT_TRUE(found) << found.Reason().toStdString();
        return found.ValueOr(LookupResult()).matches;
    }
    // Returns the first 库存表 record whose 条码 equals the barcode exactly, or an empty field map when
    // none does, so absent fields read as empty strings.
    Fields StockOf(const QString& barcode) {
        for (const Fields& r : Records(QStringLiteral("库存表"))) {
            if (r.value(QStringLiteral("条码")) == barcode) return r;
        }
        return {};
    }
    // Shared by every scan of a test, so answers queued before a scan are consumed in order, and
    // offers keep accumulating until they are cleared.
    ScriptedDialogs dialogs_;
};

TEST_F(LookupTest, PricedRecordsOfOneBarcodeComeInTableOrder) {
    AddStock({{"条码", "690"},
              {"商品名称", "红茶"},
              {"单位", "瓶"},
              {"规格型号", "500ml"},
              {"售价", "3.5"}});
    AddStock({{"条码", "691"}, {"商品名称", "别的"}, {"售价", "1"}});
    AddStock({{"条码", "690"}, {"商品名称", "绿茶"}, {"售价", "3"}});
    // 6900 starts with the scanned code but is not returned, and the prefix 69 below matches
    // nothing, so only whole codes match.
    AddStock({{"条码", "6900"}, {"商品名称", "更长的条码"}, {"售价", "3"}});

    // Only the two 690 records come back, in insertion order; the second has no 单位 or 规格型号, and
    // those appear as empty strings.
    const std::vector<MatchRecord> expected{{"690", "红茶", "瓶", "500ml", "3.5"},
                                            {"690", "绿茶", "", "", "3"}};
    EXPECT_EQ(Scan("690"), expected);
    EXPECT_TRUE(Scan("69").empty());
    // Every match already has a price, so no price is offered.
    EXPECT_TRUE(dialogs_.offers.isEmpty());
}

TEST_F(LookupTest, BarcodesCompareExactly) {
    AddStock({{"条码", "abc"}, {"商品名称", "小写"}, {"售价", "1"}});
    // Case and trailing whitespace both count: neither ABC nor abc with a trailing space finds
    // abc.
    EXPECT_TRUE(Scan("ABC").empty());
    EXPECT_TRUE(Scan("abc ").empty());
    EXPECT_EQ(Scan("abc").size(), 1u);
}

TEST_F(LookupTest, SeparatorCharactersInTextsStayWhole) {
    // Characters such as ^, &, %, $, * and # come back unchanged in both barcode and name, so the
    // store splits no field on any of them.
    AddStock({{"条码", "A^&%$B"}, {"商品名称", "名*&￥#称"}, {"售价", "2"}});
    const std::vector<MatchRecord> expected{{"A^&%$B", "名*&￥#称", "", "", "2"}};
    EXPECT_EQ(Scan("A^&%$B"), expected);
}

TEST_F(LookupTest, UnpricedGoodsArePricedOnTheSpot) {
    // Each row gives the purchase price, the scripted answer, the price that must be offered and
    // the 售价 that must end up stored.
    struct Case {
        const char* cost;
        ScriptedDialogs::Answer answer;
        const char* offer;
        const char* stored;  // nullptr: the cashier cancelled, nothing is stored
    };
    // {true, {}} takes the offer; {false, text} stores the typed text, and empty text is stored as
    // 0; {false, nullopt} cancels. Costs of 2.5, 0.4 and 10 must be offered 4, 0 and 13.
    const Case cases[] = {
        {"2.5", {true, {}}, "4", "4"},
        {"0.4", {true, {}}, "0", "0"},
        {"10", {true, {}}, "13", "13"},
        {"2.5", {false, QStringLiteral("12345.67")}, "4", "12345.67"},
        {"2.5", {false, QStringLiteral("3.3")}, "4", "3.3"},
        {"2.5", {false, QStringLiteral("")}, "4", "0"},
        {"2.5", {false, std::nullopt}, "4", nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own barcode, B1 to B7, because records added by earlier cases stay in
        // the store.
        const QString barcode = QStringLiteral("B%1").arg(++n);
        SCOPED_TRACE(barcode.toStdString());
        AddStock({{"条码", barcode},
                  {"商品名称", "饼干"},
                  {"单位", "袋"},
                  {"规格型号", "100g"},
                  {"进价", c.cost}});
        // Exactly one answer is queued and must be consumed, and the offer list is reset so that
        // it holds only this case's offer.
        dialogs_.offers.clear();
        dialogs_.answers = {c.answer};

        const LookupResult found = LookUpBarcode(store_, barcode, dialogs_).ValueOr({});
        const std::vector<MatchRecord>& result = found.matches;

        EXPECT_EQ(dialogs_.offers, QStringList{c.offer});
        EXPECT_TRUE(dialogs_.answers.empty());
        EXPECT_EQ(found.priceCancelled, c.stored == nullptr);
        // A cancelled price returns no match and leaves 售价 empty on the record; otherwise the
        // chosen price is both returned and written to stock.
        if (c.stored == nullptr) {
            EXPECT_TRUE(result.empty());
            EXPECT_EQ(StockOf(barcode).value("售价"), "");
        } else {
            const std::vector<MatchRecord> expected{{barcode, "饼干", "袋", "100g", c.stored}};
            EXPECT_EQ(result, expected);
            EXPECT_EQ(StockOf(barcode).value("售价"), c.stored);
        }
    }
    // Checked against the last case, B7: the prompt shows barcode, unit and spec on one line and
    // the name on the next, with CRLF between lines.
    EXPECT_EQ(dialogs_.prompts.last(), QStringLiteral("条码：B7    单位：袋    规格型号：100g\r\n"
                                                      "商品名称：饼干\r\n自定义零售价："));
}

TEST_F(LookupTest, AnUnpricedRecordIsTheOnlyResultOfItsBarcode) {
    AddStock({{"条码", "690"}, {"商品名称", "已定价"}, {"售价", "5"}});
    AddStock({{"条码", "690"}, {"商品名称", "未定价"}, {"进价", "2.5"}});
    AddStock({{"条码", "690"}, {"商品名称", "之后的"}, {"售价", "6"}});
    // The unpriced record outranks the priced ones before and after it under the same barcode; it
    // alone is returned, with the accepted offer of 4.
    dialogs_.answers = {{true, {}}};

    const std::vector<MatchRecord> expected{{"690", "未定价", "", "", "4"}};
    EXPECT_EQ(Scan("690"), expected);
    EXPECT_EQ(dialogs_.offers.size(), 1);
}

// Stocks a parent pack P1 (30 for a pack of 12, 5 packs, subtotal 150) whose catalogue entry names
// C1 as its piece. C1 has a catalogue entry but no stock, so scanning C1 must open a pack.
class SplitPackTest : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        AddCatalogue({{"商品类别", "饮料"},
                      {"商品条码", "P1"},
                      {"商品名称", "一箱可乐"},
                      {"拆分数量", "12"},
                      {"条码", "C1"}});
        AddCatalogue({{"商品类别", "饮料"},
                      {"品牌商标", "可乐牌"},
                      {"商品条码", "C1"},
                      {"商品名称", "可乐"},
                      {"单位", "罐"},
                      {"规格型号", "330ml"}});
        AddStock({{"条码", "P1"},
                  {"商品名称", "一箱可乐"},
                  {"进价", "30"},
                  {"售价", "40"},
                  {"数量", "5"},
                  {"小计", "150"}});
    }
};

TEST_F(SplitPackTest, FirstScanOpensAPackAndSecondScanFindsTheChild) {
    dialogs_.answers = {{true, {}}};
    const std::vector<MatchRecord> first{{"C1", "可乐", "罐", "330ml", "4"}};
    EXPECT_EQ(Scan("C1"), first);
    EXPECT_EQ(dialogs_.offers, QStringList{"4"});  // 2.5 a piece offers 4

    // Opening one pack takes the parent from 5 packs to 4 and its subtotal from 150 to 120, which
    // is 4 × 30.
    const Fields parent = StockOf("P1");
    EXPECT_EQ(parent.value("数量"), "4");
    EXPECT_EQ(parent.value("小计"), "120");
    // The piece record copies category, brand, name, unit and spec from its catalogue entry and
    // gets cost 30 ÷ 12 = 2.5, quantity 12 and subtotal 30.
    const Fields child = StockOf("C1");
    const Fields expectedChild{{"商品类别", "饮料"}, {"品牌商标", "可乐牌"}, {"条码", "C1"},
                               {"商品名称", "可乐"}, {"单位", "罐"},         {"规格型号", "330ml"},
                               {"进价", "2.5"},      {"数量", "12"},         {"小计", "30"},
                               {"售价", "4"}};
    for (auto it = expectedChild.begin(); it != expectedChild.end(); ++it) {
        EXPECT_EQ(child.value(it.key()), it.value()) << it.key().toStdString();
    }

    // The second scan finds the stocked, priced piece: no second pack is opened, no record is
    // added and nothing more is offered.
    EXPECT_EQ(Scan("C1"), first);
    EXPECT_EQ(StockOf("P1").value("数量"), "4");
    EXPECT_EQ(Records(QStringLiteral("库存表")).size(), 2u);
    EXPECT_EQ(dialogs_.offers.size(), 1);
}

TEST_F(SplitPackTest, CancelledPriceKeepsThePackOpenedAndTheChildUnpriced) {
    // Cancelling the price still leaves the pack opened and the piece stocked, with an empty 售价.
    dialogs_.answers = {{false, std::nullopt}};
    const LookupResult found = LookUpBarcode(store_, "C1", dialogs_).ValueOr({});
    EXPECT_TRUE(found.matches.empty());
    EXPECT_TRUE(found.priceCancelled);
    EXPECT_EQ(StockOf("P1").value("数量"), "4");
    EXPECT_EQ(StockOf("C1").value("售价"), "");

    // The next scan meets the unpriced child and asks again, without opening a second pack.
    dialogs_.answers = {{true, {}}};
    EXPECT_EQ(Scan("C1").front().price, "4");
    EXPECT_EQ(StockOf("P1").value("数量"), "4");
}

TEST_F(SplitPackTest, AParentAtTheLowestIntegerStillLosesAPack) {
    AddCatalogue({{"商品条码", "P2"}, {"拆分数量", "4"}, {"条码", "C2"}});
    AddCatalogue({{"商品条码", "C2"}, {"商品名称", "散件"}});
    // The parent holds the lowest 32-bit int, and opening a pack must still give one less,
    // -2147483649, so quantities are not held in a 32-bit int. At cost 1 the subtotal comes to the
    // same figure.
    AddStock({{"条码", "P2"}, {"进价", "1"}, {"数量", "-2147483648"}});
    dialogs_.answers = {{true, {}}};
    ASSERT_EQ(Scan("C2").size(), 1u);
    EXPECT_EQ(StockOf("P2").value("数量"), "-2147483649");
    EXPECT_EQ(StockOf("P2").value("小计"), "-2147483649");
}

// The piece's purchase price is the pack's divided exactly and rounded half away from zero:
// 1.02 ÷ 12 = 0.085 gives 0.09 (single precision gave 0.08).
TEST_F(SplitPackTest, ThePiecePriceIsThePackPriceSharedExactlyToTheCent) {
    AddCatalogue({{"商品条码", "P3"}, {"拆分数量", "12"}, {"条码", "C3"}});
    AddCatalogue({{"商品条码", "C3"}, {"商品名称", "散件"}});
    AddStock({{"条码", "P3"}, {"进价", "1.02"}, {"数量", "5"}});
    dialogs_.answers = {{true, {}}};
    ASSERT_EQ(Scan("C3").size(), 1u);
    // The piece's subtotal is 0.09 × 12 = 1.08, and the 4 packs left at 1.02 give the parent 4.08.
    // A cost of 0.09 is offered a price of 0.
    EXPECT_EQ(StockOf("C3").value("进价"), "0.09");
    EXPECT_EQ(StockOf("C3").value("小计"), "1.08");
    EXPECT_EQ(StockOf("P3").value("小计"), "4.08");
    EXPECT_EQ(dialogs_.offers, QStringList{"0"});
}

class SplitPackRefusedTest : public LookupTest {};

TEST_F(SplitPackRefusedTest, NoPackIsOpenedWithoutEverythingItNeeds) {
    struct Case {
        const char* name;
        const char* packPieces;
        bool childCatalogue;
        bool parentStock;
    };
    // Each case lacks one thing: a positive whole pack size, the piece's catalogue entry, or the
    // parent's stock.
    const Case cases[] = {
        {"empty pack size", "", true, true},       {"zero pack size", "0", true, true},
        {"negative pack size", "-3", true, true},  {"text pack size", "abc", true, true},
        {"no child catalogue", "12", false, true}, {"no parent stock", "12", true, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh parent and piece barcodes for each case keep the catalogue and stock records of
        // earlier cases out of the way.
        const QString parent = QStringLiteral("P%1").arg(++n);
        const QString child = QStringLiteral("C%1").arg(n);
        AddCatalogue({{"商品条码", parent}, {"拆分数量", c.packPieces}, {"条码", child}});
        if (c.childCatalogue) AddCatalogue({{"商品条码", child}, {"商品名称", "子项"}});
        if (c.parentStock) AddStock({{"条码", parent}, {"进价", "12"}, {"数量", "5"}});

        // A refused pack gives an empty result rather than a lookup error, adds no piece record
        // and leaves the parent at 5.
        EXPECT_TRUE(Scan(child).empty());
        EXPECT_TRUE(StockOf(child).isEmpty());
        if (c.parentStock) {
            EXPECT_EQ(StockOf(parent).value("数量"), "5");
        }
    }
    // No case reached a price prompt.
    EXPECT_TRUE(dialogs_.offers.isEmpty());
}

TEST_F(LookupTest, NameSearchListsEveryStockGoodsContainingTheText) {
    AddStock({{"条码", "1"}, {"商品名称", "绿茶饮料"}, {"规格型号", "500ml"}, {"售价", "3"}});
    AddStock({{"条码", "2"}, {"商品名称", "可乐"}});
    AddStock({{"条码", "3 3"}, {"商品名称", "茶叶"}});
    AddStock({{"条码", "4"}, {"商品名称", "Tea"}});

    // Matching is by substring of 商品名称, so 茶 finds 绿茶饮料 and 茶叶. Each line joins barcode, name and
    // spec with two spaces, and an empty spec leaves the trailing separator.
    std::vector<SearchLine> lines = SearchStockByName(store_, "茶").ValueOr({});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "1  绿茶饮料  500ml");
    EXPECT_EQ(lines[1].text, "3 3  茶叶  ");
    EXPECT_EQ(lines[1].barcode, "3 3");
    // The fallback holds one element, so empty() shows that the search succeeded and found
    // nothing: matching is case-sensitive, and % is a plain character, not a wildcard.
    EXPECT_TRUE(SearchStockByName(store_, "tea").ValueOr({{}}).empty());
    EXPECT_TRUE(SearchStockByName(store_, "%").ValueOr({{}}).empty());
}

}  // namespace
}  // namespace varnhold
