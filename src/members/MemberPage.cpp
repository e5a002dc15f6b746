/*
 * Builds the members page: a registration form, a card type panel and a searchable member list
 * with a right-click menu, all wired together in the constructor. Each method that touches the
 * store returns early when Store() is null, reports failures through Status(), and refreshes what
 * it changed by listing again from the store. cardTypes_ mirrors the rows of the card type list
 * and also feeds 组合框8 and the change dialog, so SelectedCardType can only map a row to a type
 * after ListCardTypes has filled it. chosen_ is set when the member menu pops up, and every menu
 * action then works on that card number.
 */
#include "members/MemberPage.h"

#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "members/MemberList.h"
#include "store/Members.h"
#include "widgets/ByteLimit.h"
#include "widgets/ListView.h"
#include "widgets/PageLayout.h"

namespace varnhold {
namespace {

// The card type a new member gets unless another one is chosen.
QString DefaultCardType() { return QStringLiteral("9折卡"); }

// The member list sits right of the two panels, under its search row.
constexpr int kListLeft = 495;
// The list starts 30 pixels below the search row (64 − 34); LayOut subtracts this gap so the
// list's bottom lines up with the form's.
constexpr int kSearchTop = 34;
constexpr int kListTop = 64;

// Indexed by column in the constructor; any columns left without an initializer would be
// zero-initialized to a width of 0.
constexpr int kColumnWidths[kMemberColumnCount] = {90, 60, 95, 60, 72, 60, 72, 150, 45};

}  // namespace

// Widgets are all created before any connect() call, because each connection needs its sender and
// receiver to exist already.
MemberPage::MemberPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("MemberPage"));

    // ---- the form ----
    form_ = AddControl<QFrame>(this, "图片框9", {8, 34, 232, 494});
    form_->setFrameShape(QFrame::StyledPanel);
    const char* labels[] = {"会员姓名：", "联系电话：", "卡    号：", "卡 类 型：", "密    码："};
    // Label i sits at y = 24 + 40·i, level with its box: for example, i = 3 gives 144, the top of
    // 组合框8.
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(QString::fromUtf8(labels[i]), form_);
        label->setGeometry(12, 24 + i * 40, 72, 24);
    }
    name_ = AddControl<QLineEdit>(form_, "编辑框5", {88, 24, 128, 24});
    // Name, account and password are capped by LimitGbkBytes against byte constants, while the
    // phone gets a plain character count through setMaxLength.
    LimitGbkBytes(name_, kMemberNameBytes);
    phone_ = AddControl<QLineEdit>(form_, "编辑框6", {88, 64, 128, 24});
    phone_->setMaxLength(kMemberPhoneLength);
    account_ = AddControl<QLineEdit>(form_, "编辑框7", {88, 104, 128, 24});
    LimitGbkBytes(account_, kMemberAccountBytes);
    // The card type is picked from the listed ones.
    cardType_ = AddControl<QComboBox>(form_, "组合框8", {88, 144, 128, 24});
    password_ = AddControl<QLineEdit>(form_, "编辑框8", {88, 184, 128, 24});
    password_->setEchoMode(QLineEdit::Password);
    LimitGbkBytes(password_, kMemberPasswordBytes);
    register_ = AddControl<QPushButton>(form_, "按钮18", {88, 232, 80, 28}, QStringLiteral("确定"));
    auto* formNote = new QLabel(
        QStringLiteral("卡号必填且不能重复；姓名、电话和密码可以不填。密码只保存加密后的形式。"),
        form_);
    formNote->setGeometry(12, 276, 208, 60);
    formNote->setWordWrap(true);
    formNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // ---- the card types ----
    typesPanel_ = AddControl<QFrame>(this, "图片框12", {255, 34, 232, 248});
    typesPanel_->setFrameShape(QFrame::StyledPanel);
    auto* typesTitle = new QLabel(QStringLiteral("会员卡类型"), typesPanel_);
    typesTitle->setGeometry(8, 6, 216, 20);
    types_ = AddControl<ListView>(typesPanel_, "卡类型列表", {8, 28, 216, 122});
    types_->InsertColumn(0, QStringLiteral("卡类型"), 120);
    types_->InsertColumn(1, QStringLiteral("折扣"), 74);
    auto* nameLabel = new QLabel(QStringLiteral("名称："), typesPanel_);
    nameLabel->setGeometry(8, 158, 40, 24);
    typeName_ = AddControl<QLineEdit>(typesPanel_, "卡类型名称框", {46, 158, 84, 24});
    // The name goes into 会员表.会员类别, 10 wide.
    LimitGbkBytes(typeName_, 10);
    auto* percentLabel = new QLabel(QStringLiteral("折扣："), typesPanel_);
    percentLabel->setGeometry(136, 158, 40, 24);
    typePercent_ = AddControl<QLineEdit>(typesPanel_, "卡类型折扣框", {174, 158, 50, 24});
    // Accepts zero to three ASCII or full-width digits, including an empty box. The validator does
    // not cap the value at 100.
    typePercent_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9０-９]{0,3}")), typePercent_));
    auto* percentNote = new QLabel(QStringLiteral("折扣：90即9折，100为原价。"), typesPanel_);
    percentNote->setGeometry(8, 184, 216, 20);
    auto* add = AddControl<QPushButton>(typesPanel_, "添加卡类型按钮", {8, 210, 68, 28},
                                        QStringLiteral("添加"));
    auto* change = AddControl<QPushButton>(typesPanel_, "修改卡类型按钮", {82, 210, 68, 28},
                                           QStringLiteral("修改"));
    auto* remove = AddControl<QPushButton>(typesPanel_, "删除卡类型按钮", {156, 210, 68, 28},
                                           QStringLiteral("删除"));

    // ---- the members ----
    auto* searchLabel = AddControl<QLabel>(this, "会员查询标签", {kListLeft, kSearchTop, 200, 24},
                                           QStringLiteral("查询会员（卡号、姓名或电话）："));
    // adjustSize fits the label to its text, then the height is put back to 24 to match the row.
    // The search box is placed 4 pixels past the measured width, so it follows the text whatever
    // the font.
    searchLabel->adjustSize();
    searchLabel->resize(searchLabel->width(), 24);
    search_ = AddControl<QLineEdit>(this, "会员查询编辑框",
                                    {kListLeft + searchLabel->width() + 4, kSearchTop, 200, 24});
    search_->setPlaceholderText(QStringLiteral("输入后即时查询"));
    members_ = AddControl<ListView>(this, "会员列表", {kListLeft, kListTop, 600, 464});
    // The model is parented to the page, which therefore owns it. Column widths are set only after
    // ShowModel, because the view has no columns until it has a model.
    model_ = new MemberListModel(this);
    members_->ShowModel(model_);
    for (int column = 0; column < kMemberColumnCount; ++column) {
        members_->SetColumnWidth(column, kColumnWidths[column]);
    }
    // Which of 挂失, 恢复 and 充值 are enabled is decided again each time the menu pops up, in
    // PopUpMemberMenu.
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("会员菜单"));
    change_ = menu_->addAction(QStringLiteral("修改会员"));
    menu_->addSeparator();
    lost_ = menu_->addAction(QStringLiteral("挂失"));
    found_ = menu_->addAction(QStringLiteral("恢复"));
    menu_->addSeparator();
    topUp_ = menu_->addAction(QStringLiteral("充值"));

    // The dialogs open modally over this page, which is passed to them as owner_.
    questions_ = std::make_unique<WidgetMemberQuestions>(this);

    connect(register_, &QPushButton::clicked, this, &MemberPage::RegisterFromForm);
    connect(types_, &ListView::RowSelected, this, &MemberPage::ShowSelectedCardType);
    connect(add, &QPushButton::clicked, this, &MemberPage::AddCardType);
    connect(change, &QPushButton::clicked, this, &MemberPage::ChangeCardType);
    connect(remove, &QPushButton::clicked, this, &MemberPage::RemoveCardType);
    connect(search_, &QLineEdit::textChanged, this, &MemberPage::ListMembers);
    connect(members_, &ListView::RightClicked, this, &MemberPage::PopUpMemberMenu);
    // Keeps the same member selected across a re-sort. The record is taken by its old row before
    // sorting, and its new row is found by card number afterwards. For example, if card A sat at
    // row 5 and moves to row 0, row 0 is selected and scrolled into view. With nothing selected,
    // -1 clears the selection.
    connect(members_, &ListView::HeaderClicked, this, [this](int column) {
        const std::optional<MemberRecord> selected = model_->Member(members_->SelectedRow());
        model_->SortBy(static_cast<MemberColumn>(column));
        members_->SetSelectedRow(selected ? model_->RowOf(selected->account) : -1);
        if (members_->SelectedRow() >= 0) members_->ScrollRowIntoView(members_->SelectedRow());
    });
    connect(change_, &QAction::triggered, this, &MemberPage::ChangeChosenMember);
    connect(lost_, &QAction::triggered, this, [this] { SetChosenCardLost(true); });
    connect(found_, &QAction::triggered, this, [this] { SetChosenCardLost(false); });
    connect(topUp_, &QAction::triggered, this, &MemberPage::TopUpChosenMember);
}

