#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>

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

// An alert does not colour the messages after it.
TEST(StatusLineTest, TheColourBelongsToTheMessage) {
    QLabel label;
    StatusLine status(&label);
    status.ShowError(QStringLiteral("错误：没有找到与此条码相关的信息。"));
    EXPECT_EQ(status.TextColour(), QColor(255, 0, 0));
    status.Show(QStringLiteral("提示：结账操作成功！"));
    EXPECT_EQ(status.TextColour(), StatusLine::kDesignColour);
    status.ShowError(QStringLiteral("错误：x"));
    status.Clear();
    EXPECT_EQ(status.TextColour(), StatusLine::kDesignColour);
}

}  // namespace
}  // namespace varnhold
