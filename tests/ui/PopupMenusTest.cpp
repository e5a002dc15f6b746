/*
 * Checks that SetMenuItemEnabled counts items without separators. In the 进货 menu action 1 is a
 * separator, so item 1 is action 2, 删除此项, which gets disabled while item 0 stays enabled; an index
 * past the items changes nothing.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "support/WidgetTestSupport.h"
#include "ui/PopupMenus.h"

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

}  // namespace
}  // namespace varnhold
