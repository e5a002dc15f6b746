#include "widgets/PopupMenus.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace varnhold {
namespace {

QList<QAction*> Items(const QMenu& menu) {
    QList<QAction*> items;
    for (QAction* action : menu.actions()) {
        if (!action->isSeparator()) {
            items.append(action);
        }
    }
    return items;
}

QMenu* CreatePopupMenu(const PopupMenuDesign& design, QWidget* parent) {
    auto* menu = new QMenu(design.name, parent);
    menu->setObjectName(design.name);
    for (const QString& item : design.items) {
        if (item.isEmpty()) {
            menu->addSeparator();
        } else {
            menu->addAction(item)->setObjectName(item);
        }
    }
    for (const PopupMenuDesign& submenu : design.submenus) {
        menu->addMenu(CreatePopupMenu(submenu, menu));
    }
    return menu;
}

}  // namespace

const QList<PopupMenuDesign>& WindowPopupMenus() {
    static const QList<PopupMenuDesign> menus = {
        // The supplier list pops up the submenu alone.
        {QStringLiteral("右键菜单"),
         {},
         {{QStringLiteral("添加供货商"), {QStringLiteral("修改本条数据")}, {}}}},
        {QStringLiteral("进货"),
         {QStringLiteral("设为赠品"), QString(), QStringLiteral("删除此项")}},
        {QStringLiteral("商品信息补全"),
         {QStringLiteral("信息修改"), QStringLiteral("信息补缺"), QStringLiteral("信息借用")}},
        {QStringLiteral("商品拆分"),
         {QStringLiteral("设为父项"), QStringLiteral("设为子项"), QStringLiteral("取消子项")}},
        {QStringLiteral("单据查询"), {QStringLiteral("查询详单")}},
        {QStringLiteral("高级表格"), {QStringLiteral("删除")}},
        {QStringLiteral("超表3右键"), {QStringLiteral("给此项商品定价")}},
    };
    return menus;
}

void CreateWindowPopupMenus(QWidget* owner) {
    for (const PopupMenuDesign& design : WindowPopupMenus()) {
        CreatePopupMenu(design, owner);
    }
}

int PopUpAtMouse(QMenu& menu) {
    QAction* chosen = menu.exec(QCursor::pos());
    return chosen == nullptr ? -1 : static_cast<int>(Items(menu).indexOf(chosen));
}

void SetMenuItemEnabled(QMenu& menu, int item, bool enabled) {
    const QList<QAction*> items = Items(menu);
    if (item >= 0 && item < items.size()) {
        items[item]->setEnabled(enabled);
    }
}

}  // namespace varnhold
