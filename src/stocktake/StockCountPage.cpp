/*
 * Runs a stock count from the screen against the count kept in the store. ShowOpenCount reloads
 * the count under way into model_ and sets number_, and EnableControls and every action read that
 * field to tell whether a count is open. A scan goes from ReadCountScan through FindCountGoods,
 * ChooseGoods when a barcode has several records, and AddToCount, then into the model by PutRow.
 * Typed quantities reach TypeCount through the model's CountTyped signal. Begin, finish and
 * abandon each change the store first and then reload the page from it, so the page never keeps
 * state the store lacks.
 */
#include "stocktake/StockCountPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

#include "stocktake/CountListModel.h"
#include "stocktake/StockCount.h"
#include "store/StoreDatabase.h"
#include "store/Tables.h"
#include "widgets/ListView.h"
#include "widgets/MatchChooserWindow.h"
#include "widgets/PageLayout.h"

namespace varnhold {

StockCountPage::StockCountPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("StockCountPage"));
    countLabel_ = AddControl<QLabel>(this, "盘点单号标签", {8, 32, 160, 44});
    begin_ = AddControl<QPushButton>(this, "开始盘点", {8, 80, 160, 28});
    barcodeEdit_ = AddControl<QLineEdit>(this, "盘点条码编辑框", {8, 116, 160, 24});
    clearUncounted_ = AddControl<QCheckBox>(this, "未盘清零", {8, 148, 160, 24});
    finish_ = AddControl<QPushButton>(this, "完成盘点", {8, 180, 160, 28});
    abandon_ = AddControl<QPushButton>(this, "放弃盘点", {8, 216, 160, 28});
    list_ = AddControl<ListView>(this, "盘点明细表", {176, 32, 697, 470});
    totals_ = AddControl<QLabel>(this, "盘点合计标签", {176, 502, 697, 26});
    countLabel_->setWordWrap(true);
    begin_->setText(QStringLiteral("开始盘点"));
    finish_->setText(QStringLiteral("完成盘点"));
    abandon_->setText(QStringLiteral("放弃盘点"));
    clearUncounted_->setText(QStringLiteral("未盘清零"));
    barcodeEdit_->setPlaceholderText(QStringLiteral("扫描或输入条码"));

    model_ = new CountListModel(this);
    list_->ShowModel(model_);
    // One width per column, indexed by column number, so CountListModel::kColumns must not exceed
    // the eight widths given here.
    const int widths[] = {110, 150, 45, 80, 70, 70, 60, 80};
    for (int column = 0; column < CountListModel::kColumns; ++column) {
        list_->SetColumnWidth(column, widths[column]);
    }
    // Only 实盘数量 takes typing (the model says which cells do).
    list_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    KeepColumnWidths(list_, QStringLiteral("表301"));

    connect(begin_, &QPushButton::clicked, this, &StockCountPage::BeginCount);
    connect(barcodeEdit_, &QLineEdit::returnPressed, this, &StockCountPage::ScanBarcode);
    connect(finish_, &QPushButton::clicked, this, &StockCountPage::FinishCount);
    connect(abandon_, &QPushButton::clicked, this, &StockCountPage::AbandonCount);
    connect(model_, &CountListModel::CountTyped, this, &StockCountPage::TypeCount);
    // No store has been read yet and number_ is empty, so the page starts with empty totals and
    // only 开始盘点 enabled.
    ShowTotals();
    EnableControls();
}

Result<void> StockCountPage::StartUp() {
    // Loads any count left under way, including one begun before a restart.
    ShowOpenCount();
    return Done();
}

// The costs of the goods may have changed on other pages: the list is read afresh.
void StockCountPage::PrepareOpening() { ShowOpenCount(); }

// The list fills the page beside the panel, the totals below it.
void StockCountPage::LayOut(QSize area) {
    // The list starts at x 176, so left is 168 and the list takes the area's width less the margin
    // and that 168.
    const int left = list_->x() - 8;
    SetWidth(list_, area.width() - kPageWidthMargin - left);
    // Leaves room below the list for the totals label, which is then moved to the list's bottom
    // edge.
    SetHeight(list_, area.height() - kPageHeightMargin - totals_->height());
    SetTop(totals_, list_->y() + list_->height());
    SetWidth(totals_, list_->width());
}

