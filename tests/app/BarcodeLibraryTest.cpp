#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include "app/BarcodeLibrary.h"
#include "common/Convert.h"
#include "support/StoreFixture.h"

namespace varnhold {
namespace {

using Outcome = LibraryLoad::Outcome;

// The library as shops have it: 序号, then the five fields the program keeps, then more.
const char* const kCreateLibrary =
    "CREATE TABLE 商品基本信息2 (序号 INTEGER, 商品条码 text(20), 商品名称 text(50), "
    "规格型号 text(20), 单位 text(12), 生产厂家 text(100), 参考售价 REAL)";

class BarcodeLibraryTest : public test::StoreTest {
protected:
    void CreateLibrary() { ASSERT_TRUE(store_.Connection().Execute(kCreateLibrary)); }
    // Records 1 … count: barcode 690000 + i, name 商品i.
    void AddRecords(int count) {
        ASSERT_TRUE(store_.Connection().Execute(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 WHERE %1 > 0 UNION ALL SELECT i + 1 FROM n "
                "WHERE i < %1) INSERT INTO 商品基本信息2 SELECT i, 690000 + i, "
                "'商品' || i, '500g', '瓶', '厂家' || i, 2.5 FROM n")
                .arg(count)));
    }
    static QString Name(int record) { return QStringLiteral("商品") + ToText(record); }
};

// The records go into the five arrays in table order: arrays 1 to 4 take a fifth each, array 5
// the rest.
TEST_F(BarcodeLibraryTest, RecordsFillTheFiveArraysInTableOrder) {
    CreateLibrary();
    const struct {
        int records;
        std::array<qsizetype, 5> sizes;
    } cases[] = {
        {23, {4, 4, 4, 4, 7}},
        {4, {0, 0, 0, 0, 4}},
        {0, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(store_.Connection().Execute("DELETE FROM 商品基本信息2"));
        AddRecords(c.records);
        LibraryArrays arrays;
        const LibraryLoad load = LoadBarcodeLibrary(store_, arrays);
        EXPECT_EQ(load.outcome, Outcome::Loaded) << c.records;
        EXPECT_EQ(load.records, c.records);
        int record = 0;
        for (int array = 1; array <= 5; ++array) {
            ASSERT_EQ(arrays.ArraySize(array), c.sizes[array - 1]) << c.records << " " << array;
            for (qsizetype i = 0; i < arrays.ArraySize(array); ++i) {
                EXPECT_EQ(arrays.Entry(array, i).Name(), Name(++record));
            }
        }
    }
    // The last array of 23 records holds records 17 to 23, each with its five fields.
    ASSERT_TRUE(store_.Connection().Execute("DELETE FROM 商品基本信息2"));
    AddRecords(23);
    LibraryArrays arrays;
    LoadBarcodeLibrary(store_, arrays);
    EXPECT_EQ(arrays.Entry(5, 0), (LibraryEntry{{"690017", "商品17", "500g", "瓶", "厂家17"}}));
}

TEST_F(BarcodeLibraryTest, FieldsAreReadAsTheirTextsAndABarcodeFindsItsFirstEntry) {
    ASSERT_TRUE(store_.Connection().Execute(
        "CREATE TABLE 商品基本信息2 (序号, 条码, 名称, 价格 REAL, 重量);"
        "INSERT INTO 商品基本信息2 VALUES (1, 6901, '可乐', 2.5, NULL);"
        "INSERT INTO 商品基本信息2 VALUES (2, '6902', '雪碧', '3', 0.25);"
        "INSERT INTO 商品基本信息2 VALUES (3, '6901', '可乐二', '', '')"));
    LibraryArrays arrays;
    ASSERT_EQ(LoadBarcodeLibrary(store_, arrays).outcome, Outcome::Loaded);

    // A table of five fields leaves the fifth text empty.
    EXPECT_EQ(arrays.Find("6901"), (LibraryEntry{{"6901", "可乐", "2.50000000", "", ""}}));
    EXPECT_EQ(arrays.Find("6902"),
              (LibraryEntry{{"6902", "雪碧", "3.00000000", "0.25000000", ""}}));
    EXPECT_EQ(arrays.Find("690"), std::nullopt);
    EXPECT_EQ(arrays.Find(""), std::nullopt);

    // A table of one field: every record is there, with five empty texts.
    ASSERT_TRUE(
        store_.Connection().Execute("DROP TABLE 商品基本信息2;"
                                    "CREATE TABLE 商品基本信息2 (序号);"
                                    "INSERT INTO 商品基本信息2 VALUES (1), (2), (3)"));
    ASSERT_EQ(LoadBarcodeLibrary(store_, arrays).outcome, Outcome::Loaded);
    ASSERT_EQ(arrays.ArraySize(5), 3);
    EXPECT_EQ(arrays.Entry(5, 2), LibraryEntry());
}

TEST_F(BarcodeLibraryTest, AStoreWithoutTheLibraryEndsTheLoadWithNothing) {
    LibraryArrays arrays;
    const LibraryLoad load = LoadBarcodeLibrary(store_, arrays);
    EXPECT_EQ(load.outcome, Outcome::Missing);
    for (int array = 1; array <= 5; ++array) EXPECT_EQ(arrays.ArraySize(array), 0);
}

// The worker reads on a connection of its own and hands the loaded library over; lookups
// answer only then.
TEST_F(BarcodeLibraryTest, TheLibraryLoadsOnAWorkerAndAnswersOnceLoaded) {
    CreateLibrary();
    AddRecords(23);
    BarcodeLibrary library;
    QSignalSpy finished(&library, &BarcodeLibrary::Finished);
    library.StartLoading(store_.FilePath());
    EXPECT_EQ(library.CurrentState(), BarcodeLibrary::State::Loading);
    EXPECT_EQ(library.Find("690005"), std::nullopt);
    // The counter's connection writes meanwhile.
    for (int i = 0; i < 20; ++i) AddStock({{"条码", "690"}});

    ASSERT_TRUE(finished.wait(10000));
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).value<LibraryLoad>().outcome, Outcome::Loaded);
    EXPECT_EQ(library.CurrentState(), BarcodeLibrary::State::Loaded);
    EXPECT_EQ(library.Find("690005")->Name(), "商品5");
    EXPECT_EQ(library.Arrays().ArraySize(5), 7);
}

