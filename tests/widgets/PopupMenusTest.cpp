/*
 * Checks that CreatePopupMenu builds a QMenu, owned by the given widget, from a name, a list of
 * item texts and a list of submenus. An empty text becomes a separator, and MenuItems and
 * SetMenuItemEnabled count only real items, so item 1 is action 2 here. Submenus are children of
 * their menu and are reached through an action carrying their name.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "widgets/PopupMenus.h"

namespace varnhold {
namespace {

TEST(PopupMenusTest, ItemsAreCountedWithoutSeparators) {
    QWidget owner;
    QMenu* menu =
        CreatePopupMenu({QStringLiteral("进货"),
                         {QStringLiteral("设为赠品"), QString(), QStringLiteral("删除此项")}},
                        &owner);
    EXPECT_EQ(menu->parent(), &owner);
    EXPECT_EQ(menu->objectName(), QStringLiteral("进货"));
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_TRUE(menu->actions()[1]->isSeparator());
    ASSERT_EQ(MenuItems(*menu).size(), 2);
    EXPECT_EQ(MenuItems(*menu)[1]->objectName(), QStringLiteral("删除此项"));
    // Item index 1 skips the separator and disables the third action. Index 5 is past the two
    // items and is ignored.
    SetMenuItemEnabled(*menu, 1, false);
    EXPECT_FALSE(menu->actions()[2]->isEnabled());
    EXPECT_EQ(menu->actions()[2]->text(), QStringLiteral("删除此项"));
    EXPECT_TRUE(menu->actions()[0]->isEnabled());
    SetMenuItemEnabled(*menu, 5, false);  // no such item: nothing happens
}

TEST(PopupMenusTest, SubmenusFollowTheItemsAsChildrenOfTheirMenu) {
    QWidget owner;
    QMenu* hidden =
        CreatePopupMenu({QStringLiteral("右键菜单"),
                         {},
                         {{QStringLiteral("添加供货商"), {QStringLiteral("修改本条数据")}}}},
                        &owner);
    ASSERT_EQ(Submenus(*hidden).size(), 1);
    QMenu* supplier = Submenus(*hidden).front();
    EXPECT_EQ(supplier->parent(), hidden);
    ASSERT_EQ(hidden->actions().size(), 1);
    EXPECT_EQ(hidden->actions()[0]->menu(), supplier);
    EXPECT_EQ(hidden->actions()[0]->text(), QStringLiteral("添加供货商"));
    ASSERT_EQ(supplier->actions().size(), 1);
    EXPECT_EQ(supplier->actions()[0]->text(), QStringLiteral("修改本条数据"));
    EXPECT_EQ(supplier->actions()[0]->objectName(), QStringLiteral("修改本条数据"));
}

}  // namespace
}  // namespace varnhold
