/*
 * Builds popup menus from designs and addresses their items by position with separators counted
 * out, so the indexes PopUpAtMouse returns match those SetMenuItemEnabled takes.
 */
#include "widgets/PopupMenus.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace varnhold {

QMenu* CreatePopupMenu(const PopupMenuDesign& design, QWidget* owner) {
    auto* menu = new QMenu(design.name, owner);
    menu->setObjectName(design.name);
    for (const QString& item : design.items) {
        if (item.isEmpty()) {
            menu->addSeparator();
        } else {
            menu->addAction(item)->setObjectName(item);
        }
    }
    // Submenus are added after all items, so their entries take the last indexes in MenuItems.
    for (const PopupMenuDesign& submenu : design.submenus) {
        menu->addMenu(CreatePopupMenu(submenu, menu));
    }
    return menu;
}

QList<QAction*> MenuItems(const QMenu& menu) {
    QList<QAction*> items;
    for (QAction* action : menu.actions()) {
        if (!action->isSeparator()) items.append(action);
    }
    return items;
}

QList<QMenu*> Submenus(const QMenu& menu) {
    QList<QMenu*> submenus;
    for (QAction* action : menu.actions()) {
        if (QMenu* submenu = action->menu()) submenus.append(submenu);
    }
    return submenus;
}

int PopUpAtMouse(QMenu& menu) {
    QAction* chosen = menu.exec(QCursor::pos());
    // An action chosen inside a submenu is not among this menu's own items, so indexOf gives -1
    // for it too.
    return chosen == nullptr ? -1 : static_cast<int>(MenuItems(menu).indexOf(chosen));
}

void SetMenuItemEnabled(QMenu& menu, int item, bool enabled) {
    const QList<QAction*> items = MenuItems(menu);
    // An index outside 0 to count-1, counting only non-separators, is ignored.
    if (item >= 0 && item < items.size()) {
        items[item]->setEnabled(enabled);
    }
}

}  // namespace varnhold
