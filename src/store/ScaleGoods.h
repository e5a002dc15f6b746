#pragma once

#include <QString>
#include <optional>

#include "common/Result.h"
#include "store/Tables.h"

namespace varnhold {

class StoreDatabase;

// Goods sold by weight carry the goods code the shop's scale prints into its labels in 代码:
// digits only, 1 to 10 of them. A stock record with such a 代码 is weighed goods; its quantities
// are kilograms written with three decimals.

// The longest scale code.
inline constexpr int kLongestScaleCode = 10;

// Whether a stored 代码 is a scale code: 1 to 10 digits.
bool IsScaleCode(const QString& code);

// Whether the stock record is weighed goods: its 代码 is a scale code. Older stores kept other
// texts in 代码 ("M1"); no label finds those, and their goods stay counted in pieces.
bool IsWeighedGoods(const StockRecord& stock);

// A scale code as the owner typed it: blanks around it dropped and full-width digits counted;
// empty for an empty answer, which takes the code away. Any other text fails with the reason
// to show.
Result<QString> ReadScaleCodeEntry(const QString& typed);

// Whether two codes name the same goods: codes of digits are equal as numbers ("0123" is
// "123"); other texts only as they stand.
bool IsSameScaleCode(const QString& a, const QString& b);

// The first stock record whose 代码 is the same goods code, or nothing.
Result<std::optional<StockRecord>> FindScaleGoods(StoreDatabase& store, const QString& code);

// Gives the stock record of this barcode and name (its first) the scale code `code` as
// ReadScaleCodeEntry reads it, or takes its code away for an empty one. Refused when another
// stock record holds the same code ("秤码123已用于：香蕉"). Goods given a code are counted in
// kilograms from then on: a 数量 written as a plain number becomes a weight ("12" → "12.000")
// in the same transaction.
Status SetScaleCode(StoreDatabase& store, const QString& barcode, const QString& name,
                    const QString& typed);

}  // namespace varnhold
