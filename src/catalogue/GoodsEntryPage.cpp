/*
 * Builds the goods entry page: a panel of fourteen text boxes beside a list of the whole
 * catalogue, and carries the panel's values into the store. Four of the boxes are the editable
 * text of combo boxes. boxes_ holds the boxes in the order of kPanelFields, so PanelValues,
 * ShowInPanel, the byte limits and the list cells all work by the same index. Focus events on the
 * combo boxes and the barcode box feed the option lists and run the barcode check. editedTag_ and
 * oldKey_ decide whether confirming adds a record or rewrites the row picked through the list's
 * menu, and ResetGoodsPanel returns to add mode.
 */
#include "catalogue/GoodsEntryPage.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "catalogue/CatalogueList.h"
#include "catalogue/OptionChoices.h"
#include "store/OptionLists.h"
#include "store/StoreDatabase.h"
#include "widgets/ByteLimit.h"
#include "widgets/ListSort.h"
#include "widgets/ListView.h"
#include "widgets/PageLayout.h"
#include "widgets/PopupMenus.h"

namespace varnhold {
namespace {

// The title shows the panel's mode: PrepareOpening and ResetGoodsPanel set the add title,
// ModifySelectedRow sets the modify one.
const QString kAddTitle = QStringLiteral("新增商品信息");
const QString kModifyTitle = QStringLiteral("补全商品信息");

// The panel's rows from the top: the label's design name and text, and the box of each value.
constexpr int kRowTop = 44;
// Row r starts at 44 + r * 32, so row 12, the maker's phone, runs from 428 to 454.
constexpr int kRowStep = 32;
constexpr int kLabelLeft = 6;
constexpr int kLabelWidth = 72;
constexpr int kBoxLeft = 80;
constexpr int kBoxWidth = 188;
constexpr int kBoxHeight = 26;

// The order in which "信息补缺" visits the boxes (by field); the name is never filled.
constexpr int kGapFillOrder[] = {0, 1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 4, 5};

// The option list that feeds each combo box.
QString OptionRecord::*OptionListOf(int field) {
    // Field 10 is 组合框4, the main parameter's name, which takes the default.
    switch (field) {
        case 0:
            return &OptionRecord::category;
        case 4:
            return &OptionRecord::unit;
        case 5:
            return &OptionRecord::spec;
        default:
            return &OptionRecord::mainParameter;
    }
}

}  // namespace

// The panel is built first because the connections below need its buttons and its barcode box.
GoodsEntryPage::GoodsEntryPage(const BarcodeLibrary* library, QWidget* parent)
    : WorkPage(parent), library_(library) {
    setObjectName(QStringLiteral("GoodsEntryPage"));
    BuildPanel();
    catalogue_ = AddControl<ListView>(this, "超级列表框7", {283, 32, 524, 496});
    SetUpCatalogueColumns(*catalogue_, GoodsEntryColumnWidths());
    // The list's column widths are kept under the name 表7.
    KeepColumnWidths(catalogue_, QStringLiteral("表7"));
    // The items are numbered 0 to 2 in this order. ShowCatalogueMenu switches on these numbers and
    // enables items by them.
    menu_ = CreatePopupMenu(
        {QStringLiteral("商品信息补全"),
         {QStringLiteral("信息修改"), QStringLiteral("信息补缺"), QStringLiteral("信息借用")}},
        this);

    connect(catalogue_, &ListView::HeaderClicked, this, [this](int column) {
        // Every column is compared as text, letter case counting.
        SortListByColumn(*catalogue_, column, false, true);
    });
    connect(catalogue_, &ListView::RightClicked, this, &GoodsEntryPage::ShowCatalogueMenu);
    connect(confirm_, &QPushButton::clicked, this, &GoodsEntryPage::ConfirmGoodsEntry);
    connect(cancel_, &QPushButton::clicked, this, &GoodsEntryPage::ResetGoodsPanel);
    connect(libraryFill_, &QPushButton::clicked, this, &GoodsEntryPage::FillFromLibrary);
    // The offer holds for the barcode it was found for only.
    connect(barcode_, &QLineEdit::textChanged, this, &GoodsEntryPage::ForgetLibraryMatch);
}

GoodsEntryPage::~GoodsEntryPage() = default;

void GoodsEntryPage::BuildPanel() {
    panel_ = AddControl<QFrame>(this, "图片框19", {8, 32, 277, 496});
    panel_->setFrameShape(QFrame::StyledPanel);
    title_ = AddControl<QLabel>(panel_, "标签27", {kLabelLeft, 8, 262, 26}, kAddTitle);
    libraryFill_ = AddControl<QPushButton>(panel_, "条码库填入", {176, 8, 92, 26},
                                           QStringLiteral("条码库填入"));
    // Stays hidden until CheckEnteredBarcode finds the barcode in the library.
    libraryFill_->hide();
    QFont bold = title_->font();
    bold.setBold(true);
    // The title is bold and a fifth larger than the panel's font.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title_->setFont(bold);

    struct Row {
        const char* label;
        const char* text;
    };
    // One row per field, except the main parameter's value, which shares the row of its name.
    const Row rows[] = {{"标签33", "商品类别"},  {"标签35", "品牌商标"}, {"标签34", "*商品条码"},
                        {"标签36", "*商品名称"}, {"标签38", "单位"},     {"标签37", "规格型号"},
                        {"标签40", "生产厂家"},  {"标签41", "产地"},     {"标签42", "保质期"},
                        {"标签43", "注意事项"},  {"标签44", "主要参数"}, {"标签45", "成分"},
                        {"标签46", "厂家电话"}};
    // Label r goes on row r, so the thirteen labels take rows 0 to 12.
    for (int r = 0; r < static_cast<int>(std::size(rows)); ++r) {
        AddControl<QLabel>(panel_, rows[r].label,
                           {kLabelLeft, kRowTop + r * kRowStep, kLabelWidth, kBoxHeight},
                           QString::fromUtf8(rows[r].text));
    }
    auto place = [](int row, int left = kBoxLeft, int width = kBoxWidth) {
        return QRect(left, kRowTop + row * kRowStep, width, kBoxHeight);
    };
    auto combo = [this](const char* name, QRect where) {
        auto* box = AddControl<QComboBox>(panel_, name, where);
        box->setEditable(true);
        // The list offers remembered values; what is typed joins it only through a confirm.
        box->setInsertPolicy(QComboBox::NoInsert);
        // The page watches the combo box itself. Entering it refreshes its list, and leaving 组合框4
        // remembers its text.
        box->installEventFilter(this);
        return box;
    };
    auto edit = [this](const char* name, QRect where) {
        return AddControl<QLineEdit>(panel_, name, where);
    };
    // Two half boxes of (188 - 4) / 2 = 92 fill one row: the name box spans 80 to 172, and the
    // value box starts at 80 + 188 - 92 = 176, leaving a 4-pixel gap.
    const int half = (kBoxWidth - 4) / 2;
    category_ = combo("组合框1", place(0));
    brand_ = edit("a编辑框1", place(1));
    barcode_ = edit("a编辑框2", place(2));
    QLineEdit* name = edit("a编辑框3", place(3));
    unit_ = combo("组合框2", place(4));
    spec_ = combo("组合框3", place(5));
    QLineEdit* maker = edit("a编辑框4", place(6));
    QLineEdit* origin = edit("a编辑框5", place(7));
    QLineEdit* shelfLife = edit("a编辑框6", place(8));
    QLineEdit* notes = edit("a编辑框7", place(9));
    keyFigure_ = combo("组合框4", place(10, kBoxLeft, half));
    QLineEdit* figure = edit("a编辑框8", place(10, kBoxLeft + kBoxWidth - half, half));
    QLineEdit* ingredients = edit("a编辑框9", place(11));
    QLineEdit* makerPhone = edit("a编辑框10", place(12));
    // This order must match kPanelFields, since every loop over the panel pairs box k with field
    // k.
    boxes_ = {category_->lineEdit(),  brand_, barcode_,    name,      unit_->lineEdit(),
              spec_->lineEdit(),      maker,  origin,      shelfLife, notes,
              keyFigure_->lineEdit(), figure, ingredients, makerPhone};
    // Each box takes at most as many bytes as its field holds.
    for (size_t k = 0; k < kPanelFields.size(); ++k) {
        // Box k is limited by the width of catalogue column k.
        LimitGbkBytes(boxes_[k], CatalogueTable::kColumns[k].width);
    }
    // Leaving the barcode box runs CheckEnteredBarcode through eventFilter.
    barcode_->installEventFilter(this);

    // The buttons sit 4 pixels below where a fourteenth row would start: 44 + 13 * 32 + 4 = 464,
    // clear of row 12's bottom at 454.
    const int buttonTop = kRowTop + 13 * kRowStep + 4;
    confirm_ = AddControl<QPushButton>(panel_, "添加商品确定", {kLabelLeft, buttonTop, 128, 36},
                                       QStringLiteral("确  定"));
    cancel_ = AddControl<QPushButton>(panel_, "添加商品取消", {140, buttonTop, 128, 36},
                                      QStringLiteral("取  消"));
}

void GoodsEntryPage::SetQuestions(std::unique_ptr<CatalogueQuestions> questions) {
    questions_ = std::move(questions);
}

// Created on first use when SetQuestions gave none.
CatalogueQuestions& GoodsEntryPage::Questions() {
    // Questions belong over the main window, which is this page's window.
    if (!questions_) questions_ = std::make_unique<WidgetCatalogueQuestions>(window());
    return *questions_;
}

// The list is emptied here and refilled from the store in FinishOpening.
void GoodsEntryPage::PrepareOpening() {
    catalogue_->DeleteAllRows();
    // Opening returns to add mode; the panel keeps what it holds.
    editedTag_.reset();
    title_->setText(kAddTitle);
    brand_->setFocus();
}

void GoodsEntryPage::LayOut(QSize area) { LayOutPanelAndList(panel_, catalogue_, area); }

void GoodsEntryPage::FinishOpening() {
    // With no store the list stays empty.
    if (Store() != nullptr) FillCatalogueList(*catalogue_, *Store(), Status());
    // Barcodes of 13 digits and more show whole.
    WidenUnsavedColumn(catalogue_, kCatalogueBarcodeColumn);
}

bool GoodsEntryPage::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::FocusIn && type != QEvent::FocusOut) {
        return WorkPage::eventFilter(watched, event);
    }
    // A combo box's own drop-down list takes the focus for a moment: that is no leaving. Nor is
    // the page going out of sight: the next page opens with its own status line.
    if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason || !isVisible()) {
        return WorkPage::eventFilter(watched, event);
    }
    if (type == QEvent::FocusIn) {
        if (auto* combo = qobject_cast<QComboBox*>(watched)) RefreshOptions(combo);
    } else if (watched == keyFigure_) {
        if (const Result<void> remembered = RememberTypedOption(keyFigure_); !remembered) {
            Status().ShowError(remembered.Reason());
        }
    } else if (watched == barcode_) {
        CheckEnteredBarcode();
    }
    // Every focus event still goes on to WorkPage's filter.
    return WorkPage::eventFilter(watched, event);
}