MemberPage::~MemberPage() = default;

// Only the card types are loaded here, so 组合框8 has entries before first use. Members are listed
// when the page opens.
Result<void> MemberPage::StartUp() {
    ListCardTypes();
    return Done();
}

// For a form height H, the list gets H − 30, because it starts 30 pixels lower. Its width
// stretches from kListLeft to the right edge, minus half the page margin.
void MemberPage::LayOut(QSize area) {
    const int height = area.height() - kPageHeightMargin;
    SetHeight(form_, height);
    SetWidth(members_, area.width() - kListLeft - kPageWidthMargin / 2);
    SetHeight(members_, height - (kListTop - kSearchTop));
}

// Runs on every opening, so types and members changed elsewhere show up again. The search box's
// current text still filters the list.
void MemberPage::FinishOpening() {
    ListCardTypes();
    ListMembers();
    name_->setFocus();
}

// ---- registering ----

void MemberPage::RegisterFromForm() {
    if (Store() == nullptr) return;
    // The five boxes are passed in the order name, phone, card number, card type, password.
    const Result<MemberRecord> member =
        RegisterMember(*Store(), {name_->text(), phone_->text(), account_->text(),
                                  cardType_->currentText(), password_->text()});
    if (!member) {
        Status().ShowError(member.Reason());
        // A card number that is taken or missing is typed again.
        account_->setFocus();
        account_->selectAll();
        return;
    }
    // The name is prefixed with "，" only when present, so no doubled comma appears. Card 1001
    // named 张三 on 9折卡 gives "会员已登记：卡号 1001，张三，9折卡。"; without a name it gives "…卡号 1001，9折卡。".
    Status().Show(QStringLiteral("会员已登记：卡号 %1%2，%3。")
                      .arg(member->account,
                           member->name.isEmpty() ? QString() : QStringLiteral("，") + member->name,
                           member->kind));
    // The form is cleared first, then the list is refreshed with the new member selected, even if
    // the search text hides it (the selection is then -1).
    ClearForm();
    name_->setFocus();
    ListMembersSelecting(member->account);
}

