/*
 * Builds and drives the purchase page: a quick search list, an entry group holding the boxes of
 * one line, the list 超表6 backed by a PurchaseList model, and a totals strip. Typing a name starts
 * a background QuickSearch whose results fill the search list. Enter in the barcode box, or a
 * picked search line, fills the boxes from the store. Leaving the quantity box checks the boxes
 * with CheckPurchaseLine and then adds the line to the model, or merges it into a listed one, and
 * shows the totals again. The right-click menu marks gifts, deletes lines or adds restock lines;
 * 确定 saves the order and 取消 empties the page.
 */
#include "purchasing/PurchasePage.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>

#include "common/Convert.h"
#include "purchasing/PurchaseDialogs.h"
#include "purchasing/PurchaseLines.h"
#include "purchasing/PurchaseList.h"
#include "purchasing/PurchaseLookup.h"
#include "purchasing/PurchaseSaving.h"
#include "purchasing/QuickSearch.h"
#include "purchasing/Restock.h"
#include "purchasing/SupplierChoiceBox.h"
#include "purchasing/SupplierRegister.h"
#include "store/DocumentNumbers.h"
#include "store/StoreDatabase.h"
#include "store/Tables.h"
#include "widgets/ByteLimit.h"
#include "widgets/ListView.h"
#include "widgets/PageLayout.h"
#include "widgets/PopupMenus.h"

namespace varnhold {
namespace {

// Grey text in the supplier number box marks the hint, as opposed to a number that was typed.
const QColor kHintColour(128, 128, 128);

// The hint is written into the box as real text, so SupplierNumber and HideSupplierNumberHint
// compare against it to tell it apart from a typed number.
QString SupplierNumberHint() { return QStringLiteral("没有输入单号则自动生成"); }
QString UnitPriceMode() { return QStringLiteral("单价"); }
QString LineTotalMode() { return QStringLiteral("小计"); }

bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// The list takes no line that would carry its total beyond an amount; should one be there all
// the same, no other amount stands in for it.
QString AmountText(const std::optional<Money>& amount) {
    return amount ? amount->ToText() : QStringLiteral("超出范围");
}

void SetTextColour(QLineEdit* edit, const QColor& colour) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, colour);
    edit->setPalette(palette);
}

}  // namespace

