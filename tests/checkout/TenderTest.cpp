#include <gtest/gtest.h>

#include "checkout/Tender.h"

namespace varnhold {
namespace {

struct TenderCase {
    const char* total;
    const char* tendered;
    ChangeDue::Kind kind;
    const char* shown;
    const char* refusal;  // why settling is refused; empty when it goes ahead
};

// The change is exact to the cent, also where binary fractions are not (0.1 + 0.2 and the like).
// Only a tender below the total stops the sale; none typed or no amount settles as before.
const TenderCase kTenders[] = {
    {"9.9", "", ChangeDue::Kind::kNothingTyped, "0.00", ""},
    {"9.9", "20", ChangeDue::Kind::kChange, "10.10", ""},
    {"9.9", "9.9", ChangeDue::Kind::kChange, "0.00", ""},
    {"0.3", "１０．０１", ChangeDue::Kind::kChange, "9.71", ""},
    {"1234567.89", "9999999.99", ChangeDue::Kind::kChange, "8765432.10", ""},
    {"10.1", "10", ChangeDue::Kind::kShort, "还差 0.10", "实收不足，还差 0.10。"},
    {"9.9", "0", ChangeDue::Kind::kShort, "还差 9.90", "实收不足，还差 9.90。"},
    {"14.5", "10", ChangeDue::Kind::kShort, "还差 4.50", "实收不足，还差 4.50。"},
    {"9.9", "9.89", ChangeDue::Kind::kShort, "还差 0.01", "实收不足，还差 0.01。"},
    {"9.9", "6901234567890", ChangeDue::Kind::kNotAnAmount, "", ""},
    {"9.9", "5.555", ChangeDue::Kind::kNotAnAmount, "", ""},
    {"9.9", "-20", ChangeDue::Kind::kNotAnAmount, "", ""},
};

TEST(ChangeDue, IsExactToTheCentAndTellsTheShortfall) {
    for (const TenderCase& c : kTenders) {
        SCOPED_TRACE(std::string(c.total) + " / " + c.tendered);
        const ChangeDue due =
            ComputeChangeDue(Money::FromText(c.total).value(), QString::fromUtf8(c.tendered));
        EXPECT_EQ(due.kind, c.kind);
        EXPECT_EQ(ChangeDueText(due), QString::fromUtf8(c.shown));
        EXPECT_EQ(ShortTenderReason(due).value_or(QString()), QString::fromUtf8(c.refusal));
    }
}

TEST(ChangeDue, CentsAlwaysShowTwoDecimals) {
    EXPECT_EQ(CentsText(Money::FromCents(0)), "0.00");
    EXPECT_EQ(CentsText(Money::FromCents(5)), "0.05");
    EXPECT_EQ(CentsText(Money::FromCents(123456)), "1234.56");
    EXPECT_EQ(CentsText(Money::FromCents(-350)), "-3.50");
}

struct CountedCase {
    const char* typed;
    long long count;
    const char* barcode;
};

const CountedCase kCounted[] = {
    {"3*690", 3, "690"},
    {"３＊690", 3, "690"},
    {"9999*6901234567890", 9999, "6901234567890"},
    {"12*ＡＢ1", 12, "ＡＢ1"},  // the barcode stays as typed
    {"690", 1, "690"},
    {"10000*690", 1, "10000*690"},  // five digits are no count
    {"0*690", 1, "0*690"},
    {"3*", 1, "3*"},
    {"*690", 1, "*690"},
    {"a3*690", 1, "a3*690"},
    {"", 1, ""},
};

TEST(CountedBarcode, ReadsUpToFourDigitsAndAStar) {
    for (const CountedCase& c : kCounted) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(ReadCountedBarcode(QString::fromUtf8(c.typed)),
                  (CountedBarcode{c.count, QString::fromUtf8(c.barcode)}));
    }
}

}  // namespace
}  // namespace varnhold
