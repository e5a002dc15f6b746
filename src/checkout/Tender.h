#pragma once

#include <QString>
#include <optional>

#include "common/Money.h"

namespace varnhold {

// An amount to the cent with exactly two decimals, as the counter shows change: 10.10, 0.00, -3.50.
QString CentsText(Money amount);

// What the customer handed over, set against the total.
struct ChangeDue {
    enum class Kind { kNothingTyped, kNotAnAmount, kChange, kShort };
    Kind kind = Kind::kNothingTyped;
    Money amount;  // the change, or what is still missing
};

// The change for a typed tender (an amount as the basket's price cells take it: full-width
// digits fold, at most 7 digits before the point and 2 after it).
ChangeDue ComputeChangeDue(Money total, const QString& tendered);
// What 找零标签 shows for it: the change with two decimals, or "还差 " and the shortfall.
QString ChangeDueText(const ChangeDue& due);
// Why a sale cannot be settled with this tender: "实收不足，还差 4.50。" when the customer handed
// over less than the total; nothing when the tender covers it, is empty or is no amount.
std::optional<QString> ShortTenderReason(const ChangeDue& due);

// A typed entry of 编辑框1: "N*barcode" puts N pieces in at once (N a whole number of 1 to 4
// digits and not 0; digits and star may be full-width). Anything else is one piece of the
// whole text.
struct CountedBarcode {
    long long count = 1;
    QString barcode;
    bool operator==(const CountedBarcode&) const = default;
};
CountedBarcode ReadCountedBarcode(const QString& typed);

}  // namespace varnhold