void StockCountPage::ShowOpenCount() {
    // Cleared first so that any failure below leaves the page showing no count, with its controls
    // disabled.
    number_.clear();
    std::vector<CountRow> rows;
    if (Store() != nullptr) {
        const Result<std::optional<OpenCountInfo>> open = FindOpenCount(*Store());
        if (!open) {
            Status().ShowError(open.Reason());
        } else if (*open) {
            Result<CountSheet> sheet = LoadOpenCount(*Store());
            if (!sheet) {
                Status().ShowError(sheet.Reason());
            } else {
                number_ = sheet->count.number;
                countLabel_->setText(QStringLiteral("盘点单号：%1\n开始：%2")
                                         .arg(sheet->count.number, sheet->count.startTime));
                rows = std::move(sheet->rows);
            }
        }
    }
    if (number_.isEmpty()) countLabel_->setText(QStringLiteral("没有正在进行的盘点。"));
    // The model gets an empty list when there is no count or reading it failed.
    model_->SetRows(std::move(rows));
    ShowTotals();
    EnableControls();
}

void StockCountPage::EnableControls() {
    const bool open = !number_.isEmpty();
    begin_->setEnabled(!open);
    barcodeEdit_->setEnabled(open);
    clearUncounted_->setEnabled(open);
    finish_->setEnabled(open);
    abandon_->setEnabled(open);
}

void StockCountPage::ShowTotals() {
    const std::optional<CountTotals> totals = TotalsOf(model_->Rows());
    if (!totals) {
        totals_->setText(QStringLiteral("盈亏金额超出可计算的范围。"));
        return;
    }
    // Subtracting through std::optional gives nothing when the result is out of range, and the net
    // then shows as empty text; gains of 12.50 and losses of 3.00 show 9.50.
    const std::optional<Money> net = std::optional<Money>(totals->gains) - totals->losses;
    totals_->setText(QStringLiteral("已盘 %1 种　盘盈 %2 种 %3 元　盘亏 %4 种 %5 元　盈亏 %6 元")
                         .arg(model_->rowCount())
                         .arg(totals->gainKinds)
                         .arg(totals->gains.ToText())
                         .arg(totals->lossKinds)
                         .arg(totals->losses.ToText())
                         .arg(net ? net->ToText() : QString()));
}

void StockCountPage::BeginCount() {
    if (Store() == nullptr) return;
    const Result<QString> number = StartCount(*Store(), Now());
    // Reloads before checking the answer, so a refused start still shows whatever count the store
    // holds.
    ShowOpenCount();
    if (!number) {
        Status().ShowError(number.Reason());
        return;
    }
    Status().Show(QStringLiteral("提示：盘点已开始，盘点单号 %1。").arg(*number));
    barcodeEdit_->setFocus();
}

std::optional<StockRecord> StockCountPage::ChooseGoods(const std::vector<StockRecord>& goods) {
    std::vector<MatchRecord> candidates;
    for (const StockRecord& record : goods) {
        // Candidates are built in the same order as goods, so the position of the chosen candidate
        // also indexes goods.
        candidates.push_back({record.barcode, record.name, record.unit, record.spec, record.price});
    }
    Status().Show(QStringLiteral("提示：此条码指向了多个商品，需要再次选择。"));
    MatchChooserWindow chooser(candidates, Settings(), window());
    chooser.exec();
    if (!chooser.Chosen()) return std::nullopt;
    // Matches by equality of the candidate's fields; two records with the same barcode, name,
    // unit, spec and price resolve to the first of them.
    const auto at = std::find(candidates.begin(), candidates.end(), *chooser.Chosen());
    if (at == candidates.end()) return std::nullopt;
    return goods[static_cast<std::size_t>(at - candidates.begin())];
}

