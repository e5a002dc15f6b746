/*
 * Runs the shift-close dialog. The figures are collected from the store for the given time when
 * the dialog is made. They are shown as a table per payment method, a void count and a cash
 * reckoning. The cashier types the opening float, the counted cash and the float to keep, and the
 * expected cash and the difference update with each change. Confirm checks the three amounts,
 * books the close and accepts the dialog; only after that does SlipRows return rows for the slip.
 * When the figures could not be collected, the reason is shown and confirming is disabled.
 */
#include "checkout/CloseWindow.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "checkout/Tender.h"
#include "common/Convert.h"
#include "common/Money.h"

namespace varnhold {
namespace {

// Used both for the message line and for a nonzero cash difference.
const QString kRed = QStringLiteral("color: rgb(220, 0, 0);");

template <class T, class... Args>
T* Named(const char* name, QWidget* parent, Args&&... args) {
    // The extra arguments come before the parent, matching constructors that take the parent last,
    // such as a table's row and column counts or a button's text.
    auto* control = new T(std::forward<Args>(args)..., parent);
    control->setObjectName(QString::fromUtf8(name));
    return control;
}

// Amounts are typed as the counter takes prices: up to two decimals, full-width digits fold.
std::optional<Money> TypedAmount(const QLineEdit* edit) { return ReadPriceEntry(edit->text()); }

QString Counted(int count, Money amount) {
    // Gives the count, a full-width space, then the amount.
    return QStringLiteral("%1笔　%2").arg(count).arg(CentsText(amount));
}

}  // namespace

CloseWindow::CloseWindow(StoreDatabase& store, DateTime now, ShopDetails shop, QWidget* parent)
    : QDialog(parent),
      store_(store),
      now_(now),
      shop_(std::move(shop)),
      figures_(CollectClose(store, now)) {
    setObjectName(QStringLiteral("交班窗口"));
    setWindowTitle(QStringLiteral("交班"));
    setModal(true);
    // The controls must exist before ShowFigures fills them from the figures collected in the
    // initializer.
    BuildControls();
    ShowFigures();
}

void CloseWindow::BuildControls() {
    auto* page = new QVBoxLayout(this);
    page->setSpacing(10);

    auto* heading = new QHBoxLayout;
    numberLabel_ = Named<QLabel>("交班号标签", this);
    QFont bold = numberLabel_->font();
    bold.setBold(true);
    // The label is bold and 1.2 times larger, and the same font is reused for the expected cash
    // and the difference.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    numberLabel_->setFont(bold);
    timesLabel_ = Named<QLabel>("交班时间标签", this);
    timesLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    heading->addWidget(numberLabel_);
    heading->addStretch();
    heading->addWidget(timesLabel_);
    page->addLayout(heading);

    table_ = Named<QTableWidget>("交班汇总表", this, 0, 5);
    table_->setHorizontalHeaderLabels({QStringLiteral("支付方式"), QStringLiteral("销售笔数"),
                                       QStringLiteral("销售金额"), QStringLiteral("退货笔数"),
                                       QStringLiteral("退货金额")});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setFocusPolicy(Qt::NoFocus);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A fixed row height lets ShowFigures size the table exactly to its rows.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 10);
    page->addWidget(table_);

    voidsLabel_ = Named<QLabel>("作废标签", this);
    page->addWidget(voidsLabel_);