void MemberPage::ClearForm() {
    for (QLineEdit* box : {name_, phone_, account_, password_}) box->clear();
    SelectDefaultCardType();
}

void MemberPage::SelectDefaultCardType() {
    // findText gives -1 when the default type is not listed, so the first listed type is used
    // instead. With no types at all, the box stays empty.
    const int standard = cardType_->findText(DefaultCardType());
    cardType_->setCurrentIndex(standard >= 0 ? standard : 0);
}

// ---- card types ----

void MemberPage::ListCardTypes() {
    if (Store() == nullptr) return;
    // Qualified, because inside this member function an unqualified ListCardTypes would name the
    // member itself rather than the store function.
    Result<std::vector<CardType>> types = varnhold::ListCardTypes(*Store());
    if (!types) Status().ShowError(types.Reason());
    // Even on failure, cardTypes_ is replaced (with an empty list), which keeps it in step with
    // the panel rows and the combo box built from it below.
    cardTypes_ = std::move(types).ValueOr({});
    std::vector<ListRow> rows;
    QStringList names;
    for (const CardType& type : cardTypes_) {
        rows.push_back({{type.name, type.percent}});
        names << type.name;
    }
    types_->SetAllRows(std::move(rows));
    // The form keeps the type chosen in it while that type is still listed.
    const QString chosen = cardType_->currentText();
    cardType_->clear();
    cardType_->addItems(names);
    if (names.contains(chosen)) {
        cardType_->setCurrentText(chosen);
    } else {
        SelectDefaultCardType();
    }
}

