/*
 * Builds the price adjustment page: a category list at the top left, a panel below it, and the
 * stock list on the right. Choosing a category fills the list, and selecting a row fills the panel
 * and sets target_. Confirming checks the input and writes an adjustment through WriteAdjustment.
 * On success it clears the panel and relists listedCategory_ so the new prices show. An empty
 * target_ is what CheckPriceAdjustment is told as no goods chosen.
 */
#include "stock/PriceAdjustPage.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/Convert.h"
#include "stock/StockList.h"
#include "store/OptionLists.h"
#include "store/Tables.h"
#include "widgets/ListView.h"
#include "widgets/PageLayout.h"

namespace varnhold {
namespace {

constexpr int kCaptionLeft = 10;
constexpr int kCaptionWidth = 64;
// Values start where the captions end: 10 + 64 = 74.
constexpr int kValueLeft = kCaptionLeft + kCaptionWidth;
constexpr int kValueWidth = 140;
constexpr int kLineHeight = 22;
constexpr int kBoxHeight = 26;

// A caption of the panel, a label the program never changes.
void AddCaption(QWidget* panel, int top, const QString& text, const char* name = "") {
    AddControl<QLabel>(panel, name, {kCaptionLeft, top, kCaptionWidth, kLineHeight}, text);
}

// A label that shows a stored text: as it is, never read as markup.
QLabel* AddValueLabel(QWidget* panel, const char* name, int top, int height = kLineHeight) {
    auto* label = AddControl<QLabel>(panel, name, {kValueLeft, top, kValueWidth, height});
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

PriceAdjustPage::PriceAdjustPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("PriceAdjustPage"));
    // These sizes are the design; LayOut gives the panel what the category list leaves of the page
    // height and stretches the goods list.
    categories_ = AddControl<QListWidget>(this, "列表框4", {8, 32, 224, 183});
    panel_ = AddControl<QFrame>(this, "图片框15", {8, 215, 224, 312});
    goods_ = AddControl<ListView>(this, "超级列表框2", {230, 32, 585, 495});
    categories_->setUniformItemSizes(true);
    // The goods list is set up, filled and sorted by the stock list helpers, and AdjustTargetOfRow
    // reads its cells, so they must agree on the columns.
    SetUpGoodsList(*goods_);
    BuildPanel();

