/*
 * Tests how sales and purchase document numbers are built from the fixed clock and from how many
 * documents the year's tables already hold. Each case fills a fresh store inside one transaction,
 * then reads both numbers. A sales number is the date, the two-digit hour and the count plus one
 * padded to four digits. A purchase number is the date, the hour and minute, and the count plus
 * one with no padding.
 */
#include <gtest/gtest.h>

#include "store/DocumentNumbers.h"
#include "store/StoreDatabase.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"

namespace varnhold {
namespace {

// One clock reading, the documents already stored, and the two numbers expected from them.
struct NumberCase {
    DateParts when;
    int sales;      // documents already in the year's 出库单
    int purchases;  // documents already in the year's 进货单
    const char* salesNumber;
    const char* purchaseNumber;
};

// Worked example for the last case: 9999 sales give 10000, which outgrows the four-digit padding
// to make "202012212310000", and 99 purchases give the unpadded 100.
const NumberCase kNumbers[] = {
    {{2021, 1, 3, 8, 15}, 0, 0, "20210103080001", "2021010308151"},
    {{2021, 1, 3, 14, 7}, 0, 0, "20210103140001", "2021010314071"},
    {{2021, 1, 3, 14, 7}, 6, 11, "20210103140007", "20210103140712"},
    {{2020, 12, 21, 9, 5}, 9, 9, "20201221090010", "20201221090510"},
    {{2020, 12, 21, 9, 5}, 123, 0, "20201221090124", "2020122109051"},
    {{2020, 12, 21, 23, 59}, 9999, 99, "202012212310000", "202012212359100"},
};

// Lets googletest name a failing case by its expected sales number instead of printing its raw
// bytes.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.salesNumber; }

class DocumentNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(DocumentNumber, DatePartsAndSequence) {
    const NumberCase& c = GetParam();
    const test::FixedClock clock(c.when.year, c.when.month, c.when.day, c.when.hour, c.when.minute);
    const test::RunDirectory dir;
    StoreDatabase store;
    ASSERT_TRUE(store.Prepare(dir.Path()));
    const QString year = QString::number(c.when.year);
    // The records carry no fields, because only how many rows the tables hold counts toward the
    // sequence.
    ASSERT_TRUE(store.RunInTransaction([&] {
        bool ok = true;
        for (int i = 0; i < c.sales; ++i)
            ok = ok && test::AppendRecord(store, year + "出库单", {}, {});
        for (int i = 0; i < c.purchases; ++i) {
            ok = ok && test::AppendRecord(store, year + "进货单", {}, {});
        }
        return ok;
    }));
    EXPECT_EQ(SalesDocumentNumber(store).toStdString(), c.salesNumber);
    EXPECT_EQ(PurchaseDocumentNumber(store).toStdString(), c.purchaseNumber);
}

INSTANTIATE_TEST_SUITE_P(Cases, DocumentNumber, ::testing::ValuesIn(kNumbers));

// One record in 2021出库单 gives sequence 0002. After the clock moves to 2022, that year has no
// tables, so both numbers start again at 1.
TEST(DocumentNumbers, ANewYearWithoutTablesStartsAtOne) {
    const test::RunDirectory dir;
    test::FixedClock clock(2021, 12, 31, 23, 0);
    StoreDatabase store;
    ASSERT_TRUE(store.Prepare(dir.Path()));
    ASSERT_TRUE(test::AppendRecord(store, "2021出库单", {"自动单号"}, {"20211231230001"}));
    EXPECT_EQ(SalesDocumentNumber(store), "20211231230002");

    // Moves the test clock to the new year; the store and its 2021 records stay as they were.
    clock.Set(MakeDateTime(2022, 1, 1, 0, 5));
    EXPECT_EQ(SalesDocumentNumber(store), "20220101000001");
    EXPECT_EQ(PurchaseDocumentNumber(store), "2022010100051");
    EXPECT_FALSE(store.TableExists("2022出库单"));  // numbering creates nothing
}

// YearTable uses the clock's year unless a year is passed, as with 2019 here.
TEST(DocumentNumbers, YearlyTableNames) {
    const test::FixedClock clock(2020, 7, 1);
    EXPECT_EQ(YearText(), "2020");
    EXPECT_EQ(YearTable("出库单"), "2020出库单");
    EXPECT_EQ(YearTable("调价单", 2019), "2019调价单");
}

}  // namespace
}  // namespace varnhold
