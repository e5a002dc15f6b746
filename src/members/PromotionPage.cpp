/*
 * Provides the promotions page: a form on the left adds a promotion, and a list on the right shows
 * every stored promotion with its state. PromotionListModel pairs each promotion with a state
 * computed once in SetRows for the day it is given, which is why FinishOpening lists again. The
 * form's rows live in rows_ and are stacked by ShowBoxesOfChoice, which hides the rows the chosen
 * kind and scope do not use and closes the gaps. Confirming saves a Promotion built from the boxes
 * and clears the form; the right-click menu ends a promotion early after a question.
 */
#include "members/PromotionPage.h"

#include <QAction>
#include <QBrush>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>

#include "common/Convert.h"
#include "widgets/ByteLimit.h"
#include "widgets/ListView.h"
#include "widgets/PageLayout.h"
#include "widgets/PopupMenus.h"
#include "widgets/SortedTexts.h"

namespace varnhold {
namespace {

// One column's header text and starting width. The order of kColumns fixes the column indices that
// CellText switches on.
struct ColumnDesign {
    const char16_t* title;
    int width;
};
constexpr ColumnDesign kColumns[] = {
    {u"活动名称", 140}, {u"活动类型", 64}, {u"优惠", 70}, {u"参加商品", 180},
    {u"起始日期", 84},  {u"截止日期", 84}, {u"状态", 60},
};
// Derived from the table, so the header, the column count and the widths stay in step.
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));

// The form: rows of a label and a box, one under the other.
constexpr int kFormWidth = 296;
constexpr int kFirstRowTop = 16;
// A pitch of 34 with 24-pixel rows leaves a 10-pixel gap between rows.
constexpr int kRowPitch = 34;
constexpr int kRowHeight = 24;
constexpr int kLabelLeft = 12;
constexpr int kLabelWidth = 76;
constexpr int kBoxLeft = 92;
constexpr int kBoxWidth = 188;
constexpr int kDiscountWidth = 64;

// The widest 条码 the stored list can take is not limited; a box of a few dozen barcodes is.
constexpr int kLongestBarcodeList = 1000;

// Maps a column index to its cell text in kColumns order. Any other index gives empty text.
QString CellText(const Promotion& promotion, PromotionState state, int column) {
    switch (column) {
        case 0:
            return promotion.name;
        case 1:
            return promotion.kind;
        case 2:
            return PromotionOffer(promotion);
        case 3:
            return PromotionGoods(promotion);
        case 4:
            return promotion.startDate;
        case 5:
            return promotion.endDate;
        case 6:
            return PromotionStateText(state);
        default:
            return {};
    }
}

// Promotions not yet started count as well, so they keep normal colour and can still be ended
// early.
bool InForceOrAhead(PromotionState state) {
    return state == PromotionState::Running || state == PromotionState::NotStarted;
}

QDate Today() {
    // Built from Now() through SplitDateTime, the same clock that ListPromotions passes to
    // SetRows.
    const DateParts today = SplitDateTime(Now());
    return {today.year, today.month, today.day};
}

// A day as the store keeps it: yyyy-MM-dd, whatever the process locale.
QString DayText(const QDate& day) {
    // Each part is zero-padded: month 3 becomes 03, and the year is padded to four digits,
    // independent of the date edit's locale.
    return QStringLiteral("%1-%2-%3")
        .arg(day.year(), 4, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

}  // namespace

int PromotionListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int PromotionListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant PromotionListModel::data(const QModelIndex& index, int role) const {
    // Rows beyond the list give an empty QVariant rather than reading past lines_.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Line& line = lines_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return CellText(line.promotion, line.state, index.column());
        case Qt::ForegroundRole:
            // Ended promotions are drawn grey; others keep the view's default colour.
            if (!InForceOrAhead(line.state)) return QBrush(Qt::gray);
            return {};
        default:
            return {};
    }
}

QVariant PromotionListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= kColumnCount) {
        return {};
    }
    return QString::fromUtf16(kColumns[section].title);
}

void PromotionListModel::SetRows(std::vector<Promotion> promotions, DateTime day) {
    // Rows are removed and inserted rather than the model reset, which would put the column
    // widths back to their defaults.
    if (!lines_.empty()) {
        beginRemoveRows({}, 0, rowCount() - 1);
        lines_.clear();
        endRemoveRows();
    }
    if (!promotions.empty()) {
        beginInsertRows({}, 0, static_cast<int>(promotions.size()) - 1);
        for (Promotion& promotion : promotions) {
            // The state is fixed here for the given day and is not recomputed until SetRows runs
            // again.
            const PromotionState state = StateOfPromotion(promotion, day);
            lines_.push_back({std::move(promotion), state});
        }
        endInsertRows();
    }
}

