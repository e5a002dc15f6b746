#include <gtest/gtest.h>

#include "widgets/SortedTexts.h"

namespace varnhold {
namespace {

TEST(SortedTextsTest, GbkCodeOrderWithLettersOfEitherCase) {
    // ASCII before Chinese; letters without regard to case, a tie settled by the exact codes
    // whatever the order given; Chinese by its code page codes (个 B8F6, 瓶 C6BF, 箱 CFE4).
    EXPECT_EQ(SortByGbkCodes({"箱", "box", "个", "Box", "apple", "瓶", "BAG", "10", "9"}),
              QStringList({"10", "9", "apple", "BAG", "Box", "box", "个", "瓶", "箱"}));
    EXPECT_EQ(SortByGbkCodes({"box", "Box"}), QStringList({"Box", "box"}));
    EXPECT_TRUE(SortByGbkCodes({}).isEmpty());
}

}  // namespace
}  // namespace varnhold
