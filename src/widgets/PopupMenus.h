#pragma once

#include <QString>
#include <QStringList>

class QMenu;
class QWidget;

namespace varnhold {

// The window's popup menus: name and items in order; an empty item is a separator. A menu may
// hold submenus, which follow its items.
struct PopupMenuDesign {
    QString name;
    QStringList items;
    QList<PopupMenuDesign> submenus = {};
};
const QList<PopupMenuDesign>& WindowPopupMenus();

// Builds every menu of WindowPopupMenus as a child of `owner`, each submenu as a child of its
// menu; each menu's objectName and title is its name, each item's objectName is its caption.
// Find one with owner->findChild<QMenu*>("进货"), a submenu the same way ("添加供货商").
void CreateWindowPopupMenus(QWidget* owner);

// Shows the menu at the mouse and waits until it closes. Returns the 0-based index of the
// chosen item, separators not counted, or -1 when nothing was chosen.
int PopUpAtMouse(QMenu& menu);

// Enables or disables an item by its 0-based index, separators not counted.
void SetMenuItemEnabled(QMenu& menu, int item, bool enabled);

}  // namespace varnhold
