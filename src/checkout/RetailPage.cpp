#include "checkout/RetailPage.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include "app/ProgramFiles.h"
#include "app/ScaleCodes.h"
#include "app/SettingsFile.h"
#include "checkout/BasketGrid.h"
#include "checkout/ChimePlayer.h"
#include "checkout/CloseWindow.h"
#include "checkout/DayClose.h"
#include "checkout/HeldSales.h"
#include "checkout/HeldSalesWindow.h"
#include "checkout/Lookup.h"
#include "checkout/MemberPricing.h"
#include "checkout/PaymentMethods.h"
#include "checkout/ReceiptSettings.h"
#include "checkout/ReturnWindow.h"
#include "checkout/ScaleSale.h"
#include "checkout/Settlement.h"
#include "checkout/Tender.h"
#include "checkout/Voids.h"
#include "common/Convert.h"
#include "common/DateTime.h"
#include "store/DocumentNumbers.h"
#include "store/StoreDatabase.h"
#include "store/Tables.h"
#include "widgets/LineListModel.h"
#include "widgets/MatchChooserWindow.h"
#include "widgets/PageLayout.h"

namespace varnhold {

namespace {

constexpr int kTotalFontSize = 48;
constexpr int kChangeFontSize = 26;
// The name search box 图片框8 stands under everything else of the panel and fills it down to
// a margin of 9 pixels.
constexpr int kSearchPanelTop = 234;
constexpr int kSearchPanelBottomMargin = 9;

const QString kKeysHint = QStringLiteral(
    "F12 结算　F11 取消　F5 实收　F3 支付方式　F4 会员　F2 名称搜索　F6 退货　F7 挂单　F8 取单　"
    "F9 重打小票　F10 交班　"
    "数量*条码 多件");

bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// A key that types a character (not a blank, not a shortcut): what a barcode scanner sends.
bool TypesACharacter(const QKeyEvent* key) {
    const QString text = key->text();
    return !text.isEmpty() && text.front().isPrint() && !text.front().isSpace() &&
           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

}  // namespace

RetailPage::RetailPage(QWidget* parent) : WorkPage(parent), chime_(new ChimePlayer(this)) {
    setObjectName(QStringLiteral("RetailPage"));
    BuildControls();
}

RetailPage::~RetailPage() = default;

void RetailPage::BuildControls() {
    grid_ = new BasketGrid(this);
    grid_->setGeometry(360, 32, 633, 482);

    panel_ = AddControl<QWidget>(this, "图片框2", {8, 32, 353, 482});
    AddControl<QLabel>(panel_, "透明标签66", {10, 10, 80, 24}, QStringLiteral("录入条码："));
    barcodeEdit_ = AddControl<QLineEdit>(panel_, "编辑框1", {90, 6, 180, 30});
    addButton_ =
        AddControl<QPushButton>(panel_, "按钮14", {276, 5, 68, 32}, QStringLiteral("添加"));
    AddControl<QLabel>(panel_, "透明标签5", {10, 38, 80, 20}, QStringLiteral("销售单号："));
    saleNumber_ = AddControl<QLabel>(panel_, "透明标签2", {90, 38, 118, 20});
    // The member's card is scanned or typed beside the sale's number, above the choice of
    // customer.
    cardEdit_ = AddControl<QLineEdit>(panel_, "会员卡号编辑框", {212, 36, 131, 22});
    cardEdit_->setPlaceholderText(QStringLiteral("会员卡号（F4）"));
    totalAmount_ = AddControl<QLabel>(panel_, "标签2", {10, 58, 333, 50});
    totalAmount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AddControl<QLabel>(panel_, "透明标签1", {10, 108, 70, 20}, QStringLiteral("总数量："));
    totalQuantity_ = AddControl<QLabel>(panel_, "透明标签3", {80, 108, 90, 20});
    plainCustomer_ =
        AddControl<QRadioButton>(panel_, "单选框9", {175, 108, 84, 20}, QStringLiteral("普通客户"));
    plainCustomer_->setChecked(true);
    memberCustomer_ = AddControl<QRadioButton>(panel_, "单选框10", {259, 108, 84, 20},
                                               QStringLiteral("会员客户"));

    // What the customer handed over and how, the change under it large enough to read across
    // the counter; the last sale's figures stay on a line of their own until goods go into the
    // basket again.
    AddControl<QLabel>(panel_, "透明标签实收", {10, 132, 42, 24}, QStringLiteral("实收："));
    tenderedEdit_ = AddControl<QLineEdit>(panel_, "实收编辑框", {52, 130, 140, 28});
    AddControl<QLabel>(panel_, "透明标签支付方式", {202, 132, 42, 24}, QStringLiteral("支付："));
    paymentBox_ = AddControl<QComboBox>(panel_, "支付方式框", {244, 130, 99, 28});
    paymentBox_->addItems(PaymentMethods());
    AddControl<QLabel>(panel_, "透明标签找零", {10, 164, 42, 24}, QStringLiteral("找零："));
    changeLabel_ = AddControl<QLabel>(panel_, "找零标签", {52, 160, 291, 32});
    changeLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont changeFont = changeLabel_->font();
    changeFont.setBold(true);
    changeFont.setPixelSize(kChangeFontSize);
    changeLabel_->setFont(changeFont);
    lastSaleLabel_ = AddControl<QLabel>(panel_, "上一单标签", {10, 192, 333, 16});
    // The member on the sale, in the place of the last sale's figures: a card belongs to the
    // next customer, whose goods clear those figures too.
    memberLabel_ = AddControl<QLabel>(panel_, "会员信息标签", {10, 192, 333, 16});
    ShowTotals(QStringLiteral("0.00"), QStringLiteral("0"));

    settleButton_ =
        AddControl<QPushButton>(panel_, "按钮2", {10, 209, 160, 23}, QStringLiteral("结  算"));
    cancelButton_ =
        AddControl<QPushButton>(panel_, "按钮30", {183, 209, 160, 23}, QStringLiteral("取  消"));
    // Above the basket, beside the window's line that names the page; two lines where the
    // basket is narrow.
    keysHint_ = AddControl<QLabel>(this, "快捷键提示", {360, 1, 633, 30}, kKeysHint);
    keysHint_->setWordWrap(true);
    keysHint_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    keysHint_->setStyleSheet(QStringLiteral("color: rgb(90, 90, 90); font-size: 11px;"));
    // Above 添加, beside the window's line that names the page: goods an earlier customer
    // brings back (F6).
    returnButton_ =
        AddControl<QPushButton>(this, "退货按钮", {284, 3, 68, 26}, QStringLiteral("退货"));

    searchPanel_ = AddControl<QWidget>(panel_, "图片框8", {10, kSearchPanelTop, 333, 239});
    AddControl<QLabel>(searchPanel_, "透明标签6", {0, 2, 80, 24}, QStringLiteral("名称搜索："));
    nameEdit_ = AddControl<QLineEdit>(searchPanel_, "编辑框2", {80, 0, 253, 28});
    nameList_ = AddControl<QListView>(searchPanel_, "列表框3", {0, 32, 333, 233});
    nameList_->setUniformItemSizes(true);
    nameList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    nameLines_ =
        new LineListModel<SearchLine>([](const SearchLine& line) { return line.text; }, nameList_);
    nameList_->setModel(nameLines_);

    for (QObject* control : std::initializer_list<QObject*>{
             barcodeEdit_, nameEdit_, nameList_, grid_, addButton_, settleButton_, cancelButton_,
             returnButton_, tenderedEdit_, paymentBox_, cardEdit_}) {
        control->installEventFilter(this);
    }
    connect(tenderedEdit_, &QLineEdit::textChanged, this, &RetailPage::ShowChangeDue);
    connect(addButton_, &QPushButton::clicked, this, &RetailPage::AddScannedBarcode);
    connect(settleButton_, &QPushButton::clicked, this, &RetailPage::Settle);
    connect(cancelButton_, &QPushButton::clicked, this, &RetailPage::VoidBasket);
    connect(paymentBox_, &QComboBox::currentTextChanged, this, &RetailPage::ShowPaymentMethod);
    connect(returnButton_, &QPushButton::clicked, this, &RetailPage::OpenReturns);
    connect(memberCustomer_, &QRadioButton::clicked, this, &RetailPage::ChooseMemberCustomer);
    connect(plainCustomer_, &QRadioButton::clicked, this, &RetailPage::DropMember);
    connect(nameEdit_, &QLineEdit::textChanged, this, &RetailPage::SearchByName);
    connect(nameList_, &QListView::clicked, this,
            [this](const QModelIndex& line) { AddSearchedGoods(line.row()); });
    connect(grid_, &BasketGrid::TotalsChanged, this, &RetailPage::RefreshTotals);
    connect(grid_, &BasketGrid::CashierDone, this, [this] { barcodeEdit_->setFocus(); });
    connect(grid_->Model(), &BasketModel::EntryRefused, this, &RetailPage::ShowError);
}

void RetailPage::SetPricingDialogs(std::unique_ptr<PricingDialogs> dialogs) {
    dialogs_ = std::move(dialogs);
}

void RetailPage::SetReceiptPrinter(std::unique_ptr<ReceiptPrinter> printer) {
    printer_ = std::move(printer);
}

void RetailPage::SetMemberPasswordQuestion(std::unique_ptr<MemberPasswordQuestion> question) {
    passwordQuestion_ = std::move(question);
}

MemberPasswordQuestion& RetailPage::PasswordQuestion() {
    if (!passwordQuestion_) {
        passwordQuestion_ = std::make_unique<WidgetMemberPasswordQuestion>(window());
    }
    return *passwordQuestion_;
}

PricingDialogs& RetailPage::Dialogs() {
    // Questions belong over the main window, which is this page's window.
    if (!dialogs_) dialogs_ = std::make_unique<WidgetPricingDialogs>(window());
    return *dialogs_;
}

bool RetailPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return WorkPage::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (RunCounterKey(key)) return true;
    if (watched == tenderedEdit_ && IsEnter(key)) {
        FinishTender();
        return true;
    }
    if (watched == cardEdit_ && IsEnter(key)) {
        TakeMemberCard();
        return true;
    }
    if (watched == paymentBox_ && IsEnter(key)) {
        barcodeEdit_->setFocus();  // the method is chosen; the next scan goes into 编辑框1
        return true;
    }
    if (watched == barcodeEdit_ && IsEnter(key)) {
        AddScannedBarcode();
        return true;  // the edit box never sees the Enter of a scan
    }
    if ((watched == nameEdit_ || watched == nameList_) && IsEnter(key)) {
        AddChosenLineOrScannedBarcode();
        return true;
    }
    if (watched == nameEdit_ && key->key() == Qt::Key_Down) return EnterNameList();
    if (auto* button = qobject_cast<QPushButton*>(watched); button != nullptr && IsEnter(key)) {
        button->click();
        return true;
    }
    // The list, the grid and the method box would take typed characters as a search of their
    // own lines.
    if ((watched == nameList_ || watched == grid_ || watched == paymentBox_) &&
        TypesACharacter(key)) {
        TypeIntoBarcodeBox(key);
        return true;
    }
    return WorkPage::eventFilter(watched, event);
}

void RetailPage::keyPressEvent(QKeyEvent* event) {
    if (RunCounterKey(event)) return;
    if (event->key() == Qt::Key_Escape) {
        barcodeEdit_->setFocus();
    } else if (IsEnter(event)) {
        AddScannedBarcode();
    } else if (TypesACharacter(event) && !barcodeEdit_->hasFocus()) {
        // (A character 编辑框1 itself left alone comes back here and stops.)
        TypeIntoBarcodeBox(event);
    } else {
        WorkPage::keyPressEvent(event);
    }
}

bool RetailPage::RunCounterKey(const QKeyEvent* key) {
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    switch (key->key()) {
        case Qt::Key_F12:
            Settle();
            return true;
        case Qt::Key_F11:
            CancelSale();
            return true;
        case Qt::Key_F2:
            nameEdit_->setFocus();
            nameEdit_->selectAll();
            return true;
        case Qt::Key_F5:
            tenderedEdit_->setFocus();
            tenderedEdit_->selectAll();
            return true;
        case Qt::Key_F3:
            NextPaymentMethod();
            return true;
        case Qt::Key_F4:
            ChooseMemberCustomer();
            return true;
        case Qt::Key_F7:
            ParkSale();
            return true;
        case Qt::Key_F8:
            RecallSale();
            return true;
        case Qt::Key_F9:
            ReprintReceipt();
            return true;
        case Qt::Key_F6:
            OpenReturns();
            return true;
        case Qt::Key_F10:
            CloseDay();
            return true;
        default:
            return false;
    }
}

void RetailPage::FinishTender() {
    const ChangeDue due =
        ComputeChangeDue(grid_->Items().BasketTotalAmount(), tenderedEdit_->text());
    if (due.kind == ChangeDue::Kind::kNotAnAmount) {
        // No amount: a barcode scanned while the cashier was at 实收, which belongs in the basket.
        barcodeEdit_->setText(tenderedEdit_->text());
        tenderedEdit_->clear();
        AddScannedBarcode();
        return;
    }
    barcodeEdit_->setFocus();
}

void RetailPage::TypeIntoBarcodeBox(QKeyEvent* event) {
    barcodeEdit_->setFocus();
    QKeyEvent typed(event->type(), event->key(), event->modifiers(), event->text(),
                    event->isAutoRepeat(), event->count());
    QCoreApplication::sendEvent(barcodeEdit_, &typed);
}

bool RetailPage::EnterNameList() {
    if (nameLines_->rowCount() == 0) return false;
    nameList_->setFocus();
    if (ChosenNameLine() < 0) nameList_->setCurrentIndex(nameLines_->index(0));
    return true;
}

void RetailPage::AddChosenLineOrScannedBarcode() {
    if (const int chosen = ChosenNameLine(); chosen >= 0) {
        AddSearchedGoods(chosen);
    } else {
        AddScannedBarcode();
    }
}

int RetailPage::ChosenNameLine() const {
    const QModelIndexList chosen = nameList_->selectionModel()->selectedIndexes();
    return chosen.isEmpty() ? -1 : chosen.front().row();
}

void RetailPage::SyncRetailTab(int index) {
    const bool front = index == 0;
    addButton_->setDefault(front);
    if (front) barcodeEdit_->setFocus();
}

void RetailPage::showEvent(QShowEvent* event) {
    WorkPage::showEvent(event);
    SyncRetailTab(0);
}

void RetailPage::hideEvent(QHideEvent* event) {
    WorkPage::hideEvent(event);
    SyncRetailTab(-1);
}

Result<void> RetailPage::StartUp() {
    ShowNextSalesNumber();
    if (Store() == nullptr) return Done();
    // The number counts this year's sales documents: a table that cannot be read is no empty one.
    const Result<int> counted = SalesDocumentTable(*Store(), SplitDateTime(Now()).year).Count();
    if (!counted) return counted.Error();
    return Done();
}

void RetailPage::PrepareOpening() { barcodeEdit_->setFocus(); }

void RetailPage::LayOut(QSize area) {
    barcodeEdit_->setFocus();
    SetHeight(panel_, area.height() - kPageHeightMargin);
    SetHeight(searchPanel_, panel_->height() - kSearchPanelTop - kSearchPanelBottomMargin);
    SetHeight(nameList_, searchPanel_->height() - 40);
    SetHeight(grid_, panel_->height());
    // The basket fills the page beside the panel, as the lists of the other pages do.
    SetWidth(grid_, area.width() - panel_->width() - kPageWidthMargin);
    SetWidth(keysHint_, grid_->width());
}

void RetailPage::FinishOpening() {
    QCoreApplication::processEvents();
    if (Store() != nullptr && Store()->IsOpen()) ShowNextSalesNumber();
}

void RetailPage::ShowNextSalesNumber() {
    if (Store() != nullptr) saleNumber_->setText(SalesDocumentNumber(*Store()));
}

void RetailPage::FocusBarcodeBoxAfterDialogs() {
    // Not every platform hands the activation back to the window under a closed modal dialog;
    // the next scan must still land in 编辑框1, not in another program.
    if (isVisible() && !window()->isActiveWindow()) window()->activateWindow();
    barcodeEdit_->setFocus();
}

void RetailPage::ShowStatus(const QString& text) { Status().Show(text); }

void RetailPage::ShowError(const QString& text) { Status().ShowError(text); }

void RetailPage::RefreshTotals() {
    ShowTotals(grid_->Items().BasketTotalAmount().ToText(),
               ToText(grid_->Items().BasketTotalQuantity()));
    // The last sale's figures make way once the next customer's goods are in.
    if (grid_->EntryCount() > 0) lastSaleLabel_->clear();
}

bool RetailPage::PaysInCash() const { return paymentBox_->currentText() == CashMethod(); }

void RetailPage::NextPaymentMethod() {
    paymentBox_->setCurrentText(
        varnhold::NextPaymentMethod(paymentBox_->currentText(), member_.has_value()));
}

void RetailPage::ChooseMemberCustomer() {
    memberCustomer_->setChecked(true);
    cardEdit_->setFocus();
    cardEdit_->selectAll();
}

void RetailPage::TakeMemberCard() {
    if (Store() == nullptr) {
        ShowError(QStringLiteral("没有打开的数据库。"));
        return;
    }
    const Result<CounterMember> found = LookUpMember(*Store(), cardEdit_->text());
    if (!found) {
        // The card is not taken: the sale stays without a member until a good card comes.
        if (member_) {
            member_.reset();
            memberLabel_->clear();
            grid_->Model()->SetCard(std::nullopt);
            if (paymentBox_->currentText() == MemberBalanceMethod()) {
                paymentBox_->setCurrentText(CashMethod());
            }
            RefreshTotals();
        }
        ShowError(found.Reason());
        cardEdit_->setFocus();
        cardEdit_->selectAll();
        return;
    }
    member_ = *found;
    memberCustomer_->setChecked(true);
    cardEdit_->setText(member_->card);
    lastSaleLabel_->clear();
    memberLabel_->setText(MemberInfoText(*member_));
    grid_->Model()->SetCard(member_->discount);
    RefreshTotals();
    ShowStatus(QString());
    barcodeEdit_->setFocus();
}

void RetailPage::DropMember() {
    plainCustomer_->setChecked(true);
    cardEdit_->clear();
    memberLabel_->clear();
    if (paymentBox_->currentText() == MemberBalanceMethod()) {
        paymentBox_->setCurrentText(CashMethod());
    }
    if (member_) {
        member_.reset();
        grid_->Model()->SetCard(std::nullopt);
        RefreshTotals();
    }
    barcodeEdit_->setFocus();
}

void RetailPage::ResetCustomer() {
    member_.reset();
    plainCustomer_->setChecked(true);
    cardEdit_->clear();
    memberLabel_->clear();
    grid_->Model()->SetCard(std::nullopt);
}

GoodsOffers RetailPage::OffersOfGoods(const QString& barcode, const QString& name) {
    if (Store() == nullptr) return {};
    return ReadGoodsOffers(*Store(), barcode, name, Now());
}

void RetailPage::AddGoods(const MatchRecord& match, long long pieces) {
    grid_->Model()->AddToBasket(match, pieces, OffersOfGoods(match.barcode, match.name));
}

void RetailPage::ShowPaymentMethod() {
    const bool cash = PaysInCash();
    if (!cash && tenderedEdit_->hasFocus()) barcodeEdit_->setFocus();
    tenderedEdit_->setEnabled(cash);
    if (cash) tenderedEdit_->clear();
    ShowChangeDue();
}

void RetailPage::ShowChangeDue() {
    if (!PaysInCash()) {
        // Paid to the amount by phone or card: 实收 is the total and there is no change.
        const QSignalBlocker quiet(tenderedEdit_);
        tenderedEdit_->setText(CentsText(grid_->Items().BasketTotalAmount()));
        changeLabel_->setText(CentsText(Money()));
        changeLabel_->setStyleSheet(QString());
        return;
    }
    const ChangeDue due =
        ComputeChangeDue(grid_->Items().BasketTotalAmount(), tenderedEdit_->text());
    changeLabel_->setText(ChangeDueText(due));
    changeLabel_->setStyleSheet(
        due.kind == ChangeDue::Kind::kShort ? QStringLiteral("color: rgb(220, 0, 0);") : QString());
}

void RetailPage::ShowTotals(const QString& amount, const QString& quantity) {
    // The total is drawn large, and smaller where a large one would not fit: a cut total would
    // show the customer another amount.
    QFont font = totalAmount_->font();
    font.setBold(true);
    font.setPixelSize(kTotalFontSize);
    const int room = totalAmount_->contentsRect().width();
    while (font.pixelSize() > 12 && QFontMetrics(font).horizontalAdvance(amount) > room) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    totalAmount_->setFont(font);
    totalAmount_->setText(amount);
    totalQuantity_->setText(quantity);
    ShowChangeDue();
}

void RetailPage::AddScannedBarcode() {
    const CountedBarcode typed = ReadCountedBarcode(barcodeEdit_->text());
    const QString& barcode = typed.barcode;
    if (barcode.isEmpty()) {
        ShowError(QStringLiteral("不能查找空条码！"));
    } else {
        ShowStatus(QString());
        const Result<LookupResult> found =
            Store() ? LookUpBarcode(*Store(), barcode, Dialogs()) : LookupResult();
        const std::vector<MatchRecord> matches =
            found ? found->matches : std::vector<MatchRecord>();
        if (matches.size() == 1) {
            AddGoods(matches.front(), typed.count);
            RefreshTotals();
        } else if (matches.size() > 1) {
            ShowStatus(QStringLiteral("提示：此条码指向了多个商品，需要再次选择。"));
            OpenChooser(matches, typed.count);
        } else if (!found) {
            ShowError(found.Reason());
        } else if (found->priceCancelled) {
            ShowStatus(QStringLiteral("提示：已取消，该商品未定价。"));
        } else if (!AddScaleLabel(barcode)) {
            ShowError(QStringLiteral("没有找到与此条码相关的信息。"));
            PlayNotFoundTone();
        }
    }
    barcodeEdit_->clear();
    FocusBarcodeBoxAfterDialogs();
}

std::vector<ScaleRule> RetailPage::ScaleRules() const {
    // Read where they are needed, like the counter's other settings: a rule saved on the
    // options page counts from the next scan. Rules that cannot be used read no label.
    if (Settings() == nullptr) return {};
    return ReadScaleRules(*Settings()).ValueOr({});
}

bool RetailPage::AddScaleLabel(const QString& code) {
    if (Store() == nullptr) return false;
    const Result<std::optional<LabelGoods>> label = LookUpScaleLabel(*Store(), ScaleRules(), code);
    if (!label) {
        ShowError(label.Reason());
        PlayNotFoundTone();
        return true;
    }
    if (!*label) return false;
    grid_->Model()->AddLabel((*label)->goods, (*label)->label);
    RefreshTotals();
    return true;
}

void RetailPage::PlayNotFoundTone() {
    chime_->Play(SoundFile(QStringLiteral("notfound.mp3"), RunDirectory()));
}

void RetailPage::OpenChooser(const std::vector<MatchRecord>& matches, long long pieces) {
    MatchChooserWindow chooser(matches, Settings(), window());
    chime_->Play(SoundFile(QStringLiteral("mobe1.mp3"), RunDirectory()));
    chooser.exec();
    if (chooser.Chosen()) AddGoods(*chooser.Chosen(), pieces);
    RefreshTotals();
    barcodeEdit_->clear();
    FocusBarcodeBoxAfterDialogs();
}

void RetailPage::SearchByName() {
    const QString part = nameEdit_->text();
    if (part.isEmpty()) return;
    // The barcode rides with the line, so one holding blanks is still found whole.
    const Result<std::vector<SearchLine>> lines =
        Store() ? SearchStockByName(*Store(), part) : std::vector<SearchLine>();
    nameLines_->SetLines(lines.ValueOr({}));
    if (!lines) ShowError(lines.Reason());
}

void RetailPage::AddSearchedGoods(int line) {
    // The line is taken once; Enter in 编辑框2 then goes back to the barcode lookup.
    nameList_->clearSelection();
    nameList_->setCurrentIndex(QModelIndex());
    const std::optional<SearchLine> chosen = nameLines_->Line(line);
    if (chosen && Store() != nullptr) {
        const Result<LookupResult> found = LookUpBarcode(*Store(), chosen->barcode, Dialogs());
        if (!found) {
            ShowError(found.Reason());
        } else if (!found->matches.empty()) {
            AddGoods(found->matches.front(), 1);
        } else if (found->priceCancelled) {
            ShowStatus(QStringLiteral("提示：已取消，该商品未定价。"));
        }
    }
    FocusBarcodeBoxAfterDialogs();
    RefreshTotals();
    barcodeEdit_->clear();
}

void RetailPage::Settle() {
    ShowStatus(QString());
    const Basket& basket = grid_->Items();
    const int n = basket.EntryCount();
    if (n == 0) {
        ShowError(QStringLiteral("没有可供保存的数据。"));
        barcodeEdit_->setFocus();
        return;
    }
    // Less money than the total is no payment: the cashier corrects 实收 (or empties it) and
    // settles again.
    const Money total = basket.BasketTotalAmount();
    const QString method = paymentBox_->currentText();
    QString password;
    if (method == MemberBalanceMethod()) {
        if (!member_) {
            ShowError(QStringLiteral("会员余额只能用于会员客户的结账。"));
            barcodeEdit_->setFocus();
            return;
        }
        // A short balance is told before the password is asked; both are checked again as
        // the sale is stored.
        const Result<CounterMember> now = Store() ? LookUpMember(*Store(), member_->card)
                                                  : Fail(QStringLiteral("没有打开的数据库。"));
        if (!now) {
            ShowError(now.Reason());
            FocusBarcodeBoxAfterDialogs();
            return;
        }
        if (now->balance < total) {
            ShowError(QStringLiteral("会员余额不足：余额 %1 元，应收 %2 元")
                          .arg(CentsText(now->balance), CentsText(total)));
            barcodeEdit_->setFocus();
            return;
        }
        const std::optional<QString> typed =
            PasswordQuestion().AskMemberPassword(QStringLiteral("请会员%1输入密码（应收 %2 元）：")
                                                     .arg(member_->name, CentsText(total)));
        if (!typed) {
            ShowStatus(QStringLiteral("提示：已取消会员余额支付。"));
            FocusBarcodeBoxAfterDialogs();
            return;
        }
        password = *typed;
    }
    // A payment other than cash is made to the amount: no change.
    const ChangeDue due = PaysInCash() ? ComputeChangeDue(total, tenderedEdit_->text())
                                       : ChangeDue{ChangeDue::Kind::kChange, Money()};
    if (const std::optional<QString> shortBy = ShortTenderReason(due)) {
        ShowError(*shortBy);
        tenderedEdit_->setFocus();
        tenderedEdit_->selectAll();
        return;
    }
    const DateTime now = Now();
    // A number shown before midnight belongs to another day (at the turn of the year, to
    // another year's tables) than the sale: the sale takes a number of its own moment, shown
    // in its place.
    if (Store() != nullptr) saleNumber_->setText(SaleNumberAt(*Store(), saleNumber_->text(), now));
    // The totals come from the basket itself, which the labels only mirror.
    SaleSummary sale{saleNumber_->text(), ToText(basket.BasketTotalQuantity()),
                     basket.BasketTotalAmount().ToText(), method};
    const QString card = member_ ? member_->card : QString();
    sale.cardNumber = card;
    sale.offers = basket.OfferNames();
    if (!sale.offers.isEmpty()) sale.saved = basket.Savings().ToText();
    sale.memberPassword = password;
    std::vector<BasketLine> lines;
    for (int k = 1; k <= n; ++k) lines.push_back(basket.ReadBasketLine(k, sale.saleNumber));
    // The money handed over counts when it covers the total; the receipt is taken from the
    // basket before the basket is emptied.
    const std::optional<Money> tendered = due.kind == ChangeDue::Kind::kChange
                                              ? std::optional<Money>(total + due.amount)
                                              : std::nullopt;
    Receipt receipt = MakeReceipt(Settings() ? ReadShopDetails(*Settings()) : ShopDetails(),
                                  sale.saleNumber, now, basket, tendered, method, card);

    const varnhold::Status settled = Store() != nullptr
                                         ? SettleSale(*Store(), sale, lines, now)
                                         : Fail(QStringLiteral("没有打开的数据库。"));
    if (settled) {
        ClearBasket();
        ResetCustomer();
        ShowNextSalesNumber();
        ShowStatus(QStringLiteral("提示：结账操作成功！"));
        QString figures =
            QStringLiteral("上一单　") + method + QStringLiteral("　应收 ") + CentsText(total);
        if (tendered) {
            figures += QStringLiteral(" / 实收 ") + CentsText(*tendered) +
                       QStringLiteral(" / 找零 ") + CentsText(due.amount);
        }
        lastSaleLabel_->setText(figures);
        lastReceipt_ = std::move(receipt);
        // The sale is stored whatever the printer does.
        if (Settings() != nullptr && ReadReceiptSettings(*Settings()).print) {
            PrintReceipt(*lastReceipt_);
        }
    } else {
        ShowError(settled.Reason());
    }
    FocusBarcodeBoxAfterDialogs();
}

void RetailPage::ClearBasket() {
    barcodeEdit_->clear();
    // The next customer pays in cash unless the cashier says otherwise.
    paymentBox_->setCurrentText(CashMethod());
    tenderedEdit_->clear();
    grid_->Model()->Clear();
    ShowTotals(QStringLiteral("0.00"), QStringLiteral("0"));
    barcodeEdit_->setFocus();
}

void RetailPage::CancelSale() {
    if (grid_->EntryCount() > 0 &&
        QMessageBox::question(window(), QStringLiteral("提示"), QStringLiteral("确定取消本单？"),
                              QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) != QMessageBox::Yes) {
        FocusBarcodeBoxAfterDialogs();
        return;
    }
    VoidBasket();
    FocusBarcodeBoxAfterDialogs();
}

void RetailPage::VoidBasket() {
    if (grid_->EntryCount() > 0 && Store() != nullptr) {
        const Basket& basket = grid_->Items();
        const DateTime now = Now();
        const CancelledBasket cancelled{SaleNumberAt(*Store(), saleNumber_->text(), now),
                                        basket.BasketTotalQuantity(), basket.BasketTotalAmount()};
        // A cancel that leaves no trace is what the record is for: the basket stays until it
        // is kept.
        if (const Result<void> kept = RecordVoid(*Store(), cancelled, now); !kept) {
            ShowError(kept.Reason());
            barcodeEdit_->setFocus();
            return;
        }
    }
    ClearBasket();
    ResetCustomer();
}

void RetailPage::ParkSale() {
    // A parked basket waits at list prices; the member leaves with the counter's next customer.
    const Result<int> number = Store() ? ParkBasket(*Store(), grid_->Items().AtListPrices(), Now())
                                       : Fail(QStringLiteral("没有打开的数据库。"));
    if (number) {
        ClearBasket();
        ResetCustomer();
        ShowStatus(QStringLiteral("提示：本单已挂起为%1号挂单，按F8取单。").arg(*number));
    } else {
        ShowError(number.Reason());
    }
    barcodeEdit_->setFocus();
}

void RetailPage::RecallSale() {
    if (Store() == nullptr) return;
    if (grid_->EntryCount() > 0) {
        ShowError(QStringLiteral("请先结算或挂起本单，再取单。"));
        barcodeEdit_->setFocus();
        return;
    }
    const std::vector<ScaleRule> rules = ScaleRules();
    Result<std::vector<HeldSale>> held = ListHeldSales(*Store(), rules);
    if (!held || held->empty()) {
        if (held) {
            ShowStatus(QStringLiteral("提示：没有挂单。"));
        } else {
            ShowError(held.Reason());
        }
        barcodeEdit_->setFocus();
        return;
    }
    HeldSalesWindow list(std::move(held).Value(), window());
    list.exec();
    if (const std::optional<int> number = list.Chosen()) {
        if (Result<std::vector<BasketEntry>> entries = TakeHeldSale(*Store(), *number, rules)) {
            // The running promotions price the basket again, as they would its goods scanned;
            // a label's amount stays the label's.
            for (BasketEntry& e : *entries) {
                if (!e.label) e.offers = OffersOfGoods(e.barcode, e.name);
            }
            grid_->Model()->Restore(std::move(entries).Value());
            RefreshTotals();
            ShowStatus(QStringLiteral("提示：已取回%1号挂单。").arg(*number));
        } else {
            ShowError(entries.Reason());
        }
    }
    FocusBarcodeBoxAfterDialogs();
}

bool RetailPage::PrintReceipt(const Receipt& receipt) {
    const varnhold::Status printed = PrintSlip(receipt.saleNumber, ReceiptRows(receipt));
    if (!printed) ShowError(QStringLiteral("小票打印失败：") + printed.Reason());
    return printed.Ok();
}

varnhold::Status RetailPage::PrintSlip(const QString& name, const std::vector<ReceiptRow>& rows) {
    if (printer_) return printer_->PrintSlip(name, rows);
    if (Settings() == nullptr) return Fail(QString());
    QtReceiptPrinter printer(ReadReceiptSettings(*Settings()), RunDirectory());
    return printer.PrintSlip(name, rows);
}

void RetailPage::CloseDay() {
    if (Store() == nullptr || !Store()->IsOpen()) {
        ShowError(QStringLiteral("没有打开的数据库。"));
        return;
    }
    const Result<std::vector<HeldSale>> held = ListHeldSales(*Store());
    if (!held) {
        ShowError(held.Reason());
        FocusBarcodeBoxAfterDialogs();
        return;
    }
    if (!held->empty() && QMessageBox::question(window(), QStringLiteral("交班"),
                                                QStringLiteral("还有挂单未处理，确定交班？"),
                                                QMessageBox::Yes | QMessageBox::No,
                                                QMessageBox::No) != QMessageBox::Yes) {
        FocusBarcodeBoxAfterDialogs();
        return;
    }
    CloseWindow close(*Store(), Now(), Settings() ? ReadShopDetails(*Settings()) : ShopDetails(),
                      window());
    close.exec();
    if (const std::optional<StoredClose>& stored = close.Stored()) {
        const QString& number = stored->record.number;
        // The close is stored whatever the printer does; its slip is printed even where the
        // counter prints no receipts.
        const varnhold::Status printed = PrintSlip(CloseSlipName(number), close.SlipRows());
        if (printed) {
            ShowStatus(QStringLiteral("提示：交班成功，交班号 %1。").arg(number));
        } else {
            ShowError(QStringLiteral("交班成功，交班号 %1，但交班单打印失败：%2")
                          .arg(number, printed.Reason()));
        }
    }
    FocusBarcodeBoxAfterDialogs();
}

void RetailPage::ReprintReceipt() {
    if (!lastReceipt_) {
        ShowError(QStringLiteral("还没有可重打的小票。"));
    } else if (PrintReceipt(*lastReceipt_)) {
        ShowStatus(QStringLiteral("提示：小票已重打。"));
    }
    barcodeEdit_->setFocus();
}

void RetailPage::OpenReturns() {
    if (Store() == nullptr) {
        ShowError(QStringLiteral("没有打开的数据库。"));
        return;
    }
    ReturnWindow returns(*Store(), Settings() ? ReadShopDetails(*Settings()) : ShopDetails(), &Now,
                         window());
    returns.exec();
    if (const std::optional<ReturnDone>& done = returns.Stored()) {
        ShowStatus(QStringLiteral("提示：退货成功，退款 %1 元。").arg(CentsText(done->refund)));
        // The return is stored whatever the printer does.
        if (Settings() != nullptr && ReadReceiptSettings(*Settings()).print) {
            const varnhold::Status printed = PrintSlip(done->returnNumber, returns.SlipRows());
            if (!printed) ShowError(QStringLiteral("小票打印失败：") + printed.Reason());
        }
    }
    FocusBarcodeBoxAfterDialogs();
}

}  // namespace varnhold