std::optional<CardType> MemberPage::SelectedCardType() const {
    const int row = types_->SelectedRow();
    // Row is -1 when nothing is selected. The size check also covers a list row that cardTypes_
    // does not hold.
    if (row < 0 || row >= static_cast<int>(cardTypes_.size())) return std::nullopt;
    return cardTypes_[static_cast<std::size_t>(row)];
}

void MemberPage::ShowSelectedCardType(int row) {
    // The row argument is ignored; the selection is read again so that SelectedCardType's bounds
    // check applies.
    Q_UNUSED(row);
    if (const std::optional<CardType> type = SelectedCardType()) {
        typeName_->setText(type->name);
        typePercent_->setText(type->percent);
    }
}

void MemberPage::AddCardType() {
    if (Store() == nullptr) return;
    // AddCardType passes 0 as the row id, while ChangeCardType passes the selected type's rowId.
    // Otherwise both go through the same SaveCardType call.
    const Result<void> saved = SaveCardType(*Store(), 0, typeName_->text(), typePercent_->text());
    if (!saved) {
        Status().ShowError(saved.Reason());
        return;
    }
    // The name is read for the message before the boxes are cleared below.
    Status().Show(QStringLiteral("会员卡类型“%1”已添加。").arg(typeName_->text().trimmed()));
    typeName_->clear();
    typePercent_->clear();
    ListCardTypes();
}

void MemberPage::ChangeCardType() {
    if (Store() == nullptr) return;
    const std::optional<CardType> type = SelectedCardType();
    if (!type) {
        Status().ShowError(QStringLiteral("请先在列表中选中要修改的会员卡类型。"));
        return;
    }
    const Result<void> saved =
        SaveCardType(*Store(), type->rowId, typeName_->text(), typePercent_->text());
    if (!saved) {
        Status().ShowError(saved.Reason());
        return;
    }
    Status().Show(QStringLiteral("会员卡类型“%1”已修改。").arg(typeName_->text().trimmed()));
    ListCardTypes();
    // A renamed type is renamed on its members as well.
    ListMembers();
}

void MemberPage::RemoveCardType() {
    if (Store() == nullptr) return;
    const std::optional<CardType> type = SelectedCardType();
    if (!type) {
        Status().ShowError(QStringLiteral("请先在列表中选中要删除的会员卡类型。"));
        return;
    }
    // Qualified for the same reason as varnhold::ListCardTypes: the member RemoveCardType would
    // otherwise be found first.
    const Result<void> removed = varnhold::RemoveCardType(*Store(), type->rowId);
    if (!removed) {
        Status().ShowError(removed.Reason());
        return;
    }
    // Uses the name taken from the list rather than the name box, which may hold other text.
    Status().Show(QStringLiteral("会员卡类型“%1”已删除。").arg(type->name));
    typeName_->clear();
    typePercent_->clear();
    ListCardTypes();
}

// ---- the member list ----

void MemberPage::ListMembers() {
    if (Store() == nullptr) return;
    // An empty search box passes an empty text, which the header describes as listing every
    // member.
    Result<std::vector<MemberRecord>> found = SearchMembers(*Store(), search_->text());
    if (!found) {
        // Half a list would pass for the whole.
        model_->SetMembers({});
        Status().ShowError(found.Reason());
        return;
    }
    model_->SetMembers(std::move(found).Value());
}

