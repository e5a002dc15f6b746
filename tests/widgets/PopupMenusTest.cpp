#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "support/WidgetTestSupport.h"
#include "widgets/PopupMenus.h"

namespace varnhold {
namespace {

TEST(PopupMenusTest, ItemsAreCountedWithoutSeparators) {
    QWidget owner;
    CreateWindowPopupMenus(&owner);
    auto* purchase = test::Named<QMenu>(&owner, QStringLiteral("进货"));
    ASSERT_EQ(purchase->actions().size(), 3);
    EXPECT_TRUE(purchase->actions()[1]->isSeparator());
    SetMenuItemEnabled(*purchase, 1, false);
    EXPECT_FALSE(purchase->actions()[2]->isEnabled());
    EXPECT_EQ(purchase->actions()[2]->text(), QStringLiteral("删除此项"));
    EXPECT_TRUE(purchase->actions()[0]->isEnabled());
    SetMenuItemEnabled(*purchase, 5, false);  // no such item: nothing happens
}

TEST(PopupMenusTest, TheSupplierMenuIsASubmenuOfTheHiddenMenu) {
    QWidget owner;
    CreateWindowPopupMenus(&owner);
    auto* hidden = test::Named<QMenu>(&owner, QStringLiteral("右键菜单"));
    auto* supplier = test::Named<QMenu>(&owner, QStringLiteral("添加供货商"));
    ASSERT_EQ(hidden->actions().size(), 1);
    EXPECT_EQ(hidden->actions()[0]->menu(), supplier);
    EXPECT_EQ(hidden->actions()[0]->text(), QStringLiteral("添加供货商"));
    ASSERT_EQ(supplier->actions().size(), 1);
    EXPECT_EQ(supplier->actions()[0]->text(), QStringLiteral("修改本条数据"));
    EXPECT_EQ(supplier->actions()[0]->objectName(), QStringLiteral("修改本条数据"));
}

}  // namespace
}  // namespace varnhold
