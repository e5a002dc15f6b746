#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "ScriptedDialogs.h"
#include "checkout/HeldSales.h"
#include "checkout/Lookup.h"
#include "checkout/RetailPage.h"
#include "checkout/Settlement.h"
#include "support/FailingSync.h"
#include "support/StoreFiles.h"
#include "support/StoreRecords.h"
#include "support/WidgetTestSupport.h"

namespace varnhold {
namespace {

using test::Fields;

// The counter on a store in trouble: a disk that does not sync, tables of another layout, a
// damaged page. Whatever the store does, the cashier is told the truth.
class StoreTroubleTest : public test::StoreTest {
protected:
    BasketLine Line() { return {kNumber, "690", "红茶", "瓶", "", "3.3", "1", "3.3"}; }
    bool Settle() {
        const Status settled = SettleSale(store_, {kNumber, "1", "3.3"}, {Line()}, Now());
        reason_ = settled.Reason();
        return settled.Ok();
    }
    QString StockQuantity() { return Records("库存表").at(0).value("数量"); }

    const QString kNumber = QStringLiteral("20240305090001");
    QString reason_;
};

// When the disk refuses the sync of the commit, the sale may be in the store's log all the
// same; the counter says what the next start will find there.
TEST_F(StoreTroubleTest, ARefusedCommitIsReportedAsTheStoreHoldsIt) {
    const struct {
        int failingSyncs;  // negative: every sync fails until the sale is answered
        bool settled;
    } cases[] = {{1, false}, {-1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failingSyncs);
        const test::RunDirectory dir;
        test::FailingSync disk;
        StoreDatabase store;
        ASSERT_TRUE(store.Prepare(dir.Path()));
        ASSERT_TRUE(test::AppendRecord(store, "库存表", {"条码", "商品名称", "数量"},
                                       {"690", "红茶", "10"}));

        disk.FailNextSyncs(c.failingSyncs);
        const Status settled = SettleSale(store, {kNumber, "1", "3.3"}, {Line()}, Now());
        disk.FailNextSyncs(0);
        EXPECT_EQ(settled.Ok(), c.settled);
        EXPECT_EQ(settled.Reason(), c.settled ? "" : "销售单未能写入数据库，本单未结账。");

        const test::RunDirectory crashed;
        ASSERT_TRUE(test::CopyAsACrashLeavesIt(dir.Path(), crashed.Path()));
        StoreDatabase next;
        ASSERT_TRUE(next.Prepare(crashed.Path()));
        EXPECT_EQ(test::FindRecords(next, SalesTable(), {"自动单号"}, {kNumber}, true).size(),
                  c.settled ? 1u : 0u);
        EXPECT_EQ(
            test::FindRecords(next, "库存表", {"条码"}, {"690"}, false).at(0).values.value(12),
            c.settled ? "9" : "10");
    }
}

// A stock table and a catalogue made by another program, with an extra leading column and the
// fields in another order, are read by field name: the goods sell with their name and price
// and their stock goes down.
TEST_F(StoreTroubleTest, TablesOfAnotherLayoutSellAsOurs) {
    ASSERT_TRUE(store_.Connection().Execute(
        "DROP TABLE 库存表;"
        "CREATE TABLE 库存表 (序号 INTEGER, 售价, 进价, 数量, 条码, 代码, 商品名称, 商品类别, "
        "品牌商标, 单位, 规格型号, 主要参数, 参数, 批发价, 小计, 综合进价, 自拆分);"
        "DROP TABLE 商品基本信息;"
        "CREATE TABLE 商品基本信息 (序号 INTEGER, 拆分名称, 条码, 拆分数量, 厂家电话, 成分, "
        "指标, 重要指标, 注意事项, 保质期, 产地, 生产厂家, 规格型号, 单位, 商品名称, 商品条码, "
        "品牌商标, 商品类别)"));
    const Status prepared = store_.Prepare(dir_.Path());
    ASSERT_TRUE(prepared) << prepared.Reason().toStdString();
    AddStock({{"序号", "1"},
              {"条码", "690"},
              {"商品名称", "红茶"},
              {"单位", "瓶"},
              {"进价", "2"},
              {"售价", "3.3"},
              {"数量", "10"}});
    AddCatalogue({{"序号", "1"}, {"商品条码", "690"}, {"商品类别", "饮料"}, {"单位", "瓶"}});

    test::ScriptedDialogs dialogs;
    const std::vector<MatchRecord> matches =
        LookUpBarcode(store_, "690", dialogs).ValueOr(LookupResult()).matches;
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].name, "红茶");
    EXPECT_EQ(matches[0].unit, "瓶");
    EXPECT_EQ(matches[0].price, "3.3");
    EXPECT_TRUE(dialogs.offers.isEmpty()) << "priced goods are not priced again";

