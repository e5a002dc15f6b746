#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QWidget;

namespace varnhold {

// A popup menu as designed: its name and items in order (an empty item is a separator), and
// any submenus, which follow its items.
struct PopupMenuDesign {
    QString name;
    QStringList items;
    QList<PopupMenuDesign> submenus = {};
};

// Builds a menu as a child of `owner` (each submenu as a child of its menu). The objectName
// and title of a menu are its name, the objectName of an item is its caption.
QMenu* CreatePopupMenu(const PopupMenuDesign& design, QWidget* owner);

// The items of a menu in order, separators not counted (a submenu counts as an item); and its
// submenus.
QList<QAction*> MenuItems(const QMenu& menu);
QList<QMenu*> Submenus(const QMenu& menu);

// Shows the menu at the mouse and waits until it closes. Returns the 0-based index of the
// chosen item, separators not counted, or -1 when nothing was chosen.
int PopUpAtMouse(QMenu& menu);

// Enables or disables an item by its 0-based index, separators not counted.
void SetMenuItemEnabled(QMenu& menu, int item, bool enabled);

}  // namespace varnhold