PurchasePage::PurchasePage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("PurchasePage"));
    quickSearch_ = AddControl<QListView>(this, "列表框1", {8, 32, 320, 192});
    quickSearch_->setUniformItemSizes(true);
    quickSearch_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    searchLines_ = new QuickSearchModel(quickSearch_);
    std::vector<PurchaseSearchLine> help;
    for (const QString& text :
         {QStringLiteral("这是一个快速搜索栏"), QStringLiteral("在下面录入任何内容"),
          QStringLiteral("都会在这里得到更多提示"), QStringLiteral("点选本栏的内容")}) {
        // Setting helpText makes each of these four lines a help line, which PickSearchResult uses
        // only to empty the boxes.
        help.push_back({{}, {}, {}, text});
    }
    searchLines_->SetLines(std::move(help));
    quickSearch_->setModel(searchLines_);
    search_ = new QuickSearch(this);
    BuildEntryGroup();
    purchases_ = AddControl<ListView>(this, "超表6", {327, 32, 488, 496});
    purchase_ = new PurchaseList(this);
    purchases_->ShowModel(purchase_);
    // Only the 生产日期 of a line is typed into the list.
    purchases_->setEditTriggers(QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed);
    for (int column = 0; column < kPurchaseColumnCount; ++column) {
        purchases_->SetColumnWidth(column, PurchaseListColumns()[column].width);
    }
    KeepColumnWidths(purchases_, QStringLiteral("表6"));
    BuildTotalsStrip();
    // The connections below take actions 0, 1 and 2 as 设为赠品, 删除此项 and 按下限补货, and ShowMenu enables
    // 0 and 1 by index, so the order of the items here must stay in step with those indexes.
    menu_ = CreatePopupMenu({QStringLiteral("进货"),
                             {QStringLiteral("设为赠品"), QString(), QStringLiteral("删除此项"),
                              QString(), QStringLiteral("按下限补货")}},
                            this);

    // eventFilter acts on the focus, mouse and key events of these five widgets.
    for (QObject* watched : std::initializer_list<QObject*>{supplierNumber_, barcode_, name_,
                                                            quantity_, quickSearch_}) {
        watched->installEventFilter(this);
    }
    // The supplier names are read afresh each time the box is about to drop down.
    connect(supplier_, &SupplierChoiceBox::AboutToDropDown, this,
            &PurchasePage::FillSupplierChoices);
    connect(supplier_, &QComboBox::activated, this, &PurchasePage::ShowSupplierBusiness);
    // textChanged fires for every change of the box, whether typed or set by the page itself.
    connect(name_, &QLineEdit::textChanged, this, &PurchasePage::SearchGoodsByName);
    connect(quickSearch_, &QListView::clicked, this,
            [this](const QModelIndex& line) { PickSearchResult(line.row()); });
    connect(search_, &QuickSearch::Found, this, &PurchasePage::ShowSearchResults);
    connect(search_, &QuickSearch::Failed, this, [this](const QString& reason) {
        Status().ShowError(reason);
    });
    connect(purchases_, &ListView::RightClicked, this, &PurchasePage::ShowMenu);
    connect(purchase_, &PurchaseList::MadeOnRefused, this,
            [this](const QString& reason) { Status().ShowError(reason); });
    connect(MenuItems(*menu_).at(0), &QAction::triggered, this, &PurchasePage::MarkAsGift);
    connect(MenuItems(*menu_).at(1), &QAction::triggered, this, &PurchasePage::DeletePurchaseLine);
    connect(MenuItems(*menu_).at(2), &QAction::triggered, this, &PurchasePage::AddRestockLines);
    connect(confirm_, &QPushButton::clicked, this, &PurchasePage::SavePurchase);
    connect(cancel_, &QPushButton::clicked, this, &PurchasePage::CancelPurchase);
}

PurchasePage::~PurchasePage() = default;

