/*
 * Checks the text and number conversions of common/Convert.h against fixed tables: full-width
 * folding, leading numbers read as atof or atoi would but only in decimal form, numbers and
 * booleans written as text, and rounding half away from zero.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "common/Convert.h"
#include "common/Gbk.h"

using namespace varnhold;

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
}

TEST(FoldFullWidth, FoldsEveryCodeOfTheFullWidthRowByItsGbkByte) {
    // This walks every trail byte from 0xA1 to 0xFE after the lead byte 0xA3. Masking with 0x7F
    // drops the high bit, so 0xA1 is expected to fold to code 0x21 and 0xFE to 0x7E.
    for (int low = 0xA1; low <= 0xFE; ++low) {
        const QString wide = FromGbk(QByteArray("\xA3") + static_cast<char>(low));
        // ASSERT ends the test at the first pair that does not decode to one character, since the
        // fold check would then compare the wrong text.
        ASSERT_EQ(wide.size(), 1) << std::hex << low;
        EXPECT_EQ(FoldFullWidth(wide), QString(QChar(low & 0x7F))) << std::hex << low;
    }
}

TEST(FoldFullWidth, FoldsSpaceTildeAndStarsAndLeavesOtherCharacters) {
    const struct {
        QByteArray gbk;
        const char* folded;
    } cases[] = {
        {"\xA1\xA1", " "},  {"\xA1\xAB", "~"},  {"\xA1\xEE", "*"},
        {"\xA1\xEF", "*"},  {"\xA1\xE7", "＄"},  // the GBK full-width dollar is not in the row
        {"\xD6\xD0", "中"}, {"\xA1\xA3", "。"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FoldFullWidth(FromGbk(c.gbk)), QString(c.folded)) << c.folded;
    }
    EXPECT_EQ(FoldFullWidth("价格：１２．５元，ａＢ"), QString("价格:12.5元,aB"));
}

// Only the leading number is read, after blanks and full-width folding: 2e3.5 stops at the second
// point and gives 2000, an exponent without digits such as 1e+ is dropped, and a lone sign gives
// 0.
TEST(ToNumber, ReadsTheLeadingDecimalNumberLikeAtof) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"12.5元", 12.5},
        {"元", 0},
        {"１２．５", 12.5},
        {"", 0},
        {"  -3.25e2x", -325},
        {"+.5", 0.5},
        {"5.", 5},
        {".", 0},
        {"-", 0},
        {"1e", 1},
        {"1e+", 1},
        {"1E-2", 0.01},
        {"2e3.5", 2000},
        {"\t\n 7", 7},
        {"　８", 8},
        {"－１", -1},
        {"1,5", 1},
        {"12 34", 12},
        {"00012", 12},
        {"0.1", 0.1},
        {"- 5", 0},
        {"1e999", kInf},
        {"-1e999", -kInf},
        {"1e-999", 0},
        // Only decimal forms are read: atof would give inf, NaN and 26 here.
        {"inf", 0},
        {"-infinity", 0},
        {"nan", 0},
        {"0x1A", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToNumber(c.text), c.expected) << c.text;
    }
}

// The value of the whole text decides: 0.<400 zeros>1e399 is 1e-401 shifted back to 0.01, and
// 1<400 zeros>e-420 is 1e-20, though each part alone would overflow or underflow.
TEST(ToNumber, OverflowAndUnderflowFollowTheValueNotTheExponent) {
    const QString zeros(400, u'0');
    EXPECT_EQ(ToNumber("1" + zeros), kInf);
    EXPECT_EQ(ToNumber("0." + zeros + "1"), 0.0);
    EXPECT_EQ(ToNumber("0." + zeros + "1e399"), 0.01);
    EXPECT_EQ(ToNumber("0.0001e-400"), 0.0);
    EXPECT_EQ(ToNumber("0.0001e400"), kInf);
    EXPECT_EQ(ToNumber("1" + zeros + "e-420"), 1e-20);
}

// EXPECT_EQ cannot tell -0.0 from 0.0, so signbit checks that the underflow keeps its minus.
TEST(ToNumber, KeepsTheSignOfAnUnderflow) {
    EXPECT_TRUE(std::signbit(ToNumber("-1e-999")));
    EXPECT_FALSE(std::signbit(ToNumber("1e-999")));
}

TEST(ToSingle, NarrowsToSinglePrecision) {
    EXPECT_EQ(ToSingle("0.1"), 0.1f);
    EXPECT_EQ(ToSingle("１２３４．５６元"), 1234.56f);
    EXPECT_EQ(ToSingle("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ToSingle("-1e39"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(ToSingle("abc"), 0.0f);
}

// Written as a float the value takes six significant digits. Widened to a double it takes thirteen
// and shows the float's binary value.
TEST(ToSingle, TextOfASingleDependsOnHowItIsWritten) {
    const float price = ToSingle("1234.56");
    EXPECT_EQ(ToText(price), "1234.56");
    EXPECT_EQ(ToText(static_cast<double>(price)), "1234.560058594");
}

// Reading stops at the first non-digit, so 12.9 gives 12 and 1e3 gives 1.
TEST(ToInt, ReadsTheLeadingIntegerLikeAtoi) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"42", 42},
        {"  -17abc", -17},
        {"12.9", 12},
        {"1e3", 1},
        {"＋７", 7},
        {"－０３", -3},
        {"", 0},
        {"abc", 0},
        {"- 5", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        // Out of range values are clamped, not wrapped.
        {"2147483648", INT_MAX},
        {"99999999999999999999999", INT_MAX},
        {"-99999999999999999999999", INT_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToInt(c.text), c.expected) << c.text;
    }
}

// Past thirteen significant digits, or below 1e-4, the text takes an exponent. The error in 0.1 +
// 0.2 lies past the thirteenth digit, so it is written 0.3.
TEST(ToText, WritesRealsWithThirteenSignificantDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {2.5, "2.5"},
        {10.0, "10"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {-2.5, "-2.5"},
        {1.0 / 3, "0.3333333333333"},
        {1234567890123.0, "1234567890123"},
        {12345678901234.0, "1.234567890123e+13"},
        {1e20, "1e+20"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {-0.0, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToText(c.value), c.text) << c.text;
    }
}

TEST(ToText, WritesSinglesWithSixSignificantDigits) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"},         {3.5f, "3.5"}, {1234.56f, "1234.56"}, {1234567.0f, "1.23457e+06"},
        {100000.0f, "100000"}, {-0.0f, "0"},  {-0.25f, "-0.25"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToText(c.value), c.text) << c.text;
    }
}

TEST(ToText, WritesIntegersAndBooleans) {
    EXPECT_EQ(ToText(-5), "-5");
    EXPECT_EQ(ToText(INT_MIN), "-2147483648");
    EXPECT_EQ(ToText(9000000000LL), "9000000000");
    EXPECT_EQ(ToText(QString("中a").size()), "2");
    EXPECT_EQ(ToText(true), "真");
    EXPECT_EQ(ToText(false), "假");
}

TEST(ToText, NumbersReadBackToTheSameValue) {
    for (const double value : {2.5, 0.1, -1234.5678, 1e-7, 987654321.125}) {
        EXPECT_EQ(ToNumber(ToText(value)), value) << value;
    }
}

// A negative n rounds to tens or hundreds: 1250 to -2 gives 1300. Halves round away from zero even
// where the double lies just below, as with 1.005.
TEST(Round, RoundsHalvesAwayFromZero) {
    const struct {
        double x;
        int n;
        double expected;
    } cases[] = {
        {2.345, 2, 2.35},   {0.285, 2, 0.29},   {1.005, 2, 1.01},  {2.344, 2, 2.34},
        {-2.345, 2, -2.35}, {2.5, 0, 3},        {-2.5, 0, -3},     {0.5, 0, 1},
        {-0.5, 0, -1},      {0.49, 0, 0},       {1250, -2, 1300},  {-1250, -2, -1300},
        {1249, -2, 1200},   {123.456, -1, 120}, {0, 3, 0},         {-0.001, 2, 0},
        {1e300, 10, 1e300}, {5, -400, 0},       {7.25, 400, 7.25},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Round(c.x, c.n), c.expected) << c.x << " to " << c.n;
    }
}
