#pragma once

#include <QRect>
#include <QSize>

namespace varnhold {

// The smallest size the main window takes.
inline constexpr int kMinimumWindowWidth = 800;
inline constexpr int kMinimumWindowHeight = 695;

// Design heights that the window layout keeps.
inline constexpr int kUpperTabsHeight = 94;
inline constexpr int kStatusLineHeight = 24;
inline constexpr int kCaptionHeight = 24;

// The window size with the minimum applied.
QSize ClampWindowSize(QSize size);

// Size and place of the main window on a screen: two thirds of the screen, at least the
// minimum, centred (1366 × 768 gives 910 × 695 at 228, 36).
QRect MainWindowPlace(QSize screen);

// Places of the window's fixed controls for a window of the given size.
struct MainWindowPlaces {
    QRect upperTabs;   // 高级选择夹1
    QRect lowerTabs;   // 高级选择夹8
    QRect caption;     // 标签8
    QRect statusLine;  // 状态栏
};
MainWindowPlaces LayoutMainWindowPlaces(QSize window);

}  // namespace varnhold
