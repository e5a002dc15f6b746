#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "members/MemberQuestions.h"
#include "store/Tables.h"
#include "widgets/WorkPage.h"

class QAction;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;

namespace varnhold {

class ListView;
class MemberListModel;

// Page 12 of the work area: registers members (the form on the left), keeps the card types
// (the panel beside it) and lists the members with a search, a change of their details, a card
// reported lost or found again, and top-ups of their stored value.
class MemberPage : public WorkPage {
    Q_OBJECT
public:
    explicit MemberPage(QWidget* parent = nullptr);
    ~MemberPage() override;

    Result<void> StartUp() override;
    void LayOut(QSize area) override;
    void FinishOpening() override;

    // 按钮18: registers the member of the form.
    void RegisterFromForm();
    // Lists the members that the search box finds (every member when it is empty).
    void ListMembers();
    // Fills the card type panel and 组合框8 from the store.
    void ListCardTypes();

private:
    void AddCardType();
    void ChangeCardType();
    void RemoveCardType();
    void ShowSelectedCardType(int row);
    std::optional<CardType> SelectedCardType() const;

    void PopUpMemberMenu(int row);
    void ChangeChosenMember();
    void SetChosenCardLost(bool lost);
    void TopUpChosenMember();
    // Lists the members again and selects the one of this card number when it is listed.
    void ListMembersSelecting(const QString& account);
    void ClearForm();
    void SelectDefaultCardType();

    // The form (图片框9).
    QFrame* form_;
    QLineEdit* name_;        // 编辑框5
    QLineEdit* phone_;       // 编辑框6
    QLineEdit* account_;     // 编辑框7
    QComboBox* cardType_;    // 组合框8
    QLineEdit* password_;    // 编辑框8
    QPushButton* register_;  // 按钮18

    // The card types (图片框12).
    QFrame* typesPanel_;
    ListView* types_;
    QLineEdit* typeName_;
    QLineEdit* typePercent_;
    std::vector<CardType> cardTypes_;

    // The members.
    QLineEdit* search_;  // 会员查询编辑框
    ListView* members_;  // 会员列表
    MemberListModel* model_;
    QMenu* menu_;
    QAction* change_;
    QAction* lost_;
    QAction* found_;
    QAction* topUp_;
    QString chosen_;  // the card number the menu was opened on

    std::unique_ptr<MemberQuestions> questions_;
};

}  // namespace varnhold