void GoodsEntryPage::RefreshOptions(QComboBox* combo) {
    // Emptying the list would also take the text, so a box holding text keeps its list.
    if (!combo->currentText().isEmpty() || Store() == nullptr) return;
    combo->clear();
    // FieldOf gives the combo box's field, and OptionListOf gives that field's option list.
    if (const Result<void> filled = FillOptionList(*combo, *Store(), OptionListOf(FieldOf(combo)));
        !filled) {
        Status().ShowError(filled.Reason());
    }
}

Result<void> GoodsEntryPage::RememberTypedOption(QComboBox* combo) {
    const QString text = combo->currentText();
    // Empty text or no store counts as success, with nothing stored.
    if (text.isEmpty() || Store() == nullptr) return Done();
    return RememberOption(*Store(), OptionListOf(FieldOf(combo)), text);
}

// The checks stop at the first that answers: empty; already in the list, with an alert; known to
// the library, with a hint and the fill button; otherwise a hint to search the library.
GoodsEntryPage::BarcodeCheck GoodsEntryPage::CheckEnteredBarcode() {
    const QString barcode = barcode_->text();
    if (barcode.isEmpty()) return BarcodeCheck::Empty;
    // Only the list as shown is searched, not the store.
    if (FindListedBarcode(catalogue_->AllRows(), barcode) >= 0) {
        Status().ShowAlert(QStringLiteral("提示：当前正在录入的条码已存在。"));
        return BarcodeCheck::Listed;
    }
    if (library_ != nullptr) libraryMatch_ = library_->Find(barcode);
    if (libraryMatch_) {
        Status().Show(LibraryHint(*libraryMatch_));
        libraryFill_->show();
        return BarcodeCheck::InLibrary;
    }
    Status().Show(QStringLiteral("提示：此条码信息不存在，您可以尝试在百万条码库中查找。"));
    return BarcodeCheck::NotListed;
}

