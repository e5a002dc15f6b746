/*
 * The login form is built as child controls of one frame, each added at a fixed rectangle with its
 * own object name. LayOut only moves that frame sideways. Only the login button is connected to
 * anything, and it only emits LoginConfirmed.
 */
#include "login/LoginPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "widgets/PageLayout.h"

namespace varnhold {

LoginPanel::LoginPanel(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("LoginPanel"));
    panel_ = AddControl<QFrame>(this, "登陆图片框", {16, 31, 753, 472});
    auto* title =
        AddControl<QLabel>(panel_, "透明标签13", {316, 40, 120, 40}, QStringLiteral("登陆"));
    title->setAlignment(Qt::AlignCenter);
    AddControl<QFrame>(panel_, "图片框20", {56, 100, 640, 2})->setFrameShape(QFrame::HLine);
    // An editable box lets an account be typed as well as picked.
    AddControl<QComboBox>(panel_, "组合框10", {256, 140, 240, 26})->setEditable(true);
    AddControl<QLineEdit>(panel_, "编辑框11", {256, 180, 240, 26})
        ->setEchoMode(QLineEdit::Password);
    // The box is as small as its square; the label beside it shows the caption.
    AddControl<QCheckBox>(panel_, "选择框13", {256, 220, 20, 20}, QStringLiteral("记住帐号"));
    AddControl<QLabel>(panel_, "透明标签10", {278, 220, 80, 20}, QStringLiteral("记住帐号"));
    // The second check box follows the same pattern: a bare square, captioned by the label to its
    // right.
    AddControl<QCheckBox>(panel_, "选择框11", {396, 220, 20, 20}, QStringLiteral("记住密码"));
    AddControl<QLabel>(panel_, "透明标签12", {418, 220, 80, 20}, QStringLiteral("记住密码"));
    auto* login =
        AddControl<QPushButton>(panel_, "登陆按钮", {256, 260, 110, 32}, QStringLiteral("登  陆"));
    // 退出 and the three buttons below are not connected here.
    AddControl<QPushButton>(panel_, "按钮26", {386, 260, 110, 32}, QStringLiteral("退  出"));
    AddControl<QFrame>(panel_, "图片框21", {56, 320, 640, 2})->setFrameShape(QFrame::HLine);
    AddControl<QPushButton>(panel_, "注册帐号按钮", {196, 340, 110, 28},
                            QStringLiteral("注册帐号"));
    AddControl<QPushButton>(panel_, "按钮25", {321, 340, 110, 28}, QStringLiteral("找回密码"));
    AddControl<QPushButton>(panel_, "按钮23", {446, 340, 110, 28}, QStringLiteral("声明条款"));
    connect(login, &QPushButton::clicked, this, &LoginPanel::LoginConfirmed);
}

// Only the left edge moves; the top stays where the constructor put it. Example: an area 1000 wide
// gives (1000 - 753) / 2 = 123. An area narrower than 753 gives a negative left edge.
void LoginPanel::LayOut(QSize area) { SetLeft(panel_, (area.width() - panel_->width()) / 2); }

}  // namespace varnhold