    ASSERT_TRUE(Settle()) << reason_.toStdString();
    EXPECT_EQ(StockQuantity(), "9");
    const std::vector<Fields> lines = Records(LinesTable());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].value("商品名称"), "红茶");
    EXPECT_EQ(lines[0].value("商品类别"), "饮料");
}

// A scan (or a name search) that reads a damaged page of the stock says so in the status line,
// never that the goods are unknown.
TEST(DamagedStoreAtTheCounter, AScanSaysTheStoreIsDamaged) {
    const test::FixedClock clock(2024, 3, 5, 9, 30);
    const test::RunDirectory dir;
    ASSERT_TRUE(test::StoreWithDamagedTable(
        dir.Path(), "库存表", {"条码", "商品名称", "售价", "数量"}, [](int i) {
            return QStringList{QString::number(690 + i), "红茶", "3", "10"};
        }));

    StoreDatabase store;
    ASSERT_TRUE(store.Prepare(dir.Path())) << "only the stock's pages are damaged";
    QLabel status;
    RetailPage page;
    page.Attach({&store, nullptr, StatusLine(&status), dir.Path()});
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    auto* barcode = test::Named<QLineEdit>(&page, "编辑框1");
    barcode->setFocus();
    QTest::keyClicks(barcode, "690");
    QTest::keyClick(barcode, Qt::Key_Return);
    EXPECT_EQ(status.text(), QStringLiteral("错误：数据库文件已损坏。"));

    status.clear();
    QTest::sendKeyEvent(QTest::Click, test::Named<QLineEdit>(&page, "编辑框2"), Qt::Key_unknown,
                        QStringLiteral("红"), Qt::NoModifier);
    EXPECT_EQ(status.text(), QStringLiteral("错误：数据库文件已损坏。"))
        << "the name search says so too";
}

// A damaged page of the parked baskets is no free number and no empty list: nothing is parked
// over baskets that cannot be read, and the list says why it has nothing to show.
TEST(DamagedStoreAtTheCounter, ParkedBasketsThatCannotBeReadAreNoneFree) {
    const test::FixedClock clock(2024, 3, 5, 9, 30);
    const test::RunDirectory dir;
    ASSERT_TRUE(test::StoreWithDamagedTable(
        dir.Path(), "挂单", {"挂单号", "条码", "单价", "数量"}, [](int i) {
            return QStringList{QString::number(i % 9 + 1), "690", "3", "1"};
        }));
    StoreDatabase store;
    ASSERT_TRUE(store.Prepare(dir.Path())) << "only the parked baskets' pages are damaged";

    EXPECT_EQ(ListHeldSales(store).Reason(), "数据库文件已损坏。");
    EXPECT_EQ(NextHeldSaleNumber(store).Reason(), "数据库文件已损坏。");
    Basket basket;
    basket.Restore({{"690", "红茶", "瓶", "", Money::FromCents(300), 1, ""}});
    EXPECT_EQ(ParkBasket(store, basket, Now()).Reason(), "挂单未能写入数据库。");
    EXPECT_FALSE(TakeHeldSale(store, 1));
}

}  // namespace
}  // namespace varnhold