// Connected to the barcode box's textChanged, so any change to its text withdraws the offer,
// including text set by ShowInPanel or FillFromLibrary.
void GoodsEntryPage::ForgetLibraryMatch() {
    libraryMatch_.reset();
    libraryFill_->hide();
}

void GoodsEntryPage::FillFromLibrary() {
    if (!libraryMatch_) return;
    // The goods are copied out first, because writing the barcode box below fires textChanged,
    // which resets libraryMatch_.
    const CatalogueRecord goods = GoodsFromLibrary(*libraryMatch_);
    // The library knows these five; what the user typed into the other boxes stays.
    for (QString CatalogueRecord::*field :
         {&CatalogueRecord::barcode, &CatalogueRecord::name, &CatalogueRecord::unit,
          &CatalogueRecord::spec, &CatalogueRecord::maker}) {
        // Each of the five fields is in kPanelFields, and its position there is its box's index.
        const auto k = std::find(kPanelFields.begin(), kPanelFields.end(), field);
        boxes_[static_cast<size_t>(k - kPanelFields.begin())]->setText(goods.*field);
    }
    ForgetLibraryMatch();
    Status().Show(QStringLiteral("提示：已从百万条码库填入，请核对后确定。"));
    category_->setFocus();
}

// This is the index of the combo box's text box in boxes_. A combo box whose text box is not there
// gives boxes_.size().
int GoodsEntryPage::FieldOf(const QComboBox* combo) const {
    return static_cast<int>(std::find(boxes_.begin(), boxes_.end(), combo->lineEdit()) -
                            boxes_.begin());
}