// Points into lines_. The next SetRows clears the vector and invalidates the pointer, which is why
// EndChosenPromotionEarly copies the promotion before listing again.
const Promotion* PromotionListModel::PromotionAt(int row) const {
    if (row < 0 || row >= rowCount()) return nullptr;
    return &lines_[static_cast<std::size_t>(row)].promotion;
}

PromotionState PromotionListModel::StateAt(int row) const {
    // Rows out of range report Ended, so the menu item stays disabled for them.
    if (row < 0 || row >= rowCount()) return PromotionState::Ended;
    return lines_[static_cast<std::size_t>(row)].state;
}

PromotionPage::PromotionPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("PromotionPage"));
    BuildForm();
    // The list starts just right of the form, which is kFormWidth wide at x = 8.
    list_ = AddControl<ListView>(this, "活动列表", {8 + kFormWidth, 32, 557, 490});
    model_ = new PromotionListModel(this);
    list_->ShowModel(model_);
    for (int column = 0; column < kColumnCount; ++column) {
        list_->SetColumnWidth(column, kColumns[column].width);
    }
    KeepColumnWidths(list_, QStringLiteral("活动列表"));
    // The menu's only item is at index 0. ShowListMenu enables it and checks for it by that index.
    menu_ = CreatePopupMenu({QStringLiteral("活动列表菜单"), {QStringLiteral("提前结束")}}, this);

    // Both combo boxes re-stack the form, since kind and scope decide which rows show.
    connect(kind_, &QComboBox::currentIndexChanged, this, &PromotionPage::ShowBoxesOfChoice);
    connect(scope_, &QComboBox::currentIndexChanged, this, &PromotionPage::ShowBoxesOfChoice);
    connect(confirm_, &QPushButton::clicked, this, &PromotionPage::ConfirmPromotion);
    connect(list_, &ListView::RightClicked, this, &PromotionPage::ShowListMenu);
    // Until ClearForm calls ShowBoxesOfChoice, every row sits at top 0. This call gives the boxes
    // their defaults and their first layout.
    ClearForm();
}

PromotionPage::~PromotionPage() = default;

void PromotionPage::BuildForm() {
    form_ = AddControl<QFrame>(this, "图片框6", {8, 32, kFormWidth, 490});
    form_->setFrameShape(QFrame::StyledPanel);
    const auto label = [this](const char* text) {
        return new QLabel(QString::fromUtf8(text), form_);
    };
    // Every box is made at top 0; its real top is set later by SetTop in ShowBoxesOfChoice.
    const auto place = [](int width = kBoxWidth) { return QRect(kBoxLeft, 0, width, kRowHeight); };

    name_ = AddControl<QLineEdit>(form_, "编辑框4", place());
    LimitGbkBytes(name_, kLongestPromotionName);
    kind_ = AddControl<QComboBox>(form_, "组合框6", place());
    kind_->addItems({kDiscountPromotion.toString(), kFreeGoodsPromotion.toString()});
    discount_ = AddControl<QLineEdit>(form_, "折扣编辑框", place(kDiscountWidth));
    discount_->setPlaceholderText(QStringLiteral("如 8.5"));
    auto* zhe = label("折");
    zhe->setGeometry(kBoxLeft + kDiscountWidth + 6, 0, 40, kRowHeight);
    buyCount_ = AddControl<QLineEdit>(form_, "购买数量编辑框", place(kDiscountWidth));
    freeCount_ = AddControl<QLineEdit>(form_, "赠送数量编辑框", place(kDiscountWidth));
    for (QLineEdit* count : {buyCount_, freeCount_}) LimitGbkBytes(count, 5);
    auto* buyUnit = label("件");
    auto* freeUnit = label("件");
    for (QLabel* unit : {buyUnit, freeUnit}) {
        unit->setGeometry(kBoxLeft + kDiscountWidth + 6, 0, 40, kRowHeight);
    }
    scope_ = AddControl<QComboBox>(form_, "组合框7", place());
    scope_->addItems({kAllGoods.toString(), kOneCategory.toString(), kChosenGoods.toString()});
    category_ = AddControl<QComboBox>(form_, "活动类别框", place());
    category_->setPlaceholderText(QStringLiteral("请选择类别"));
    barcodes_ = AddControl<QLineEdit>(form_, "活动条码编辑框", place());
    LimitGbkBytes(barcodes_, kLongestBarcodeList);
    barcodeHint_ = label("多个条码用逗号或空格分开");
    barcodeHint_->setGeometry(kBoxLeft, 0, kBoxWidth, kRowHeight - 6);
    barcodeHint_->setStyleSheet(QStringLiteral("color: gray;"));
    start_ = AddControl<QDateEdit>(form_, "日期框5", place());
    end_ = AddControl<QDateEdit>(form_, "日期框6", place());
    for (QDateEdit* date : {start_, end_}) {
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        // Chinese month names, weeks from Monday in the calendar that drops down.
        date->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    }
    confirm_ =
        AddControl<QPushButton>(form_, "活动确定", {kBoxLeft, 0, 100, 32}, QStringLiteral("确定"));

    // The order here is the form's order from top to bottom. The third member is an optional unit
    // label that moves and hides with its row.
    rows_ = {
        {label("活动名称："), name_},
        {label("活动类型："), kind_},
        {label("折    扣："), discount_, zhe},
        {label("购买数量："), buyCount_, buyUnit},
        {label("赠送数量："), freeCount_, freeUnit},
        {label("商品选择："), scope_},
        {label("商品类别："), category_},
        {label("商品条码："), barcodes_},
        {label("起始时间："), start_},
        {label("截止时间："), end_},
    };
    for (const FormRow& row : rows_) row.label->setGeometry(kLabelLeft, 0, kLabelWidth, kRowHeight);
}

