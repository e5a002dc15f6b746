#include "checkout/RetailPage.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "checkout/BasketGrid.h"
#include "checkout/ChimePlayer.h"
#include "checkout/Lookup.h"
#include "checkout/MatchChooserWindow.h"
#include "checkout/Settlement.h"
#include "common/DateTime.h"
#include "store/DocumentNumbers.h"
#include "store/StoreDatabase.h"

namespace varnhold {

namespace {

template <typename T>
T* Make(QWidget* parent, const char16_t* name, const QString& text, int x, int y, int w, int h) {
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromUtf16(name));
    if constexpr (!std::is_same_v<T, QWidget> && !std::is_same_v<T, QListWidget>) {
        widget->setText(text);
    }
    widget->setGeometry(x, y, w, h);
    return widget;
}

bool IsEnter(QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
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
    connect(grid_, &BasketGrid::TotalsChanged, this, &RetailPage::RefreshTotals);

    auto* panel = Make<QWidget>(this, u"图片框2", {}, 8, 32, 353, 482);
    Make<QLabel>(panel, u"透明标签66", QStringLiteral("录入条码："), 10, 12, 80, 24);
    barcodeEdit_ = Make<QLineEdit>(panel, u"编辑框1", {}, 90, 10, 180, 28);
    addButton_ = Make<QPushButton>(panel, u"按钮14", QStringLiteral("添加"), 276, 8, 68, 32);
    Make<QLabel>(panel, u"透明标签5", QStringLiteral("销售单号："), 10, 50, 80, 24);
    saleNumber_ = Make<QLabel>(panel, u"透明标签2", {}, 90, 50, 250, 24);
    totalAmount_ = Make<QLabel>(panel, u"标签2", QStringLiteral("0.00"), 10, 80, 333, 64);
    totalAmount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont big = totalAmount_->font();
    big.setPixelSize(48);
    big.setBold(true);
    totalAmount_->setFont(big);
    Make<QLabel>(panel, u"透明标签1", QStringLiteral("总数量："), 10, 150, 80, 24);
    totalQuantity_ = Make<QLabel>(panel, u"透明标签3", QStringLiteral("0"), 90, 150, 100, 24);
    auto* plain =
        Make<QRadioButton>(panel, u"单选框9", QStringLiteral("普通客户"), 10, 180, 100, 24);
    plain->setChecked(true);
    Make<QRadioButton>(panel, u"单选框10", QStringLiteral("会员客户"), 120, 180, 100, 24);
    auto* settle = Make<QPushButton>(panel, u"按钮2", QStringLiteral("结  算"), 10, 212, 160, 44);
    auto* cancel = Make<QPushButton>(panel, u"按钮30", QStringLiteral("取  消"), 183, 212, 160, 44);

    auto* search = Make<QWidget>(panel, u"图片框8", {}, 10, 266, 333, 206);
    Make<QLabel>(search, u"透明标签6", QStringLiteral("名称搜索："), 0, 2, 80, 24);
    nameEdit_ = Make<QLineEdit>(search, u"编辑框2", {}, 80, 0, 253, 28);
    nameList_ = Make<QListWidget>(search, u"列表框3", {}, 0, 32, 333, 174);
    nameList_->setUniformItemSizes(true);

    barcodeEdit_->installEventFilter(this);
    nameList_->installEventFilter(this);
    connect(addButton_, &QPushButton::clicked, this, &RetailPage::AddScannedBarcode);
    connect(settle, &QPushButton::clicked, this, &RetailPage::Settle);
    connect(cancel, &QPushButton::clicked, this, &RetailPage::ClearBasket);
    connect(nameEdit_, &QLineEdit::textChanged, this, &RetailPage::SearchByName);
    connect(nameList_, &QListWidget::itemClicked, this, &RetailPage::AddSearchedGoods);
}

void RetailPage::SetPricingDialogs(std::unique_ptr<PricingDialogs> dialogs) {
    dialogs_ = std::move(dialogs);
}

PricingDialogs& RetailPage::Dialogs() {
    // Questions belong over the main window, which is this page's window.
    if (!dialogs_) dialogs_ = std::make_unique<WidgetPricingDialogs>(window());
    return *dialogs_;
}

bool RetailPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == barcodeEdit_ && IsEnter(event)) {
        AddScannedBarcode();
        return true;  // the edit box never sees the Enter of a scan
    }
    if (watched == nameList_ && IsEnter(event) && nameList_->currentItem() != nullptr) {
        AddSearchedGoods(nameList_->currentItem());
        return true;
    }
    return QWidget::eventFilter(watched, event);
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

