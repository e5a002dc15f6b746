/*
 * Checks the barcode rules of price scales: a rule is a pattern of F flag, P goods code, E amount,
 * W weight and C check letters, plus prefixes for the flag digits. CheckScaleRule validates a rule
 * and names it by number, DecodeScaleCode reads a code with the first rule fitting its length and
 * prefix, ScaleCodeMeaning turns a code into text, and rules are stored in config.ini as numbered
 * 规则N and 前缀N keys.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "app/ScaleCodes.h"
#include "app/SettingsFile.h"
#include "common/Gbk.h"
#include "support/TestSupport.h"

using namespace varnhold;

namespace {

// The preset of the given pattern: the codes below are read as the shops' scales print them.
ScaleRule Preset(const QString& pattern) {
    for (const ScalePreset& preset : ScalePresets()) {
        if (preset.rule.pattern == pattern) return preset.rule;
    }
    // A missing preset fails the test but returns an empty rule, so the remaining cases still run.
    ADD_FAILURE() << "no preset " << pattern.toStdString();
    return {};
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(ScaleRules, PatternsAndPrefixesAreCheckedNamingTheRule) {
    struct Case {
        const char* pattern;
        const char* prefixes;
        const char* fault;  // empty for a rule that can be used
    };
    // The prefix digit count must equal the number of F letters: two F need 21, one F needs 2,
    // three F need 200; a full-width ２ is refused as a one-digit prefix, and both ASCII and
    // full-width commas separate prefixes. A pattern may hold at most 20 letters, so the 21-letter
    // case fails.
    const Case cases[] = {
        {"FFPPPPPEEEEEC", "21,22", ""},
        {"FFPPPPPWWWWWC", "21，22", ""},
        {"FPPPPPPEEEEEC", " 2 ", ""},
        {"FFPPPPPEEEEEWWWWWC", "21", ""},
        {"FFFPPPPWWWWWEEEEEC", "200,201", ""},
        {"", "21", "规则3格式不正确：规则为空"},
        {"FFPPPPPXEEEEC", "21", "规则3格式不正确：只能由F、P、E、W、C组成"},
        {"ffpppppeeeeec", "21", "规则3格式不正确：只能由F、P、E、W、C组成"},
        {"FFPPPPPEEEEEWWWWWWWWC", "21", "规则3格式不正确：最长20位"},
        {"PPPPPPPEEEEEC", "21", "规则3格式不正确：标志位F须全在最前面"},
        {"FPPPPPPFEEEEC", "2", "规则3格式不正确：标志位F须全在最前面"},
        {"FFPPPPPEEEEE", "21", "规则3格式不正确：校验位C须只有一个且在最后"},
        {"FFPPPPCEEEEEC", "21", "规则3格式不正确：校验位C须只有一个且在最后"},
        {"FFEEEEEWWWWWC", "21", "规则3格式不正确：缺少商品码P"},
        {"FFPPPEEEEEPPC", "21", "规则3格式不正确：商品码P须连在一起"},
        {"FFPPPPPEEWWEEC", "21", "规则3格式不正确：金额E须连在一起"},
        {"FFWWPPPPPEEWWC", "21", "规则3格式不正确：重量W须连在一起"},
        {"FFPPPPPPPPPPC", "21", "规则3格式不正确：须有金额E或重量W"},
        {"FFPPPPPEEEEEC", "", "规则3前缀不正确：缺少前缀"},
        {"FFPPPPPEEEEEC", "21,2", "规则3前缀不正确：“2”不是2位数字"},
        {"FFPPPPPEEEEEC", "2A", "规则3前缀不正确：“2A”不是2位数字"},
        {"FPPPPPPEEEEEC", "２", "规则3前缀不正确：“２”不是1位数字"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        const Status checked = CheckScaleRule(ScaleRuleOf(c.pattern, c.prefixes), 3);
        EXPECT_EQ(checked.Reason(), QString(c.fault));
    }
    // ScaleRuleOf trims the pattern and each prefix and drops empty prefixes, as the trailing
    // double comma shows.
    EXPECT_EQ(ScaleRuleOf(" FFPPPPPEEEEEC ", "21， 22,,").prefixes, QStringList({"21", "22"}));
}

TEST(ScaleRules, EveryPresetCanBeUsed) {
    // Exactly five presets; each must pass the check and show its pattern in its name.
    ASSERT_EQ(ScalePresets().size(), 5u);
    for (const ScalePreset& preset : ScalePresets()) {
        SCOPED_TRACE(preset.name.toStdString());
        EXPECT_TRUE(CheckScaleRule(preset.rule, 1));
        EXPECT_TRUE(preset.name.contains(preset.rule.pattern));
    }
}

TEST(ScaleCodes, CodesAreReadByEachPreset) {
    struct Case {
        const char* pattern;  // the preset
        const char* code;
        const char* plu;  // nullptr: no scale code
        std::optional<long long> grams;
        std::optional<long long> fen;
        const char* refusal = "";
    };
    // Under FFPPPPPEEEEEC the code 2100123006281 splits into flag 21, goods code 00123, amount
    // 00628 (628 fen) and check digit 1; changing only that last digit to 2 is refused, while
    // another prefix, length or a letter just makes it no scale code. The same 18 digits
    // 210012300524006280 read as 524 fen and 628 g or as 524 g and 628 fen, depending on which of
    // E and W comes first.
    const Case cases[] = {
        // amount only
        {"FFPPPPPEEEEEC", "2100123006281", "00123", {}, 628},
        {"FFPPPPPEEEEEC", "2200123006288", "00123", {}, 628},
        {"FFPPPPPEEEEEC", "2100123006282", nullptr, {}, {}, "条码2100123006282校验位不正确"},
        {"FFPPPPPEEEEEC", "2300123006285", nullptr, {}, {}},  // prefix of no rule
        {"FFPPPPPEEEEEC", "210012300628", nullptr, {}, {}},   // 12 digits
        {"FFPPPPPEEEEEC", "6901234567892", nullptr, {}, {}},  // ordinary goods
        {"FFPPPPPEEEEEC", "21001230062A1", nullptr, {}, {}},
        // weight only
        {"FFPPPPPWWWWWC", "2200123005243", "00123", 524, {}},
        {"FFPPPPPWWWWWC", "2209999019996", "09999", 1999, {}},
        {"FFPPPPPWWWWWC", "2200123005240", nullptr, {}, {}, "条码2200123005240校验位不正确"},
        {"FFPPPPPWWWWWC", "22001230052431", nullptr, {}, {}},
        // one flag digit
        {"FPPPPPPEEEEEC", "2012345012509", "012345", {}, 1250},
        {"FPPPPPPEEEEEC", "3123456012506", nullptr, {}, {}},
        {"FPPPPPPEEEEEC", "2012345012500", nullptr, {}, {}, "条码2012345012500校验位不正确"},
        // both, in either order
        {"FFPPPPPEEEEEWWWWWC", "220045601000025007", "00456", 2500, 1000},
        {"FFPPPPPEEEEEWWWWWC", "210012300524006280", "00123", 628, 524},
        {"FFPPPPPWWWWWEEEEEC", "210012300524006280", "00123", 524, 628},
        {"FFPPPPPWWWWWEEEEEC", "229999900000999994", "99999", 0, 99999},
        {"FFPPPPPWWWWWEEEEEC",
         "210012300524006281",
         nullptr,
         {},
         {},
         "条码210012300524006281校验位不正确"},
        {"FFPPPPPWWWWWEEEEEC", "2100123006281", nullptr, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + c.code);
        const Result<std::optional<ScaleCode>> read = DecodeScaleCode({Preset(c.pattern)}, c.code);
        // Only a wrong check digit is a refusal with a reason; a code no rule fits is a success
        // holding no value.
        ASSERT_EQ(read.Reason(), QString(c.refusal));
        if (!read) continue;
        if (c.plu == nullptr) {
            EXPECT_FALSE(read->has_value());
            continue;
        }
        ASSERT_TRUE(read->has_value());
        const ScaleCode& code = **read;
        // With a single rule given, the matching rule index is 0.
        EXPECT_EQ(code.rule, 0);
        EXPECT_EQ(code.plu, QString(c.plu));
        EXPECT_EQ(code.grams, c.grams);
        EXPECT_EQ(code.amount, c.fen ? std::optional(Money::FromCents(*c.fen)) : std::nullopt);
    }
}

TEST(ScaleCodes, TheFirstRuleOfTheCodesLengthAndPrefixReadsIt) {
    // Rule order decides: 2200123006288 fits rule 0 (13 digits, prefix 22) before rule 1, which
    // also lists 22; 2100123006281 skips rule 0 and fits rule 1; and 220045601000025007 has 18
    // digits, but rule 2 only takes prefix 21, so no rule reads it.
    const std::vector<ScaleRule> rules = {ScaleRuleOf("FFPPPPPWWWWWC", "22"),
                                          ScaleRuleOf("FFPPPPPEEEEEC", "21,22"),
                                          ScaleRuleOf("FFPPPPPWWWWWEEEEEC", "21")};
    const auto ruleOf = [&rules](const QString& code) {
        const Result<std::optional<ScaleCode>> read = DecodeScaleCode(rules, code);
        // Gives -1 both for a refusal and for a code no rule fits.
        return read && *read ? (*read)->rule : -1;
    };
    EXPECT_EQ(ruleOf("2200123006288"), 0);
    EXPECT_EQ(ruleOf("2100123006281"), 1);
    EXPECT_EQ(ruleOf("210012300524006280"), 2);
    EXPECT_EQ(ruleOf("220045601000025007"), -1);
}

TEST(ScaleCodes, TheTestBoxSaysWhatACodeMeans) {
    const std::vector<ScaleRule> both = {ScaleRuleOf("FFPPPPPWWWWWEEEEEC", "21,22")};
    const std::vector<ScaleRule> amount = {ScaleRuleOf("FFPPPPPEEEEEC", "21,22")};
    struct Case {
        const std::vector<ScaleRule>* rules;
        const char* code;
        const char* meaning;
    };
    const std::vector<ScaleRule> none;
    const std::vector<ScaleRule> broken = {ScaleRuleOf("FFPPPPPEEEEEC", "21"),
                                           ScaleRuleOf("FFPPPPPC", "21")};
    // Weights show as kilograms with three decimals (25000 g is 25.000 kg) and amounts as yuan
    // with two (5 fen is 0.05); a wrong length, prefix or character is explained, an empty code
    // gives empty text, and a broken rule 2 is reported even though rule 1 fits the code.
    const Case cases[] = {
        {&both, "210012300524006280", "商品码 00123　重量 0.524 kg　金额 6.28 元"},
        {&both, "220045625000010009", "商品码 00456　重量 25.000 kg　金额 10.00 元"},
        {&amount, "2200123000057", "商品码 00123　金额 0.05 元"},
        {&both, "210012300524006281", "条码210012300524006281校验位不正确"},
        {&both, "2100123006281", "不是电子秤条码：长度13位，规则为18位"},
        {&both, "230012300524006288", "不是电子秤条码：前缀不符，规则前缀为21、22"},
        {&both, "21001230052400628X", "不是电子秤条码：含有数字以外的字符"},
        {&both, "", ""},
        {&none, "2100123006281", "没有电子秤规则"},
        {&broken, "2100123006281", "规则2格式不正确：须有金额E或重量W"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ScaleCodeMeaning(*c.rules, c.code), QString(c.meaning));
    }
}

TEST(ScaleCodes, CatalogueBarcodesARuleWouldCatchAreNamed) {
    // A barcode counts as caught when its length and prefix fit a rule and it holds only digits;
    // the duplicate 2100001000018 is named once, and codes of the wrong length, with a letter or
    // empty are left out.
    const QStringList barcodes = {
        "2100001000018", "6901234567892", "2200009", "21000010000X1",
        "2100001000018", "2299999999996", "",        "210012300524006280"};
    EXPECT_EQ(BarcodesCaughtByScaleRules({ScaleRuleOf("FFPPPPPEEEEEC", "21,22")}, barcodes),
              QStringList({"2100001000018", "2299999999996"}));
    // Here prefix 21 belongs only to the 18-digit rule, so 2100001000018 is no longer caught,
    // while the 18-digit code now is.
    EXPECT_EQ(BarcodesCaughtByScaleRules(
                  {ScaleRuleOf("FFPPPPPEEEEEC", "22"), ScaleRuleOf("FFPPPPPEEEEEWWWWWC", "21")},
                  barcodes),
              QStringList({"2299999999996", "210012300524006280"}));
    EXPECT_TRUE(BarcodesCaughtByScaleRules({}, barcodes).isEmpty());
}

TEST(ScaleRulesFile, RulesAreReadUpToTheFirstMissingNumber) {
    test::RunDirectory dir;
    SettingsFile settings(dir.Path());
    ASSERT_TRUE(settings.WriteSettings("电子秤", {{"规则1", "FFPPPPPEEEEEC"},
                                                  {"前缀1", "21，22"},
                                                  {"规则2", "FPPPPPPEEEEEC"},
                                                  {"前缀2", "2"},
                                                  {"规则4", "FFPPPPPWWWWWC"},
                                                  {"前缀4", "23"}}));
    // Reading stops at the first missing number: 规则3 is absent, so rule 4 is never read.
    const Result<std::vector<ScaleRule>> rules = ReadScaleRules(settings);
    ASSERT_TRUE(rules);
    EXPECT_EQ(*rules, (std::vector<ScaleRule>{ScaleRuleOf("FFPPPPPEEEEEC", "21,22"),
                                              ScaleRuleOf("FPPPPPPEEEEEC", "2")}));

    ASSERT_TRUE(settings.WriteSetting("电子秤", "前缀2", "21"));
    // One unusable rule fails the whole read, as a one-F pattern needs a one-digit prefix, not 21;
    // ReadScaleRule still returns the stored rule unchecked.
    EXPECT_EQ(ReadScaleRules(settings).Reason(), "规则2前缀不正确：“21”不是1位数字");
    EXPECT_EQ(ReadScaleRule(settings, 2), ScaleRuleOf("FPPPPPPEEEEEC", "21"));
    // A settings folder that does not exist reads as no rules, not as a failure.
    EXPECT_EQ(*ReadScaleRules(SettingsFile(dir.File("nowhere"))), std::vector<ScaleRule>{});
}

TEST(ScaleRulesFile, WritingOneRuleKeepsTheOthers) {
    test::RunDirectory dir;
    SettingsFile settings(dir.Path());
    ASSERT_TRUE(settings.WriteSettings("电子秤", {{"规则1", "FFPPPPPEEEEEC"},
                                                  {"前缀1", "21"},
                                                  {"规则2", "FPPPPPPEEEEEC"},
                                                  {"前缀2", "2"},
                                                  {"规则3", "这条手写坏了"}}));

    // Writing normalizes the full-width comma, and only the keys of rule 1 change; the hand-broken
    // 规则3 is left as it was.
    ASSERT_TRUE(WriteScaleRule(settings, 1, ScaleRuleOf("FFPPPPPWWWWWEEEEEC", "21，22")));
    EXPECT_EQ(ReadScaleRule(settings, 1), ScaleRuleOf("FFPPPPPWWWWWEEEEEC", "21,22"));
    EXPECT_EQ(ReadScaleRule(settings, 2), ScaleRuleOf("FPPPPPPEEEEEC", "2"));
    EXPECT_EQ(settings.ReadSetting("电子秤", "规则3"), "这条手写坏了");
    // Rules are stored as GBK with CRLF line ends and prefixes joined by ASCII commas.
    EXPECT_TRUE(FileBytes(settings.FilePath())
                    .contains(ToGbk("[电子秤]\r\n规则1=FFPPPPPWWWWWEEEEEC\r\n前缀1=21,22\r\n")));

    // A rule that cannot be used is not stored: the file stays as it was.
    const QByteArray before = FileBytes(settings.FilePath());
    EXPECT_EQ(WriteScaleRule(settings, 1, ScaleRuleOf("FFPPPPPC", "21")).Reason(),
              "规则1格式不正确：须有金额E或重量W");
    EXPECT_EQ(FileBytes(settings.FilePath()), before);

    // No rule 1: the scale is off, whatever follows.
    ASSERT_TRUE(WriteScaleRule(settings, 1, ScaleRule{}));
    // The empty rule 1 reads back as such, while rule 2 stays stored though no longer part of the
    // list.
    EXPECT_EQ(ReadScaleRule(settings, 1), ScaleRule{});
    EXPECT_EQ(*ReadScaleRules(settings), std::vector<ScaleRule>{});
    EXPECT_EQ(ReadScaleRule(settings, 2), ScaleRuleOf("FPPPPPPEEEEEC", "2"));
}

TEST(ScaleRulesFile, WritingAllRulesIsAllOrNothing) {
    test::RunDirectory dir;
    SettingsFile settings(dir.Path());
    ASSERT_TRUE(WriteScaleRules(
        settings, {ScaleRuleOf("FFPPPPPEEEEEC", "21"), ScaleRuleOf("FPPPPPPEEEEEC", "2"),
                   ScaleRuleOf("FFPPPPPWWWWWC", "22")}));
    const QByteArray three = FileBytes(settings.FilePath());

    // The second rule has two F but a one-digit prefix, so the whole write is refused and the
    // three stored rules stay byte for byte.
    EXPECT_EQ(WriteScaleRules(
                  settings, {ScaleRuleOf("FFPPPPPEEEEEC", "22"), ScaleRuleOf("FFPPPPPEEEEEC", "2")})
                  .Reason(),
              "规则2前缀不正确：“2”不是2位数字");
    EXPECT_EQ(FileBytes(settings.FilePath()), three);

    // A shorter list removes the stored rules after it: rule 3 reads empty and no 规则4 key appears.
    ASSERT_TRUE(WriteScaleRules(settings, {ScaleRuleOf("FFPPPPPEEEEEC", "22")}));
    EXPECT_EQ(*ReadScaleRules(settings),
              std::vector<ScaleRule>{ScaleRuleOf("FFPPPPPEEEEEC", "22")});
    EXPECT_EQ(ReadScaleRule(settings, 3), ScaleRule{});
    EXPECT_FALSE(FileBytes(settings.FilePath()).contains(ToGbk("规则4")));
}