void PromotionPage::ShowBoxesOfChoice() {
    const bool discount = kind_->currentText() == kDiscountPromotion;
    const bool oneCategory = scope_->currentText() == kOneCategory;
    const bool chosenGoods = scope_->currentText() == kChosenGoods;
    // Example: a discount over all goods shows name, kind, discount, scope, start and end. That is
    // six rows, so top ends at 16 + 6·34 = 220 and 确定 lands at 228.
    int top = kFirstRowTop;
    for (const FormRow& row : rows_) {
        bool shown = true;
        if (row.box == discount_) shown = discount;
        if (row.box == buyCount_ || row.box == freeCount_) shown = !discount;
        if (row.box == category_) shown = oneCategory;
        if (row.box == barcodes_) shown = chosenGoods;
        // The cast gives the braced list a single element type.
        for (QWidget* part : {static_cast<QWidget*>(row.label), row.box, row.after}) {
            if (part == nullptr) continue;
            part->setVisible(shown);
            // Hidden parts keep their old top; only shown parts are moved.
            if (shown) SetTop(part, top);
        }
        if (!shown) continue;
        if (row.box == barcodes_) {
            // The hint stands under its box, in a short row of its own.
            SetTop(barcodeHint_, top + kRowHeight + 2);
            // The hint row adds 14 (24 − 10) on top of the pitch, so the next row sits 48 below
            // the barcodes box, and the hint sits 26 below its top.
            top += kRowHeight - 10;
        }
        top += kRowPitch;
    }
    barcodeHint_->setVisible(chosenGoods);
    SetTop(confirm_, top + 8);
}

void PromotionPage::LayOut(QSize area) { LayOutPanelAndList(form_, list_, area); }

void PromotionPage::FinishOpening() {
    ListCategories();
    // The day may have changed since the page was last shown.
    ListPromotions();
}

void PromotionPage::SetQuestions(std::unique_ptr<PromotionQuestions> questions) {
    questions_ = std::move(questions);
}

PromotionQuestions& PromotionPage::Questions() {
    // Questions belong over the main window, which is this page's window.
    if (!questions_) questions_ = std::make_unique<WidgetPromotionQuestions>(window());
    return *questions_;
}

void PromotionPage::ListCategories() {
    if (Store() == nullptr) return;
    const Result<QStringList> categories = ShopCategories(*Store());
    if (!categories) {
        Status().ShowError(categories.Reason());
        return;
    }
    // The chosen category stays chosen while the shop still has it.
    const QString chosen = category_->currentText();
    category_->clear();
    category_->addItems(SortByGbkCodes(*categories));
    // findText gives -1 when the chosen category is gone, which leaves the box empty with its
    // placeholder showing.
    category_->setCurrentIndex(category_->findText(chosen));
}