CatalogueRecord GoodsEntryPage::PanelValues() const {
    CatalogueRecord values;
    for (size_t k = 0; k < kPanelFields.size(); ++k) values.*kPanelFields[k] = boxes_[k]->text();
    return values;
}

void GoodsEntryPage::ShowInPanel(const CatalogueRecord& goods) {
    for (size_t k = 0; k < kPanelFields.size(); ++k) boxes_[k]->setText(goods.*kPanelFields[k]);
}

void GoodsEntryPage::ConfirmGoodsEntry() {
    const CatalogueRecord values = PanelValues();
    if (const Result<void> checked = CheckGoodsEntry(values); !checked) {
        Status().ShowError(checked.Reason());
        return;
    }
    if (Store() == nullptr) return;
    // Add mode is the absence of a tag.
    const bool adding = !editedTag_;
    if (adding) {
        const Result<AddOutcome> added = AddCatalogueRecord(*Store(), values, Questions());
        if (!added) {
            Status().ShowError(added.Reason());
            return;
        }
        // The call succeeded here but added nothing, so no row is appended.
        if (*added == AddOutcome::BarcodeRefused) {
            Status().ShowError(QStringLiteral("条码已被占用。"));
            return;
        }
        // The new row gets only the panel's fields; every other column of the record shows empty.
        CatalogueRecord shown;
        for (QString CatalogueRecord::*field : kPanelFields) shown.*field = values.*field;
        const int row = catalogue_->AppendRow(CatalogueCells(shown), NewRowTag(*catalogue_));
        catalogue_->ScrollRowIntoView(row);
    } else {
        if (const Result<void> modified = ModifyCatalogueRecord(*Store(), oldKey_, values);
            !modified) {
            Status().ShowError(modified.Reason());
            return;
        }
        // The row is found by its tag, not its position, so re-sorting the list by a header click
        // does not lose it.
        const int row = RowOfTag(*catalogue_, *editedTag_);
        for (size_t k = 0; k < kPanelFields.size(); ++k) {
            catalogue_->SetCellText(row, static_cast<int>(k), values.*kPanelFields[k]);
        }
    }
    // All three combo boxes are remembered, but only the first failure is kept for the status
    // line.
    Result<void> options = Done();
    for (QComboBox* combo : {category_, unit_, spec_}) {
        const Result<void> remembered = RememberTypedOption(combo);
        if (options) options = remembered;
    }
    // ResetGoodsPanel clears the status line, so the messages below must come after it.
    ResetGoodsPanel();
    // The duplicate question may have taken the window; the next entry is typed here.
    FocusAfterQuestion(brand_);
    if (!options) {
        Status().ShowError(options.Reason());
    } else if (adding) {
        Status().Show(QStringLiteral("成功新增一条数据。"));
    }
}

