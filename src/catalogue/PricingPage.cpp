/*
 * Builds the pricing page and takes goods from the catalogue list to their first stock record.
 * Goods are chosen in one of two ways: FindUnpricedGoods reads every stock key once and selects
 * the first list row that has none, or the list's right-click menu picks the selected row. Choose
 * keeps the goods in chosen_ and writes their fields into goods_. ConfirmPricing then reads the
 * typed price and passes the amount's own text, with the chosen goods, to CreatePricedStock. The
 * list is emptied in PrepareOpening and refilled in FinishOpening.
 */
#include "catalogue/PricingPage.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "catalogue/CatalogueList.h"
#include "catalogue/CatalogueQuestions.h"
#include "catalogue/SupplementaryPricing.h"
#include "common/Convert.h"
#include "common/Money.h"
#include "store/StoreDatabase.h"
#include "widgets/ListView.h"
#include "widgets/PageLayout.h"
#include "widgets/PopupMenus.h"

namespace varnhold {

PricingPage::PricingPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("PricingPage"));
    goods_ = AddControl<QLabel>(this, "标签28", {8, 32, 210, 328});
    goods_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    goods_->setTextFormat(Qt::PlainText);
    goods_->setFrameShape(QFrame::StyledPanel);
    goods_->setMargin(4);
    autoFind_ =
        AddControl<QPushButton>(this, "按钮28", {72, 384, 80, 24}, QStringLiteral("自动寻找"));
    catalogue_ = AddControl<ListView>(this, "超表3", {217, 32, 656, 511});
    SetUpCatalogueColumns(*catalogue_, CatalogueColumnWidths());
    price_ = AddControl<QLineEdit>(this, "编辑框10", {17, 479, 112, 24});
    // A selling price is a plain amount, as the counter takes it: letters or a slip of the
    // finger stored as the price would sell the goods for nothing.
    price_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(PriceTypingPattern()), price_));
    confirm_ = AddControl<QPushButton>(this, "按钮27", {129, 479, 80, 24}, QStringLiteral("确定"));
    // The menu has one item, at index 0, which ShowCatalogueMenu compares against.
    menu_ =
        CreatePopupMenu({QStringLiteral("超表3右键"), {QStringLiteral("给此项商品定价")}}, this);

    connect(autoFind_, &QPushButton::clicked, this, &PricingPage::FindUnpricedGoods);
    connect(confirm_, &QPushButton::clicked, this, &PricingPage::ConfirmPricing);
    // Enter in the price field confirms the same way the button does.
    connect(price_, &QLineEdit::returnPressed, this, &PricingPage::ConfirmPricing);
    connect(catalogue_, &ListView::RightClicked, this, &PricingPage::ShowCatalogueMenu);
}

void PricingPage::PrepareOpening() { catalogue_->DeleteAllRows(); }

void PricingPage::LayOut(QSize area) {
    // The list takes the width that goods_ leaves free.
    SetWidth(catalogue_, area.width() - goods_->width() - kPageWidthMargin);
    SetHeight(catalogue_, area.height() - kPageHeightMargin);
}

void PricingPage::FinishOpening() {
    // Without a store the list stays empty, and a search then finds nothing.
    if (Store() != nullptr) FillCatalogueList(*catalogue_, *Store(), Status());
    // Barcodes of 13 digits and more show whole.
    WidenUnsavedColumn(catalogue_, kCatalogueBarcodeColumn);
}

void PricingPage::Choose(std::optional<CatalogueRecord> goods) {
    chosen_ = std::move(goods);
    goods_->setText(chosen_ ? PricingGoodsText(*chosen_) : QString());
}

void PricingPage::FindUnpricedGoods() {
    // The old choice is dropped first, so a search that fails or finds nothing leaves no goods
    // that a later confirm could price.
    Choose(std::nullopt);
    Status().Show(QStringLiteral("提示：正在进行数据比对，此过程较慢，请耐心等待。"));
    // Repaints the waiting message before the slow read. User input stays queued, so a second
    // click cannot start another search meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (Store() == nullptr) return;
    const Result<StockKeys> stock = StockKeys::Read(*Store());
    if (!stock) {
        Status().ShowError(stock.Reason());
        return;
    }
    const std::vector<ListRow>& rows = catalogue_->AllRows();
    // An empty list leaves the waiting message standing.
    if (rows.empty()) return;
    // For example, when the first two rows have stock records and the third has none, row is 2.
    const int row = FirstUnpricedRow(rows, *stock);
    if (row < 0) {
        Status().Show(QStringLiteral("提示：没有找到需要定价的商品。"));
        return;
    }
    Choose(CatalogueRecordOf(rows[static_cast<size_t>(row)].cells));
    catalogue_->SetSelectedRow(row);
    catalogue_->ScrollRowIntoView(row);
    // The row is shown 1-based: row 2 reads as "第3条".
    Status().Show(QStringLiteral("提示：第") + ToText(row + 1) +
                  QStringLiteral("条数据尚未定价，您可以现在对此商品进行定价。"));
}

void PricingPage::ShowCatalogueMenu() {
    if (catalogue_->SelectedRow() < 0) return;
    // Choosing the item, and nothing else, picks the goods; closing the menu leaves the choice as
    // it was.
    if (PopUpAtMouse(*menu_) == 0) PickGoodsForPricing();
}

void PricingPage::PickGoodsForPricing() {
    const int row = catalogue_->SelectedRow();
    // When the selection has gone, the previous choice stays, but focus still moves to the price
    // field.
    if (row >= 0) Choose(CatalogueRecordOf(catalogue_->AllRows()[static_cast<size_t>(row)].cells));
    FocusAfterQuestion(price_);
}

void PricingPage::ConfirmPricing() {
    // Focus comes back to the price field even when nothing happens below, so typing can go on.
    price_->setFocus();
    if (price_->text().isEmpty() || !chosen_ || Store() == nullptr) return;
    // A click on the button reaches here with whatever text the validator let stand, so the price
    // is read again before use.
    const std::optional<Money> price = ReadPriceEntry(price_->text());
    if (!price) {
        Status().ShowError(QStringLiteral("请输入正确的售价。"));
        return;
    }
    // The stored price is the amount's own text, not the text as typed.
    const QString priceText = price->ToText();
    const Result<PricingOutcome> created = CreatePricedStock(*Store(), *chosen_, priceText);
    if (!created) {
        Status().ShowError(created.Reason());
        return;
    }
    // The same message follows goods that already had a stock record, which stays as it was.
    Status().Show(QStringLiteral("提示：定价") + priceText + QStringLiteral("元，操作成功。"));
    // The price is cleared only on success. A refused price stays for correction, and the chosen
    // goods stay chosen.
    price_->clear();
}

}  // namespace varnhold
