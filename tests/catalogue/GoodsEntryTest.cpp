/*
 * Tests the goods entry panel's rules on a store fixture that offers store_, AddCatalogue,
 * AddStock and Records. The checks cover the order of its input errors, goods read from a library
 * file, adding goods whose barcode is already taken, and modifying goods across the catalogue and
 * stock tables. They also cover the sorted lists of remembered options. Adding asks about a shared
 * barcode through a CatalogueQuestions object, so the tests hand in a scripted one that counts how
 * often it is asked.
 */
#include <gtest/gtest.h>

#include <deque>

#include "app/BarcodeLibrary.h"
#include "catalogue/GoodsEntry.h"
#include "catalogue/OptionChoices.h"
#include "store/OptionLists.h"
#include "support/StoreFixture.h"

namespace varnhold {
namespace {

// Stands for a failed add where a test compares outcomes.
constexpr auto kAddFailed = static_cast<AddOutcome>(-1);

// Answers the duplicate-barcode question from a script and counts how often it was asked.
class ScriptedQuestions : public CatalogueQuestions {
public:
    // Answers are used front to back, one for each question asked.
    std::deque<bool> answers;
    // Counts every call, including those beyond the scripted answers, so a test can show the
    // question was asked exactly once.
    int asked = 0;
    bool AllowDuplicateBarcode() override {
        ++asked;
        // An empty script means the code asked more often than the test planned: the test fails,
        // and the answer is a refusal so the test still runs to its end.
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected duplicate-barcode question";
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// Only barcode and name are set; every other field keeps its default, which is enough to pass the
// required-value check.
CatalogueRecord Goods(const QString& barcode, const QString& name) {
    CatalogueRecord goods;
    goods.barcode = barcode;
    goods.name = name;
    return goods;
}

class GoodsEntryTest : public test::StoreTest {};

// The required barcode and name are checked before blanks are looked for in any field, up to the
// maker's phone. For example "6 90" with no name reports the missing value, not the blank. The
// full-width blank U+3000 is not taken for a blank.
TEST(GoodsEntryChecksTest, RequiredValuesFirstThenNoBlankAnywhere) {
    const QString missing = "缺少重要内容。";
    const QString blank = "条目中不允许存在空格。";
    struct Case {
        const char* what;
        CatalogueRecord values;
        QString error;
    };
    CatalogueRecord blankPhone = Goods("690", "红茶");
    blankPhone.makerPhone = "0571 888";
    CatalogueRecord fullWidthBlank = Goods("690", "红　茶");
    CatalogueRecord blankWithoutName = Goods("6 90", "");
    const Case cases[] = {
        {"empty panel", {}, missing},
        {"no name", Goods("690", ""), missing},
        {"no barcode", Goods("", "红茶"), missing},
        {"name of two words", Goods("690", "红 茶"), blank},
        {"trailing blank of the barcode", Goods("690 ", "红茶"), blank},
        {"blank in the last value", blankPhone, blank},
        {"required values come first", blankWithoutName, missing},
        {"the full-width blank is no blank", fullWidthBlank, ""},
    };
    // An accepted entry must also carry an empty reason, since its expected error is "".
    for (const Case& c : cases) {
        const Status checked = CheckGoodsEntry(c.values);
        EXPECT_EQ(checked.Ok(), c.error.isEmpty()) << c.what;
        EXPECT_EQ(checked.Reason(), c.error) << c.what;
    }
}

// Library files come from elsewhere: what they hold must fill the panel so that it can be
// confirmed as it stands, without blanks and within each field.
TEST(GoodsFromLibraryTest, LibraryGoodsFillThePanelWithoutBlanksAndWithinEachField) {
    LibraryEntry entry;
    entry.texts = {"6901234567892", "康师傅 红烧牛肉面", "105g ×5", "袋",
                   QString(60, QChar(u'厂'))};
    // Blanks are dropped from every library text: "105g ×5" becomes "105g×5". The maker's sixty
    // characters are cut to fifty, which fill 100 bytes at two bytes each.
    const CatalogueRecord goods = GoodsFromLibrary(entry);
    EXPECT_EQ(goods.barcode, "6901234567892");
    EXPECT_EQ(goods.name, "康师傅红烧牛肉面");
    EXPECT_EQ(goods.spec, "105g×5");
    EXPECT_EQ(goods.unit, "袋");
    EXPECT_EQ(goods.maker, QString(50, QChar(u'厂'))) << "100 bytes: fifty Chinese characters";
    EXPECT_TRUE(CheckGoodsEntry(goods).Ok());
    EXPECT_EQ(goods.category, "") << "the library knows no category";

    // A field cut in the middle of a Chinese character keeps the whole characters before it.
    entry.texts[2] = "x规格型号规格型号规格型号";  // the tenth character takes bytes 20 and 21
    // At two bytes for each Chinese character, x and nine characters fill 19 bytes. The next
    // character would end at byte 21, so it is dropped whole rather than split.
    EXPECT_EQ(GoodsFromLibrary(entry).spec, "x规格型号规格型号规");
}

// The two records already sharing 690 bring a single question, not one for each record. A refusal
// gives BarcodeRefused and writes nothing, while a yes appends a third record. That record leaves
// the split columns 拆分数量 and 条码 empty even though packPieces and splitBarcode were set.
TEST_F(GoodsEntryTest, ABarcodeSharedByTwoIsAskedAboutOnceAndOkAddsAThird) {
    AddCatalogue({{"商品条码", "690"}, {"商品名称", "红茶"}});
    AddCatalogue({{"商品条码", "690"}, {"商品名称", "绿茶"}});
    CatalogueRecord values = Goods("690", "花茶");
    values.unit = "盒";
    // The split fields are the split's: the panel never writes them.
    values.packPieces = "10";
    values.splitBarcode = "691";

    ScriptedQuestions questions;
    questions.answers = {false};
    EXPECT_EQ(AddCatalogueRecord(store_, values, questions).ValueOr(kAddFailed),
              AddOutcome::BarcodeRefused);
    EXPECT_EQ(questions.asked, 1);
    // Still two records: the refused add left the table as it was.
    EXPECT_EQ(Records("商品基本信息").size(), 2u);

    questions.answers = {true};
    EXPECT_EQ(AddCatalogueRecord(store_, values, questions).ValueOr(kAddFailed), AddOutcome::Added);
    EXPECT_EQ(questions.asked, 2);
    const auto records = Records("商品基本信息");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2]["商品名称"], "花茶");
    EXPECT_EQ(records[2]["单位"], "盒");
    EXPECT_EQ(records[2]["拆分数量"], "");
    EXPECT_EQ(records[2]["条码"], "");