void PromotionPage::ListPromotions() {
    if (Store() == nullptr) return;
    Result<std::vector<Promotion>> promotions = ReadPromotions(*Store());
    if (!promotions) {
        // Half a list could hide a promotion that is running.
        model_->SetRows({}, Now());
        Status().ShowError(promotions.Reason());
        return;
    }
    model_->SetRows(std::move(promotions).Value(), Now());
}

void PromotionPage::ConfirmPromotion() {
    Promotion promotion;
    promotion.name = name_->text();
    promotion.kind = kind_->currentText();
    if (promotion.kind == kDiscountPromotion) {
        // The discount is checked first, and a bad entry returns focus to its box before anything
        // is saved. The percent is stored as text through ToText.
        const Result<int> percent = ReadDiscountEntry(discount_->text());
        if (!percent) {
            Status().ShowError(percent.Reason());
            discount_->setFocus();
            return;
        }
        promotion.percent = ToText(*percent);
    } else {
        promotion.buyCount = buyCount_->text();
        promotion.freeCount = freeCount_->text();
    }
    promotion.scope = scope_->currentText();
    // Category and barcodes are copied whatever the scope, so text left in a hidden box is also
    // carried along.
    promotion.category = category_->currentText();
    promotion.barcodes = barcodes_->text();
    promotion.startDate = DayText(start_->date());
    promotion.endDate = DayText(end_->date());
    // Checked after the form is read, so the message can say that the promotion was not saved.
    if (Store() == nullptr) {
        Status().ShowError(QStringLiteral("数据库没有打开，活动未保存。"));
        return;
    }
    const Result<Promotion> added = AddPromotion(*Store(), promotion);
    if (!added) {
        Status().ShowError(added.Reason());
        return;
    }
    ClearForm();
    ListPromotions();
    // With an empty list, last is -1, which is passed to both calls.
    const int last = list_->RowCount() - 1;
    list_->SetSelectedRow(last);
    list_->ScrollRowIntoView(last);
    // Built from the saved promotion that was returned, because the form has already been cleared.
    Status().Show(QStringLiteral("提示：活动“%1”已保存（%2，%3，%4至%5）。")
                      .arg(added->name, PromotionOffer(*added), PromotionGoods(*added),
                           added->startDate, added->endDate));
}

void PromotionPage::ShowListMenu(int row) {
    // Right-clicks that do not land on a promotion open no menu.
    if (model_->PromotionAt(row) == nullptr) return;
    // A promotion over already has nothing left to end.
    SetMenuItemEnabled(*menu_, 0, InForceOrAhead(model_->StateAt(row)));
    // PopUpAtMouse returns the picked item's index. Ending early then works on the list's selected
    // row, not on the row argument.
    if (PopUpAtMouse(*menu_) == 0) EndChosenPromotionEarly();
}

void PromotionPage::EndChosenPromotionEarly() {
    const int row = list_->SelectedRow();
    const Promotion* chosen = model_->PromotionAt(row);
    if (chosen == nullptr || Store() == nullptr) return;
    // Copied because ListPromotions below rebuilds lines_ and would invalidate chosen.
    const Promotion promotion = *chosen;
    // The state is checked again here, since this method reads the selected row rather than the
    // row the menu was enabled for.
    if (!InForceOrAhead(model_->StateAt(row))) {
        Status().Show(QStringLiteral("提示：活动“%1”已经结束。").arg(promotion.name));
        return;
    }
    if (!Questions().ConfirmEndingEarly(promotion.name)) return;
    if (const Result<void> ended = EndPromotion(*Store(), promotion.rowId); !ended) {
        Status().ShowError(ended.Reason());
        return;
    }
    ListPromotions();
    Status().Show(QStringLiteral("提示：活动“%1”已提前结束。").arg(promotion.name));
}

void PromotionPage::ClearForm() {
    for (QLineEdit* box : {name_, discount_, buyCount_, freeCount_, barcodes_}) box->clear();
    kind_->setCurrentIndex(0);
    scope_->setCurrentIndex(0);
    // -1 leaves no category chosen, so the placeholder 请选择类别 shows.
    category_->setCurrentIndex(-1);
    start_->setDate(Today());
    end_->setDate(Today());
    // Re-stacks the rows for the reset kind and scope: a discount over all goods.
    ShowBoxesOfChoice();
}

}  // namespace varnhold
