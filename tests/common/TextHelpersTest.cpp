/*
 * Checks text helpers that count, cut and search in GBK bytes, with positions counted from 1. Cuts
 * and matches are placed only on whole characters, so a lead or trail byte on its own is never
 * taken. Each table row holds inputs and the expected result, and the row's inputs are streamed
 * when it fails. The Mid, Left and Find rows rely on the byte layout of kMixed given above it.
 */
#include <gtest/gtest.h>

#include "common/TextHelpers.h"

using namespace varnhold;

namespace {
// GBK bytes: 中 D6D0 (1-2), 文 CEC4 (3-4), a (5), b (6), 字 (7-8).
const QString kMixed = "中文ab字";
}  // namespace

TEST(TextHelpers, LengthCountsGbkBytes) {
    EXPECT_EQ(Length(""), 0);
    EXPECT_EQ(Length("abc"), 3);
    EXPECT_EQ(Length(kMixed), 8);
    // Fullwidth digits take two bytes each.
    EXPECT_EQ(Length("１２"), 4);
    EXPECT_EQ(Length("😀"), 4);  // outside GBK: its four-byte GB18030 form
}

TEST(TextHelpers, LeftAndMidCutByBytesButNeverInsideACharacter) {
    const struct {
        int start, n;
        const char* expected;
    } mids[] = {
        {1, 2, "中"}, {3, 2, "文"}, {5, 1, "a"}, {1, 5, "中文a"}, {6, 10, "b字"},
        {2, 2, ""},   {2, 3, "文"}, {1, 1, ""},  {8, 1, ""},      {9, 1, ""},
        {0, 2, ""},   {-1, 5, ""},  {1, 0, ""},  {1, -3, ""},     {1, 2147483647, "中文ab字"},
    };
    // A character only partly covered by the range is dropped. {2,3} covers the trail byte of 中
    // plus 文, so it gives "文", and {1,1} covers only 中's lead byte, so it gives "". A start below
    // 1 or a count of 0 or less gives "". {1,INT_MAX} must give the whole text even though start
    // plus count overflows.
    for (const auto& c : mids) {
        EXPECT_EQ(Mid(kMixed, c.start, c.n), QString(c.expected)) << c.start << "," << c.n;
    }
    const struct {
        int n;
        const char* expected;
    } lefts[] = {{-1, ""}, {0, ""}, {1, ""}, {2, "中"}, {3, "中"}, {5, "中文a"}, {100, "中文ab字"}};
    for (const auto& c : lefts) {
        EXPECT_EQ(Left(kMixed, c.n), QString(c.expected)) << c.n;
    }
}

// CharCode returns the byte at a 1-based position as a signed char, so bytes of 0x80 and above
// come out negative. Positions 0 and past the end give 0.
TEST(TextHelpers, CharCodeGivesSignedBytes) {
    EXPECT_EQ(CharCode("a中", 1), 'a');
    EXPECT_EQ(CharCode("a中", 2), static_cast<signed char>(0xD6));
    EXPECT_EQ(CharCode("a中", 3), static_cast<signed char>(0xD0));
    EXPECT_LT(CharCode("a中", 2), 0);
    EXPECT_EQ(CharCode("a中", 4), 0);
    EXPECT_EQ(CharCode("a中", 0), 0);
}

TEST(TextHelpers, FindGivesBytePositionsAndSkipsTrailBytes) {
    const struct {
        const char* text;
        const char* part;
        int start;
        int expected;
    } cases[] = {
        {"中文ab字", "ab", 1, 5},
        {"中文ab字", "字", 1, 7},
        {"中文ab字", "中", 2, -1},
        {"中文ab字", "x", 1, -1},
        {"a,b,c", ",", 1, 2},
        {"a,b,c", ",", 2, 2},
        {"a,b,c", ",", 3, 4},
        {"a,b,c", ",", 0, 2},
        {"a,b,c", ",", 6, -1},
        {"a,b,c", "", 1, -1},
        {"中文", "形", 1, -1},  // 形 is D0CE: the trail byte of 中 and
                                // the lead byte of 文
        {"丂@", "@", 1, 3},     // 丂 is 8140: its trail byte is no '@'
    };
    // The search includes the start byte, so starting at 2 finds the comma at 2, and a start of 0
    // acts like 1. A start past the end or an empty part gives -1. A byte match that straddles two
    // characters does not count.
    for (const auto& c : cases) {
        EXPECT_EQ(Find(c.text, c.part, c.start), c.expected) << c.text << " / " << c.part;
    }
}

TEST(TextHelpers, SplitGivesPiecesBetweenDelimiters) {
    const struct {
        const char* text;
        const char* delimiter;
        QStringList pieces;
    } cases[] = {
        {"a,,b,", ",", {"a", "", "b"}},
        {"", ",", {}},
        {"a", ",", {"a"}},
        {",a", ",", {"", "a"}},
        {"a,b,,", ",", {"a", "b", ""}},
        {"甲^&%$乙^&%$", "^&%$", {"甲", "乙"}},
        {"中文中", "文", {"中", "中"}},
        {"中文", "形", {"中文"}},
        {"丂@x", "@", {"丂", "x"}},
        {"a,b", "", {"a,b"}},
    };
    // Only one trailing delimiter is dropped: "a,," gives no empty last piece for the final comma
    // but keeps the one before it. Empty text gives no pieces, and an empty delimiter returns the
    // text whole.
    for (const auto& c : cases) {
        EXPECT_EQ(Split(c.text, c.delimiter), c.pieces) << c.text;
    }
    // With no delimiter given, Split uses a comma.
    EXPECT_EQ(Split("x,y"), QStringList({"x", "y"}));
}

TEST(TextHelpers, ReplaceChangesEveryWholeOccurrence) {
    const struct {
        const char* text;
        const char* oldPart;
        const char* newPart;
        const char* expected;
    } cases[] = {
        {"a,b,c", ",", ";", "a;b;c"}, {"中文中", "中", "字", "字文字"},
        {"aaa", "a", "aa", "aaaaaa"}, {"a b", " ", "", "ab"},
        {"abc", "", "x", "abc"},      {"中文", "形", "x", "中文"},
        {"丂@", "@", "#", "丂#"},
    };
    // Inserted text is not scanned again, so replacing each "a" of "aaa" with "aa" gives six a's.
    // An empty old part changes nothing.
    for (const auto& c : cases) {
        EXPECT_EQ(Replace(c.text, c.oldPart, c.newPart), QString(c.expected)) << c.text;
    }
}

TEST(TextHelpers, TrimRemovesOuterBlanksOnly) {
    // Only ASCII spaces are removed; an ideographic space or a tab stays.
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim(""), "");
    EXPECT_EQ(Trim("　a　"), "　a　");
    EXPECT_EQ(Trim("\ta"), "\ta");
}
