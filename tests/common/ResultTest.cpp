/*
 * Checks Result and Status through a three-level chain. Read gives a failure, an empty optional or
 * a number, and Describe and Store pass any failure up through Error(), so the reason reaches the
 * top unchanged. The tests also show that success or failure is carried by the result's state
 * rather than by its reason text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "common/Result.h"

using namespace varnhold;

namespace {

// A read that finds a number, finds nothing, or cannot look; and a caller that passes the
// failure up unchanged.
Result<std::optional<int>> Read(int answer) {
    if (answer < 0) return Fail(QStringLiteral("数据库文件已损坏。"));
    if (answer == 0) return std::optional<int>();
    return std::optional<int>(answer);
}

Result<QString> Describe(int answer) {
    const auto read = Read(answer);
    // Error() turns the failure into the caller's Result type and keeps its reason. Without this
    // early return, the dereference below would act on a failed read.
    if (!read) return read.Error();
    // Describe(7) gives "7", and Describe(0) gives "无" because the optional is empty.
    return read->has_value() ? QString::number(**read) : QStringLiteral("无");
}

Status Store(std::vector<int>& stored, int answer) {
    const auto described = Describe(answer);
    if (!described) return described.Error();
    // This line is reached only on success, so a failed Store leaves the vector as it was, as
    // checked at the end of the test.
    stored.push_back(described->toInt());
    return Done();
}

}  // namespace

TEST(Result, TellsNothingFoundFromCouldNotLookAndPassesTheReasonUp) {
    EXPECT_EQ(Describe(7).Value(), QStringLiteral("7"));
    EXPECT_EQ(Describe(0).Value(), QStringLiteral("无"));
    // A successful result has an empty reason.
    EXPECT_TRUE(Describe(0).Reason().isEmpty());

    const Result<QString> failed = Describe(-1);
    EXPECT_FALSE(failed.Ok());
    EXPECT_EQ(failed.Reason(), QStringLiteral("数据库文件已损坏。"));
    // On failure, ValueOr gives the fallback rather than a value.
    EXPECT_EQ(failed.ValueOr(QStringLiteral("?")), QStringLiteral("?"));

    std::vector<int> stored;
    EXPECT_TRUE(Store(stored, 5).Ok());
    const Status refused = Store(stored, -1);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.Reason(), QStringLiteral("数据库文件已损坏。"));
    EXPECT_EQ(stored, std::vector<int>{5});
}

TEST(Result, AFailureWithAnEmptyReasonIsStillAFailure) {
    // An empty reason is still a failure, and an empty value is still a success.
    const Result<QString> failed = Fail(QString());
    EXPECT_FALSE(failed.Ok());
    const Result<QString> empty = QString();
    EXPECT_TRUE(empty.Ok());
    EXPECT_FALSE(Status(Fail(QString())).Ok());
}
