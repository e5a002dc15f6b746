#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "app/ScaleCodes.h"
#include "app/SettingsFile.h"
#include "checkout/BasketGrid.h"
#include "checkout/RetailPage.h"
#include "store/Tables.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/MainWindow.h"

namespace varnhold {
namespace {

// The digits with their EAN check digit appended, as a scale prints them.
QString Printed(const QString& digits) {
    int sum = 0;
    int weight = 3;
    for (auto c = digits.rbegin(); c != digits.rend(); ++c) {
        sum += (c->unicode() - u'0') * weight;
        weight = 4 - weight;
    }
    return digits + QString::number((10 - sum % 10) % 10);
}

// A shop whose scale prints the amount (the first preset, prefixes 21 and 22) sells bananas
// with scale code 123 by label at the counter.
class ScaleSaleWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsFile settings(dir_.Path());
        ASSERT_TRUE(WriteScaleRule(settings, 1, ScalePresets().front().rule));
        window_ = std::make_unique<MainWindow>(dir_.Path());
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        window_->activateWindow();
        page_ = qobject_cast<RetailPage*>(window_->Page(0));
        ASSERT_NE(page_, nullptr);
        AddStock({"B1", "123", "香蕉", "11.98", "10.000"});
        AddStock({"690", "", "可乐", "3", "10"});
    }
    void AddStock(const QStringList& values) {
        ASSERT_TRUE(test::AppendRecord(window_->Store(), "库存表",
                                       {"条码", "代码", "商品名称", "售价", "数量", "进价"},
                                       QStringList(values) << "1"));
    }
    void Scan(const QString& code) {
        auto* box = test::Named<QLineEdit>(page_, QStringLiteral("编辑框1"));
        box->setFocus();
        QTest::keyClicks(box, code);
        QTest::keyClick(box, Qt::Key_Return);
    }
    QString Text(const char* name) {
        return test::Named<QLabel>(page_, QString::fromUtf8(name))->text();
    }
    QString Cell(int entry, int column) {
        const BasketModel* model = page_->Grid()->Model();
        return model->index(entry * BasketModel::kRowsPerEntry, column).data().toString();
    }
    QString Status() { return window_->Status().Text(); }
    // 数量 and 单项合计 of this year's sales lines of the goods.
    QStringList Sold(const QString& barcode) {
        QStringList sold;
        const auto lines =
            SalesLineTable(window_->Store(), 2024).FindEvery({{&SalesLine::barcode, barcode}});
        for (const SalesLine& line : lines.ValueOr({})) sold << line.quantity + "/" + line.subtotal;
        return sold;
    }
    QString InStock(const QString& barcode) {
        const auto found =
            StockTable(window_->Store()).FindFirst({{&StockRecord::barcode, barcode}});
        return found && *found ? (*found)->quantity : QString();
    }

    test::FixedClock clock_{2024, 3, 5, 9, 30};
    test::RunDirectory dir_;
    std::unique_ptr<MainWindow> window_;
    RetailPage* page_ = nullptr;
};

TEST_F(ScaleSaleWindowTest, TheCounterSellsByLabelAtTheLabelsPrice) {
    const QString label = Printed("210012300628");  // 6.28 of bananas
    Scan(label);
    Scan("690");
    Scan(label);  // a second label of the same weight is an entry of its own
    ASSERT_EQ(page_->Grid()->EntryCount(), 3);
    EXPECT_EQ(Cell(0, BasketModel::kUnitPrice), "11.98");
    EXPECT_EQ(Cell(0, BasketModel::kQuantity), "0.524");
    EXPECT_EQ(Cell(0, BasketModel::kSubtotal), "6.28");
    EXPECT_EQ(Text("标签2"), "15.56");
    EXPECT_EQ(Text("透明标签3"), "3");

    // The label fixes the weight: the cashier is told, and nothing changes.
    page_->Grid()->edit(page_->Grid()->Model()->index(0, BasketModel::kQuantity));
    EXPECT_EQ(Status(), "错误：按秤码标签售出的商品，重量和金额以标签为准，不能修改。");
    EXPECT_EQ(Cell(0, BasketModel::kQuantity), "0.524");

    const QString unknown = Printed("210099900100");
    Scan(unknown);
    EXPECT_EQ(Status(), "错误：未找到秤码00999的商品（条码" + unknown + "）");
    const QString misread = label.left(12) + (label.endsWith('0') ? "1" : "0");
    Scan(misread);
    EXPECT_EQ(Status(), "错误：条码" + misread + "校验位不正确");
    EXPECT_EQ(page_->Grid()->EntryCount(), 3);

    QTest::keyClick(test::Named<QLineEdit>(page_, QStringLiteral("编辑框1")), Qt::Key_F12);
    EXPECT_EQ(Status(), "提示：结账操作成功！");
    EXPECT_EQ(Sold("B1"), QStringList({"0.524/6.28", "0.524/6.28"}));
    EXPECT_EQ(InStock("B1"), "8.952");
    EXPECT_EQ(InStock("690"), "9");
}

// Goods whose own barcode the rules would read as a label are sold as those goods.
TEST_F(ScaleSaleWindowTest, ABarcodeOfTheStockComesBeforeTheRules) {
    const QString code = Printed("210012300628");
    AddStock({code, "", "礼盒", "50", "3"});
    Scan(code);
    ASSERT_EQ(page_->Grid()->EntryCount(), 1);
    EXPECT_EQ(Cell(0, BasketModel::kQuantity), "1");
    EXPECT_EQ(Text("标签2"), "50");
}

}  // namespace
}  // namespace varnhold
