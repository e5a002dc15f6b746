/*
 * Checks Decimal products as reports compute them: quantity times price taken exactly, rounded
 * half away from zero to a given number of places, and written in full with no exponent and no
 * trailing zeros. A second test checks the writing alone.
 */
#include <gtest/gtest.h>

#include "common/Money.h"

namespace varnhold {
namespace {

Decimal D(const char* text) { return Decimal::FromText(QString::fromUtf8(text)); }

// Quantities times prices as a report computes them: exact, rounded half away from zero on
// the decimal digits, and written out in full.
TEST(DecimalProductTest, MultipliesRoundsAndWritesExactly) {
    const struct {
        const char* quantity;
        const char* price;
        int places;
        const char* written;
    } cases[] = {
        {"3", "2.35", 2, "7.05"},  // 7.0499999… in single precision
        {"3", "1.005", 3, "3.015"},
        {"1", "1234567.5", 2, "1234567.5"},
        {"1.5", "2", 2, "3"},
        {"3", "0.335", 2, "1.01"},  // 1.005 rounds away from zero
        {"-3", "0.335", 2, "-1.01"},
        {"3", "0.3349", 2, "1"},
        {"2", "0.0025", 3, "0.005"},
        {"7", "3.333333333333", 18, "23.333333333331"},
        {"0", "12.5", 2, "0"},
        {"", "12.5", 2, "0"},
        {"12.5元", "2", 2, "25"},
        {"99999999", "9999999999.99", 2, "999999989999000000.01"},  // the widest fields
        {"0.000000001", "0.000000001", 18, "0.000000000000000001"},
        {"0.0000000005", "0.000000001", 18, "0.000000000000000001"},
        {"0.0000000004", "0.000000001", 18, "0"},
    };
    for (const auto& c : cases) {
        // The rounding works on the exact product: 3 × 0.335 is exactly 1.005 and gives 1.01.
        // Likewise 0.0000000005 × 0.000000001 is 5e-19 and rounds up at the eighteenth place.
        EXPECT_EQ(D(c.quantity).Times(D(c.price)).RoundedTo(c.places).ToText(), c.written)
            << c.quantity << " × " << c.price;
    }
}

TEST(DecimalProductTest, WritesEveryDigitAndNoExponent) {
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"1234567.5", "1234567.5"},
        {"1e+06", "1000000"},
        {"0.1", "0.1"},
        {"3.50", "3.5"},
        {"-0.005", "-0.005"},
        {"", "0"},
        {"-0", "0"},
        {"100", "100"},
        {"0.000000000000000001", "0.000000000000000001"},
        {"123456789012345678901", "123456789012345678901"},
    };
    for (const auto& c : cases) EXPECT_EQ(D(c.text).ToText(), c.written) << c.text;
    // A sum is written in full too.
    EXPECT_EQ((D("1000000") + D("234567.5")).ToText(), "1234567.5");
}

}  // namespace
}  // namespace varnhold
