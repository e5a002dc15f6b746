#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/Money.h"
#include "common/Result.h"

namespace varnhold {

class SettingsFile;

// Label scales print codes whose digits carry the goods, the weight and the amount. A rule
// tells how: its pattern has one letter per digit, F for the flag digits in front (whose value
// is one of the rule's prefixes), one run of P for the goods code, a run of E for the amount in
// fen and/or a run of W for the weight in grams, and C, the EAN check digit, last:
// "FFPPPPPEEEEEC" with prefixes 21 and 22.
struct ScaleRule {
    QString pattern;
    QStringList prefixes;
    bool operator==(const ScaleRule&) const = default;
};

// A rule as it is written down: the pattern and its prefixes separated by "," or "，" (blanks
// around them and empty pieces dropped).
ScaleRule ScaleRuleOf(const QString& pattern, const QString& prefixes);
// The prefixes as they are written down: "21,22".
QString ScalePrefixesText(const ScaleRule& rule);

// Whether the rule can be used; otherwise why not, naming it as rule `number`
// ("规则1格式不正确：…", "规则1前缀不正确：…").
Status CheckScaleRule(const ScaleRule& rule, int number);

// The rules of config.ini, section 电子秤: 规则1 with 前缀1, 规则2 with 前缀2 and so on up to 9;
// the first number without a rule ends them. A rule there that cannot be used is refused with
// its reason, and so are all of them: a shop never sells by half its rules.
Result<std::vector<ScaleRule>> ReadScaleRules(const SettingsFile& settings);
// Rule `number` (1 to 9) as config.ini holds it, whether it can be used or not; empty when
// there is none.
ScaleRule ReadScaleRule(const SettingsFile& settings, int number);
// Stores rule `number` (both its keys in one replacement of the file); the other rules stay as
// they are. A rule with an empty pattern removes the rule, which ends the list there.
Status WriteScaleRule(SettingsFile& settings, int number, const ScaleRule& rule);
// Stores exactly these rules, in one replacement of the file: the rules that were stored after
// them are emptied.
Status WriteScaleRules(SettingsFile& settings, const std::vector<ScaleRule>& rules);

// What a scale code says.
struct ScaleCode {
    int rule = 0;                    // 0-based index of the rule that read it
    QString plu;                     // the goods code as printed, leading zeros kept
    std::optional<long long> grams;  // when the rule has W
    std::optional<Money> amount;     // when the rule has E
    bool operator==(const ScaleCode&) const = default;
};

// Reads a scanned code by the first rule whose length and prefix it matches. Nothing when no
// rule does (or the code is not all digits): the code is then an ordinary barcode. A code that
// matches a rule but whose check digit is wrong is refused ("条码<code>校验位不正确"). The
// rules are to be sound (CheckScaleRule); one that is not reads nothing.
Result<std::optional<ScaleCode>> DecodeScaleCode(const std::vector<ScaleRule>& rules,
                                                 const QString& code);

// What the code means under the rules, in one line for the user: "商品码 12345　重量 0.524 kg　
// 金额 6.28 元", or why it is no scale code (length, prefix, check digit, or a rule that
// cannot be used). Empty for an empty code.
QString ScaleCodeMeaning(const std::vector<ScaleRule>& rules, const QString& code);

// The barcodes among `barcodes` that a rule would take for scale codes (all digits, the rule's
// length and one of its prefixes), in their order, each once.
QStringList BarcodesCaughtByScaleRules(const std::vector<ScaleRule>& rules,
                                       const QStringList& barcodes);

// The layouts of the label scales common in the shops, each with its usual prefixes.
struct ScalePreset {
    QString name;  // "13位 金额码 (FFPPPPPEEEEEC)"
    ScaleRule rule;
};
const std::vector<ScalePreset>& ScalePresets();

}  // namespace varnhold