    // A new barcode asks nothing.
    EXPECT_EQ(AddCatalogueRecord(store_, Goods("692", "奶茶"), questions).ValueOr(kAddFailed),
              AddOutcome::Added);
    // The count stays at 2, so barcode 692, which no record holds, was added without a question.
    EXPECT_EQ(questions.asked, 2);
}

// The goods are found by their old barcode, name, unit and specification. Only the first matching
// catalogue record changes, and it keeps its split columns. The stock record with all four keys
// takes the new descriptive values but keeps its prices, quantity, 代码 and 自拆分. The 箱 record, which
// differs only in unit, is left alone.
TEST_F(GoodsEntryTest, ModifyRewritesTheFirstMatchingCatalogueAndStockRecordsButNoPrices) {
    const test::Fields old = {{"商品条码", "690"},   {"商品名称", "红茶"}, {"单位", "瓶"},
                              {"规格型号", "500ml"}, {"拆分数量", "12"},   {"条码", "自条码"},
                              {"拆分名称", "自名称"}};
    AddCatalogue(old);
    AddCatalogue(old);
    AddStock({{"条码", "690"},
              {"商品名称", "红茶"},
              {"单位", "瓶"},
              {"规格型号", "500ml"},
              {"进价", "2.5"},
              {"售价", "3.5"},
              {"批发价", "3"},
              {"数量", "7"},
              {"小计", "17.5"},
              {"综合进价", "2.5"},
              {"代码", "A1"},
              {"自拆分", "3"}});
    // Same barcode and name, another unit: other goods.
    AddStock({{"条码", "690"}, {"商品名称", "红茶"}, {"单位", "箱"}, {"售价", "40"}});

    CatalogueRecord values = Goods("6901", "乌龙茶");
    values.category = "饮料";
    values.brand = "山岭";
    values.unit = "罐";
    values.spec = "330ml";
    values.maker = "山岭茶厂";
    values.keyFigure = "糖分";
    values.figure = "0g";
    ASSERT_TRUE(ModifyCatalogueRecord(store_, {"690", "红茶", "瓶", "500ml"}, values));

    const auto catalogue = Records("商品基本信息");
    EXPECT_EQ(catalogue[0]["商品条码"], "6901");
    EXPECT_EQ(catalogue[0]["生产厂家"], "山岭茶厂");
    EXPECT_EQ(catalogue[0]["指标"], "0g");
    EXPECT_EQ(catalogue[0]["拆分数量"], "12") << "the split stays";
    EXPECT_EQ(catalogue[0]["条码"], "自条码");
    EXPECT_EQ(catalogue[1]["商品条码"], "690") << "only the first match";

    const auto stock = Records("库存表");
    const test::Fields expected = {
        {"商品类别", "饮料"},   {"品牌商标", "山岭"}, {"条码", "6901"},      {"代码", "A1"},
        {"商品名称", "乌龙茶"}, {"单位", "罐"},       {"规格型号", "330ml"}, {"主要参数", "糖分"},
        {"参数", "0g"},         {"进价", "2.5"},      {"售价", "3.5"},       {"批发价", "3"},
        {"数量", "7"},          {"小计", "17.5"},     {"综合进价", "2.5"},   {"自拆分", "3"}};
    // The whole stock record is compared, so any other column that changed would fail here.
    EXPECT_EQ(stock[0], expected);
    EXPECT_EQ(stock[1]["条码"], "690");
    EXPECT_EQ(stock[1]["售价"], "40");
}

// When no stock record matches, the catalogue still changes. Once the stock table is dropped, the
// modify fails with a reason, and the catalogue keeps 绿茶, which shows its change does not stand on
// its own.
TEST_F(GoodsEntryTest, ModifyWritesBothTablesOrNeither) {
    AddCatalogue({{"商品条码", "690"}, {"商品名称", "红茶"}});
    // Goods without stock: the catalogue alone changes.
    ASSERT_TRUE(ModifyCatalogueRecord(store_, {"690", "红茶", "", ""}, Goods("690", "绿茶")));
    EXPECT_EQ(Records("商品基本信息")[0]["商品名称"], "绿茶");

    // A stock table that cannot be read stops the catalogue change as well.
    ASSERT_TRUE(store_.Connection().Execute("DROP TABLE 库存表"));
    const Status modified =
        ModifyCatalogueRecord(store_, {"690", "绿茶", "", ""}, Goods("690", "花茶"));
    EXPECT_FALSE(modified.Ok());
    EXPECT_FALSE(modified.Reason().isEmpty());
    EXPECT_EQ(Records("商品基本信息")[0]["商品名称"], "绿茶");
}

TEST_F(GoodsEntryTest, OptionsComeInTheOrderOfASortedComboBoxOfAChineseSystem) {
    // Units go in unsorted and with mixed case and scripts, so only the sorting can produce the
    // expected order.
    for (const char* unit : {"箱", "Box", "个", "apple", "瓶", "BAG"}) {
        ASSERT_TRUE(RememberOption(store_, &OptionRecord::unit, QString::fromUtf8(unit)));
    }
    // ASCII before Chinese, letters without regard to case, Chinese by its code page codes
    // (个 B8F6, 瓶 C6BF, 箱 CFE4).
    EXPECT_EQ(SortedOptionValues(store_, &OptionRecord::unit).ValueOr({}),
              QStringList({"apple", "BAG", "Box", "个", "瓶", "箱"}));
    // A field with no remembered options yields an Ok result holding an empty list, not an error.
    const Result<QStringList> none = SortedOptionValues(store_, &OptionRecord::category);
    ASSERT_TRUE(none.Ok()) << none.Reason().toStdString();
    EXPECT_TRUE(none->isEmpty());
}

}  // namespace
}  // namespace varnhold
