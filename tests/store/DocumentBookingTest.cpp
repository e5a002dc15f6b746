#include <gtest/gtest.h>

#include <QFile>
#include <utility>

#include "store/DocumentBooking.h"
#include "store/StoreDatabase.h"
#include "store/Tables.h"
#include "support/FailingSync.h"
#include "support/StoreFiles.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"

namespace varnhold {
namespace {

const QString kNumber = QStringLiteral("20240305090001");
const QString kNotStored = QStringLiteral("单据未能写入数据库。");
const QString kUnknown = QStringLiteral("无法确认单据是否已写入。");

// Sales of the number in the store, and the stock left: what a booked sale changes.
using Held = std::pair<QStringList, QStringList>;
const Held kBooked{{"2"}, {"9"}};
const Held kNotBooked{{"1"}, {"10"}};

// A store that already holds a document of the number booked here, as a store does after the
// number came round again: only a count tells the new document from the old one.
class Shop {
public:
    explicit Shop(bool* ready) {
        *ready = store.Prepare(dir.Path()) &&
                 test::AppendRecord(store, "库存表", {"条码", "数量"}, {"690", "10"}) &&
                 test::AppendRecord(store, "2024出库单", {"自动单号"}, {kNumber});
    }

    // A sale: its document, one line and the lowered stock.
    bool WriteSale() {
        const auto stock = test::FindRecords(store, "库存表", {"条码"}, {"690"}, false);
        return !stock.empty() &&
               test::AppendRecord(store, "2024出库单", {"自动单号", "总金额"}, {kNumber, "3"}) &&
               test::AppendRecord(store, "2024出库详单", {"单号", "条码"}, {kNumber, "690"}) &&
               test::UpdateRecord(store, "库存表", stock.front().rowId, {"数量"}, {"9"});
    }
    Status Book(std::function<Status()> write) {
        return BookDocument(
            store,
            {std::move(write),
             [this]() -> Result<std::size_t> {
                 const auto found =
                     SalesDocumentTable(store, 2024).FindEvery({{&SalesDocument::number, kNumber}});
                 if (!found) return found.Error();
                 return found->size();
             },
             kNotStored, kUnknown});
    }
    Status BookSale() {
        return Book([this] { return WriteSale() ? Done() : Fail("销售单未能写入。"); });
    }

    // What the next start finds, should the program die now.
    Held AfterACrash() const {
        const test::RunDirectory crashed;
        if (!test::CopyAsACrashLeavesIt(dir.Path(), crashed.Path())) return {};
        const QString copy = crashed.File("data1.db");
        return {test::QueryColumn(copy, "SELECT count(*) FROM \"2024出库单\""),
                test::QueryColumn(copy, "SELECT 数量 FROM 库存表")};
    }

    const test::RunDirectory dir;
    StoreDatabase store;
};

class DocumentBookingTest : public ::testing::Test {
protected:
    const test::FixedClock clock_{2024, 3, 5, 9, 30};
    test::FailingSync disk_;
};

// The commit goes through, or the engine refuses it: then the document counts as booked when
// the store, read as the next start reads it, holds it.
TEST_F(DocumentBookingTest, TheAnswerIsWhatTheNextStartFinds) {
    const struct {
        const char* disk;
        int failingSyncs;  // negative: every sync fails until the booking has answered
        bool booked;
    } cases[] = {
        {"syncs", 0, true},
        {"fails the commit's sync once: the log is dropped", 1, false},
        {"fails every sync: the log stays and is read back", -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.disk);
        bool ready = false;
        Shop shop(&ready);
        ASSERT_TRUE(ready);
        disk_.FailNextSyncs(c.failingSyncs);
        const Status booked = shop.BookSale();
        disk_.FailNextSyncs(0);
        EXPECT_EQ(booked.Ok(), c.booked);
        EXPECT_EQ(booked.Reason(), c.booked ? "" : kNotStored);
        EXPECT_EQ(shop.AfterACrash(), c.booked ? kBooked : kNotBooked);
        // The store works on.
        EXPECT_TRUE(shop.store.IsOpen());
        EXPECT_TRUE(shop.BookSale().Ok());
    }
}

// Writes that fail store nothing of the document, whether they say so or not.
TEST_F(DocumentBookingTest, ARefusedWriteStoresNothing) {
    bool ready = false;
    Shop shop(&ready);
    ASSERT_TRUE(ready);
    const Status refused = shop.Book([&]() -> Status {
        if (!shop.WriteSale()) return Fail("销售单未能写入。");
        return Fail("商品“红茶”的库存未能写入。");
    });
    EXPECT_EQ(refused.Reason(), "商品“红茶”的库存未能写入。");
    EXPECT_EQ(shop.AfterACrash(), kNotBooked);

    const Status unnoticed = shop.Book([&] {
        shop.WriteSale();
        // A write into the tables of a year that has none fails, and the body does not look.
        (void)SalesDocumentTable(shop.store, 1999).Append(SalesDocument{});
        return Done();
    });
    EXPECT_EQ(unnoticed.Reason(), kNotStored);
    EXPECT_EQ(shop.AfterACrash(), kNotBooked);
}

// A store that cannot be read again after a refused commit cannot say what it holds: the
// answer is that it is not known, never a guess.
TEST_F(DocumentBookingTest, AStoreThatCannotBeReadAgainLeavesTheOutcomeUnknown) {
    bool ready = false;
    Shop shop(&ready);
    ASSERT_TRUE(ready);
    disk_.FailNextSyncs(1);
    // The store file goes away under the running program, as on a drive pulled out.
    const Status booked = shop.Book([&] {
        const bool written = shop.WriteSale();
        return written && QFile::rename(shop.dir.File("data1.db"), shop.dir.File("moved.db"))
                   ? Done()
                   : Fail("销售单未能写入。");
    });
    disk_.FailNextSyncs(0);
    EXPECT_EQ(booked.Reason(), kUnknown);
}

}  // namespace
}  // namespace varnhold
