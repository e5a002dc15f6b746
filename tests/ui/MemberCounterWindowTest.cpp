#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "checkout/BasketGrid.h"
#include "checkout/BasketModel.h"
#include "checkout/RetailPage.h"
#include "common/PasswordHash.h"
#include "store/Tables.h"
#include "support/ModalHelper.h"
#include "support/TestSupport.h"
#include "ui/MainWindow.h"

namespace varnhold {
namespace {

// Members and promotions at the counter of the real main window: the cashier's keys, the
// member's line and the password box.
class MemberCounterWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        page_ = qobject_cast<RetailPage*>(window_.Page(0));
        ASSERT_NE(page_, nullptr);
        ASSERT_TRUE(CardTypeTable(Store()).Append({0, "9折卡", "90"}));
        AddGoods("690", "可乐", "3.00");
    }
    StoreDatabase& Store() { return window_.Store(); }
    void AddGoods(const QString& barcode, const QString& name, const QString& price) {
        StockRecord goods;
        goods.barcode = barcode;
        goods.name = name;
        goods.price = price;
        goods.quantity = "50";
        ASSERT_TRUE(StockTable(Store()).Append(goods));
    }
    void AddMember(const QString& valid, const QString& password = "1234") {
        MemberRecord member;
        member.kind = "9折卡";
        member.account = "M001";
        member.name = "张三";
        member.password = HashPassword(password);
        member.cashBalance = "20";
        member.points = "35";
        member.useCount = "0";
        member.spendTotal = "0";
        member.valid = valid;
        ASSERT_TRUE(MemberTable(Store()).Append(member));
    }
    MemberRecord Member() {
        return MemberTable(Store()).FindFirst({{&MemberRecord::account, "M001"}}).Value().value();
    }
    template <typename T = QWidget>
    T* Control(const char* name) {
        T* control = page_->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    void Type(const char* box, const QString& text) {
        Control<QLineEdit>(box)->setFocus();
        QTest::keyClicks(Control(box), text);
        QTest::keyClick(Control(box), Qt::Key_Return);
    }
    void Key(Qt::Key key) { QTest::keyClick(window_.focusWidget(), key); }
    QString Label(const char* name) { return Control<QLabel>(name)->text(); }
    // What the grid shows of entry i: its name row and its unit price.
    QString ShownName(int i) {
        BasketModel* model = page_->Grid()->Model();
        return model->index(i * BasketModel::kRowsPerEntry + 1, BasketModel::kGoods)
            .data()
            .toString();
    }
    QString ShownPrice(int i) {
        BasketModel* model = page_->Grid()->Model();
        return model->index(i * BasketModel::kRowsPerEntry, BasketModel::kUnitPrice)
            .data()
            .toString();
    }
    SalesDocument Sale() {
        return SalesDocumentTable(Store(), 2024).At(0).Value().value_or(SalesDocument());
    }

    test::FixedClock clock_{2024, 3, 5, 9, 30};
    test::RunDirectory dir_;
    MainWindow window_{dir_.Path()};
    RetailPage* page_ = nullptr;
    test::ModalAnswers modals_;
};

// F4, the card, and every entry takes the 9折 price; 普通客户 puts the list price back; the
// settled sale names the card and the counter is back at 普通客户.
TEST_F(MemberCounterWindowTest, F4TakesTheCardAndTheBasketShowsTheMembersPrices) {
    AddMember("是");
    Type("编辑框1", "2*690");
    ASSERT_EQ(ShownPrice(0), "3.00");

    Key(Qt::Key_F4);
    EXPECT_TRUE(Control<QRadioButton>("单选框10")->isChecked());
    EXPECT_EQ(window_.focusWidget(), Control("会员卡号编辑框"));
    Type("会员卡号编辑框", "M001");
    EXPECT_EQ(Label("会员信息标签"), "会员：张三　9折卡　余额 20.00　积分 35");
    EXPECT_EQ(window_.focusWidget(), Control("编辑框1"));
    EXPECT_EQ(ShownPrice(0), "2.7");
    EXPECT_EQ(Label("标签2"), "5.4");

    Control<QRadioButton>("单选框9")->click();
    EXPECT_EQ(ShownPrice(0), "3.00");
    EXPECT_EQ(Label("会员信息标签"), "");
    Key(Qt::Key_F4);
    Type("会员卡号编辑框", "M001");
    Type("编辑框1", "690");
    EXPECT_EQ(Label("标签2"), "8.1");

    Key(Qt::Key_F12);
    EXPECT_EQ(window_.Status().Text(), "提示：结账操作成功！");
    const SalesDocument sale = Sale();
    EXPECT_EQ(sale.cardNumber, "M001");
    EXPECT_EQ(sale.points, "8");
    EXPECT_EQ(sale.offer, "9折卡");
    EXPECT_EQ(sale.discount, "0.9");
    EXPECT_EQ(Member().useCount, "1");
    EXPECT_EQ(Member().spendTotal, "8.1");
    EXPECT_EQ(Member().points, "43");
    EXPECT_TRUE(Control<QRadioButton>("单选框9")->isChecked());
    EXPECT_EQ(Control<QLineEdit>("会员卡号编辑框")->text(), "");
    EXPECT_EQ(Label("会员信息标签"), "");
}

// A parked basket waits at list prices and the member leaves with it: the next customer is an
// ordinary one.
TEST_F(MemberCounterWindowTest, ParkingKeepsListPricesAndDropsTheMember) {
    AddMember("是");
    Key(Qt::Key_F4);
    Type("会员卡号编辑框", "M001");
    Type("编辑框1", "690");
    ASSERT_EQ(ShownPrice(0), "2.7");
    Key(Qt::Key_F7);
    const std::vector<HeldSaleLine> held = HeldSaleTable(Store()).ScanAll().Value();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].unitPrice, "3.00");
    EXPECT_FALSE(page_->Member().has_value());
    EXPECT_TRUE(Control<QRadioButton>("单选框9")->isChecked());
    EXPECT_EQ(Label("会员信息标签"), "");
}

