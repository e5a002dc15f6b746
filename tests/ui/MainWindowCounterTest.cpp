#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "checkout/BasketGrid.h"
#include "checkout/RetailPage.h"
#include "support/ModalHelper.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"
#include "ui/MainWindow.h"
#include "widgets/StatusLine.h"

namespace varnhold {
namespace {

// The counter inside the real main window, as the program starts it: what the counter does is
// tested on its page; here, that it works with the window's store, status line and size.
class MainWindowCounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        page_ = qobject_cast<RetailPage*>(window_.Page(0));
        ASSERT_NE(page_, nullptr);
    }
    void AddStock(const QString& name, const QString& cost, const QString& price) {
        ASSERT_TRUE(test::AppendRecord(window_.Store(), "库存表",
                                       {"条码", "商品名称", "进价", "售价", "数量"},
                                       {"690", name, cost, price, "9"}));
    }
    void Scan() {
        auto* edit = page_->findChild<QLineEdit*>("编辑框1");
        edit->setFocus();
        QTest::keyClicks(edit, "690");
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QString Label(const char* name) { return page_->findChild<QLabel*>(name)->text(); }

    test::FixedClock clock_{2024, 3, 5, 9, 30};
    test::RunDirectory dir_;
    MainWindow window_{dir_.Path()};
    RetailPage* page_ = nullptr;
    test::ModalAnswers modals_;
};

TEST_F(MainWindowCounterTest, TwoPricedGoodsOpenTheChooserOverTheWindow) {
    AddStock("红茶", "2", "3");
    AddStock("绿茶", "2", "4");
    QWidget* owner = nullptr;
    modals_.Next([&](QWidget* modal) {
        owner = modal->parentWidget();
        modal->findChild<QTableView*>("超表1")->selectRow(1);
        modal->findChild<QPushButton*>("按钮1")->click();
    });
    Scan();
    EXPECT_EQ(owner, &window_);
    ASSERT_EQ(page_->Grid()->EntryCount(), 1);
    EXPECT_EQ(page_->Grid()->Items().ReadBasketLine(1, "").name, "绿茶");
    EXPECT_EQ(Label("标签2"), "4");
}

// The price question comes over the window, and the sale lands in the window's store with
// its result in the window's status line.
TEST_F(MainWindowCounterTest, OnlyTheUnpricedGoodsIsOfferedThenSold) {
    AddStock("已定价", "2", "5");
    AddStock("未定价", "0.4", "");
    QWidget* owner = nullptr;
    modals_.Next([&owner](QWidget* modal) {
        owner = modal->parentWidget();
        qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Yes)->click();
    });
    Scan();
    EXPECT_EQ(owner, &window_);
    ASSERT_EQ(page_->Grid()->EntryCount(), 1);
    EXPECT_EQ(page_->Grid()->Items().ReadBasketLine(1, "").name, "未定价");
    EXPECT_EQ(page_->Grid()->Items().ReadBasketLine(1, "").unitPrice, "0");

    page_->findChild<QPushButton*>("按钮2")->click();
    EXPECT_EQ(window_.Status().Text(), "提示：结账操作成功！");
    const auto sold =
        test::FindRecords(window_.Store(), "2024出库详单", {"商品名称"}, {"未定价"}, true);
    EXPECT_EQ(sold.size(), 1u);
    EXPECT_EQ(page_->Grid()->EntryCount(), 0);
}

// From the smallest window to a maximised one on a 1366 × 768 screen and beyond, the name
// search list shows whole inside its panel, and the basket fills the page beside the panel
// with all five columns in full.
TEST_F(MainWindowCounterTest, TheSearchListAndTheBasketShowWholeAtEveryWindowSize) {
    for (const QSize size :
         {QSize(800, 695), QSize(910, 695), QSize(1366, 708), QSize(1920, 1050)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        window_.resize(size);
        QApplication::processEvents();
        auto* panel = page_->findChild<QWidget*>("图片框2");
        auto* list = page_->findChild<QWidget*>("列表框3");
        BasketGrid* grid = page_->Grid();
        const QRect listInPanel(list->mapTo(panel, QPoint(0, 0)), list->size());
        EXPECT_TRUE(panel->rect().contains(listInPanel)) << listInPanel.bottom();
        EXPECT_TRUE(page_->rect().contains(panel->geometry()));
        EXPECT_TRUE(page_->rect().contains(grid->geometry()));
        EXPECT_EQ(grid->geometry().left(), panel->geometry().right());
        // The same margin on the right as the lists of the other pages keep.
        EXPECT_EQ(grid->width(),
                  window_.findChild<QWidget*>("高级选择夹8")->width() - panel->width() - 34);
        const QHeaderView* header = grid->horizontalHeader();
        EXPECT_EQ(header->length(), grid->viewport()->width());
        for (const int c : {0, 2, 3, 4}) {
            EXPECT_EQ(header->sectionSize(c), BasketGrid::kColumnWidths[c]);
        }
        EXPECT_GE(header->sectionSize(1), 60);
    }
}

// The cashier's most common error reads at a glance: white bold text on a red band across the
// bottom of the window; the success after it lies on the blue bar again.
TEST_F(MainWindowCounterTest, AnUnknownBarcodeShowsOnARedBandAndTheNextHintOnTheBlueBar) {
    auto* status = window_.findChild<QLabel*>("状态栏");
    ASSERT_NE(status, nullptr);
    // A point of the line that no message reaches: what lies behind the line.
    auto behind = [&] {
        const QPoint point = status->mapTo(&window_, QPoint(status->width() - 40, 2));
        return window_.grab().toImage().pixelColor(point);
    };
    const QColor bar = behind();
    EXPECT_NE(bar, StatusLine::kAlertBandColour);

    auto* edit = page_->findChild<QLineEdit*>("编辑框1");
    edit->setFocus();
    QTest::keyClicks(edit, "404");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(window_.Status().Text(), "错误：没有找到与此条码相关的信息。");
    EXPECT_TRUE(window_.Status().ShowsAlert());
    EXPECT_EQ(behind(), StatusLine::kAlertBandColour);
    EXPECT_EQ(status->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    EXPECT_TRUE(status->font().bold());

    AddStock("红茶", "2", "3.5");
    Scan();
    QTest::mouseClick(page_->findChild<QPushButton*>("按钮2"), Qt::LeftButton);
    EXPECT_EQ(window_.Status().Text(), "提示：结账操作成功！");
    EXPECT_EQ(behind(), bar);
    EXPECT_FALSE(status->font().bold());
}

}  // namespace
}  // namespace varnhold