void GoodsEntryPage::ResetGoodsPanel() {
    for (QLineEdit* box : boxes_) box->clear();
    editedTag_.reset();
    oldKey_ = {};
    ForgetLibraryMatch();
    title_->setText(kAddTitle);
    Status().Clear();
}

void GoodsEntryPage::ShowCatalogueMenu() {
    // 信息补缺 can be picked only while a row is being modified.
    SetMenuItemEnabled(*menu_, 1, InModifyMode());
    // Any result other than 0 to 2 does nothing.
    switch (PopUpAtMouse(*menu_)) {
        case 0:
            ModifySelectedRow();
            break;
        case 1:
            FillGapsFromSelectedRow();
            break;
        case 2:
            BorrowSelectedRow();
            break;
        default:
            break;
    }
}

// The panel takes the row's values and the page enters modify mode. The key is taken before any
// edit, so ModifyCatalogueRecord can find the record at confirm under its old key.
void GoodsEntryPage::ModifySelectedRow() {
    const int row = catalogue_->SelectedRow();
    if (row < 0) return;
    const ListRow& picked = catalogue_->AllRows()[static_cast<size_t>(row)];
    const CatalogueRecord goods = CatalogueRecordOf(picked.cells);
    // The row's item value is its tag.
    editedTag_ = picked.value;
    ShowInPanel(goods);
    title_->setText(kModifyTitle);
    oldKey_ = KeyOf(goods);
}

void GoodsEntryPage::FillGapsFromSelectedRow() {
    const int row = catalogue_->SelectedRow();
    if (row < 0) return;
    const CatalogueRecord goods =
        CatalogueRecordOf(catalogue_->AllRows()[static_cast<size_t>(row)].cells);
    // Boxes that already hold text keep it, and the mode stays as it is.
    for (int field : kGapFillOrder) {
        QLineEdit* box = boxes_[static_cast<size_t>(field)];
        if (box->text().isEmpty()) box->setText(goods.*kPanelFields[static_cast<size_t>(field)]);
    }
}

// Copies every value but stays in the current mode. The focus moves to the barcode box, so leaving
// it runs the barcode check.
void GoodsEntryPage::BorrowSelectedRow() {
    const int row = catalogue_->SelectedRow();
    if (row < 0) return;
    ShowInPanel(CatalogueRecordOf(catalogue_->AllRows()[static_cast<size_t>(row)].cells));
    FocusAfterQuestion(barcode_);
}

}  // namespace varnhold