    auto* cash = new QFormLayout;
    cash->setLabelAlignment(Qt::AlignRight);
    floatEdit_ = Named<QLineEdit>("备用金编辑框", this);
    cashSalesLabel_ = Named<QLabel>("现金销售标签", this);
    cashRefundsLabel_ = Named<QLabel>("现金退款标签", this);
    expectedLabel_ = Named<QLabel>("应有现金标签", this);
    expectedLabel_->setFont(bold);
    countedEdit_ = Named<QLineEdit>("实点现金编辑框", this);
    differenceLabel_ = Named<QLabel>("差额标签", this);
    differenceLabel_->setFont(bold);
    keptEdit_ = Named<QLineEdit>("留存编辑框", this);
    for (QLineEdit* edit : {floatEdit_, countedEdit_, keptEdit_}) edit->setMaximumWidth(160);
    cash->addRow(QStringLiteral("备用金："), floatEdit_);
    cash->addRow(QStringLiteral("现金销售："), cashSalesLabel_);
    cash->addRow(QStringLiteral("现金退款："), cashRefundsLabel_);
    cash->addRow(QStringLiteral("应有现金："), expectedLabel_);
    cash->addRow(QStringLiteral("实点现金："), countedEdit_);
    cash->addRow(QStringLiteral("差额："), differenceLabel_);
    cash->addRow(QStringLiteral("留存备用金："), keptEdit_);
    page->addLayout(cash);

    messageLabel_ = Named<QLabel>("交班提示", this);
    messageLabel_->setStyleSheet(kRed);
    messageLabel_->setWordWrap(true);
    page->addWidget(messageLabel_);

    auto* buttons = new QHBoxLayout;
    confirmButton_ = Named<QPushButton>("交班确定", this, QStringLiteral("确定交班"));
    cancelButton_ = Named<QPushButton>("交班取消", this, QStringLiteral("取消"));
    // Enter in an amount must not book the close before the cash is counted: it moves on.
    for (QPushButton* button : {confirmButton_, cancelButton_}) {
        button->setAutoDefault(false);
        button->setMinimumSize(100, 32);
    }
    buttons->addStretch();
    buttons->addWidget(confirmButton_);
    buttons->addWidget(cancelButton_);
    page->addLayout(buttons);

    connect(floatEdit_, &QLineEdit::textChanged, this, &CloseWindow::ShowCash);
    connect(countedEdit_, &QLineEdit::textChanged, this, &CloseWindow::ShowCash);
    // Enter moves from the float to the counted cash, then to the kept float, then confirms.
    // Selecting all lets the next amount be typed over.
    connect(floatEdit_, &QLineEdit::returnPressed, countedEdit_, [this] {
        countedEdit_->setFocus();
        countedEdit_->selectAll();
    });
    connect(countedEdit_, &QLineEdit::returnPressed, keptEdit_, [this] {
        keptEdit_->setFocus();
        keptEdit_->selectAll();
    });
    connect(keptEdit_, &QLineEdit::returnPressed, this, &CloseWindow::Confirm);
    // A refusal stands until the cashier corrects an amount.
    for (QLineEdit* edit : {floatEdit_, countedEdit_, keptEdit_}) {
        // textEdited fires only when the cashier types, not on setText, so the prefills clear
        // nothing. When the figures failed, their reason is never cleared.
        connect(edit, &QLineEdit::textEdited, this, [this] {
            if (figures_) messageLabel_->clear();
        });
    }
    connect(confirmButton_, &QPushButton::clicked, this, &CloseWindow::Confirm);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(560);
}

