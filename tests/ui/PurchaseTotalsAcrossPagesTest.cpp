/*
 * Books two deliveries through the purchase form's own saving and checks that four views agree on
 * one amount: the summed 总金额 of the 2024 documents, the March supplier shares, the March category
 * shares and the monthly purchase report. Each delivery sets the fixed clock, draws a document
 * number and saves with every dialog answered yes.
 */
#include <gtest/gtest.h>

#include "analysis/Reports.h"
#include "analysis/ShareData.h"
#include "purchasing/PurchaseDialogs.h"
#include "purchasing/PurchaseLines.h"
#include "purchasing/PurchaseSaving.h"
#include "store/DocumentNumbers.h"
#include "store/StoreDatabase.h"
#include "store/Tables.h"
#include "support/TestSupport.h"

namespace varnhold {
namespace {

// Every question answered yes, as a user who confirms the purchase.
struct Yes : PurchaseDialogs {
    bool ConfirmMerge() override { return true; }
    bool ConfirmPurchase() override { return true; }
    bool ConfirmCancel() override { return true; }
};

// A month of deliveries booked by the purchase form's own saving: one with goods given free,
// and 红茶 bought twice at two prices. The documents' 总金额, the supplier pie, the category
// pie and the purchase report then tell one amount.
class PurchaseTotalsAcrossPagesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store_.Prepare(dir_.Path())); }

    static PurchaseRow Row(const QString& category, const QString& barcode, const QString& name,
                           const QString& cost, const QString& quantity, bool gift = false) {
        // Retail and wholesale prices are fixed at 9 and 8 on every row, and the expected totals
        // below come from cost times quantity alone.
        PurchaseRow row = NewPurchaseLine({barcode, name, cost, "9", "8", quantity}).Value();
        row.category = category;
        // A gift row keeps its quantity but is booked at nothing: 口香糖's 10 pieces at cost 1 add 0
        // to the total, as the report's second row checks.
        if (gift) row.kind = PurchaseGiftMark();
        return row;
    }
    void Deliver(DateTime when, const QString& supplier, std::vector<PurchaseRow> rows) {
        // The clock is set before the number is drawn, so the number and the save both see the
        // delivery's time.
        clock_.Set(when);
        PurchaseOrder order{PurchaseDocumentNumber(store_), QString(), supplier, std::move(rows)};
        Yes yes;
        const Result<PurchaseSave> saved = SavePurchase(store_, yes, order);
        ASSERT_TRUE(saved.Ok()) << saved.Reason().toStdString();
        ASSERT_EQ(*saved, PurchaseSave::Saved);
    }
    Money DocumentsTotal() {
        std::optional<Money> total = Money();
        // Only the 2024 table is read, and both deliveries fall in March 2024.
        PurchaseDocumentTable(store_, 2024).ForEach([&](const PurchaseDocument& document) {
            total += *Money::FromText(document.totalAmount);
            return true;
        });
        return total.value();
    }
    static Money Sum(const std::vector<ShareGroup>& groups) {
        std::optional<Money> total = Money();
        for (const ShareGroup& group : groups) total += group.amount;
        return total.value();
    }

    test::FixedClock clock_{2024, 3, 4, 9, 5};
    test::RunDirectory dir_;
    StoreDatabase store_;
};

TEST_F(PurchaseTotalsAcrossPagesTest, DocumentsPiesAndReportTellOneAmount) {
    Deliver(
        MakeDateTime(2024, 3, 4, 9, 5), "丰收批发",
        {Row("饮料", "690", "红茶", "2", "100"), Row("零食", "693", "口香糖", "1", "10", true)});
    Deliver(MakeDateTime(2024, 3, 18, 15, 30), "宏达商行",
            {Row("饮料", "690", "红茶", "2.4", "30"), Row("零食", "691", "薯片", "3", "106")});

    const Money paid = DocumentsTotal();
    // 590 = 2×100 + 2.4×30 + 3×106, with the free 口香糖 adding 0.
    EXPECT_EQ(paid, *Money::FromText("590"));
    // Day 20 lies in March, after both the 4th and the 18th.
    const Period march{PeriodSpan::Month, 2024, 3, 20};
    EXPECT_EQ(Sum(SupplierPurchaseShares(store_, march)), paid);
    EXPECT_EQ(Sum(CategoryPurchaseShares(store_, march)), paid);
    const Report report =
        BuildReport(store_, MakeDateTime(2024, 3, 20), ReportKind::MonthlyPurchases).Value();
    EXPECT_EQ(report.total, Decimal::Of(paid));
    ASSERT_EQ(report.rows.size(), 3u);
    // From column 11 on come quantity and subtotal: 100+30 = 130 pieces, 200+72 = 272.
    EXPECT_EQ(report.rows[0].mid(11), QStringList({"130", "272"}));  // 红茶 at both prices
    EXPECT_EQ(report.rows[1].mid(11), QStringList({"10", "0"}));     // the gift
}

}  // namespace
}  // namespace varnhold
