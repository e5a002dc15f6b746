/*
 * Lists a stored sale by its number, takes per line the pieces that come back in the 本次退 column,
 * shows the refund and books the return. ReturnLinesModel holds the listed sale and one count per
 * line; setData checks each typed count with ReadReturnQuantity and emits QuantitiesChanged or
 * QuantityRefused, which the window turns into the refund label or the red problem line. ListSale
 * (Enter in the number box or 查找) must run first. Confirm (F12 or 确定退货) then commits any open
 * cell, stops while the last typed count was refused, books through BookReturn and keeps the
 * result for SlipRows.
 */
#include "checkout/ReturnWindow.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "checkout/Tender.h"
#include "common/Convert.h"
#include "widgets/WorkPage.h"

namespace varnhold {

// ---- the lines ----

int ReturnLinesModel::rowCount(const QModelIndex& parent) const {
    // A child index gets no rows because the list is flat, and there are no rows before a sale is
    // listed.
    return parent.isValid() || !sale_ ? 0 : static_cast<int>(sale_->lines.size());
}

int ReturnLinesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant ReturnLinesModel::data(const QModelIndex& index, int role) const {
    // rowCount() is 0 without a sale, so this check also keeps sale_ from being read while it is
    // empty.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    const SaleLineForReturn& line = sale_->lines[row];
    if (role == Qt::TextAlignmentRole) {
        // Columns from 单价 on are right-aligned so that amounts and counts line up; barcode and
        // name are left-aligned.
        return index.column() >= kUnitPrice ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                            : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    switch (index.column()) {
        case kBarcode:
            return line.barcode;
        case kName:
            return line.name;
        case kUnitPrice:
            return CentsText(line.unitPrice);
        case kSold:
            // A label's line is one piece of its weight.
            if (!line.weight.isEmpty()) return QStringLiteral("1（%1kg）").arg(line.weight);
            return ToText(line.sold);
        case kReturned:
            return ToText(line.returned);
        case kThisTime:
            return ToText(thisTime_[row]);
        default:
            return {};
    }
}

bool ReturnLinesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // flags makes only 本次退 editable, so any other column, or an invalid index (NoItemFlags), is
    // refused here.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const auto row = static_cast<std::size_t>(index.row());
    // A count the line refuses leaves the earlier count in place and only reports the reason.
    const Result<long long> pieces = ReadReturnQuantity(sale_->lines[row], value.toString());
    if (!pieces) {
        emit QuantityRefused(pieces.Reason());
        return false;
    }
    thisTime_[row] = *pieces;
    emit dataChanged(index, index);
    // QuantitiesChanged makes the window clear a refusal and show the new refund.
    emit QuantitiesChanged();
    return true;
}

Qt::ItemFlags ReturnLinesModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == kThisTime) f |= Qt::ItemIsEditable;
    return f;
}

QVariant ReturnLinesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const QStringList kHeaders = {QStringLiteral("条码"), QStringLiteral("商品名称"),
                                         QStringLiteral("单价"), QStringLiteral("已售"),
                                         QStringLiteral("已退"), QStringLiteral("本次退")};
    return kHeaders.value(section);
}

void ReturnLinesModel::SetSale(SaleForReturn sale) {
    beginResetModel();
    // The counts are reset to zeros inside the reset, so rows and counts always match the new
    // sale's lines.
    thisTime_.assign(sale.lines.size(), 0);
    sale_ = std::move(sale);
    endResetModel();
    // Emitted so the window shows the new sale's refund and drops a refusal left from the sale
    // listed before.
    emit QuantitiesChanged();
}

std::map<int, long long> ReturnLinesModel::Quantities() const {
    std::map<int, long long> quantities;
    for (std::size_t i = 0; i < thisTime_.size(); ++i) {
        // The map is keyed by the sale's line number, not the row, and lines with a zero count are
        // left out: row 2 with line number 5 and 3 pieces gives {5: 3}.
        if (thisTime_[i] != 0) quantities[sale_->lines[i].lineNumber] = thisTime_[i];
    }
    return quantities;
}

