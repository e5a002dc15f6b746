#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "checkout/DayClose.h"
#include "checkout/Returns.h"
#include "checkout/Settlement.h"
#include "common/Convert.h"
#include "store/StoreDatabase.h"
#include "store/Tables.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"

namespace varnhold {
namespace {

// Books documents one after another in a child process on its own connection to the store
// file, and kills it (SIGKILL, as a power cut or a crash would end the program) right after
// it reported `booked` of them done: the next one is then somewhere between its first write
// and its commit. False when the child stopped by itself before that.
bool KillWhileBooking(const QString& storeFile, int booked,
                      const std::function<bool(StoreDatabase&, int)>& book) {
    int report[2];
    if (pipe(report) != 0) return false;
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        close(report[0]);
        StoreDatabase store;
        if (!store.ConnectTo(storeFile)) _exit(2);
        for (int i = 0;; ++i) {
            if (!book(store, i)) _exit(3);
            const char done = 1;
            if (write(report[1], &done, 1) != 1) _exit(4);
        }
    }
    close(report[1]);
    int reported = 0;
    char done = 0;
    while (reported < booked && read(report[0], &done, 1) == 1) ++reported;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(report[0]);
    return reported == booked && WIFSIGNALED(status);
}

const QString kSale = QStringLiteral("20240305090001");

// A sale of three goods, 1000 pieces each, from a store the test then closes.
void StoreOneLargeSale(const QString& runDirectory) {
    StoreDatabase store;
    ASSERT_TRUE(store.Prepare(runDirectory));
    for (const char* goods : {"红茶", "饼干", "面包"}) {
        ASSERT_TRUE(
            test::AppendRecord(store, "库存表", {"条码", "商品名称", "进价", "数量"},
                               {QString::fromUtf8(goods), QString::fromUtf8(goods), "1", "5000"}));
    }
    std::vector<BasketLine> lines;
    for (const char* goods : {"红茶", "饼干", "面包"}) {
        const QString name = QString::fromUtf8(goods);
        lines.push_back({kSale, name, name, "个", "", "2.5", "1000", "2500"});
    }
    ASSERT_TRUE(SettleSale(store, {kSale, "3000", "7500"}, lines, Now()));
}

// Killed in the middle of a return, the store holds every return whole or not at all: each
// stored return has its three lines and its stock, and none is half there.
TEST(KilledWhileBooking, AReturnIsWholeOrAbsent) {
    const test::FixedClock clock(2024, 3, 5, 9, 30);
    const test::RunDirectory dir;
    StoreOneLargeSale(dir.Path());
    const QString file = dir.File("data1.db");
    int returned = 0;
    for (const int booked : {0, 1, 3, 7}) {
        SCOPED_TRACE(booked);
        ASSERT_TRUE(KillWhileBooking(file, booked, [](StoreDatabase& store, int) {
            return BookReturn(store, kSale, {{1, 1}, {2, 1}, {3, 1}}, Now()).Ok();
        }));
        StoreDatabase store;
        ASSERT_TRUE(store.Prepare(dir.Path()));
        const std::vector<ReturnDocument> returns =
            ReturnDocumentTable(store, 2024).ScanAll().ValueOr({});
        const std::vector<ReturnLine> lines = ReturnLineTable(store, 2024).ScanAll().ValueOr({});
        ASSERT_GE(static_cast<int>(returns.size()), returned + booked);
        ASSERT_LE(static_cast<int>(returns.size()), returned + booked + 1);
        returned = static_cast<int>(returns.size());
        EXPECT_EQ(lines.size(), 3u * returns.size());
        for (const ReturnDocument& document : returns) EXPECT_EQ(document.totalAmount, "7.5");
        for (const StockRecord& stock : StockTable(store).ScanAll().ValueOr({})) {
            EXPECT_EQ(stock.quantity, ToText(4000 + returned)) << stock.name.toStdString();
        }
        const Result<SaleForReturn> sale = LoadSaleForReturn(store, kSale, Now());
        ASSERT_TRUE(sale);
        for (const SaleLineForReturn& line : sale->lines) EXPECT_EQ(line.returned, returned);
    }
}

// Killed in the middle of a close, the store holds every close whole or not at all, and every
// sale is in exactly one close or still waits for the next.
TEST(KilledWhileBooking, ACloseIsWholeOrAbsentAndNoSaleIsCountedTwice) {
    const test::FixedClock clock(2024, 3, 5, 9, 30);
    const test::RunDirectory dir;
    {
        StoreDatabase store;
        ASSERT_TRUE(store.Prepare(dir.Path()));
    }
    const QString file = dir.File("data1.db");
    for (const int booked : {0, 1, 4}) {
        SCOPED_TRACE(booked);
        // Each round: a sale of 2 yuan (every second one by 微信), then a close.
        ASSERT_TRUE(KillWhileBooking(file, booked, [](StoreDatabase& store, int) {
            const int sales = SalesDocumentTable(store, 2024).Count().ValueOr(-1);
            const QString number = QStringLiteral("2024030509%1").arg(sales + 1, 4, 10, QChar('0'));
            SaleSummary sale{number, "1", "2"};
            if (sales % 2 == 1) sale.paymentMethod = QStringLiteral("微信");
            const BasketLine line{number, "690", "红茶", "瓶", "", "2", "1", "2"};
            return SettleSale(store, sale, {line}, Now()).Ok() &&
                   BookClose(store, Money(), Money(), Money(), Now()).Ok();
        }));
        StoreDatabase store;
        ASSERT_TRUE(store.Prepare(dir.Path()));
        const int sales = SalesDocumentTable(store, 2024).Count().ValueOr(-1);
        int closedSales = 0;
        const std::vector<CloseDetail> details = CloseDetailTable(store).ScanAll().ValueOr({});
        for (const CloseRecord& close : CloseTable(store).ScanAll().ValueOr({})) {
            closedSales += ToInt(close.salesCount);
            EXPECT_EQ(Money::FromText(close.salesAmount),
                      Money::FromCents(200 * ToInt(close.salesCount)));
            int detailed = 0;
            for (const CloseDetail& detail : details) {
                if (detail.number == close.number) detailed += ToInt(detail.count);
            }
            EXPECT_EQ(detailed, ToInt(close.salesCount)) << close.number.toStdString();
        }
        const Result<CloseFigures> waiting = CollectClose(store, Now());
        ASSERT_TRUE(waiting);
        EXPECT_EQ(closedSales + waiting->salesCount, sales);
    }
}

}  // namespace
}  // namespace varnhold