// Shutdown while the worker reads a large library: the load stops where it is and hands
// nothing over. How quickly is the benchmarks' business.
TEST_F(BarcodeLibraryTest, ReleasingDuringALoadStopsTheWorker) {
    CreateLibrary();
    AddRecords(300000);
    // Asked to stop, the load ends at the next question, with the arrays it filled so far.
    LibraryArrays stopped;
    qsizetype readWhenAsked = 0;
    const LibraryLoad load =
        LoadBarcodeLibrary(store_, stopped, [&readWhenAsked](qsizetype read, qsizetype) {
            readWhenAsked = read;
            return false;
        });
    EXPECT_EQ(load.outcome, Outcome::Stopped);
    EXPECT_GT(readWhenAsked, 0);
    EXPECT_EQ(load.records, readWhenAsked);
    EXPECT_LT(load.records, 300000);

    BarcodeLibrary library;
    QSignalSpy progress(&library, &BarcodeLibrary::Progress);
    QSignalSpy finished(&library, &BarcodeLibrary::Finished);
    library.StartLoading(store_.FilePath());
    ASSERT_TRUE(progress.wait(10000));
    ASSERT_LT(progress.last().at(0).value<qsizetype>(), 300000) << "the load ended too soon";

    library.Release();
    EXPECT_EQ(library.CurrentState(), BarcodeLibrary::State::NotLoaded);
    EXPECT_EQ(library.Arrays().ArraySize(1), 0);
    // The worker has ended: whatever it handed over before it stopped waits among the posted
    // events, and none of it may arrive.
    const qsizetype reported = progress.count();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(progress.count(), reported);
    EXPECT_EQ(finished.count(), 0);

    // Destroying a library that is loading stops it too.
    {
        BarcodeLibrary other;
        other.StartLoading(store_.FilePath());
    }
}

TEST_F(BarcodeLibraryTest, AStoreThatCannotBeOpenedEndsTheLoadWithItsReason) {
    BarcodeLibrary library;
    QSignalSpy finished(&library, &BarcodeLibrary::Finished);
    library.StartLoading(dir_.File("没有这个文件.db"));
    ASSERT_TRUE(finished.wait(10000));
    const auto load = finished.at(0).at(0).value<LibraryLoad>();
    EXPECT_EQ(load.outcome, Outcome::Failed);
    EXPECT_FALSE(load.errorText.isEmpty());
    EXPECT_EQ(library.CurrentState(), BarcodeLibrary::State::NotLoaded);
}

}  // namespace
}  // namespace varnhold