// A lost or unknown card is told on the status line and the sale stays an ordinary one.
TEST_F(MemberCounterWindowTest, ALostOrUnknownCardIsRefused) {
    AddMember("否");
    Type("编辑框1", "690");
    for (const auto& [card, message] : {std::pair{"M001", "错误：会员卡M001已挂失，不能使用"},
                                        std::pair{"M404", "错误：未找到会员卡：M404"}}) {
        SCOPED_TRACE(card);
        Key(Qt::Key_F4);
        Type("会员卡号编辑框", card);
        EXPECT_EQ(window_.Status().Text(), message);
        EXPECT_EQ(Label("会员信息标签"), "");
        EXPECT_EQ(ShownPrice(0), "3.00");
    }
    Control<QPushButton>("按钮2")->click();
    EXPECT_EQ(window_.Status().Text(), "提示：结账操作成功！");
    EXPECT_EQ(Sale().cardNumber, "");
    EXPECT_EQ(Sale().points, "");
    EXPECT_EQ(Member().useCount, "0");
}

// F3 reaches 会员余额 only with a member on the sale; settling asks the password in a box that
// hides it, refuses a wrong one and takes the total off the balance with the right one.
TEST_F(MemberCounterWindowTest, StoredValueIsPaidAfterThePasswordIsAsked) {
    AddMember("是");
    Type("编辑框1", "690");
    auto* method = Control<QComboBox>("支付方式框");
    for (int i = 0; i < 4; ++i) Key(Qt::Key_F3);
    EXPECT_EQ(method->currentText(), "现金");

    Key(Qt::Key_F4);
    Type("会员卡号编辑框", "M001");
    for (int i = 0; i < 4; ++i) Key(Qt::Key_F3);
    EXPECT_EQ(method->currentText(), "会员余额");

    auto answer = [this](const char* password) {
        modals_.Next([password](QWidget* modal) {
            auto* box = qobject_cast<QInputDialog*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->findChild<QLineEdit*>()->echoMode(), QLineEdit::Password);
            box->setTextValue(password);
            box->accept();
        });
    };
    answer("0000");
    Key(Qt::Key_F12);
    EXPECT_EQ(window_.Status().Text(), "错误：会员密码不正确");
    EXPECT_EQ(page_->Grid()->EntryCount(), 1);
    EXPECT_EQ(Member().cashBalance, "20");

    answer("1234");
    Key(Qt::Key_F12);
    EXPECT_EQ(window_.Status().Text(), "提示：结账操作成功！");
    EXPECT_EQ(Member().cashBalance, "17.3");
    const PaymentRecord paid = PaymentTable(Store(), 2024).At(0).Value().value();
    EXPECT_EQ(paid.method, "会员余额");
    EXPECT_EQ(paid.amount, "2.7");
    // The next customer pays in cash and is no member.
    EXPECT_EQ(method->currentText(), "现金");
    EXPECT_FALSE(page_->Member().has_value());
}