void PurchasePage::BuildEntryGroup() {
    entry_ =
        AddControl<QGroupBox>(this, "分组框4", {8, 224, 320, 304}, QStringLiteral("进货单号："));
    constexpr int kLabelLeft = 12, kLabelWidth = 52, kFieldLeft = 68, kFieldWidth = 240;
    constexpr int kHalfWidth = 76, kRowHeight = 24;
    // Rows are 28 pixels apart from y 24: row 0 sits at 24, row 7 at 24 + 28 × 7 = 220.
    auto rowTop = [](int row) { return 24 + 28 * row; };
    const char* const labels[][2] = {
        {"标签56", "货单号"}, {"标签55", "供货商"}, {"标签49", "条  码"}, {"标签54", "品  名"},
        {"标签53", "进货价"}, {"标签50", "零售价"}, {"标签57", "批发价"}, {"标签52", "数  量"}};
    for (int row = 0; row < 8; ++row) {
        AddControl<QLabel>(entry_, labels[row][0],
                           {kLabelLeft, rowTop(row), kLabelWidth, kRowHeight},
                           QString::fromUtf8(labels[row][1]));
    }
    auto field = [&](const char* name, int row) {
        return AddControl<QLineEdit>(entry_, name,
                                     {kFieldLeft, rowTop(row), kFieldWidth, kRowHeight});
    };
    // A row whose choice takes its left part.
    auto choice = [&](const char* name, int row, const QStringList& items) {
        auto* box =
            AddControl<QComboBox>(entry_, name, {kFieldLeft, rowTop(row), kHalfWidth, kRowHeight});
        box->addItems(items);
        return box;
    };
    // The right half starts 4 pixels after the choice box, at 68 + 76 + 4 = 148, and is 240 − 76 −
    // 4 = 160 wide, so it ends at 308 like the full-width fields.
    auto rightHalf = [&](const char* name, int row) {
        return AddControl<QLineEdit>(
            entry_, name,
            {kFieldLeft + kHalfWidth + 4, rowTop(row), kFieldWidth - kHalfWidth - 4, kRowHeight});
    };
    supplierNumber_ = field("进货编辑框1", 0);
    supplier_ = AddControl<SupplierChoiceBox>(entry_, "组合框5",
                                              {kFieldLeft, rowTop(1), kFieldWidth, kRowHeight});
    barcode_ = field("进货编辑框2", 2);
    name_ = field("进货编辑框3", 3);
    priceMode_ = choice("组合框12", 4, {UnitPriceMode(), LineTotalMode()});
    price_ = rightHalf("进货编辑框4", 4);
    retailPrice_ = field("进货编辑框5", 5);
    wholesaleMode_ =
        choice("本地进货组合框2", 6, {QStringLiteral("固定发价"), QStringLiteral("增量递减")});
    wholesalePrice_ = rightHalf("进货编辑框6", 6);
    quantity_ = field("进货编辑框7", 7);
    confirm_ = AddControl<QPushButton>(entry_, "进货确定按钮", {40, 256, 110, 30},
                                       QStringLiteral("确  定"));
    cancel_ = AddControl<QPushButton>(entry_, "进货取消按钮", {170, 256, 110, 30},
                                      QStringLiteral("取  消"));

    // The limits count GBK bytes, so a Chinese character uses two of the name box's 50.
    LimitGbkBytes(barcode_, 20);
    LimitGbkBytes(name_, 50);
    for (QLineEdit* box : {price_, retailPrice_, wholesalePrice_, quantity_})
        LimitGbkBytes(box, 10);
    // The supplier number box starts out showing its grey hint.
    ShowSupplierNumberHint();
}

void PurchasePage::BuildTotalsStrip() {
    // The three labels fill the strip side by side: 96 + 4 + 110 + 4 + 154 = 368, the frame's
    // width.
    totals_ = AddControl<QFrame>(this, "图片框22", {449, 535, 368, 20});
    lineCount_ = AddControl<QLabel>(totals_, "标签5", {0, 0, 96, 20});
    quantityTotal_ = AddControl<QLabel>(totals_, "标签15", {100, 0, 110, 20});
    amountTotal_ = AddControl<QLabel>(totals_, "标签61", {214, 0, 154, 20});
    ShowTotals(QStringLiteral("品类： 0"), QStringLiteral("数量： 0"),
               QStringLiteral("总计： 0 元"));
}

void PurchasePage::SetPurchaseDialogs(std::unique_ptr<PurchaseDialogs> dialogs) {
    dialogs_ = std::move(dialogs);
}

PurchaseDialogs& PurchasePage::Dialogs() {
    // Questions belong over the main window, which is this page's window.
    if (!dialogs_) dialogs_ = std::make_unique<WidgetPurchaseDialogs>(window());
    return *dialogs_;
}

void PurchasePage::LayOut(QSize area) {
    // The entry group and the list follow the page's area, and the totals strip is pinned to the
    // bottom right corner, 23 pixels above the bottom edge.
    SetHeight(entry_, area.height() - 252);
    SetWidth(purchases_, area.width() - entry_->width() - kPageWidthMargin);
    SetHeight(purchases_, area.height() - kPageHeightMargin);
    SetTop(totals_, area.height() - 23);
    SetLeft(totals_, area.width() - totals_->width());
}

void PurchasePage::FinishOpening() {
    QCoreApplication::processEvents();
    ShowNewDocumentNumber();
    if (Store() != nullptr && Store()->IsOpen()) {
        // The number of stock records is shown in the status line; a failed count shows its reason
        // instead.
        const Result<int> stocked = StockTable(*Store()).Count();
        if (stocked) {
            Status().Show(QStringLiteral("当前库存商品品类总数：") + ToText(*stocked));
        } else {
            Status().ShowError(stocked.Reason());
        }
    }
}

