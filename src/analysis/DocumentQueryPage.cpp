/*
 * Lays out the document query page (a period panel, five document-kind buttons and a list) and
 * fills the list from DocumentQuery. ListDocuments reads the chosen span and kind and shows that
 * period's documents. A right click on a document row offers a menu whose one item shows that
 * document's lines through ShowDocumentLines. ShowList records the kind and year of what is shown,
 * which the menu, the lines lookup and SaveState all read later, so every list must pass through
 * it.
 */
#include "analysis/DocumentQueryPage.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "widgets/ColumnWidths.h"
#include "widgets/ListView.h"
#include "widgets/PageLayout.h"
#include "widgets/PopupMenus.h"

namespace varnhold {

DocumentQueryPage::DocumentQueryPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("DocumentQueryPage"));
    panel_ = AddControl<QFrame>(this, "图片框66", {8, 32, 184, 496});
    period_ = AddPeriodPanel(
        panel_, {"图片框14", "月历2", "透明标签8", "单选框22", "单选框23", "单选框24"}, {0, 0});
    const int top = kPeriodPanelHeight + 8;
    AddControl<QLabel>(panel_, "标签30", {6, top, 170, 22}, QStringLiteral("单据类型"));
    sales_ = AddControl<QRadioButton>(panel_, "单选框17", {10, top + 24, 80, 24},
                                      QStringLiteral("销售单"));
    purchases_ = AddControl<QRadioButton>(panel_, "单选框18", {94, top + 24, 80, 24},
                                          QStringLiteral("进货单"));
    adjustments_ = AddControl<QRadioButton>(panel_, "单选框12", {10, top + 50, 80, 24},
                                            QStringLiteral("调价单"));
    returns_ = AddControl<QRadioButton>(panel_, "单选框28", {94, top + 50, 80, 24},
                                        QStringLiteral("退货单"));
    counts_ = AddControl<QRadioButton>(panel_, "单选框29", {10, top + 76, 80, 24},
                                       QStringLiteral("盘点单"));
    listButton_ = AddControl<QPushButton>(panel_, "按钮24", {10, top + 110, 164, 34},
                                          QStringLiteral("取出单据"));
    kindLabel_ = AddControl<QLabel>(panel_, "标签4", {10, top + 152, 164, 24});
    documents_ = AddControl<ListView>(this, "超级列表框9", {192, 32, 625, 495});
    menu_ = CreatePopupMenu({QStringLiteral("单据查询"), {QStringLiteral("查询详单")}}, this);

    // The kind is a choice of its own, apart from the span.
    MakeOneChoice({sales_, purchases_, adjustments_, returns_, counts_});
    // The defaults are a day span and sales documents, so pressing the button at once lists the
    // sales of the calendar's chosen day.
    period_.day->setChecked(true);
    sales_->setChecked(true);

    connect(listButton_, &QPushButton::clicked, this, &DocumentQueryPage::ListDocuments);
    connect(documents_, &ListView::RightClicked, this, &DocumentQueryPage::OfferDocumentMenu);
    connect(MenuItems(*menu_).at(0), &QAction::triggered, this,
            &DocumentQueryPage::ShowDocumentLines);
}

void DocumentQueryPage::LayOut(QSize area) { LayOutPanelAndList(panel_, documents_, area); }

void DocumentQueryPage::ListDocuments() {
    // Year, else month, else day (also when no span button is chosen).
    const Period period = period_.ChosenPeriod(PeriodSpan::Day);
    // `kind` stays empty only when none of the five buttons is checked.
    std::optional<DocumentKind> kind;
    if (sales_->isChecked()) {
        kind = DocumentKind::Sales;
    } else if (purchases_->isChecked()) {
        kind = DocumentKind::Purchases;
    } else if (adjustments_->isChecked()) {
        kind = DocumentKind::PriceAdjustments;
    } else if (returns_->isChecked()) {
        kind = DocumentKind::Returns;
    } else if (counts_->isChecked()) {
        kind = DocumentKind::Counts;
    }
    if (!kind || Store() == nullptr) {
        // Nothing to list: the list is emptied and still names what it showed.
        documents_->DeleteAllRows();
        while (documents_->ColumnCount() > 0) documents_->DeleteColumn(0);
        return;
    }
    ShowList(ListDocumentsOfPeriod(*Store(), *kind, period));
}

void DocumentQueryPage::OfferDocumentMenu() {
    // No menu is offered without a selected row, or on a list of lines or price adjustments.
    if (documents_->SelectedRow() < 0 || !ListLeadsToLines(listKind_)) return;
    PopUpAtMouse(*menu_);
}

void DocumentQueryPage::ShowDocumentLines() {
    const int row = documents_->SelectedRow();
    if (row < 0 || !ListLeadsToLines(listKind_) || Store() == nullptr) return;
    // Cell 0 holds the document's number in each of the four document lists, and listYear_ sends
    // the search to the tables the list was read from. Once the lines are shown, listKind_ becomes
    // a lines kind, so the menu is no longer offered on them.
    ShowList(ListDocumentLines(*Store(), listKind_, listYear_, documents_->CellText(row, 0)));
}

void DocumentQueryPage::ShowList(DocumentList list) {
    documents_->DeleteAllRows();
    while (documents_->ColumnCount() > 0) documents_->DeleteColumn(0);
    // Columns start at the widths NewList gave them; saved widths for this kind then override
    // them.
    for (const ListColumn& column : list.columns) {
        documents_->InsertColumn(documents_->ColumnCount(), column.title, column.width);
    }
    const QString widthKey = ListKindWidthKey(list.kind);
    // Saved widths are looked up under the list's own kind, so documents and their lines are sized
    // apart.
    const bool saved = Settings() != nullptr && HasSavedColumnWidths(*Settings(), widthKey);
    if (saved) ApplySavedColumnWidths(*Settings(), documents_, widthKey);
    std::vector<ListRow> rows;
    rows.reserve(list.rows.size());
    for (QStringList& cells : list.rows) rows.push_back({std::move(cells)});
    documents_->SetAllRows(std::move(rows));
    // A kind the user has never sized shows its titles and numbers, times and names whole.
    if (!saved) FitColumnsToContents(documents_);
    // These are recorded only after the list is on screen; OfferDocumentMenu, ShowDocumentLines
    // and SaveState read them.
    listKind_ = list.kind;
    listYear_ = list.year;
    kindLabel_->setText(ListKindCaption(listKind_));
    // On failure the emptied list still shows its columns and caption, and the reason goes to the
    // status line.
    if (!list.failure.isEmpty()) Status().ShowError(list.failure);
}

void DocumentQueryPage::SaveState() {
    // Nothing is saved while nothing is listed, so a page that was never used does not write empty
    // widths under a key.
    if (Settings() == nullptr || listKind_ == DocumentListKind::None ||
        documents_->ColumnCount() == 0) {
        return;
    }
    SaveColumnWidths(*Settings(), documents_, ListKindWidthKey(listKind_));
}

}  // namespace varnhold