// A short balance is told before any password is asked.
TEST_F(MemberCounterWindowTest, AShortBalanceIsRefusedWithoutAskingThePassword) {
    AddMember("是");
    Type("编辑框1", "8*690");
    Key(Qt::Key_F4);
    Type("会员卡号编辑框", "M001");
    Control<QComboBox>("支付方式框")->setCurrentText("会员余额");
    Key(Qt::Key_F12);
    EXPECT_EQ(window_.Status().Text(), "错误：会员余额不足：余额 20.00 元，应收 21.60 元");
    EXPECT_EQ(page_->Grid()->EntryCount(), 1);
    EXPECT_EQ(SalesDocumentTable(Store(), 2024).Count().ValueOr(0), 0);
}

// A running promotion prices its goods by itself and says so in the name row; 满赠 puts the
// free pieces under their entry once enough are bought, and takes them away again.
TEST_F(MemberCounterWindowTest, PromotionsPriceTheirGoodsAndGiveFreePieces) {
    AddGoods("691", "薯片", "5");
    Promotion spring;
    spring.name = "春节特价";
    spring.kind = "折扣";
    spring.percent = "80";
    spring.scope = "特定商品";
    spring.barcodes = "690";
    spring.startDate = "2024-03-01";
    spring.endDate = "2024-03-05";
    spring.valid = "是";
    Promotion gift = spring;
    gift.name = "买三送一";
    gift.kind = "满赠";
    gift.percent.clear();
    gift.buyCount = "3";
    gift.freeCount = "1";
    gift.barcodes = "691";
    ASSERT_TRUE(PromotionTable(Store()).Append(spring));
    ASSERT_TRUE(PromotionTable(Store()).Append(gift));

    Type("编辑框1", "690");
    EXPECT_EQ(ShownName(0), "可乐（活动）");
    EXPECT_EQ(ShownPrice(0), "2.4");
    Type("编辑框1", "3*691");
    ASSERT_EQ(page_->Grid()->EntryCount(), 3);
    EXPECT_EQ(ShownName(0), "薯片");
    EXPECT_EQ(ShownName(1), "薯片（赠）");
    EXPECT_EQ(ShownPrice(1), "0");
    EXPECT_EQ(Label("标签2"), "17.4");

    BasketModel* model = page_->Grid()->Model();
    ASSERT_TRUE(model->setData(model->index(0, BasketModel::kQuantity), "2", Qt::EditRole));
    ASSERT_EQ(page_->Grid()->EntryCount(), 2);
    EXPECT_EQ(ShownName(1), "可乐（活动）");
    ASSERT_TRUE(model->setData(model->index(0, BasketModel::kQuantity), "6", Qt::EditRole));
    ASSERT_EQ(page_->Grid()->EntryCount(), 3);
    EXPECT_EQ(page_->Grid()->Items().Entry(1).quantity, 2);

    Key(Qt::Key_F12);
    EXPECT_EQ(window_.Status().Text(), "提示：结账操作成功！");
    EXPECT_EQ(Sale().offer, "买三送一、春节特价");
    EXPECT_EQ(Sale().discount, "10.6");
    EXPECT_EQ(Sale().cardNumber, "");
    const std::vector<SalesLine> lines = SalesLineTable(Store(), 2024).ScanAll().Value();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].name, "薯片");
    EXPECT_EQ(lines[1].quantity, "2");
    EXPECT_EQ(lines[1].subtotal, "0");
    // The free pieces leave the stock like any other.
    EXPECT_EQ(StockTable(Store()).FindFirst({{&StockRecord::barcode, "691"}}).Value()->quantity,
              "42");
}

}  // namespace
}  // namespace varnhold