std::optional<Money> ReturnLinesModel::Refund() const {
    // Sums LineRefund over every row, zero counts included; ShowRefund treats an empty result as
    // 金额超出范围.
    std::optional<Money> total = Money();
    for (std::size_t i = 0; i < thisTime_.size(); ++i) {
        total += LineRefund(sale_->lines[i], thisTime_[i]);
    }
    return total;
}

// ---- the window ----

namespace {

constexpr int kRefundFontSize = 26;

bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

}  // namespace

// The list of the lines, which hands a 本次退 still being typed to the model on demand.
class ReturnLinesView : public QTableView {
public:
    using QTableView::QTableView;

    void FinishTyping() {
        // Without an open cell editor there is nothing to hand over.
        if (state() != EditingState) return;
        if (QWidget* editor = indexWidget(currentIndex())) {
            // commitData sends the editor's text through setData, which may refuse it and so set
            // refused_ in the window.
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
};

ReturnWindow::ReturnWindow(StoreDatabase& store, ShopDetails shop, std::function<DateTime()> clock,
                           QWidget* parent)
    : QDialog(parent), store_(store), shop_(std::move(shop)), clock_(std::move(clock)) {
    setObjectName(QStringLiteral("退货窗口"));
    setWindowTitle(QStringLiteral("退货"));
    setModal(true);
    setFixedSize(680, 470);

    AddControl<QLabel>(this, "透明标签退货单号", {12, 14, 86, 24}, QStringLiteral("销售单号："));
    numberEdit_ = AddControl<QLineEdit>(this, "退货单号编辑框", {98, 10, 250, 30});
    numberEdit_->setPlaceholderText(QStringLiteral("输入或扫描销售单号，按回车"));
    auto* find =
        AddControl<QPushButton>(this, "退货查找按钮", {356, 9, 76, 32}, QStringLiteral("查找"));
    saleLabel_ = AddControl<QLabel>(this, "退货原单标签", {444, 14, 224, 24});
    saleLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    list_ = AddControl<ReturnLinesView>(this, "退货明细表", {12, 50, 656, 290});
    // The model is parented by the list view, so Qt frees it with the view.
    lines_ = new ReturnLinesModel(list_);
    list_->setModel(lines_);
    list_->setSelectionBehavior(QAbstractItemView::SelectItems);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets a digit typed on the current cell start the edit, so a count is typed
    // without opening the cell first.
    list_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    list_->verticalHeader()->hide();
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every column in full inside the list: 13-digit barcodes, names of some 16 characters.
    const int widths[] = {150, 210, 80, 62, 62, 88};
    for (int c = 0; c < ReturnLinesModel::kColumnCount; ++c) list_->setColumnWidth(c, widths[c]);

    AddControl<QLabel>(this, "退货说明标签", {12, 352, 380, 24},
                       QStringLiteral("在“本次退”中输入要退的件数；F12 确定退货，Esc 取消。"));
    AddControl<QLabel>(this, "透明标签退款", {420, 354, 60, 24}, QStringLiteral("退款："));
    refundLabel_ = AddControl<QLabel>(this, "退款金额标签", {480, 344, 188, 40});
    refundLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont refundFont = refundLabel_->font();
    refundFont.setBold(true);
    refundFont.setPixelSize(kRefundFontSize);
    refundLabel_->setFont(refundFont);

    problemLabel_ = AddControl<QLabel>(this, "退货提示", {12, 388, 656, 24});
    problemLabel_->setStyleSheet(QStringLiteral("color: rgb(220, 0, 0); font-weight: bold;"));

    confirmButton_ =
        AddControl<QPushButton>(this, "退货确定", {404, 424, 128, 34}, QStringLiteral("确定退货"));
    auto* cancel =
        AddControl<QPushButton>(this, "退货取消", {540, 424, 128, 34}, QStringLiteral("取消"));
    // Enter belongs to the number box and to the cells: no button takes it.
    for (QPushButton* button : {find, confirmButton_, cancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    connect(numberEdit_, &QLineEdit::returnPressed, this, &ReturnWindow::ListSale);
    connect(find, &QPushButton::clicked, this, &ReturnWindow::ListSale);
    connect(confirmButton_, &QPushButton::clicked, this, &ReturnWindow::Confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // An accepted count, or a newly listed sale, lifts an earlier refusal.
    connect(lines_, &ReturnLinesModel::QuantitiesChanged, this, [this] {
        refused_ = false;
        problemLabel_->clear();
        ShowRefund();
    });
    // The refusal is remembered so that Confirm stops until the count is typed again.
    connect(lines_, &ReturnLinesModel::QuantityRefused, this, [this](const QString& reason) {
        refused_ = true;
        ShowProblem(reason);
    });
    ShowRefund();
    numberEdit_->setFocus();
}

std::vector<ReceiptRow> ReturnWindow::SlipRows() const {
    return stored_ ? ReturnReceiptRows(shop_, *stored_) : std::vector<ReceiptRow>();
}

void ReturnWindow::keyPressEvent(QKeyEvent* event) {
    // F12 counts only with no modifier other than the keypad flag.
    if (event->key() == Qt::Key_F12 && !(event->modifiers() & ~Qt::KeypadModifier)) {
        Confirm();
        return;
    }
    // An Enter that no control took closes nothing.
    if (IsEnter(event)) return;
    // Other keys, Esc among them, go to QDialog, whose Esc rejects the window.
    QDialog::keyPressEvent(event);
}

void ReturnWindow::ListSale() {
    // clock_ supplies the present time for loading the sale.
    Result<SaleForReturn> sale = LoadSaleForReturn(store_, numberEdit_->text(), clock_());
    if (!sale) {
        ShowProblem(sale.Reason());
        numberEdit_->setFocus();
        numberEdit_->selectAll();
        return;
    }
    problemLabel_->clear();
    saleLabel_->setText(QStringLiteral("支付方式：") + sale->paymentMethod);
    // The box is rewritten with the sale number as stored, which may differ from what was typed.
    numberEdit_->setText(sale->saleNumber);
    lines_->SetSale(std::move(sale).Value());
    const std::vector<SaleLineForReturn>& lines = lines_->Sale()->lines;
    if (lines.empty()) return;
    // The cursor waits on the first line that can still come back, ready for its 本次退.
    std::size_t first = 0;
    while (first + 1 < lines.size() && lines[first].Returnable() == 0) ++first;
    list_->setFocus();
    list_->setCurrentIndex(lines_->index(static_cast<int>(first), ReturnLinesModel::kThisTime));
}

void ReturnWindow::Confirm() {
    if (!lines_->Sale()) {
        ShowProblem(QStringLiteral("请先输入销售单号并按回车列出商品。"));
        numberEdit_->setFocus();
        return;
    }
    // A 本次退 still being typed counts as typed. One the line did not take stops the return
    // until it is typed again: the cashier meant to give back something other than is shown.
    list_->FinishTyping();
    // A refused count blocks booking, even though the model still holds the earlier accepted count
    // for that line.
    if (refused_) return;
    Result<ReturnDone> done =
        BookReturn(store_, lines_->Sale()->saleNumber, lines_->Quantities(), clock_());
    if (!done) {
        ShowProblem(done.Reason());
        return;
    }
    // The booked return is kept so that SlipRows can build the slip after the window closes.
    stored_ = std::move(done).Value();
    accept();
}

void ReturnWindow::ShowRefund() {
    const std::optional<Money> refund = lines_->Refund();
    // An empty refund means the sum did not fit, and the label says so instead of showing an
    // amount.
    refundLabel_->setText(refund ? CentsText(*refund) : QStringLiteral("金额超出范围"));
}

void ReturnWindow::ShowProblem(const QString& reason) { problemLabel_->setText(reason); }

}  // namespace varnhold