void CloseWindow::ShowFigures() {
    if (!figures_) {
        // Without figures, ShowCash still runs and shows a dash for the expected cash.
        messageLabel_->setText(figures_.Reason());
        confirmButton_->setEnabled(false);
        ShowCash();
        return;
    }
    const CloseFigures& f = *figures_;
    numberLabel_->setText(QStringLiteral("交班号：") + f.number);
    timesLabel_->setText(QStringLiteral("%1 至 %2").arg(f.startTime, f.endTime));

    auto cell = [this](int row, int column, const QString& text) {
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(column == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
        table_->setItem(row, column, item);
    };
    // There is one row per payment method plus the total row, so three methods give four rows.
    table_->setRowCount(static_cast<int>(f.methods.size()) + 1);
    int row = 0;
    for (const MethodFigures& m : f.methods) {
        cell(row, 0, m.method);
        cell(row, 1, ToText(m.salesCount));
        cell(row, 2, CentsText(m.salesAmount));
        cell(row, 3, ToText(m.returnCount));
        cell(row, 4, CentsText(m.returnAmount));
        ++row;
    }
    cell(row, 0, QStringLiteral("合计"));
    cell(row, 1, ToText(f.salesCount));
    cell(row, 2, CentsText(f.salesAmount));
    cell(row, 3, ToText(f.returnCount));
    cell(row, 4, CentsText(f.returnAmount));
    for (int column = 0; column < table_->columnCount(); ++column) {
        QFont font = table_->item(row, column)->font();
        font.setBold(true);
        table_->item(row, column)->setFont(font);
    }
    // Every line shows without scrolling.
    int height = table_->horizontalHeader()->sizeHint().height() + 2 * table_->frameWidth();
    // The height is the header, the frame on both sides and every row.
    for (int r = 0; r < table_->rowCount(); ++r) height += table_->rowHeight(r);
    table_->setFixedHeight(height);

    voidsLabel_->setText(QStringLiteral("作废：") + Counted(f.voidCount, f.voidAmount));
    cashSalesLabel_->setText(CentsText(f.cashSales));
    cashRefundsLabel_->setText(CentsText(f.cashRefunds));
    // Both fields start from the same prefill, and the cashier may change the kept float.
    floatEdit_->setText(CentsText(f.floatPrefill));
    keptEdit_->setText(CentsText(f.floatPrefill));
    // The cash labels are filled from the prefilled float before the focus goes to the counted
    // cash, the one amount the cashier must type.
    ShowCash();
    countedEdit_->setFocus();
}

void CloseWindow::ShowCash() {
    const std::optional<Money> openingFloat = TypedAmount(floatEdit_);
    const std::optional<Money> expected =
        figures_ && openingFloat ? ExpectedCash(*openingFloat, *figures_) : std::nullopt;
    expectedLabel_->setText(expected ? CentsText(*expected) : QStringLiteral("—"));
    const std::optional<Money> counted = TypedAmount(countedEdit_);
    const std::optional<Money> difference =
        counted && expected ? *counted - expected : std::nullopt;
    differenceLabel_->setText(difference ? CentsText(*difference) : QString());
    differenceLabel_->setStyleSheet(difference && *difference != Money() ? kRed : QString());
}

void CloseWindow::Refuse(const QString& reason, QLineEdit* where) {
    // Focusing and selecting the field lets the correction replace the bad text.
    messageLabel_->setText(reason);
    where->setFocus();
    where->selectAll();
}

void CloseWindow::Confirm() {
    // Once a close is booked, later calls do nothing, so a dialog books at most one close.
    if (!figures_ || stored_) return;
    const std::optional<Money> openingFloat = TypedAmount(floatEdit_);
    // The amounts are checked in screen order, so the first bad one gets the focus.
    if (!openingFloat)
        return Refuse(QStringLiteral("备用金不是有效的金额，请重新输入。"), floatEdit_);
    const std::optional<Money> counted = TypedAmount(countedEdit_);
    if (!counted) {
        return Refuse(QStringLiteral("实点现金不是有效的金额，请输入点过的现金。"), countedEdit_);
    }
    const std::optional<Money> kept = TypedAmount(keptEdit_);
    if (!kept) return Refuse(QStringLiteral("留存备用金不是有效的金额，请重新输入。"), keptEdit_);
    Result<StoredClose> booked = BookClose(store_, *openingFloat, *counted, *kept, now_);
    // A booking failure shows its reason and sends the cashier back to the counted cash.
    if (!booked) return Refuse(booked.Reason(), countedEdit_);
    // The booked close is kept for SlipRows before the dialog closes.
    stored_ = std::move(*booked);
    accept();
}

std::vector<ReceiptRow> CloseWindow::SlipRows() const {
    // The result is empty until a close has been booked.
    return stored_ ? CloseSlipRows(shop_, *stored_) : std::vector<ReceiptRow>();
}

}  // namespace varnhold
