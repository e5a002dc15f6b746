#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "checkout/CheckoutTypes.h"
#include "checkout/MemberPasswordQuestion.h"
#include "checkout/MemberPricing.h"
#include "checkout/PricingDialogs.h"
#include "checkout/Receipt.h"
#include "checkout/ReceiptPrinter.h"
#include "widgets/WorkPage.h"

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;

namespace varnhold {

template <class Item>
class LineListModel;
struct SearchLine;
struct ScaleRule;

class BasketGrid;
class ChimePlayer;

// Page 0 of the work area: the counter. Barcodes and name searches put goods into the basket
// grid 高级表格1; "结  算" stores the sale, "取  消" empties the basket.
//
// The keyboard, so that the cashier never needs the mouse and a scan is never lost:
// - Enter runs the lookup of 编辑框1 (按钮14 is the page's default button) wherever no control
//   takes Enter itself; on a focused button Enter (or Space) presses that button.
// - In 编辑框2, Down moves into the name search list 列表框3. Arrow keys there move the chosen
//   line only; Enter adds the chosen line, as a click does. Enter in 编辑框2 also adds the line
//   chosen in 列表框3 when there is one (it is what the cashier sees highlighted), and runs the
//   lookup of 编辑框1 otherwise. A line added leaves no line chosen.
// - Characters typed while the grid, the search list or a button has the focus go into
//   编辑框1, so a scan made after working in the grid still reaches the lookup.
// - Esc anywhere on the page, a finished edit of a basket cell and a removed entry put the
//   focus back into 编辑框1.
// - Function keys anywhere on the page (快捷键提示 lists them): F12 settles, F11 cancels the
//   sale (asking first when the basket holds goods), F2 goes to the name search, F5 to 实收,
//   F3 steps 支付方式框 to the next payment method, F6 opens the return of goods of an
//   earlier sale (as 退货按钮 does), F7 parks the basket, F8 brings a parked one back, F9
//   prints the last receipt again, F10 closes the day (交班).
// - F4 (or choosing 会员客户) puts the focus into 会员卡号编辑框; Enter there takes the card's
//   member onto the sale, shown in 会员信息标签, and prices the basket by the card. 普通客户
//   drops the member. A settled, cancelled or parked sale leaves the counter at 普通客户.
// - A code that no barcode finds and that the scale rules of config.ini read is a scale label:
//   its goods (by 代码) go in as one entry at the label's weight and amount.
// - "N*barcode" in 编辑框1 puts N pieces in at once. Enter in 实收编辑框 keeps an amount and
//   goes back to 编辑框1; what is no amount there was a scan, and is looked up.
class RetailPage : public WorkPage {
    Q_OBJECT
public:
    explicit RetailPage(QWidget* parent = nullptr);
    ~RetailPage() override;

    // Replaces the pricing questions (the message box and the input box over the main window).
    void SetPricingDialogs(std::unique_ptr<PricingDialogs> dialogs);
    // Replaces the password question of a payment by 会员余额.
    void SetMemberPasswordQuestion(std::unique_ptr<MemberPasswordQuestion> question);
    // Replaces the printer that 运行环境 of config.ini names.
    void SetReceiptPrinter(std::unique_ptr<ReceiptPrinter> printer);

    BasketGrid* Grid() const { return grid_; }

    // Shows the next sales number once the store is open.
    Result<void> StartUp() override;
    // The page button puts the focus into 编辑框1 and shows a fresh sales number.
    void PrepareOpening() override;
    void LayOut(QSize area) override;
    void FinishOpening() override;

    // The current page of the work area changed to `index` (0 is this page).
    void SyncRetailTab(int index);
    // Puts the next sales number into 透明标签2.
    void ShowNextSalesNumber();