void RetailPage::ShowError(const QString& text) {
    Status().SetTextColour(QColor(255, 0, 0));
    Status().Show(text);
}

void RetailPage::RefreshTotals() {
    totalAmount_->setText(grid_->BasketTotalAmount());
    totalQuantity_->setText(grid_->BasketTotalQuantity());
}

void RetailPage::AddScannedBarcode() {
    const QString barcode = barcodeEdit_->text();
    if (barcode.isEmpty()) {
        ShowStatus(QStringLiteral("错误：不能查找空条码！"));
    } else {
        ShowStatus(QString());
        const std::vector<MatchRecord> matches =
            Store() ? LookUpBarcode(*Store(), barcode, Dialogs()) : std::vector<MatchRecord>();
        if (matches.size() == 1) {
            grid_->AddToBasket(matches.front());
            RefreshTotals();
        } else if (matches.size() > 1) {
            ShowStatus(QStringLiteral("提示：此条码指向了多个商品，需要再次选择。"));
            OpenChooser(matches);
        } else if (Store() && !Store()->LastError().isEmpty()) {
            ShowError(QStringLiteral("错误：") + Store()->LastError());
        } else {
            ShowError(QStringLiteral("错误：没有找到与此条码相关的信息。"));
        }
    }
    barcodeEdit_->clear();
    FocusBarcodeBoxAfterDialogs();
}

void RetailPage::OpenChooser(const std::vector<MatchRecord>& matches) {
    MatchChooserWindow chooser(matches, Settings(), window());
    chime_->Play(QDir(RunDirectory()).filePath(QStringLiteral("mobe1.mp3")));
    chooser.exec();
    if (chooser.Chosen()) grid_->AddToBasket(*chooser.Chosen());
    RefreshTotals();
    barcodeEdit_->clear();
    FocusBarcodeBoxAfterDialogs();
}

void RetailPage::SearchByName() {
    const QString part = nameEdit_->text();
    if (part.isEmpty()) return;
    nameList_->setUpdatesEnabled(false);
    nameList_->clear();
    for (const SearchLine& line :
         Store() ? SearchStockByName(*Store(), part) : std::vector<SearchLine>()) {
        auto* item = new QListWidgetItem(line.text);
        // The barcode rides with the line, so one holding blanks is still found whole.
        item->setData(Qt::UserRole, line.barcode);
        nameList_->addItem(item);
    }
    nameList_->setUpdatesEnabled(true);
    if (Store() && !Store()->LastError().isEmpty()) {
        ShowError(QStringLiteral("错误：") + Store()->LastError());
    }
}

void RetailPage::AddSearchedGoods(QListWidgetItem* item) {
    if (item != nullptr && Store() != nullptr) {
        const std::vector<MatchRecord> matches =
            LookUpBarcode(*Store(), item->data(Qt::UserRole).toString(), Dialogs());
        if (!matches.empty()) grid_->AddToBasket(matches.front());
        if (matches.empty() && !Store()->LastError().isEmpty()) {
            ShowError(QStringLiteral("错误：") + Store()->LastError());
        }
    }
    FocusBarcodeBoxAfterDialogs();
    RefreshTotals();
    barcodeEdit_->clear();
}

void RetailPage::Settle() {
    ShowStatus(QString());
    const int n = grid_->EntryCount();
    if (n == 0) {
        ShowStatus(QStringLiteral("错误：没有可供保存的数据。"));
        barcodeEdit_->setFocus();
        return;
    }
    const DateTime now = Now();
    if (saleNumber_->text().isEmpty()) ShowNextSalesNumber();
    // The totals come from the basket itself, which the labels only mirror.
    const SaleSummary sale{saleNumber_->text(), grid_->BasketTotalQuantity(),
                           grid_->BasketTotalAmount()};
    std::vector<BasketLine> lines;
    for (int k = 1; k <= n; ++k) lines.push_back(grid_->ReadBasketLine(k, sale.saleNumber));

    QString reason = QStringLiteral("没有打开的数据库。");
    if (Store() != nullptr && SettleSale(*Store(), sale, lines, now, &reason)) {
        ClearBasket();
        ShowNextSalesNumber();
        ShowStatus(QStringLiteral("提示：结账操作成功！"));
    } else {
        ShowStatus(QStringLiteral("错误：") + reason);
    }
    barcodeEdit_->setFocus();
}

void RetailPage::ClearBasket() {
    barcodeEdit_->clear();
    grid_->RemoveAllEntries();
    totalAmount_->setText(QStringLiteral("0.00"));
    totalQuantity_->setText(QStringLiteral("0"));
    barcodeEdit_->setFocus();
}

}  // namespace varnhold
