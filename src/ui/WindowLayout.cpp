#include "ui/WindowLayout.h"

#include <algorithm>

namespace varnhold {
namespace {

// Sizes hang off the lower tab control: 60 pixels go to the hidden header band above the
// page's controls and the margin below them, 34 to the margins beside them.
constexpr int kPageHeightMargin = 60;
constexpr int kPageWidthMargin = 34;

void SetHeight(ControlPlaces& p, const QString& name, int h) { p[name].setHeight(h); }
void SetWidth(ControlPlaces& p, const QString& name, int w) { p[name].setWidth(w); }
void SetTop(ControlPlaces& p, const QString& name, int y) { p[name].moveTop(y); }
void SetLeft(ControlPlaces& p, const QString& name, int x) { p[name].moveLeft(x); }

void LayoutRetail(int w, int h, ControlPlaces& p) {
    SetHeight(p, "图片框2", h - kPageHeightMargin);
    SetHeight(p, "图片框8", p["图片框2"].height() - 209);
    SetHeight(p, "列表框3", p["图片框8"].height() - 40);
    SetHeight(p, "高级表格1", p["图片框2"].height());
    // The basket fills the page beside the panel, as the lists of the other pages do.
    SetWidth(p, "高级表格1", w - p["图片框2"].width() - kPageWidthMargin);
}

void LayoutSupplier(int w, int h, ControlPlaces& p) {
    SetLeft(p, "图片框17", 9);
    SetHeight(p, "图片框17", h - kPageHeightMargin);
    SetWidth(p, "超表5", w - p["图片框17"].width() - kPageWidthMargin);
    SetHeight(p, "超表5", p["图片框17"].height());
    SetTop(p, "申请按钮8", p["图片框17"].height() - 40);
    SetTop(p, "申请按钮5", p["图片框17"].height() - 40);
}

void LayoutPurchase(int w, int h, ControlPlaces& p) {
    SetHeight(p, "分组框4", h - 252);
    SetWidth(p, "超表6", w - p["分组框4"].width() - kPageWidthMargin);
    SetHeight(p, "超表6", h - kPageHeightMargin);
    SetTop(p, "图片框22", h - 23);
    SetLeft(p, "图片框22", w - p["图片框22"].width());
}

// A panel on the left and a list or chart filling the rest.
void LayoutPanelAndList(int w, int h, const QString& panel, const QString& list, ControlPlaces& p) {
    SetHeight(p, panel, h - kPageHeightMargin);
    SetHeight(p, list, h - kPageHeightMargin);
    SetWidth(p, list, w - p[panel].width() - kPageWidthMargin);
}

void LayoutStock(int w, int h, ControlPlaces& p) {
    SetHeight(p, "列表框2", h - kPageHeightMargin);
    SetHeight(p, "超级列表框8", h - kPageHeightMargin - p["超级列表框1"].height());
    SetWidth(p, "超级列表框8", w - kPageWidthMargin - p["列表框2"].width());
    SetTop(p, "超级列表框1", p["超级列表框8"].top() + p["超级列表框8"].height());
    SetWidth(p, "超级列表框1", w - kPageWidthMargin - p["列表框2"].width());
    SetLeft(p, "超级列表框1", p["列表框2"].left() + p["列表框2"].width());
}

void LayoutPriceAdjust(int w, int h, ControlPlaces& p) {
    SetHeight(p, "图片框15", h - p["列表框4"].height() - kPageHeightMargin);
    SetWidth(p, "超级列表框2", w - p["列表框4"].width() - kPageWidthMargin);
    SetHeight(p, "超级列表框2", h - kPageHeightMargin);
}

void LayoutPricing(int w, int h, ControlPlaces& p) {
    SetWidth(p, "超表3", w - p["标签28"].width() - kPageWidthMargin);
    SetHeight(p, "超表3", h - kPageHeightMargin);
}

}  // namespace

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

QStringList PageLayoutControls(int page) {
    switch (page) {
        case 0:
            return {"图片框2", "图片框8", "列表框3", "高级表格1"};
        case 1:
            return {"图片框17", "超表5", "申请按钮8", "申请按钮5"};
        case 2:
            return {"分组框4", "超表6", "图片框22"};
        case 3:
            return {"图片框19", "超级列表框7"};
        case 4:
            return {"列表框2", "超级列表框8", "超级列表框1"};
        case 5:
            return {"图片框3", "柱状图控件1"};
        case 6:
            return {"图片框66", "超级列表框9"};
        case 7:
            return {"图片框7", "超级列表框10"};
        case 9:
            return {"图片框16", "超级列表框11"};
        case 10:
            return {"图片框4", "饼形图控件1"};
        case 13:
            return {"图片框13", "画板1"};
        case 14:
            return {"图片框15", "超级列表框2", "列表框4"};
        case 15:
            return {"登陆图片框"};
        case 16:
            return {"标签28", "超表3"};
        default:
            return {};
    }
}

void LayoutPage(int page, QSize area, ControlPlaces& places) {
    const int w = area.width();
    const int h = area.height();
    switch (page) {
        case 0:
            LayoutRetail(w, h, places);
            break;
        case 1:
            LayoutSupplier(w, h, places);
            break;
        case 2:
            LayoutPurchase(w, h, places);
            break;
        case 3:
            LayoutPanelAndList(w, h, "图片框19", "超级列表框7", places);
            break;
        case 4:
            LayoutStock(w, h, places);
            break;
        case 5:
            LayoutPanelAndList(w, h, "图片框3", "柱状图控件1", places);
            break;
        case 6:
            LayoutPanelAndList(w, h, "图片框66", "超级列表框9", places);
            break;
        case 7:
            LayoutPanelAndList(w, h, "图片框7", "超级列表框10", places);
            break;
        case 9:
            LayoutPanelAndList(w, h, "图片框16", "超级列表框11", places);
            break;
        case 10:
            LayoutPanelAndList(w, h, "图片框4", "饼形图控件1", places);
            break;
        case 13:
            LayoutPanelAndList(w, h, "图片框13", "画板1", places);
            break;
        case 14:
            LayoutPriceAdjust(w, h, places);
            break;
        case 15:
            SetLeft(places, "登陆图片框", (w - places["登陆图片框"].width()) / 2);
            break;
        case 16:
            LayoutPricing(w, h, places);
            break;
        default:
            break;
    }
}

}  // namespace varnhold
