/*
 * Builds the supplier register page: an entry panel on the left and a seven-column list of
 * suppliers on the right. The list is refilled from the store when the page finishes opening. The
 * panel adds a supplier or, after 修改本条数据 is chosen from the list's menu, changes the record at
 * rowToModify_. The menu's closing sets that row before the item's action runs. Values pass
 * between panel, list and store as seven cells through SupplierCells and SupplierOfCells, so the
 * boxes, the columns and the fields must keep one order.
 */
#include "purchasing/SupplierPage.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include "purchasing/SupplierRegister.h"
#include "store/StoreDatabase.h"
#include "widgets/ByteLimit.h"
#include "widgets/ListView.h"
#include "widgets/PageLayout.h"
#include "widgets/PopupMenus.h"

namespace varnhold {
namespace {

// Every field of 供货商信息 holds 255 characters; the boxes take as many bytes.
constexpr int kBoxBytes = 255;

QString AddingTitle() { return QStringLiteral("新增供货商信息"); }
QString ModifyingTitle() { return QStringLiteral("修改供货商信息"); }

}  // namespace

SupplierPage::SupplierPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("SupplierPage"));
    // These rectangles are design sizes; LayOut later stretches the panel's height and the list's
    // width and height to the page area.
    panel_ = AddControl<QFrame>(this, "图片框17", {8, 32, 272, 492});
    title_ = AddControl<QLabel>(panel_, "标签26", {16, 12, 240, 28});
    QFont titleFont = title_->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    title_->setFont(titleFont);
    // Each row pairs a control name with its caption; the * marks the two fields that
    // CheckSupplierValues requires.
    const char* const rows[][2] = {{"透明标签109", "*名称"},      {"透明标签108", "*地址"},
                                   {"透明标签107", "法人代表"},   {"透明标签106", "营业执照"},
                                   {"透明标签105", "食品流通证"}, {"透明标签93", "电话"},
                                   {"透明标签125", "主业务"}};
    constexpr int kLabelLeft = 12, kLabelWidth = 72, kBoxLeft = 88, kBoxWidth = 172;
    constexpr int kBoxHeight = 20, kFirstTop = 52, kStep = 30;
    for (int row = 0; row < 7; ++row) {
        AddControl<QLabel>(panel_, rows[row][0],
                           {kLabelLeft, kFirstTop + kStep * row, kLabelWidth, kBoxHeight},
                           QString::fromUtf8(rows[row][1]));
    }
    // There are only six single-line boxes: the seventh field goes into the taller business_ box,
    // which PanelValues and ShowInPanel always handle after boxes_.
    for (int box = 0; box < 6; ++box) {
        const QByteArray name = "添加供货商编辑框" + QByteArray::number(box + 1);
        auto* edit = AddControl<QLineEdit>(
            panel_, name.constData(), {kBoxLeft, kFirstTop + kStep * box, kBoxWidth, kBoxHeight});
        LimitGbkBytes(edit, kBoxBytes);
        boxes_ << edit;
    }
    business_ = AddControl<ByteLimitedTextEdit>(
        panel_, "添加供货商编辑框7", {kBoxLeft, kFirstTop + kStep * 6, kBoxWidth, 128}, kBoxBytes);
    // Tab moves on to the buttons, as in the other boxes.
    business_->setTabChangesFocus(true);
    // The buttons start 40 above the panel's bottom (492 - 40 = 452), the same offset LayOut keeps
    // when the panel's height changes.
    confirm_ =
        AddControl<QPushButton>(panel_, "申请按钮8", {40, 452, 80, 28}, QStringLiteral("确  定"));
    cancel_ =
        AddControl<QPushButton>(panel_, "申请按钮5", {150, 452, 80, 28}, QStringLiteral("取  消"));
    SetModifying(false);

    suppliers_ = AddControl<ListView>(this, "超表5", {279, 32, 529, 492});
    const std::pair<const char*, int> columns[] = {
        {"名称", 120},           {"地址", 130}, {"法人代表", 70}, {"营业执照号", 100},
        {"食品流通许可证", 100}, {"电话", 95},  {"主业务", 260}};
    // Columns follow the order of SupplierCells, so column k of a row is field k of its record.
    for (const auto& [title, width] : columns) {
        suppliers_->InsertColumn(suppliers_->ColumnCount(), QString::fromUtf8(title), width);
    }
    KeepColumnWidths(suppliers_, QStringLiteral("表5"));
    // The list pops up the submenu alone.
    hiddenMenu_ =
        CreatePopupMenu({QStringLiteral("右键菜单"),
                         {},
                         {{QStringLiteral("添加供货商"), {QStringLiteral("修改本条数据")}}}},
                        this);
    // Only the first submenu is kept; PopUpMenu shows it at the mouse pointer.
    supplierMenu_ = Submenus(*hiddenMenu_).front();

    connect(suppliers_, &ListView::RightClicked, this, &SupplierPage::PopUpMenu);
    // The row to change is the one selected when the menu closes, chosen or not; the item's
    // own work comes after.
    connect(supplierMenu_, &QMenu::aboutToHide, this,
            [this] { rowToModify_ = suppliers_->SelectedRow(); });
    connect(MenuItems(*supplierMenu_).front(), &QAction::triggered, this,
            &SupplierPage::ModifySelectedSupplier);
    connect(confirm_, &QPushButton::clicked, this, &SupplierPage::ConfirmSupplier);
    connect(cancel_, &QPushButton::clicked, this, &SupplierPage::ResetSupplierPanel);
}