bool PurchasePage::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The hint leaves the box when it gains focus, and comes back on focus loss only if the box is
    // still empty.
    if (watched == supplierNumber_ && type == QEvent::FocusIn) HideSupplierNumberHint();
    if (watched == supplierNumber_ && type == QEvent::FocusOut) ShowSupplierNumberHint();
    if (watched == name_ && type == QEvent::FocusIn) {
        Status().Show(QStringLiteral("提示：按下“F1”到“F4”键可以直接选中第1到第4项。"));
    }
    if (watched == name_ && type == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // After the box has ended its own selection by the mouse.
        QMetaObject::invokeMethod(name_, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    if (watched == quantity_ && type == QEvent::FocusOut) {
        // A question of the page, or another window, takes the focus only for a while.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Any other reason, such as Tab, a click elsewhere or the setFocus that Enter triggers
        // below, adds the line.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            AddPurchaseLine();
        }
    }
    // Events other than key presses are never consumed here and go on to the base filter.
    if (type != QEvent::KeyPress) return WorkPage::eventFilter(watched, event);

    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == barcode_ && IsEnter(key)) {
        // The key is consumed so Enter does nothing else in the barcode box.
        LookUpPurchaseBarcode();
        return true;
    }
    if (watched == quantity_ && IsEnter(key)) {
        // Leaving the box adds the line; the next barcode follows.
        barcode_->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (watched == quickSearch_ && IsEnter(key)) {
        // A list with no current line gives row -1.
        PickSearchResult(quickSearch_->currentIndex().row());
        return true;
    }
    if (watched == name_ && key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F4) {
        const int line = key->key() - Qt::Key_F1;
        if (searchLines_->rowCount() > line) {
            quickSearch_->setCurrentIndex(searchLines_->index(line));
            PickSearchResult(line);
        }
        return true;
    }
    return WorkPage::eventFilter(watched, event);
}

void PurchasePage::ShowSupplierNumberHint() {
    if (!supplierNumber_->text().isEmpty()) return;
    SetTextColour(supplierNumber_, kHintColour);
    supplierNumber_->setText(SupplierNumberHint());
}

void PurchasePage::HideSupplierNumberHint() {
    // Only the hint is cleared; a typed number stays in the box.
    if (supplierNumber_->text() != SupplierNumberHint()) return;
    SetTextColour(supplierNumber_, Qt::black);
    supplierNumber_->clear();
}

QString PurchasePage::SupplierNumber() const {
    const QString number = supplierNumber_->text();
    // A box still showing the hint gives an empty number for the order.
    return number == SupplierNumberHint() ? QString() : number;
}

void PurchasePage::ShowDocumentNumber(const QString& number) {
    documentNumber_ = number;
    // The number is kept for SavePurchase as well as shown in the group's title.
    entry_->setTitle(QStringLiteral("进货单号：") + number);
}

void PurchasePage::ShowNewDocumentNumber() {
    // Without an open store, the number shown before stays.
    if (Store() != nullptr && Store()->IsOpen())
        ShowDocumentNumber(PurchaseDocumentNumber(*Store()));
}

void PurchasePage::FillSupplierChoices() {
    if (Store() == nullptr) return;
    // The choice made stays chosen while it is still offered.
    const QString chosen = supplier_->currentText();
    QStringList names;
    const Result<std::vector<SupplierRecord>> suppliers = ListSuppliers(*Store());
    // On a store failure ValueOr gives no suppliers, so the box is emptied and the reason is
    // shown.
    for (const SupplierRecord& supplier : suppliers.ValueOr({})) names << supplier.name;
    if (!suppliers) Status().ShowError(suppliers.Reason());
    supplier_->clear();
    supplier_->addItems(names);
    // indexOf gives -1 when the chosen supplier is no longer offered, which leaves the box with no
    // choice.
    supplier_->setCurrentIndex(chosen.isEmpty() ? -1 : static_cast<int>(names.indexOf(chosen)));
}

