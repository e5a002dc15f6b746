#include <gtest/gtest.h>

#include <QBrush>

#include "checkout/BasketModel.h"

namespace varnhold {
namespace {

MatchRecord Goods(const QString& barcode) { return {barcode, "商品" + barcode, "", "", "1.5"}; }

// The highlighted entry follows the last scan: a new entry on top, or the entry that got more
// pieces, wherever later insertions and removals moved it.
TEST(BasketHighlight, FollowsTheLastScan) {
    BasketModel model;
    EXPECT_EQ(model.NewestEntry(), -1);
    model.AddToBasket(Goods("A"));
    model.AddToBasket(Goods("B"), 4);
    EXPECT_EQ(model.NewestEntry(), 0);
    EXPECT_EQ(model.Items().Entry(0).quantity, 4);
    model.AddToBasket(Goods("A"), 2);
    EXPECT_EQ(model.NewestEntry(), 1);
    EXPECT_EQ(model.Items().Entry(1).quantity, 3);
    const QModelIndex highlighted = model.index(1 * BasketModel::kRowsPerEntry + 2, 0);
    EXPECT_TRUE(model.data(highlighted, Qt::BackgroundRole).canConvert<QBrush>());
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::BackgroundRole).isValid());

    model.RemoveEntry(0);  // the entry above it goes: the highlight moves up with it
    EXPECT_EQ(model.NewestEntry(), 0);
    model.RemoveEntry(0);
    EXPECT_EQ(model.NewestEntry(), -1);
    model.AddToBasket(Goods("C"));
    model.Clear();
    EXPECT_EQ(model.NewestEntry(), -1);
}

}  // namespace
}  // namespace varnhold