void SupplierPage::LayOut(QSize area) {
    SetLeft(panel_, 9);
    SetHeight(panel_, area.height() - kPageHeightMargin);
    SetWidth(suppliers_, area.width() - panel_->width() - kPageWidthMargin);
    SetHeight(suppliers_, panel_->height());
    SetTop(confirm_, panel_->height() - 40);
    SetTop(cancel_, panel_->height() - 40);
}

void SupplierPage::FinishOpening() {
    QCoreApplication::processEvents();
    suppliers_->DeleteAllRows();
    ListSuppliers();
}

// A failed read still replaces the rows, with none, since ValueOr({}) gives an empty vector, and
// then shows the reason; with no store the list is left as it is.
void SupplierPage::ListSuppliers() {
    if (Store() == nullptr) return;
    const Result<std::vector<SupplierRecord>> suppliers = varnhold::ListSuppliers(*Store());
    std::vector<ListRow> rows;
    for (const SupplierRecord& supplier : suppliers.ValueOr({})) {
        rows.push_back({SupplierCells(supplier)});
    }
    suppliers_->SetAllRows(std::move(rows));
    if (!suppliers) Status().ShowError(suppliers.Reason());
}

void SupplierPage::PopUpMenu() { supplierMenu_->popup(QCursor::pos()); }

void SupplierPage::SetModifying(bool modifying) {
    modifying_ = modifying;
    title_->setText(modifying ? ModifyingTitle() : AddingTitle());
}

SupplierRecord SupplierPage::PanelValues() const {
    QStringList values;
    for (const QLineEdit* box : boxes_) values << box->text();
    values << business_->toPlainText();
    return SupplierOfCells(values);
}

// values.value(i) gives an empty string past the end, so a short list clears the remaining boxes;
// EmptyPanel relies on this by passing no values.
void SupplierPage::ShowInPanel(const QStringList& values) {
    for (int i = 0; i < boxes_.size(); ++i) boxes_[i]->setText(values.value(i));
    business_->setPlainText(values.value(boxes_.size()));
}

void SupplierPage::EmptyPanel() { ShowInPanel({}); }

void SupplierPage::ModifySelectedSupplier() {
    QStringList cells;
    for (int column = 0; column < suppliers_->ColumnCount(); ++column) {
        cells << suppliers_->CellText(rowToModify_, column);
    }
    ShowInPanel(cells);
    SetModifying(true);
}

// Values that fail the check leave the panel and the mode untouched. In modify mode the list row
// is rewritten only if the store took the change, but the panel returns to add mode either way. In
// both modes the panel is emptied afterwards.
void SupplierPage::ConfirmSupplier() {
    Status().Clear();
    const SupplierRecord values = PanelValues();
    const Result<void> checked = CheckSupplierValues(values);
    if (!checked) {
        Status().ShowError(checked.Reason());
        return;
    }
    if (!modifying_) {
        // A name registered already and a store that failed are told alike.
        if (Store() != nullptr && AddSupplierRecord(*Store(), values).ValueOr(false)) {
            suppliers_->ScrollRowIntoView(suppliers_->AppendRow(SupplierCells(values)));
            Status().Show(QStringLiteral("提示：供货商信息提交成功！"));
        } else {
            Status().Show(QStringLiteral("供货商信息添加失败。"));
        }
    } else {
        // rowToModify_ serves as the record's table position, which holds because ListSuppliers
        // fills the list in table order.
        if (Store() != nullptr && ModifySupplierRecord(*Store(), rowToModify_, values)) {
            Status().Show(QStringLiteral("提示：供货商信息已成功修改。"));
            const QStringList cells = SupplierCells(values);
            for (int column = 0; column < cells.size(); ++column) {
                suppliers_->SetCellText(rowToModify_, column, cells[column]);
            }
        } else {
            Status().ShowError(QStringLiteral("供货商信息修改失败。"));
        }
        SetModifying(false);
    }
    EmptyPanel();
}

// Forgetting the row as well as leaving modify mode means a later confirm adds a supplier instead
// of changing one.
void SupplierPage::ResetSupplierPanel() {
    EmptyPanel();
    SetModifying(false);
    rowToModify_ = -1;
}

}  // namespace varnhold
