/*
 * Builds the split page and turns two chosen list rows into split fields written to the catalogue.
 * A left click, a keyboard move of the selection, or the menu's first item sets parent_ from the
 * selected row, and the second item sets child_. eventFilter notes which mouse button went down,
 * so the selection change of a right click does not replace the parent. ConfirmSplit checks the
 * rule, parent, child and count, writes the fields through WriteSplitToCatalogue, mirrors them
 * into the rows and empties the panel. The check boxes narrow the rows already shown; unchecking
 * one reloads the catalogue.
 */
#include "catalogue/SplitPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include "catalogue/CatalogueList.h"
#include "store/StoreDatabase.h"
#include "widgets/ByteLimit.h"
#include "widgets/ListSort.h"
#include "widgets/ListView.h"
#include "widgets/PageLayout.h"
#include "widgets/PopupMenus.h"

namespace varnhold {
namespace {

// The list column holding the split barcode. A non-empty cell there enables the menu's cancel
// item.
constexpr int kSplitBarcodeColumn = CatalogueTable::PositionOf(&CatalogueRecord::splitBarcode);
constexpr int kPackPiecesWidth = CatalogueTable::kColumns[14].width;

}  // namespace

SplitPage::SplitPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("SplitPage"));
    BuildPanel();
    catalogue_ = AddControl<ListView>(this, "超级列表框11", {263, 32, 553, 488});
    SetUpCatalogueColumns(*catalogue_, CatalogueColumnWidths());
    KeepColumnWidths(catalogue_, QStringLiteral("表11"));
    menu_ = CreatePopupMenu(
        {QStringLiteral("商品拆分"),
         {QStringLiteral("设为父项"), QStringLiteral("设为子项"), QStringLiteral("取消子项")}},
        this);

    // Mouse presses arrive at the viewport of an item view, key presses at the view itself, so
    // both need the filter.
    catalogue_->viewport()->installEventFilter(this);
    catalogue_->installEventFilter(this);
    connect(catalogue_, &ListView::HeaderClicked, this, [this](int column) {
        // Every column is compared as text, letter case ignored.
        SortListByColumn(*catalogue_, column, false, false);
    });
    connect(catalogue_, &ListView::RowSelected, this, [this] {
        // A selection change caused by a right-button press leaves the parent alone.
        if (!rightButtonDown_) SetSplitParent();
    });
    // A left click on the row already selected changes no selection, so clicked picks the parent
    // again. One case is after a rule change has cleared it.
    connect(catalogue_, &QAbstractItemView::clicked, this, &SplitPage::SetSplitParent);
    connect(catalogue_, &ListView::RightClicked, this, &SplitPage::ShowSplitMenu);
    // activated fires on every choice by the user, even of the rule already shown.
    connect(rule_, &QComboBox::activated, this, &SplitPage::ChooseSplitRule);
    connect(confirm_, &QPushButton::clicked, this, &SplitPage::ConfirmSplit);
    connect(clear_, &QPushButton::clicked, this, &SplitPage::ClearSplitPanel);
    // Each filter receives the box's new checked state.
    connect(keepOnly_, &QCheckBox::clicked, this, &SplitPage::FilterByCategory);
    connect(keepParents_, &QCheckBox::clicked, this, &SplitPage::FilterPackGoods);
    connect(hidePaired_, &QCheckBox::clicked, this, &SplitPage::FilterSplitPairs);
}

