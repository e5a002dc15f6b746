#include "members/MemberPage.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace varnhold {

MemberPage::MemberPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("MemberPage"));
    AddControl<QFrame>(this, "图片框12", {255, 34, 232, 248});
    auto* form = AddControl<QFrame>(this, "图片框9", {8, 34, 232, 494});
    const char* labels[] = {"会员姓名：", "联系电话：", "卡    号：", "卡 类 型：", "密    码："};
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(QString::fromUtf8(labels[i]), form);
        label->setGeometry(12, 24 + i * 40, 72, 24);
    }
    // The card type sits in the fourth row, the password in the fifth.
    AddControl<QLineEdit>(form, "编辑框5", {88, 24, 128, 24});
    AddControl<QLineEdit>(form, "编辑框6", {88, 64, 128, 24});
    AddControl<QLineEdit>(form, "编辑框7", {88, 104, 128, 24});
    auto* type = AddControl<QComboBox>(form, "组合框8", {88, 144, 128, 24});
    type->setEditable(true);
    type->setEditText(QStringLiteral("9折卡"));
    AddControl<QLineEdit>(form, "编辑框8", {88, 184, 128, 24});
    AddControl<QPushButton>(form, "按钮18", {88, 232, 80, 28}, QStringLiteral("确定"));
}

}  // namespace varnhold