    connect(categories_, &QListWidget::currentRowChanged, this,
            &PriceAdjustPage::ListGoodsOfCategory);
    connect(goods_, &ListView::RowSelected, this, &PriceAdjustPage::ShowAdjustTarget);
    connect(goods_, &ListView::HeaderClicked, this,
            [this](int column) { SortGoodsList(*goods_, column); });
    connect(confirm_, &QPushButton::clicked, this, &PriceAdjustPage::ConfirmPriceAdjustment);
    connect(cancel_, &QPushButton::clicked, this, &PriceAdjustPage::CancelPriceAdjustment);
}

void PriceAdjustPage::BuildPanel() {
    panel_->setFrameShape(QFrame::StyledPanel);
    AddCaption(panel_, 12, QStringLiteral("条    码："));
    barcode_ = AddValueLabel(panel_, "标签1", 12);
    AddCaption(panel_, 38, QStringLiteral("商品名称："));
    // A name of up to 50 bytes takes two lines.
    name_ = AddValueLabel(panel_, "标签24", 38, 2 * kLineHeight - 4);
    name_->setWordWrap(true);
    name_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AddCaption(panel_, 82, QStringLiteral("进    价："));
    cost_ = AddValueLabel(panel_, "标签25", 82);
    AddCaption(panel_, 106, QStringLiteral("售    价："));
    price_ = AddValueLabel(panel_, "标签39", 106);
    AddCaption(panel_, 130, QStringLiteral("批 发 价："));
    wholesale_ = AddValueLabel(panel_, "标签47", 130);

    // A sunken rule divides the stored prices above from the new ones typed below.
    auto* rule = AddControl<QFrame>(panel_, "", {kCaptionLeft, 158, 204, 2});
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    AddCaption(panel_, 170, QStringLiteral("新发价："), "标签29");
    newWholesale_ =
        AddControl<QLineEdit>(panel_, "编辑框44", {kValueLeft, 168, kValueWidth, kBoxHeight});
    AddCaption(panel_, 202, QStringLiteral("新售价："), "标签48");
    newRetail_ =
        AddControl<QLineEdit>(panel_, "编辑框45", {kValueLeft, 200, kValueWidth, kBoxHeight});
    AddCaption(panel_, 234, QStringLiteral("原  因："), "标签51");
    reason_ = AddControl<QComboBox>(panel_, "组合框9", {kValueLeft, 232, kValueWidth, kBoxHeight});
    reason_->addItems(AdjustmentReasons());
    reason_->setCurrentIndex(-1);  // a reason is chosen on purpose, never by default

    // The buttons' top of 268 clears the reason box, which ends at 232 + 26 = 258.
    confirm_ = AddControl<QPushButton>(panel_, "进货确定按钮3", {kCaptionLeft, 268, 98, 32},
                                       QStringLiteral("确  定"));
    cancel_ = AddControl<QPushButton>(panel_, "进货取消按钮1", {116, 268, 98, 32},
                                      QStringLiteral("取  消"));
}

void PriceAdjustPage::LayOut(QSize area) {
    SetHeight(panel_, area.height() - categories_->height() - kPageHeightMargin);
    SetWidth(goods_, area.width() - categories_->width() - kPageWidthMargin);
    SetHeight(goods_, area.height() - kPageHeightMargin);
}

void PriceAdjustPage::FinishOpening() { ListCategories(); }

// The list is cleared before the store test, so with no store or a failed read it shows no
// categories rather than old ones.
void PriceAdjustPage::ListCategories() {
    categories_->clear();
    if (Store() == nullptr) return;
    const Result<QStringList> categories = StockCategories(*Store());
    if (!categories) {
        Status().ShowError(categories.Reason());
        return;
    }
    categories_->addItems(*categories);
}

// currentRowChanged sends -1 when no row is current, as after ListCategories clears the list; then
// nothing is listed.
void PriceAdjustPage::ListGoodsOfCategory(int line) {
    if (line >= 0) ListGoods(categories_->item(line)->text());
}

void PriceAdjustPage::ListGoods(const QString& category) {
    if (Store() == nullptr) return;
    // The category is remembered before the read, so a later confirm relists it even if this read
    // failed.
    listedCategory_ = category;
    const Result<void> listed = ListStockOfCategory(*Store(), category, *goods_);
    if (!listed) Status().ShowError(listed.Reason());
}

void PriceAdjustPage::ShowAdjustTarget() {
    // The panel's values come from the selected row's cells as listed, not from the store; with no
    // row selected the panel keeps what it shows.
    const int row = goods_->SelectedRow();
    if (row < 0) return;
    ShowTarget(AdjustTargetOfRow(goods_->AllRows().at(static_cast<size_t>(row)).cells));
}

// An empty target shows the blank texts of a default AdjustTarget.
void PriceAdjustPage::ShowTarget(const std::optional<AdjustTarget>& target) {
    target_ = target;
    const AdjustTarget shown = target.value_or(AdjustTarget());
    barcode_->setText(shown.barcode);
    name_->setText(shown.name);
    cost_->setText(shown.cost);
    price_->setText(shown.price);
    wholesale_->setText(shown.wholesale);
}

void PriceAdjustPage::ConfirmPriceAdjustment() {
    Status().Clear();
    const Result<void> checked = CheckPriceAdjustment(target_.has_value(), reason_->currentIndex(),
                                                      newWholesale_->text(), newRetail_->text());
    if (!checked) {
        Status().ShowError(checked.Reason());
        return;
    }
    if (Store() == nullptr) return;
    PriceAdjustment adjustment;
    adjustment.barcode = target_->barcode;
    adjustment.name = target_->name;
    // The old prices are the ones shown when the row was selected; they are not read again from
    // the store.
    adjustment.oldRetail = target_->price;
    adjustment.oldWholesale = target_->wholesale;
    adjustment.newWholesale = newWholesale_->text();
    adjustment.newRetail = newRetail_->text();
    // The reason is stored as the index of the chosen item in AdjustmentReasons, written as text.
    adjustment.reason = ToText(reason_->currentIndex());
    const Result<void> written = WriteAdjustment(*Store(), Now(), adjustment);
    if (!written) {
        // Nothing was stored: the panel keeps the change, to be confirmed again.
        Status().ShowError(QStringLiteral("调价单未保存。") + written.Reason());
        return;
    }
    // The reason box keeps its choice for the next adjustment.
    ShowTarget(std::nullopt);
    newRetail_->clear();
    newWholesale_->clear();
    Status().Show(QStringLiteral("提示：调价单操作成功。"));
    // The list shows the new prices and margins.
    if (listedCategory_) ListGoods(*listedCategory_);
}

// Clears what a successful confirm clears, without touching the store, the list or the reason box.
void PriceAdjustPage::CancelPriceAdjustment() {
    Status().Clear();
    ShowTarget(std::nullopt);
    newRetail_->clear();
    newWholesale_->clear();
}

}  // namespace varnhold
