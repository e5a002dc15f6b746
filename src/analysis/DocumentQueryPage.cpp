#include "analysis/DocumentQueryPage.h"

#include <QAction>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "analysis/MonthCalendar.h"
#include "widgets/ColumnWidths.h"
#include "widgets/ListView.h"
#include "widgets/PageLayout.h"
#include "widgets/PopupMenus.h"

namespace varnhold {

DocumentQueryPage::DocumentQueryPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("DocumentQueryPage"));
    panel_ = AddControl<QFrame>(this, "图片框66", {8, 32, 184, 496});
    periodPanel_ = AddControl<QFrame>(panel_, "图片框14", {0, 0, 184, 214});
    calendar_ = AddMonthCalendar(periodPanel_, "月历2", {2, 2, 180, 180});
    AddControl<QLabel>(periodPanel_, "透明标签8", {6, 186, 70, 24}, QStringLiteral("时间跨度："));
    yearSpan_ =
        AddControl<QRadioButton>(periodPanel_, "单选框22", {76, 186, 34, 24}, QStringLiteral("年"));
    monthSpan_ = AddControl<QRadioButton>(periodPanel_, "单选框23", {110, 186, 34, 24},
                                          QStringLiteral("月"));
    daySpan_ = AddControl<QRadioButton>(periodPanel_, "单选框24", {144, 186, 34, 24},
                                        QStringLiteral("日"));
    AddControl<QLabel>(panel_, "标签30", {6, 222, 170, 22}, QStringLiteral("单据类型"));
    sales_ =
        AddControl<QRadioButton>(panel_, "单选框17", {10, 246, 80, 24}, QStringLiteral("销售单"));
    purchases_ =
        AddControl<QRadioButton>(panel_, "单选框18", {94, 246, 80, 24}, QStringLiteral("进货单"));
    adjustments_ =
        AddControl<QRadioButton>(panel_, "单选框12", {10, 272, 80, 24}, QStringLiteral("调价单"));
    listButton_ =
        AddControl<QPushButton>(panel_, "按钮24", {10, 306, 164, 34}, QStringLiteral("取出单据"));
    kindLabel_ = AddControl<QLabel>(panel_, "标签4", {10, 348, 164, 24});
    documents_ = AddControl<ListView>(this, "超级列表框9", {192, 32, 625, 495});
    menu_ = CreatePopupMenu({QStringLiteral("单据查询"), {QStringLiteral("查询详单")}}, this);

    // The span and the kind are two choices of their own, one button each.
    auto* spans = new QButtonGroup(this);
    for (QRadioButton* span : {yearSpan_, monthSpan_, daySpan_}) spans->addButton(span);
    auto* kinds = new QButtonGroup(this);
    for (QRadioButton* kind : {sales_, purchases_, adjustments_}) kinds->addButton(kind);
    daySpan_->setChecked(true);
    sales_->setChecked(true);

    connect(listButton_, &QPushButton::clicked, this, &DocumentQueryPage::ListDocuments);
    connect(documents_, &ListView::RightClicked, this, &DocumentQueryPage::OfferDocumentMenu);
    connect(MenuItems(*menu_).at(0), &QAction::triggered, this,
            &DocumentQueryPage::ShowDocumentLines);
}

void DocumentQueryPage::LayOut(QSize area) { LayOutPanelAndList(panel_, documents_, area); }

PeriodSpan DocumentQueryPage::ChosenSpan() const {
    if (yearSpan_->isChecked()) return PeriodSpan::Year;
    if (monthSpan_->isChecked()) return PeriodSpan::Month;
    return PeriodSpan::Day;
}

void DocumentQueryPage::ListDocuments() {
    const Period period = PeriodOf(SelectedDate(*calendar_), ChosenSpan());
    std::optional<DocumentKind> kind;
    if (sales_->isChecked()) {
        kind = DocumentKind::Sales;
    } else if (purchases_->isChecked()) {
        kind = DocumentKind::Purchases;
    } else if (adjustments_->isChecked()) {
        kind = DocumentKind::PriceAdjustments;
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
    if (documents_->SelectedRow() < 0 || !ListLeadsToLines(listKind_)) return;
    PopUpAtMouse(*menu_);
}

void DocumentQueryPage::ShowDocumentLines() {
    const int row = documents_->SelectedRow();
    if (row < 0 || !ListLeadsToLines(listKind_) || Store() == nullptr) return;
    ShowList(ListDocumentLines(*Store(), listKind_, listYear_, documents_->CellText(row, 0)));
}

void DocumentQueryPage::ShowList(DocumentList list) {
    documents_->DeleteAllRows();
    while (documents_->ColumnCount() > 0) documents_->DeleteColumn(0);
    for (const ListColumn& column : list.columns) {
        documents_->InsertColumn(documents_->ColumnCount(), column.title, column.width);
    }
    if (Settings() != nullptr) {
        ApplySavedColumnWidths(*Settings(), documents_, ListKindWidthKey(list.kind));
    }
    std::vector<ListRow> rows;
    rows.reserve(list.rows.size());
    for (QStringList& cells : list.rows) rows.push_back({std::move(cells)});
    documents_->SetAllRows(std::move(rows));
    listKind_ = list.kind;
    listYear_ = list.year;
    kindLabel_->setText(ListKindCaption(listKind_));
    if (!list.failure.isEmpty()) Status().ShowError(QStringLiteral("错误：") + list.failure);
}

void DocumentQueryPage::SaveState() {
    if (Settings() == nullptr || listKind_ == DocumentListKind::None ||
        documents_->ColumnCount() == 0) {
        return;
    }
    SaveColumnWidths(*Settings(), documents_, ListKindWidthKey(listKind_));
}

}  // namespace varnhold