void MemberPage::ListMembersSelecting(const QString& account) {
    ListMembers();
    // RowOf gives a negative row when the member is not listed, for example when the search text
    // excludes them. SetSelectedRow then clears the selection, and no scroll is done.
    const int row = model_->RowOf(account);
    members_->SetSelectedRow(row);
    if (row >= 0) members_->ScrollRowIntoView(row);
}

void MemberPage::PopUpMemberMenu(int row) {
    const std::optional<MemberRecord> member = model_->Member(row);
    if (!member) return;
    // Kept because the menu's actions run later through signals and have no row of their own.
    chosen_ = member->account;
    // A member whose valid field reads 否 is treated as lost: only 恢复 is enabled then, while 挂失 and
    // 充值 are disabled. 修改会员 stays enabled in both cases.
    const bool lost = member->valid == QStringLiteral("否");
    lost_->setEnabled(!lost);
    found_->setEnabled(lost);
    topUp_->setEnabled(!lost);
    menu_->popup(QCursor::pos());
}

void MemberPage::ChangeChosenMember() {
    if (Store() == nullptr) return;
    // Read again from the store rather than the model, so the dialog shows current data. A failed
    // read shows its reason, while a successful read with no such member gets its own message.
    const Result<std::optional<MemberRecord>> member = FindMember(*Store(), chosen_);
    if (!member || !member->has_value()) {
        Status().ShowError(member ? QStringLiteral("没有卡号为“%1”的会员。").arg(chosen_)
                                  : member.Reason());
        return;
    }
    QStringList names;
    for (const CardType& type : cardTypes_) names << type.name;
    // The double dereference unwraps first the Result and then the optional, both checked just
    // above.
    const std::optional<MemberChange> change = questions_->AskMemberChange(**member, names);
    if (!change) return;
    const Result<void> changed = ChangeMember(*Store(), chosen_, *change);
    if (!changed) {
        Status().ShowError(changed.Reason());
        return;
    }
    Status().Show(QStringLiteral("卡号 %1 的会员资料已修改。").arg(chosen_));
    ListMembersSelecting(chosen_);
}

void MemberPage::SetChosenCardLost(bool lost) {
    if (Store() == nullptr) return;
    // The same method serves both 挂失 (true) and 恢复 (false), as bound by the two lambdas in the
    // constructor.
    const Result<void> set = SetCardLost(*Store(), chosen_, lost);
    if (!set) {
        Status().ShowError(set.Reason());
        return;
    }
    Status().Show(lost ? QStringLiteral("卡号 %1 已挂失。").arg(chosen_)
                       : QStringLiteral("卡号 %1 已恢复使用。").arg(chosen_));
    ListMembersSelecting(chosen_);
}

void MemberPage::TopUpChosenMember() {
    if (Store() == nullptr) return;
    const Result<std::optional<MemberRecord>> member = FindMember(*Store(), chosen_);
    if (!member || !member->has_value()) {
        Status().ShowError(member ? QStringLiteral("没有卡号为“%1”的会员。").arg(chosen_)
                                  : member.Reason());
        return;
    }
    // The amount stays as typed text; TopUpMember is given that text and returns the new cash
    // balance.
    const std::optional<QString> amount = questions_->AskTopUpAmount(**member);
    if (!amount) return;
    const Result<Money> balance = TopUpMember(*Store(), chosen_, *amount);
    if (!balance) {
        Status().ShowError(balance.Reason());
        return;
    }
    // The typed text is read again through ReadTopUpAmount so the amount shown uses the same
    // MemberAmountText form as the balance.
    Status().Show(
        QStringLiteral("卡号 %1 充值 %2 元，现金余额 %3 元。")
            .arg(chosen_, MemberAmountText(*ReadTopUpAmount(*amount)), MemberAmountText(*balance)));
    ListMembersSelecting(chosen_);
}

}  // namespace varnhold
