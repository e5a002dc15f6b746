/*
 * Checks the main window's geometry functions without a window. The window is placed at two thirds
 * of the screen, raised to at least 800 by 695 and centred: 1920x1080 gives 1280x720 at (320,180),
 * while 1366x768 keeps 695 rather than 512. The tab controls, caption and status line are
 * positioned from the window size.
 */
#include <gtest/gtest.h>

#include "ui/WindowLayout.h"

namespace varnhold {
namespace {

TEST(MainWindowPlaceTest, TwoThirdsOfTheScreenAtLeastTheMinimumCentred) {
    const std::pair<QSize, QRect> cases[] = {
        {{1366, 768}, {228, 36, 910, 695}},
        {{1024, 768}, {112, 36, 800, 695}},
        {{1920, 1080}, {320, 180, 1280, 720}},
        {{1601, 1200}, {267, 200, 1067, 800}},  // 1601 ÷ 1.5 = 1067.3, truncated
    };
    for (const auto& [screen, expected] : cases) {
        EXPECT_EQ(MainWindowPlace(screen), expected) << screen.width() << "x" << screen.height();
    }
}

TEST(LayoutMainWindowPlacesTest, TabControlsCaptionAndStatusLineFollowTheWindow) {
    const MainWindowPlaces places = LayoutMainWindowPlaces({887, 668});
    EXPECT_EQ(places.upperTabs, QRect(-1, 0, 888, 94));
    EXPECT_EQ(places.lowerTabs, QRect(-1, 93, 888, 550));
    EXPECT_EQ(places.caption, QRect(10, 98, 200, 24));
    EXPECT_EQ(places.statusLine, QRect(10, 643, 887, 24));
}

}  // namespace
}  // namespace varnhold