void SplitPage::BuildPanel() {
    panel_ = AddControl<QFrame>(this, "图片框16", {8, 32, 257, 488});
    panel_->setFrameShape(QFrame::StyledPanel);
    AddControl<QLabel>(panel_, "标签12", {8, 8, 240, 22}, QStringLiteral("父    项："));
    parentLabel_ = AddControl<QLabel>(panel_, "标签7", {20, 30, 228, 116});
    AddControl<QLabel>(panel_, "标签3", {8, 150, 240, 22}, QStringLiteral("子    项："));
    childLabel_ = AddControl<QLabel>(panel_, "标签9", {20, 172, 228, 116});
    for (QLabel* goods : {parentLabel_, childLabel_}) {
        goods->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Plain text shows goods fields that hold markup characters as they are.
        goods->setTextFormat(Qt::PlainText);
    }
    // Shown again by SetSplitChild.
    childLabel_->hide();

    AddControl<QLabel>(panel_, "标签17", {8, 296, 72, 26}, QStringLiteral("拆分规则："));
    rule_ = AddControl<QComboBox>(panel_, "组合框11", {80, 296, 168, 26});
    rule_->addItems({QStringLiteral("新条码拆分"), QStringLiteral("自条码拆分")});
    AddControl<QLabel>(panel_, "标签16", {8, 328, 72, 26}, QStringLiteral("拆出数量："));
    count_ = AddControl<QLineEdit>(panel_, "编辑框14", {80, 328, 168, 26});
    // The count takes at most kPackPiecesWidth bytes in GBK.
    LimitGbkBytes(count_, kPackPiecesWidth);

    keepOnly_ =
        AddControl<QCheckBox>(panel_, "选择框9", {8, 364, 72, 24}, QStringLiteral("只保留："));
    categoryPart_ = AddControl<QLineEdit>(panel_, "编辑框3", {80, 363, 168, 26});
    keepParents_ =
        AddControl<QCheckBox>(panel_, "选择框8", {8, 392, 240, 24}, QStringLiteral("只保留父项"));
    hidePaired_ = AddControl<QCheckBox>(panel_, "选择框7", {8, 418, 240, 24},
                                        QStringLiteral("不显示已经配对的项目"));
    // A check box reacts to clicks on its box and text only: no dead room beside them.
    for (QCheckBox* box : {keepOnly_, keepParents_, hidePaired_}) {
        box->resize(box->sizeHint().width(), box->height());
    }

    confirm_ = AddControl<QPushButton>(panel_, "进货确定按钮1", {8, 446, 116, 36},
                                       QStringLiteral("确  定"));
    clear_ = AddControl<QPushButton>(panel_, "取消按钮12", {132, 446, 116, 36},
                                     QStringLiteral("取  消"));
}

void SplitPage::PrepareOpening() { catalogue_->DeleteAllRows(); }

void SplitPage::LayOut(QSize area) { LayOutPanelAndList(panel_, catalogue_, area); }

void SplitPage::FinishOpening() {
    // The list is refilled whole, so every filter box is reset to match the rows.
    for (QCheckBox* box : {keepParents_, keepOnly_, hidePaired_}) box->setChecked(false);
    if (Store() != nullptr) FillCatalogueList(*catalogue_, *Store(), Status());
    // Barcodes of 13 digits and more show whole.
    WidenUnsavedColumn(catalogue_, kCatalogueBarcodeColumn);
}

bool SplitPage::eventFilter(QObject* watched, QEvent* event) {
    // Only a press on the viewport sets the flag. It lasts until the next press or key press.
    if (watched == catalogue_->viewport() && event->type() == QEvent::MouseButtonPress) {
        rightButtonDown_ = static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
    } else if (watched == catalogue_ && event->type() == QEvent::KeyPress) {
        // After a right click, a keyboard move picks the parent again.
        rightButtonDown_ = false;
    }
    // The filter never consumes an event; it only watches.
    return WorkPage::eventFilter(watched, event);
}

SplitRule SplitPage::Rule() const {
    // Index 1 is "自条码拆分" in the order the items were added. Any other index, -1 included, means
    // the new-barcode rule.
    return rule_->currentIndex() == 1 ? SplitRule::SelfBarcode : SplitRule::NewBarcode;
}

void SplitPage::SetSplitParent() {
    const int row = catalogue_->SelectedRow();
    // Losing the selection also clears the parent.
    if (row < 0) {
        parent_.reset();
        parentLabel_->clear();
        return;
    }
    parent_ = SplitGoodsOfRow(catalogue_->AllRows()[static_cast<size_t>(row)]);
    parentLabel_->setText(SplitGoodsText(*parent_));
}

void SplitPage::SetSplitChild() {
    const int row = catalogue_->SelectedRow();
    // Without a selection the child stays as it was.
    if (row < 0) return;
    child_ = SplitGoodsOfRow(catalogue_->AllRows()[static_cast<size_t>(row)]);
    childLabel_->setText(SplitGoodsText(*child_));
    childLabel_->show();
}