void StockCountPage::ScanBarcode() {
    // The text is read and cleared before the checks, so a scan made while no count is open is
    // dropped rather than left in the box.
    const CountScan scan = ReadCountScan(barcodeEdit_->text());
    barcodeEdit_->clear();
    if (Store() == nullptr || number_.isEmpty()) return;
    const Result<std::vector<StockRecord>> goods = FindCountGoods(*Store(), scan.barcode);
    if (!goods) {
        Status().ShowError(goods.Reason());
        return;
    }
    const std::optional<StockRecord> chosen =
        goods->size() == 1 ? std::optional<StockRecord>(goods->front()) : ChooseGoods(*goods);
    barcodeEdit_->setFocus();
    if (!chosen) {
        Status().Show(QStringLiteral("提示：已取消，没有盘点商品。"));
        return;
    }
    const Result<CountRow> row =
        AddToCount(*Store(), *chosen, Decimal::FromText(QString::number(scan.pieces)));
    if (!row) {
        Status().ShowError(row.Reason());
        return;
    }
    // PutRow answers the row's index, whether the row was added or replaced, so the selection
    // follows the counted goods.
    const int at = model_->PutRow(*row);
    list_->SetSelectedRow(at);
    list_->ScrollRowIntoView(at);
    ShowTotals();
    Status().Show(QStringLiteral("%1：实盘数量 %2")
                      .arg(row->name, row->counted.ToText().value_or(QString())));
}

void StockCountPage::TypeCount(int row, const QString& text) {
    // The row index comes from the model's signal and is checked against the current rows before
    // it indexes them.
    if (Store() == nullptr || row < 0 || row >= model_->rowCount()) return;
    const Result<CountRow> changed =
        SetCountedQuantity(*Store(), model_->Rows()[static_cast<std::size_t>(row)], text);
    if (!changed) {
        Status().ShowError(changed.Reason());
        return;
    }
    model_->PutRow(*changed);
    ShowTotals();
    Status().Clear();
}

void StockCountPage::FinishCount() {
    if (Store() == nullptr || number_.isEmpty()) return;
    // The same totals the page shows; an amount out of range stops the finish before the question
    // is asked.
    const std::optional<CountTotals> totals = TotalsOf(model_->Rows());
    if (!totals) {
        Status().ShowError(QStringLiteral("盈亏金额超出可计算的范围，不能完成盘点。"));
        return;
    }
    const bool clear = clearUncounted_->isChecked();
    const QString question =
        QStringLiteral(
            "确定完成盘点？\n\n盘点单号：%1\n已盘商品：%2 种\n盘盈：%3 种，%4 元\n"
            "盘亏：%5 种，%6 元%7")
            .arg(number_)
            .arg(model_->rowCount())
            .arg(totals->gainKinds)
            .arg(totals->gains.ToText())
            .arg(totals->lossKinds)
            .arg(totals->losses.ToText())
            .arg(clear ? QStringLiteral("\n未盘的商品库存将清零。") : QString());
    if (QMessageBox::question(window(), QStringLiteral("完成盘点"), question,
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    // Qualified so that it calls the store function and not this member; no operator name is
    // passed, so the default applies.
    const Result<FinishedCount> done = varnhold::FinishCount(*Store(), clear, Now());
    if (!done) {
        Status().ShowError(done.Reason());
        return;
    }
    // The store no longer holds a count under way, so the reload empties the list and enables only
    // 开始盘点.
    ShowOpenCount();
    Status().Show(QStringLiteral("提示：盘点单 %1 已完成，共 %2 种商品，盈亏金额 %3 元。")
                      .arg(done->number)
                      .arg(done->kinds)
                      .arg(done->gainOrLoss.ToText()));
}

void StockCountPage::AbandonCount() {
    if (Store() == nullptr || number_.isEmpty()) return;
    if (QMessageBox::question(window(), QStringLiteral("放弃盘点"),
                              QStringLiteral("确定放弃本次盘点？已盘的数量将不保存，库存不变。"),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    // Qualified for the same reason as in FinishCount.
    const Result<void> dropped = varnhold::AbandonCount(*Store());
    // Reloads before reporting, so the page matches the store whether or not the drop succeeded.
    ShowOpenCount();
    if (!dropped) {
        Status().ShowError(dropped.Reason());
        return;
    }
    Status().Show(QStringLiteral("提示：本次盘点已放弃。"));
}

}  // namespace varnhold
