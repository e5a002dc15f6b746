#include <gtest/gtest.h>

#include "stock/PurchaseHistory.h"
#include "support/StoreFixture.h"

namespace varnhold {
namespace {

// The clock of the fixture reads 2024.
class PurchaseHistoryTest : public test::StoreTest {
protected:
    void AddDocument(int year, const QString& number, const QString& supplier) {
        Add(QStringLiteral("%1进货单").arg(year), {{"自动单号", number}, {"供货商", supplier}});
    }
    void AddLine(int year, const QString& number, const QString& barcode, const QString& gift,
                 const QString& quantity = "6") {
        Add(QStringLiteral("%1进货详单").arg(year), {{"自动单号", number},
                                                     {"条码", barcode},
                                                     {"数量", quantity},
                                                     {"进价", "2.8"},
                                                     {"赠品", gift}});
    }
};

TEST_F(PurchaseHistoryTest, ThisYearsLinesOfTheBarcodeWithSupplierAndKind) {
    ASSERT_TRUE(store_.EnsureYearTables(2023));
    AddDocument(2023, "2023122009301", "去年的供货商");
    AddLine(2023, "2023122009301", "690", "");  // last year's purchase: not shown
    AddDocument(2024, "2024010210001", "甲商行");
    AddDocument(2024, "2024020311302", "乙批发部");
    AddLine(2024, "2024010210001", "690", "1", "2");
    AddLine(2024, "2024010210001", "691", "");  // another barcode
    AddLine(2024, "2024020311302", "690", "0", "12");
    AddLine(2024, "2024030108003", "690", "");  // its document is missing
    AddLine(2024, "2024010210001", "690", "", "3");

    const std::vector<QStringList> expected = {
        {"2024010210001", "甲商行", "2", "2.8", "赠品"},
        {"2024020311302", "乙批发部", "12", "2.8", "正常进货"},
        {"2024030108003", "", "6", "2.8", "正常进货"},
        {"2024010210001", "甲商行", "3", "2.8", "正常进货"},
    };
    EXPECT_EQ(PurchaseHistoryRows(store_, "690").ValueOr({}), expected);
    const Result<std::vector<QStringList>> none = PurchaseHistoryRows(store_, "692");
    ASSERT_TRUE(none) << none.Reason().toStdString();
    EXPECT_TRUE(none->empty());
}

// Goods without a barcode find the lines without one, whether stored empty or never written.
TEST_F(PurchaseHistoryTest, AnEmptyBarcodeFindsLinesWithoutABarcode) {
    AddLine(2024, "2024010210001", "", "");
    Add("2024进货详单", {{"自动单号", "2024010210002"}, {"数量", "1"}});
    AddLine(2024, "2024010210003", "690", "");
    const std::vector<QStringList> rows = PurchaseHistoryRows(store_, "").ValueOr({});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].value(0), "2024010210001");
    EXPECT_EQ(rows[1].value(0), "2024010210002");
}

// A document is looked up in the table of the year its number begins with.
TEST_F(PurchaseHistoryTest, SupplierOfADocumentComesFromItsOwnYear) {
    ASSERT_TRUE(store_.EnsureYearTables(2022));
    AddDocument(2022, "2022050109001", "老供货商");
    AddDocument(2024, "2024010210001", "甲商行");
    AddDocument(2024, "2024010210001", "重号的第二家");
    const struct {
        const char* number;
        const char* supplier;
    } cases[] = {
        {"2022050109001", "老供货商"},
        {"2024010210001", "甲商行"},  // the first document of that number
        {"2024010210009", ""},
        {"2019010210001", ""},  // a year without tables
        {"20", ""},
        {"", ""},
        {"单号2024", ""},
    };
    for (const auto& c : cases) {
        const Result<QString> supplier =
            FindSupplierOfPurchase(store_, QString::fromUtf8(c.number));
        ASSERT_TRUE(supplier) << supplier.Reason().toStdString();
        EXPECT_EQ(*supplier, QString::fromUtf8(c.supplier)) << c.number;
    }
}

// After the turn of the year the new year's tables may not exist yet: nothing bought yet.
TEST_F(PurchaseHistoryTest, AYearWithoutTablesHasNoHistoryAndNoError) {
    AddLine(2024, "2024010210001", "690", "");
    clock_.Set(MakeDateTime(2025, 1, 1, 0, 5));
    const Result<std::vector<QStringList>> rows = PurchaseHistoryRows(store_, "690");
    ASSERT_TRUE(rows) << rows.Reason().toStdString();
    EXPECT_TRUE(rows->empty());
}

}  // namespace
}  // namespace varnhold