void SplitPage::ShowSplitMenu() {
    const int row = catalogue_->SelectedRow();
    // The cancel item's state is set before the rule check, on every right click.
    SetMenuItemEnabled(*menu_, 2, !catalogue_->CellText(row, kSplitBarcodeColumn).isEmpty());
    // Under the self-barcode rule there is no child: the parent is picked by selecting it.
    if (Rule() != SplitRule::NewBarcode) return;
    // The cases follow the menu's item order. Closing the menu without a choice falls to default.
    switch (PopUpAtMouse(*menu_)) {
        case 0:
            SetSplitParent();
            break;
        case 1:
            SetSplitChild();
            break;
        case 2:
            CancelSplitChild();
            break;
        default:
            break;
    }
}

void SplitPage::ChooseSplitRule() {
    // Switching to the new-barcode rule only shows the hint; the parent and count stay.
    if (Rule() == SplitRule::NewBarcode) {
        Status().Show(QStringLiteral(
            "提示：本系统仅支持一次拆分，也就是说已有子项的商品不能成为其它商品的子项。"));
        return;
    }
    Status().Show(QStringLiteral("提示：自条码拆分没有子项。"));
    // The parent must be picked again.
    parent_.reset();
    parentLabel_->clear();
    // The count goes with the parent, so the split is set up fresh under the new rule.
    count_->clear();
}

void SplitPage::ConfirmSplit() {
    // Earlier messages go before the check reports its own.
    Status().Clear();
    const SplitRule rule = Rule();
    const QString count = count_->text();
    // parent_ is dereferenced below, and child_ too under the new-barcode rule, only after this
    // check passes.
    if (const Result<void> checked = CheckSplit(rule, parent_, child_, count); !checked) {
        Status().ShowError(checked.Reason());
        return;
    }
    // Without a store nothing is written and the panel keeps its choices.
    if (Store() == nullptr) return;
    const SplitGoods parent = *parent_;
    const SplitFields fields =
        SplitFieldsOf(rule, count, rule == SplitRule::SelfBarcode ? parent : *child_);
    if (const Result<void> written =
            WriteSplitToCatalogue(*Store(), parent.barcode, parent.name, fields);
        !written) {
        Status().ShowError(written.Reason());
        return;
    }
    // Every record of the parent got the split, so every row of it shows it.
    ShowSplitInList(*catalogue_, parent.barcode, parent.name, fields);
    // The panel is emptied only after a successful write; the rule and the filters stay.
    ClearSplitPanel();
    Status().Show(QStringLiteral("提示：操作成功。"));
}

void SplitPage::ClearSplitPanel() {
    parent_.reset();
    child_.reset();
    parentLabel_->clear();
    childLabel_->clear();
    count_->clear();
    // Hiding the child label restores the panel as first built.
    childLabel_->hide();
}

void SplitPage::CancelSplitChild() {
    const int row = catalogue_->SelectedRow();
    if (row < 0 || Store() == nullptr) return;
    // Works on the selected row, not on parent_ or child_.
    const SplitGoods goods = SplitGoodsOfRow(catalogue_->AllRows()[static_cast<size_t>(row)]);
    // Empty fields remove the split from every record of these goods.
    if (const Result<void> written = WriteSplitToCatalogue(*Store(), goods.barcode, goods.name, {});
        !written) {
        Status().ShowError(written.Reason());
        return;
    }
    ShowSplitInList(*catalogue_, goods.barcode, goods.name, {});
}

void SplitPage::RebuildList() {
    catalogue_->DeleteAllRows();
    if (Store() != nullptr) FillCatalogueList(*catalogue_, *Store(), Status());
}

void SplitPage::FilterByCategory(bool checked) {
    if (checked) {
        // Works on the rows shown now, so filters stack: with 选择框8 checked first, only pack goods
        // of the category remain. The category text is read at the click; editing it later does
        // not filter again.
        catalogue_->SetAllRows(
            KeepCategoryContaining(catalogue_->AllRows(), categoryPart_->text()));
        return;
    }
    // Only the hide-paired filter is applied again after the reload.
    RebuildList();
    if (hidePaired_->isChecked()) FilterSplitPairs(true);
}

void SplitPage::FilterPackGoods(bool checked) {
    if (checked) {
        catalogue_->SetAllRows(KeepPackGoods(catalogue_->AllRows()));
        return;
    }
    RebuildList();
    if (hidePaired_->isChecked()) FilterSplitPairs(true);
}

void SplitPage::FilterSplitPairs(bool checked) {
    if (checked) {
        catalogue_->SetAllRows(DropSplitPairs(catalogue_->AllRows()));
    } else {
        // Unchecking reloads the whole catalogue with no filter applied.
        RebuildList();
    }
}

}  // namespace varnhold