void PurchasePage::ShowSupplierBusiness() {
    const QString name = supplier_->currentText();
    QString business;
    if (Store() != nullptr) {
        // A store error reads as no supplier, so the business stays empty while the name is still
        // shown.
        const std::optional<SupplierRecord> supplier =
            SupplierTable(*Store()).FindFirst({{&SupplierRecord::name, name}}).ValueOr({});
        if (supplier) business = supplier->mainBusiness;
    }
    Status().Show(name + QStringLiteral("主业务：") + business + QStringLiteral("。"));
}

void PurchasePage::SearchGoodsByName() {
    const QString part = name_->text();
    // An emptied box leaves the last results for the next choice.
    if (part.isEmpty() || Store() == nullptr || !Store()->IsOpen()) return;
    // The answer comes from a worker; the list shows it when it is there.
    search_->Start(Store()->FilePath(), part);
}

void PurchasePage::ShowSearchResults(const std::vector<PurchaseSearchLine>& lines) {
    searchLines_->SetLines(lines);
}

void PurchasePage::PickSearchResult(int line) {
    // Line gives nothing for a row outside the list, such as -1.
    const std::optional<PurchaseSearchLine> chosen = searchLines_->Line(line);
    if (!chosen) return;
    // A search still under way would fill the list again.
    search_->Cancel();
    // The list is emptied once a line is picked; a help line does the same.
    searchLines_->SetLines({});
    // The supplier stays chosen: it delivers the whole purchase, not one line.
    EmptyEntryBoxes();
    if (chosen->IsGoods() && Store() != nullptr) {
        const Result<PurchaseGoods> found =
            FindChosenGoods(*Store(), chosen->barcode, chosen->name);
        // A store error gives default goods of source None, so the boxes stay empty and the reason
        // is shown below.
        const PurchaseGoods goods = found.ValueOr({});
        if (goods.source != PurchaseGoods::Source::None) {
            barcode_->setText(goods.barcode);
            name_->setText(goods.name);
        }
        // Only stock records carry prices; catalogue goods fill the barcode and name alone.
        if (goods.source == PurchaseGoods::Source::Stock) {
            price_->setText(goods.cost);
            retailPrice_->setText(goods.retailPrice);
            wholesalePrice_->setText(goods.wholesalePrice);
        }
        if (!found) Status().ShowError(found.Reason());
    }
    (price_->text().isEmpty() ? price_ : quantity_)->setFocus();
}

void PurchasePage::LookUpPurchaseBarcode() {
    const QString barcode = barcode_->text();
    // Enter in an empty barcode box does nothing.
    if (barcode.isEmpty() || Store() == nullptr) return;
    const Result<PurchaseGoods> goods = LookUpPurchaseGoods(*Store(), barcode);
    if (!goods) {
        Status().ShowError(goods.Reason());
        return;
    }
    switch (goods->source) {
        case PurchaseGoods::Source::Stock:
            name_->setText(goods->name);
            price_->setText(goods->cost);
            retailPrice_->setText(goods->retailPrice);
            wholesalePrice_->setText(goods->wholesalePrice);
            quantity_->setFocus();
            break;
        // Catalogue goods have a name but no price, so the price is typed next.
        case PurchaseGoods::Source::Catalogue:
            name_->setText(goods->name);
            price_->setFocus();
            break;
        case PurchaseGoods::Source::None:
            // Goods new to the shop: their name is typed next.
            for (QLineEdit* box : {name_, price_, retailPrice_, wholesalePrice_}) box->clear();
            name_->setFocus();
            break;
    }
}

