#include "ui/WindowLayout.h"

#include <algorithm>

namespace varnhold {

QSize ClampWindowSize(QSize size) {
    return {std::max(size.width(), kMinimumWindowWidth),
            std::max(size.height(), kMinimumWindowHeight)};
}

QRect MainWindowPlace(QSize screen) {
    const QSize size = ClampWindowSize(
        QSize(static_cast<int>(screen.width() / 1.5), static_cast<int>(screen.height() / 1.5)));
    const int left = static_cast<int>((screen.width() - size.width()) * 0.5);
    const int top = static_cast<int>((screen.height() - size.height()) * 0.5);
    return {QPoint(left, top), size};
}

MainWindowPlaces LayoutMainWindowPlaces(QSize window) {
    const int w = window.width();
    const int h = window.height();
    MainWindowPlaces places;
    places.upperTabs = QRect(-1, 0, w + 1, kUpperTabsHeight);
    // The window's size here is its inner size: the title bar and borders (38 pixels on the
    // classic desktop) belong to the window manager, so the status line ends at the bottom.
    const int lowerHeight = h - kUpperTabsHeight - kStatusLineHeight;
    places.lowerTabs = QRect(-1, places.upperTabs.bottom(), w + 1, lowerHeight);
    places.caption = QRect(10, kUpperTabsHeight + 4, 200, kCaptionHeight);
    places.statusLine = QRect(10, kUpperTabsHeight + lowerHeight - 1, w, kStatusLineHeight);
    return places;
}

}  // namespace varnhold
