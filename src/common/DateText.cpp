/*
 * Reads typed dates and date-times and writes them in 年月日 form. ToDateTime folds full-width
 * characters and then walks year, month, day, hour, minute and second, each with a digit limit and
 * its own ending character. It accepts the result only if it survives a round trip through
 * MakeDateTime and SplitDateTime. ToDate takes eight bare digits or a date-time without a time of
 * day, and DateTimeText drops trailing time parts that are zero.
 */
#include "common/Convert.h"

namespace varnhold {
namespace {

bool IsDateSeparator(QChar c) { return c == u'-' || c == u'.' || c == u'/' || c == u':'; }

// Reads up to maxDigits decimal digits at position i; no digits read as 0.
int ReadPart(const QString& text, qsizetype& i, int maxDigits) {
    int value = 0;
    for (int n = 0; n < maxDigits && i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++n) {
        // Digit limits keep parts apart when separators are missing.
        value = value * 10 + (text[i].unicode() - u'0');
        ++i;
    }
    return value;
}

}  // namespace

DateTime ToDateTime(const QString& text) {
    const QString folded = FoldFullWidth(text);
    // Each part: its digit limit and the word that may end it besides the separators.
    struct Part {
        int maxDigits;
        char16_t word;
        bool blankEnds;
    };
    static const Part kParts[] = {{4, u'年', false}, {2, u'月', false}, {2, u'日', true},
                                  {2, u'时', false}, {2, u'分', false}, {2, u'秒', false}};
    int values[6] = {0, 0, 0, 0, 0, 0};
    qsizetype i = 0;
    // Parts the text never reaches stay 0: "2024-3-5" reads 2024, 3, 5, 0, 0, 0.
    for (int p = 0; p < 6 && i < folded.size(); ++p) {
        values[p] = ReadPart(folded, i, kParts[p].maxDigits);
        if (i == folded.size()) {
            break;
        }
        const QChar c = folded[i];
        const bool last = p == 5;
        // The day may also end with a blank, so "2024-03-05 09:30" reads; the separators end any
        // part but the seconds.
        const bool ends = c == kParts[p].word || (!last && IsDateSeparator(c)) ||
                          (kParts[p].blankEnds && c == u' ');
        // The seconds end only with 秒, and only as the last character.
        if (!ends || (last && i + 1 != folded.size())) {
            return EmptyDateTime;
        }
        ++i;
    }
    if (folded.isEmpty()) {
        return EmptyDateTime;
    }
    const DateParts parts{values[0], values[1], values[2], values[3], values[4], values[5]};
    // The date-time range starts at the year 100; two-digit years are not moved into it.
    if (DaysInMonth(parts.year, parts.month) == 0) {
        return EmptyDateTime;
    }
    const DateTime t =
        MakeDateTime(parts.year, parts.month, parts.day, parts.hour, parts.minute, parts.second);
    // Any part that does not come back unchanged from the split, such as day 30 of February,
    // refuses the whole text.
    return SplitDateTime(t) == parts ? t : EmptyDateTime;
}

DateTime ToDate(const QString& text) {
    const QString folded = FoldFullWidth(text).trimmed();
    // Eight digits in a row are year, month and day.
    constexpr int kDigitsOfADay = 8;
    bool digits = folded.size() == kDigitsOfADay;
    for (const QChar c : folded) digits = digits && c >= u'0' && c <= u'9';
    if (digits) {
        const int year = folded.left(4).toInt();
        const int month = folded.mid(4, 2).toInt();
        const int day = folded.mid(6, 2).toInt();
        // A month outside the calendar gives DaysInMonth 0, as in ToDateTime, and so refuses every
        // day.
        if (day < 1 || day > DaysInMonth(year, month)) return EmptyDateTime;
        return MakeDateTime(year, month, day);
    }
    const DateTime t = ToDateTime(folded);
    // A time of day other than midnight refuses the text: "2024-03-05 9时" is no date.
    return t != EmptyDateTime && t == DateOnly(t) ? t : EmptyDateTime;
}

QString DateTimeText(DateTime t) {
    const DateParts p = SplitDateTime(t);
    QString text = QStringLiteral("%1年%2月%3日").arg(p.year).arg(p.month).arg(p.day);
    // Only the parts down to the last nonzero one are written: 9:05:00 gives "9时5分", and midnight
    // gives the date alone.
    if (p.second != 0) {
        text += QStringLiteral("%1时%2分%3秒").arg(p.hour).arg(p.minute).arg(p.second);
    } else if (p.minute != 0) {
        text += QStringLiteral("%1时%2分").arg(p.hour).arg(p.minute);
    } else if (p.hour != 0) {
        text += QStringLiteral("%1时").arg(p.hour);
    }
    return text;
}

}  // namespace varnhold
