/*
 * Reads and writes label-scale barcode rules in config.ini and decodes scanned codes by them.
 * LayoutOf checks a pattern and finds where its flag, goods, amount, weight and check digits lie.
 * Every public function that reads a code, or checks a rule, first turns the rule into a Layout
 * this way. Reading and writing go through SettingsFile under one section, with numbered pattern
 * and prefix keys. DecodeScaleCode takes the first rule whose length and prefix fit the code, then
 * verifies the EAN check digit. ScaleCodeMeaning and BarcodesCaughtByScaleRules build on the same
 * fitting test to explain a code or to flag catalogue barcodes.
 */
#include "app/ScaleCodes.h"

#include <QRegularExpression>
#include <algorithm>
#include <utility>

#include "app/SettingsFile.h"

namespace varnhold {
namespace {

// The config.ini section that holds all the rule keys.
const QString kSection = QStringLiteral("电子秤");
// Rule numbers run from 1 to this; ReadScaleRules never looks further and WriteScaleRules refuses
// longer lists.
constexpr int kMostRules = 9;
// Every barcode the store keeps is at most 20 characters; so is a scale code.
constexpr int kLongestCode = 20;

// The pattern key of rule `number`; PrefixKey gives the matching prefix key of the same rule.
QString PatternKey(int number) { return QStringLiteral("规则%1").arg(number); }
QString PrefixKey(int number) { return QStringLiteral("前缀%1").arg(number); }

// Where the digits of one letter lie in a code.
struct Run {
    // 0-based index of the run's first digit in the code.
    int start = 0;
    // Number of digits in the run, at least 1 for a run found in a pattern.
    int count = 0;
};

// Where everything lies in the codes of a sound pattern.
struct Layout {
    // Total digits of a code, check digit included, equal to the pattern's length.
    int length = 0;
    int flags = 0;  // the flag digits in front
    Run plu;
    std::optional<Run> weight;
    std::optional<Run> amount;
    // The check digit is the last one.
};

// The layout of a pattern, or what is wrong with it.
Result<Layout> LayoutOf(const QString& pattern) {
    // An empty pattern is refused first, so runs.front() and pattern.back() below always have a
    // character.
    if (pattern.isEmpty()) return Fail(QStringLiteral("规则为空"));
    for (const QChar c : pattern) {
        if (!QStringLiteral("FPEWC").contains(c)) {
            // Any other character, lowercase letters included, ends the check here, before the
            // length test.
            return Fail(QStringLiteral("只能由F、P、E、W、C组成"));
        }
    }
    // Pattern and code lengths are equal, so this also caps a decodable code at 20 digits.
    if (pattern.size() > kLongestCode) {
        return Fail(QStringLiteral("最长%1位").arg(kLongestCode));
    }
    // The runs of equal letters, in order.
    std::vector<std::pair<QChar, Run>> runs;
    for (int i = 0; i < pattern.size(); ++i) {
        // A new run starts at each change of letter: "FFPPPPPEEEEEC" gives F{0,2}, P{2,5}, E{7,5},
        // C{12,1}.
        if (runs.empty() || runs.back().first != pattern[i]) runs.push_back({pattern[i], {i, 0}});
        ++runs.back().second.count;
    }
    const auto runsOf = [&runs](QChar letter) {
        std::vector<Run> found;
        for (const auto& [l, run] : runs) {
            if (l == letter) found.push_back(run);
        }
        return found;
    };
    const std::vector<Run> flags = runsOf(u'F');
    // Exactly one F run, and it must be the first, so at least one F is required. "FPFC" has two F
    // runs and is refused.
    if (runs.front().first != u'F' || flags.size() != 1) {
        return Fail(QStringLiteral("标志位F须全在最前面"));
    }
    // Counted on the pattern, not on runs, so "CC" at the end fails as well as a C in the middle.
    if (pattern.count(u'C') != 1 || pattern.back() != u'C') {
        return Fail(QStringLiteral("校验位C须只有一个且在最后"));
    }
    const std::vector<Run> plu = runsOf(u'P');
    if (plu.empty()) return Fail(QStringLiteral("缺少商品码P"));
    if (plu.size() > 1) return Fail(QStringLiteral("商品码P须连在一起"));
    const std::vector<Run> amount = runsOf(u'E');
    const std::vector<Run> weight = runsOf(u'W');
    if (amount.size() > 1) return Fail(QStringLiteral("金额E须连在一起"));
    if (weight.size() > 1) return Fail(QStringLiteral("重量W须连在一起"));
    // Each of E and W may appear at most once as a run; a rule needs at least one of them but may
    // have both.
    if (amount.empty() && weight.empty()) return Fail(QStringLiteral("须有金额E或重量W"));

    // Every letter has passed its check here; the runs are copied into the layout. A run holds at
    // most 17 digits (F, P and C take at least three of the 20), so NumberOf fits in long long.
    Layout layout;
    layout.length = static_cast<int>(pattern.size());
    layout.flags = flags.front().count;
    layout.plu = plu.front();
    if (!amount.empty()) layout.amount = amount.front();
    if (!weight.empty()) layout.weight = weight.front();
    return layout;
}

bool AllDigits(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Whether the code has the layout's length and one of the rule's prefixes.
bool Fits(const Layout& layout, const ScaleRule& rule, const QString& code) {
    // The first layout.flags characters are compared whole with each prefix. With flags 2 and
    // prefixes 21, 22, a 13-digit code beginning "22" fits and one beginning "23" does not.
    return code.size() == layout.length && AllDigits(code) &&
           rule.prefixes.contains(code.left(layout.flags));
}

// The EAN check digit of the digits before it: the sum with weights 3, 1, 3, … from the right,
// made up to a multiple of ten.
int CheckDigit(QStringView digits) {
    // Example: for digits "123", 3·3 + 2·1 + 1·3 = 14, and (10 − 4) % 10 = 6. A sum ending in 0
    // gives 0, not 10.
    int sum = 0;
    int weight = 3;
    for (auto c = digits.rbegin(); c != digits.rend(); ++c) {
        sum += (c->unicode() - u'0') * weight;
        weight = 4 - weight;
    }
    return (10 - sum % 10) % 10;
}

// The run's digits as a number, leading zeros dropped: "00524" gives 524.
long long NumberOf(const QString& code, Run run) {
    return code.mid(run.start, run.count).toLongLong();
}

// 524 g as "0.524", 628 fen as "6.28".
QString Decimals(long long units, int places, int perWhole) {
    // The remainder is zero-padded to `places`, so 5 g with 3 places and 1000 per whole gives
    // "0.005".
    return QStringLiteral("%1.%2")
        .arg(units / perWhole)
        .arg(units % perWhole, places, 10, QLatin1Char('0'));
}

}  // namespace

// Both commas, ASCII and full-width, split the prefixes. " 21，22, " gives 21 and 22, and the
// trailing empty piece is dropped.
ScaleRule ScaleRuleOf(const QString& pattern, const QString& prefixes) {
    ScaleRule rule{pattern.trimmed(), {}};
    for (const QString& piece : prefixes.split(QRegularExpression(QStringLiteral("[,，]")))) {
        if (!piece.trimmed().isEmpty()) rule.prefixes.append(piece.trimmed());
    }
    return rule;
}

// Always joins with the ASCII comma, whichever comma the rule was typed with.
QString ScalePrefixesText(const ScaleRule& rule) { return rule.prefixes.join(u','); }

// The layout is checked before the prefixes, so a rule with both faults reports only the format.
Status CheckScaleRule(const ScaleRule& rule, int number) {
    const Result<Layout> layout = LayoutOf(rule.pattern);
    if (!layout) {
        return Fail(QStringLiteral("规则%1格式不正确：").arg(number) + layout.Reason());
    }
    const QString prefixFault = QStringLiteral("规则%1前缀不正确：").arg(number);
    if (rule.prefixes.isEmpty()) return Fail(prefixFault + QStringLiteral("缺少前缀"));
    for (const QString& prefix : rule.prefixes) {
        // Each prefix must have exactly as many digits as the pattern has F's. With "FF…", a
        // prefix "2" or "2a" is refused.
        if (prefix.size() != layout->flags || !AllDigits(prefix)) {
            return Fail(prefixFault +
                        QStringLiteral("“%1”不是%2位数字").arg(prefix).arg(layout->flags));
        }
    }
    return Done();
}

// The text is parsed but not checked, so a faulty rule comes back as written.
ScaleRule ReadScaleRule(const SettingsFile& settings, int number) {
    return ScaleRuleOf(settings.ReadSetting(kSection, PatternKey(number)),
                       settings.ReadSetting(kSection, PrefixKey(number)));
}

Result<std::vector<ScaleRule>> ReadScaleRules(const SettingsFile& settings) {
    std::vector<ScaleRule> rules;
    // An empty pattern ends the list, so rules numbered after a gap are never read.
    for (int number = 1; number <= kMostRules; ++number) {
        ScaleRule rule = ReadScaleRule(settings, number);
        if (rule.pattern.isEmpty()) break;
        // One unusable rule fails the whole read, with that rule's numbered reason.
        if (const Status sound = CheckScaleRule(rule, number); !sound) return sound.Error();
        rules.push_back(std::move(rule));
    }
    return rules;
}

Status WriteScaleRule(SettingsFile& settings, int number, const ScaleRule& rule) {
    // An empty pattern is not checked, because it means deleting the rule.
    if (!rule.pattern.isEmpty()) {
        if (const Status sound = CheckScaleRule(rule, number); !sound) return sound;
    }
    // Deleting also empties the prefix key, so no prefixes are left behind without a pattern.
    const QString prefixes = rule.pattern.isEmpty() ? QString() : ScalePrefixesText(rule);
    if (!settings.WriteSettings(
            kSection, {{PatternKey(number), rule.pattern}, {PrefixKey(number), prefixes}})) {
        return Fail(QStringLiteral("电子秤规则未能保存到config.ini。"));
    }
    return Done();
}

Status WriteScaleRules(SettingsFile& settings, const std::vector<ScaleRule>& rules) {
    // Checked before any key is built, so an overlong list writes nothing.
    if (rules.size() > kMostRules)
        return Fail(QStringLiteral("电子秤规则最多%1条").arg(kMostRules));
    std::vector<std::pair<QString, QString>> values;
    for (int number = 1; number <= kMostRules; ++number) {
        if (number <= static_cast<int>(rules.size())) {
            const ScaleRule& rule = rules[number - 1];
            // Any unusable rule returns before WriteSettings runs, so the file is untouched.
            if (const Status sound = CheckScaleRule(rule, number); !sound) return sound;
            values.push_back({PatternKey(number), rule.pattern});
            values.push_back({PrefixKey(number), ScalePrefixesText(rule)});
            continue;
        }
        // Keys the file does not hold are not added only to be empty.
        for (const QString& key : {PatternKey(number), PrefixKey(number)}) {
            // Keys after the last given rule are blanked only where they now hold text. A missing
            // key reads as empty and is not added.
            if (!settings.ReadSetting(kSection, key).isEmpty()) values.push_back({key, QString()});
        }
    }
    if (!settings.WriteSettings(kSection, values)) {
        return Fail(QStringLiteral("电子秤规则未能保存到config.ini。"));
    }
    return Done();
}

// Rules are tried in order and the first that fits wins, even if a later rule would also fit.
Result<std::optional<ScaleCode>> DecodeScaleCode(const std::vector<ScaleRule>& rules,
                                                 const QString& code) {
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const Result<Layout> layout = LayoutOf(rules[i].pattern);
        // A rule whose pattern is unusable is skipped rather than reported.
        if (!layout || !Fits(*layout, rules[i], code)) continue;
        // A wrong check digit fails at once; later rules are not tried for the same code.
        if (CheckDigit(QStringView(code).chopped(1)) != code.back().unicode() - u'0') {
            return Fail(QStringLiteral("条码%1校验位不正确").arg(code));
        }
        ScaleCode scale;
        // The 0-based index into `rules`, while the messages of CheckScaleRule number rules from
        // 1.
        scale.rule = static_cast<int>(i);
        scale.plu = code.mid(layout->plu.start, layout->plu.count);
        if (layout->weight) scale.grams = NumberOf(code, *layout->weight);
        // The E digits are taken as a count of cents, in fen.
        if (layout->amount) scale.amount = Money::FromCents(NumberOf(code, *layout->amount));
        return std::optional<ScaleCode>(scale);
    }
    return std::optional<ScaleCode>();
}

QString ScaleCodeMeaning(const std::vector<ScaleRule>& rules, const QString& code) {
    // An empty code gets an empty text before the rules are even looked at.
    if (code.isEmpty()) return {};
    if (rules.empty()) return QStringLiteral("没有电子秤规则");
    for (std::size_t i = 0; i < rules.size(); ++i) {
        // An unusable rule is reported first, even if the code would fit another rule. It is
        // numbered i + 1, matching config.ini.
        if (const Status sound = CheckScaleRule(rules[i], static_cast<int>(i) + 1); !sound) {
            return sound.Reason();
        }
    }
    const Result<std::optional<ScaleCode>> decoded = DecodeScaleCode(rules, code);
    // The only failure DecodeScaleCode returns here is the wrong check digit.
    if (!decoded) return decoded.Reason();
    if (*decoded) {
        const ScaleCode& scale = **decoded;
        QString meaning = QStringLiteral("商品码 ") + scale.plu;
        if (scale.grams) {
            // Parts are separated by a full-width space. With weight 524 and amount 628 this gives
            // the example text in the header.
            meaning += QStringLiteral("　重量 %1 kg").arg(Decimals(*scale.grams, 3, 1000));
        }
        if (scale.amount) {
            meaning += QStringLiteral("　金额 %1 元").arg(Decimals(scale.amount->Cents(), 2, 100));
        }
        return meaning;
    }
    const QString notScale = QStringLiteral("不是电子秤条码：");
    if (!AllDigits(code)) return notScale + QStringLiteral("含有数字以外的字符");
    // Both lists keep first-seen order and drop repeats.
    QStringList lengths;
    QStringList prefixes;
    for (const ScaleRule& rule : rules) {
        // All rules passed CheckScaleRule above, so the pattern's length is the code length the
        // rule reads.
        if (rule.pattern.size() == code.size()) {
            for (const QString& prefix : rule.prefixes) {
                if (!prefixes.contains(prefix)) prefixes.append(prefix);
            }
        }
        const QString length = QString::number(rule.pattern.size());
        if (!lengths.contains(length)) lengths.append(length);
    }
    // No rule has the code's length: the code's length is set against every rule length, e.g.
    // "长度12位，规则为13或18位".
    if (prefixes.isEmpty()) {
        return notScale + QStringLiteral("长度%1位，规则为%2位")
                              .arg(code.size())
                              .arg(lengths.join(QStringLiteral("或")));
    }
    // Some rule has the code's length, so only the prefixes can be at fault; those of every rule
    // with that length are listed.
    return notScale + QStringLiteral("前缀不符，规则前缀为%1").arg(prefixes.join(u'、'));
}

QStringList BarcodesCaughtByScaleRules(const std::vector<ScaleRule>& rules,
                                       const QStringList& barcodes) {
    // Layouts are computed once per rule, not once per barcode. The pointers into `rules` live
    // only for this call.
    std::vector<std::pair<Layout, const ScaleRule*>> sound;
    for (const ScaleRule& rule : rules) {
        if (const Result<Layout> layout = LayoutOf(rule.pattern)) sound.push_back({*layout, &rule});
    }
    QStringList caught;
    for (const QString& barcode : barcodes) {
        const bool fits = std::any_of(sound.begin(), sound.end(), [&barcode](const auto& s) {
            return Fits(s.first, *s.second, barcode);
        });
        // A barcode listed twice is reported once, at its first place.
        if (fits && !caught.contains(barcode)) caught.append(barcode);
    }
    return caught;
}

const std::vector<ScalePreset>& ScalePresets() {
    // Built once, on the first call, and shared after that.
    static const std::vector<ScalePreset> presets = [] {
        const QStringList twoFlags{QStringLiteral("21"), QStringLiteral("22")};
        const auto preset = [](const char16_t* name, const char16_t* pattern,
                               QStringList prefixes) {
            return ScalePreset{QString::fromUtf16(name),
                               {QString::fromUtf16(pattern), std::move(prefixes)}};
        };
        return std::vector<ScalePreset>{
            preset(u"13位 金额码 (FFPPPPPEEEEEC)", u"FFPPPPPEEEEEC", twoFlags),
            preset(u"13位 重量码 (FFPPPPPWWWWWC)", u"FFPPPPPWWWWWC", twoFlags),
            preset(u"13位 金额码 (FPPPPPPEEEEEC)", u"FPPPPPPEEEEEC", {QStringLiteral("2")}),
            preset(u"18位 金额+重量码 (FFPPPPPEEEEEWWWWWC)", u"FFPPPPPEEEEEWWWWWC", twoFlags),
            preset(u"18位 重量+金额码 (FFPPPPPWWWWWEEEEEC)", u"FFPPPPPWWWWWEEEEEC", twoFlags),
        };
    }();
    return presets;
}

}  // namespace varnhold