void PurchasePage::AddPurchaseLine() {
    // The merge question takes the focus from the box while it is asked.
    if (quantity_->text().isEmpty() || addingLine_) return;
    // addingLine_ stays set for the rest of the call and is put back on every return, so a
    // FocusOut raised while the merge question is open does not add the line a second time.
    const QScopedValueRollback adding(addingLine_, true);
    // Whether the goods are sold by weight is looked up from the barcode and name as typed, before
    // any check.
    const PurchaseEntry entry{barcode_->text(),
                              name_->text(),
                              price_->text(),
                              retailPrice_->text(),
                              wholesalePrice_->text(),
                              quantity_->text(),
                              priceMode_->currentText() == LineTotalMode(),
                              Store() != nullptr &&
                                  IsWeighedPurchase(*Store(), barcode_->text(), name_->text())};
    // A line left incomplete is refused without a word.
    auto refuse = [this](const Failure& failure) {
        if (!failure.reason.isEmpty()) Status().ShowError(failure.reason);
    };
    const Result<PurchaseLineValues> values = CheckPurchaseLine(entry);
    if (!values) return refuse(values.Error());
    // Goods with the same barcode and name are merged only after confirmation; declining returns
    // early and leaves the boxes as they are.
    const int listed = purchase_->FindLine(values->barcode, values->name);
    if (listed >= 0) {
        if (!Dialogs().ConfirmMerge()) return;
        if (const Result<void> merged = purchase_->MergeLine(listed, *values); !merged) {
            return refuse(merged.Error());
        }
    } else {
        // Catalogue fields are fetched only for a new line; a merged line keeps the columns 0 to 5
        // it already has.
        std::optional<PurchaseCatalogueFields> catalogue;
        if (Store() != nullptr) {
            catalogue = FindCatalogueFields(*Store(), values->barcode, values->name);
        }
        if (const Result<int> added = purchase_->AddLine(*values, catalogue); !added) {
            return refuse(added.Error());
        }
    }
    // The boxes are emptied only after the line is taken, so a refused line can be corrected where
    // it stands.
    ShowPurchaseTotals();
    EmptyEntryBoxes();
    Status().Clear();
    purchases_->ScrollRowIntoView(purchase_->LineCount() - 1);
}

void PurchasePage::EmptyEntryBoxes() {
    for (QLineEdit* box : {barcode_, name_, price_, retailPrice_, wholesalePrice_, quantity_}) {
        box->clear();
    }
}

void PurchasePage::ShowTotals(const QString& lines, const QString& quantity,
                              const QString& amount) {
    lineCount_->setText(lines);
    quantityTotal_->setText(quantity);
    amountTotal_->setText(amount);
}

void PurchasePage::ShowPurchaseTotals() {
    const PurchaseTotals totals = purchase_->Totals();
    ShowTotals(QStringLiteral("品类： ") + ToText(totals.lines),
               QStringLiteral("数量：") + ToText(totals.quantity),
               QStringLiteral("合计： ") + AmountText(totals.amount) + QStringLiteral(" 元"));
}

void PurchasePage::ShowMenu(int row) {
    // The list is filled with the goods to restock also while it is empty; a click beside
    // the rows leaves them alone.
    SetMenuItemEnabled(*menu_, 0, row >= 0);
    // Only 设为赠品 and 删除此项 depend on a row; 按下限补货 stays enabled.
    SetMenuItemEnabled(*menu_, 1, row >= 0);
    menu_->popup(QCursor::pos());
}