    void AddScannedBarcode();
    void SearchByName();
    void AddSearchedGoods(int line);
    // Stores the basket as a sale; refused while 实收 holds less than the total.
    void Settle();
    void ClearBasket();
    void RefreshTotals();
    // F11: 按钮30's cancel, after "确定取消本单？" when the basket holds goods.
    void CancelSale();
    // 按钮30: empties the basket; a basket with goods is first kept in 作废记录, and stays when
    // that fails.
    void VoidBasket();
    // F3: the next payment method in 支付方式框.
    void NextPaymentMethod();
    // F4: 会员客户, the focus in 会员卡号编辑框.
    void ChooseMemberCustomer();
    // Enter in 会员卡号编辑框: the card's member onto the sale, or the reason it is refused.
    void TakeMemberCard();
    // 普通客户: no member on the sale, list prices back.
    void DropMember();
    const std::optional<CounterMember>& Member() const { return member_; }
    // F7: parks the basket under the next free number and empties the counter.
    void ParkSale();
    // F8: lists the parked baskets and brings the chosen one back into the empty basket.
    void RecallSale();
    // F9: prints the last settled sale's receipt again.
    void ReprintReceipt();
    // F6: the window of 退货; a stored return is told on the status line and its slip printed
    // when receipts are on.
    void OpenReturns();
    // F10: the day's close, after "还有挂单未处理，确定交班？" while baskets are parked; a
    // stored close prints its slip whether or not the counter prints receipts.
    void CloseDay();

protected:
    // The page coming to the front (or leaving it) of the work area runs SyncRetailTab.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Keys that the page's controls leave alone.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    // Focus into 编辑框1 after a lookup, whose questions or chooser may have taken the window.
    void FocusBarcodeBoxAfterDialogs();
    // Moves the focus into 编辑框1 and gives it the typed key.
    void TypeIntoBarcodeBox(QKeyEvent* event);
    // 编辑框2's Down: into 列表框3, choosing its first line when none is chosen.
    bool EnterNameList();
    // The line of 列表框3 the cashier chose, or -1.
    int ChosenNameLine() const;
    // Enter in the name search: the line chosen in 列表框3, or else the page's default button.
    void AddChosenLineOrScannedBarcode();
    // Puts the basket's totals into 标签2 and 透明标签3.
    void ShowTotals(const QString& amount, const QString& quantity);
    // 找零标签 for what 实收编辑框 holds against the basket's total.
    void ShowChangeDue();
    // Runs a function key of the counter; false for any other key.
    bool RunCounterKey(const QKeyEvent* key);
    // Enter in 实收编辑框.
    void FinishTender();
    // 支付方式框 changed: a payment other than cash needs no tender, so 实收 shows the total.
    void ShowPaymentMethod();
    bool PaysInCash() const;
    // Prints as config.ini says (or on the printer given by SetReceiptPrinter); a failure is
    // shown and changes nothing stored.
    bool PrintReceipt(const Receipt& receipt);
    // Prints rows as one slip on the counter's printer.
    varnhold::Status PrintSlip(const QString& name, const std::vector<ReceiptRow>& rows);
    // The short low tone of a barcode that is not found.
    void PlayNotFoundTone();
    void ShowStatus(const QString& text);
    void ShowError(const QString& text);
    void OpenChooser(const std::vector<MatchRecord>& matches, long long pieces = 1);
    PricingDialogs& Dialogs();
    MemberPasswordQuestion& PasswordQuestion();
    // The scale rules of config.ini; none when they cannot be read.
    std::vector<ScaleRule> ScaleRules() const;
    // A code that no barcode found, sold as a scale label: false when it is no scale code;
    // a label refused is told on the status line.
    bool AddScaleLabel(const QString& code);
    // Goods into the basket with what the running promotions offer them.
    void AddGoods(const MatchRecord& match, long long pieces);
    // What the running promotions offer the goods; none when the store cannot tell.
    GoodsOffers OffersOfGoods(const QString& barcode, const QString& name);
    // Back to 普通客户 with the card box empty, after a sale ends.
    void ResetCustomer();

    std::unique_ptr<PricingDialogs> dialogs_;
    std::unique_ptr<MemberPasswordQuestion> passwordQuestion_;
    std::optional<CounterMember> member_;
    std::unique_ptr<ReceiptPrinter> printer_;
    std::optional<Receipt> lastReceipt_;
    ChimePlayer* chime_ = nullptr;

    BasketGrid* grid_ = nullptr;
    QWidget* panel_ = nullptr;        // 图片框2
    QWidget* searchPanel_ = nullptr;  // 图片框8
    QLineEdit* barcodeEdit_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* settleButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* returnButton_ = nullptr;  // 退货按钮
    QLabel* saleNumber_ = nullptr;
    QLabel* totalAmount_ = nullptr;
    QLabel* totalQuantity_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QListView* nameList_ = nullptr;
    LineListModel<SearchLine>* nameLines_ = nullptr;  // what 列表框3 shows
    QLineEdit* tenderedEdit_ = nullptr;               // 实收编辑框
    QComboBox* paymentBox_ = nullptr;                 // 支付方式框
    QLabel* changeLabel_ = nullptr;                   // 找零标签
    QLabel* lastSaleLabel_ = nullptr;                 // 上一单标签
    QLabel* keysHint_ = nullptr;                      // 快捷键提示
    QRadioButton* plainCustomer_ = nullptr;           // 单选框9
    QRadioButton* memberCustomer_ = nullptr;          // 单选框10
    QLineEdit* cardEdit_ = nullptr;                   // 会员卡号编辑框
    QLabel* memberLabel_ = nullptr;                   // 会员信息标签
};

}  // namespace varnhold
