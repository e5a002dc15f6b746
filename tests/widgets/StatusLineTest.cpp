#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <algorithm>
#include <cmath>

#include "widgets/StatusLine.h"

namespace varnhold {
namespace {

// Messages carry what the user typed or stored, so they are shown as written, never as markup.
TEST(StatusLineTest, ShowsMessagesAsWrittenEvenWhenTheyLookLikeMarkup) {
    const QString message = QStringLiteral("错误：条码<b>69</b>不存在 &amp; <br>");
    QLabel label;
    StatusLine status(&label);
    status.Show(message);
    QLabel written;
    written.setTextFormat(Qt::PlainText);
    written.setText(message);
    QPalette palette = written.palette();
    palette.setColor(QPalette::WindowText, StatusLine::kDesignColour);
    written.setPalette(palette);
    for (QLabel* shown : {&label, &written}) {
        shown->resize(400, 24);
    }
    EXPECT_EQ(status.Text(), message);
    EXPECT_EQ(label.grab().toImage(), written.grab().toImage());
}

// WCAG 2 relative luminance of a colour and the contrast ratio of two colours.
double Luminance(const QColor& colour) {
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
           0.0722 * linear(colour.blue());
}
double Contrast(const QColor& a, const QColor& b) {
    const double lighter = std::max(Luminance(a), Luminance(b));
    const double darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// The status line as the main window holds it: across the bottom of the blue window.
struct BlueBar {
    static inline const QColor kWindowBlue = QColor(0, 96, 192);
    QWidget window;
    QLabel* label = new QLabel(&window);
    StatusLine status{label};
    BlueBar() {
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, kWindowBlue);
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        window.resize(420, 40);
        label->setGeometry(10, 8, 400, 24);
        status.Show(QString());
    }
    // The colour drawn at the very start of the line, where no message reaches.
    QColor Behind() {
        const QImage shot = window.grab().toImage();
        return shot.pixelColor(label->x() + 1, label->y() + 1);
    }
    // Whether a pixel of the line shows the text colour: the message was drawn in it.
    bool TextDrawnIn(const QColor& colour) {
        const QImage shot = window.grab(label->geometry()).toImage();
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                if (shot.pixelColor(x, y) == colour) return true;
            }
        }
        return false;
    }
};

// An error reads at a glance: bold light text on its own red band, contrast at least 4.5 : 1
// (red text on the blue bar gave 1.5 : 1).
TEST(StatusLineTest, AnAlertIsBoldLightTextOnARedBand) {
    BlueBar bar;
    EXPECT_LT(Contrast(QColor(255, 0, 0), BlueBar::kWindowBlue), 2.0);  // what it was
    bar.status.ShowError(QStringLiteral("没有找到与此条码相关的信息。"));
    // The line, and only the line, says that this is a failure.
    EXPECT_EQ(bar.status.Text(), QStringLiteral("错误：没有找到与此条码相关的信息。"));
    const QPalette shown = bar.label->palette();
    const QColor text = shown.color(QPalette::WindowText);
    const QColor band = shown.color(QPalette::Window);
    EXPECT_GE(Contrast(text, band), 4.5);
    EXPECT_TRUE(bar.label->font().bold());
    EXPECT_TRUE(bar.status.ShowsAlert());
    // The band is drawn, red and unlike the bar, and the text on it in its colour.
    const QColor behind = bar.Behind();
    EXPECT_EQ(behind, band);
    EXPECT_GT(behind.red(), 2 * std::max(behind.green(), behind.blue()));
    EXPECT_TRUE(bar.TextDrawnIn(text));
}

// Hints and notices keep their look, also after an alert: the design colour on the blue bar,
// not bold, no band.
TEST(StatusLineTest, TheLookBelongsToTheMessage) {
    BlueBar bar;
    const QFont plain = bar.label->font();
    bar.status.ShowError(QStringLiteral("没有找到与此条码相关的信息。"));
    for (const QString& message :
         {QStringLiteral("提示：结账操作成功！"), QStringLiteral("程序启动完成。"), QString()}) {
        bar.status.ShowError(QStringLiteral("x"));
        bar.status.Show(message);
        EXPECT_EQ(bar.status.TextColour(), StatusLine::kDesignColour);
        EXPECT_FALSE(bar.status.ShowsAlert());
        EXPECT_EQ(bar.label->font(), plain);
        EXPECT_EQ(bar.Behind(), BlueBar::kWindowBlue) << message.toStdString();
    }
    EXPECT_GE(Contrast(StatusLine::kDesignColour, BlueBar::kWindowBlue), 4.5);
    // An empty alert shows nothing, not even the band.
    bar.status.ShowAlert(QString());
    EXPECT_EQ(bar.Behind(), BlueBar::kWindowBlue);
}

}  // namespace
}  // namespace varnhold
