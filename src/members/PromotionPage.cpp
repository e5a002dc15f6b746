#include "members/PromotionPage.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace varnhold {

PromotionPage::PromotionPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("PromotionPage"));
    auto* form = AddControl<QFrame>(this, "图片框6", {9, 32, 768, 496});
    const char* labels[] = {"活动名称：", "活动类型：", "商品选择：", "起始时间：", "截止时间："};
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(QString::fromUtf8(labels[i]), form);
        label->setGeometry(24, 24 + i * 40, 72, 24);
    }
    AddControl<QLineEdit>(form, "编辑框4", {100, 24, 200, 24});
    auto* kind = AddControl<QComboBox>(form, "组合框6", {100, 64, 200, 24});
    kind->addItems({QStringLiteral("折扣"), QStringLiteral("满赠")});
    auto* goods = AddControl<QComboBox>(form, "组合框7", {100, 104, 200, 24});
    goods->addItems(
        {QStringLiteral("全部商品"), QStringLiteral("单类商品"), QStringLiteral("特定商品")});
    for (const auto& [name, top] : {std::pair{"日期框5", 144}, std::pair{"日期框6", 184}}) {
        auto* date = AddControl<QDateEdit>(form, name, {100, top, 200, 24});
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
}

}  // namespace varnhold