void PurchasePage::AddRestockLines() {
    if (Store() == nullptr) return;
    // The qualified name calls the free restock function, not this member of the same name.
    const Result<RestockOutcome> outcome = varnhold::AddRestockLines(*Store(), *purchase_);
    if (!outcome) {
        Status().ShowError(outcome.Reason());
        return;
    }
    // When no goods need restocking nothing is added and nothing else is reported.
    if (outcome->suggested == 0) {
        Status().Show(QStringLiteral("提示：没有需要补货的商品。"));
        return;
    }
    if (outcome->added > 0) {
        ShowPurchaseTotals();
        purchases_->ScrollRowIntoView(purchase_->LineCount() - 1);
    }
    QStringList said;
    // The parts of the message are joined with "；", and only the counts above zero are said.
    if (outcome->added > 0) {
        said << QStringLiteral("已按下限加入%1种商品，请核对后保存").arg(outcome->added);
    }
    if (outcome->listed > 0) {
        said << QStringLiteral("%1种需要补货的商品已在进货单中").arg(outcome->listed);
    }
    if (outcome->refused.isEmpty()) {
        Status().Show(QStringLiteral("提示：") + said.join(QStringLiteral("；")) +
                      QStringLiteral("。"));
        return;
    }
    // Goods whose stored prices the list does not take are typed in by hand.
    said << QStringLiteral("以下商品的价格不全或有误，请手工录入：") +
                outcome->refused.join(QStringLiteral("、"));
    // Goods with refused prices turn the message into an alert, not a plain status line.
    Status().ShowAlert(QStringLiteral("提示：") + said.join(QStringLiteral("；")) +
                       QStringLiteral("。"));
}

void PurchasePage::MarkAsGift() {
    // A gift stays a gift; only deleting the line takes the mark away.
    if (purchase_->MarkAsGift(purchases_->SelectedRow())) ShowPurchaseTotals();
}

void PurchasePage::DeletePurchaseLine() {
    const int row = purchases_->SelectedRow();
    // With no row selected nothing is deleted and the strip is left as it was.
    if (row < 0) return;
    purchase_->DeleteLine(row);
    // After a deletion the strip takes its figures from SumAfterDeletion and uses its own labels.
    const PurchaseTotals totals = purchase_->TotalsAfterDeletion();
    ShowTotals(QStringLiteral("品类数：") + ToText(totals.lines),
               QStringLiteral("数量：") + ToText(totals.quantity),
               QStringLiteral("总合计：") + AmountText(totals.amount) + QStringLiteral(" 元"));
}

void PurchasePage::ClearPurchase() {
    purchase_->Clear();
    // The strip goes back to the zero figures it started with in BuildTotalsStrip.
    ShowTotals(QStringLiteral("品类： 0"), QStringLiteral("数量： 0"),
               QStringLiteral("总计： 0 元"));
}

void PurchasePage::CancelPurchase() {
    // A whole typed delivery is not thrown away by a slip of the mouse.
    if (purchase_->LineCount() > 0 && !Dialogs().ConfirmCancel()) return;
    // The page then starts a new purchase: no supplier, empty boxes, a fresh document number and
    // an empty list.
    supplier_->setCurrentIndex(-1);
    EmptyEntryBoxes();
    ShowNewDocumentNumber();
    ClearPurchase();
}

void PurchasePage::SavePurchase() {
    if (Store() == nullptr) return;
    // A number is fetched now when none was shown, for example when the store was not open as the
    // page opened.
    if (documentNumber_.isEmpty()) ShowNewDocumentNumber();
    const PurchaseOrder order{documentNumber_, SupplierNumber(), supplier_->currentText(),
                              purchase_->Rows()};
    // The qualified name calls the free save function, which can ask its own questions through
    // Dialogs.
    const Result<PurchaseSave> saved = varnhold::SavePurchase(*Store(), Dialogs(), order);
    if (!saved) {
        Status().ShowError(saved.Reason());
    } else if (*saved == PurchaseSave::SupplierNumberTaken) {
        Status().Show(QStringLiteral("货单号已存在，请重新输入！"));
    } else if (*saved == PurchaseSave::Saved) {
        // Only a completed save empties the page; any other outcome leaves it as it was.
        ClearPurchase();
        supplier_->setCurrentIndex(-1);
        Status().Show(QStringLiteral("保存成功！"));
        ShowNewDocumentNumber();
    }
}

}  // namespace varnhold
