/*
 * Writes amounts to the cent, works out the change for a typed tender, and reads "N*barcode"
 * entries. ComputeChangeDue sorts the tender into a kind with an amount; ChangeDueText and
 * ShortTenderReason turn that result into the label's text and the refusal.
 */
#include "checkout/Tender.h"

#include <QRegularExpression>

#include "common/Convert.h"

namespace varnhold {

QString CentsText(Money amount) {
    const std::int64_t cents = amount.Cents();
    // The magnitude is taken as unsigned, so even the most negative cents negate without overflow:
    // -350 gives "-", 3 and "50", that is -3.50.
    const std::uint64_t magnitude =
        cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

ChangeDue ComputeChangeDue(Money total, const QString& tendered) {
    // Blank input is kNothingTyped, which the label shows as 0.00.
    if (tendered.trimmed().isEmpty()) return {};
    const std::optional<Money> paid = ReadPriceEntry(tendered);
    if (!paid) return {ChangeDue::Kind::kNotAnAmount, Money()};
    const bool shortOf = *paid < total;
    // The difference is always taken the non-negative way round; a tender equal to the total is
    // change of 0.00, and a difference that fails to compute counts as no amount.
    const std::optional<Money> difference = shortOf ? total - *paid : *paid - total;
    if (!difference) return {ChangeDue::Kind::kNotAnAmount, Money()};
    return {shortOf ? ChangeDue::Kind::kShort : ChangeDue::Kind::kChange, *difference};
}

QString ChangeDueText(const ChangeDue& due) {
    switch (due.kind) {
        case ChangeDue::Kind::kChange:
            return CentsText(due.amount);
        case ChangeDue::Kind::kShort:
            return QStringLiteral("还差 ") + CentsText(due.amount);
        case ChangeDue::Kind::kNothingTyped:
            return CentsText(Money());
        case ChangeDue::Kind::kNotAnAmount:
            break;
    }
    // No amount shows an empty label.
    return QString();
}

std::optional<QString> ShortTenderReason(const ChangeDue& due) {
    if (due.kind != ChangeDue::Kind::kShort) return std::nullopt;
    return QStringLiteral("实收不足，还差 ") + CentsText(due.amount) + QStringLiteral("。");
}

CountedBarcode ReadCountedBarcode(const QString& typed) {
    // Folded first, so that "３＊690" reads as "3*690"; the barcode itself is taken as typed.
    static const QRegularExpression kCounted(QStringLiteral("^([0-9]{1,4})\\*(.+)$"));
    const QString folded = FoldFullWidth(typed);
    const QRegularExpressionMatch match = kCounted.match(folded);
    // Without a match, or with a count of 0, the whole text as typed is one piece: "12*690" gives
    // 12 of "690", and "0*690" gives 1 of "0*690".
    if (!match.hasMatch()) return {1, typed};
    const long long count = match.captured(1).toLongLong();
    if (count == 0) return {1, typed};
    return {count, typed.mid(match.capturedStart(2))};
}

}  // namespace varnhold
