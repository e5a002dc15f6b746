#pragma once

#include <QAbstractTableModel>
#include <memory>
#include <vector>

#include "common/DateTime.h"
#include "members/PromotionQuestions.h"
#include "store/Promotions.h"
#include "widgets/WorkPage.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace varnhold {

class ListView;

// The promotions as the list shows them: 活动名称, 活动类型, 优惠, 参加商品, 起始日期, 截止日期
// and the state on the day they were listed; those no longer in force in grey.
class PromotionListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The promotions and their states on `day`.
    void SetRows(std::vector<Promotion> promotions, DateTime day);
    // The promotion of a row; nothing for a row the list does not have.
    const Promotion* PromotionAt(int row) const;
    PromotionState StateAt(int row) const;

private:
    struct Line {
        Promotion promotion;
        PromotionState state;
    };
    std::vector<Line> lines_;
};

// Page 11 of the work area: 举办活动. The form on the left sets up a promotion (a 折扣 or a 满赠
// on all goods, one category or chosen barcodes, between two days); the list beside it shows
// every promotion with its state today, and its menu ends one early.
class PromotionPage : public WorkPage {
    Q_OBJECT
public:
    explicit PromotionPage(QWidget* parent = nullptr);
    ~PromotionPage() override;

    void LayOut(QSize area) override;
    void FinishOpening() override;

    // Answers the page's questions in place of the message boxes.
    void SetQuestions(std::unique_ptr<PromotionQuestions> questions);

    // "确定": stores the promotion of the form, then clears the form and lists again.
    void ConfirmPromotion();
    // Lists every promotion with its state today.
    void ListPromotions();
    // "提前结束" on the chosen row, once the user confirms.
    void EndChosenPromotionEarly();
    // Empties the form: no name or figures, 折扣 on all goods, from today to today.
    void ClearForm();

private:
    void BuildForm();
    // Shows the boxes the chosen 活动类型 and 商品选择 need, one row under the other.
    void ShowBoxesOfChoice();
    void ListCategories();
    void ShowListMenu(int row);
    PromotionQuestions& Questions();

    QFrame* form_;          // 图片框6
    QLineEdit* name_;       // 编辑框4: 活动名称
    QComboBox* kind_;       // 组合框6: 活动类型
    QLineEdit* discount_;   // 折扣编辑框: the 折 as shops say it
    QLineEdit* buyCount_;   // 购买数量编辑框
    QLineEdit* freeCount_;  // 赠送数量编辑框
    QComboBox* scope_;      // 组合框7: 商品选择
    QComboBox* category_;   // 活动类别框
    QLineEdit* barcodes_;   // 活动条码编辑框
    QDateEdit* start_;      // 日期框5
    QDateEdit* end_;        // 日期框6
    QPushButton* confirm_;  // 活动确定
    ListView* list_;        // 活动列表
    PromotionListModel* model_;
    QMenu* menu_;  // 活动列表菜单

    // The rows of the form in order: a label and its box (and what stands after the box).
    struct FormRow {
        QLabel* label;
        QWidget* box;
        QWidget* after = nullptr;
    };
    std::vector<FormRow> rows_;
    QLabel* barcodeHint_;
    std::unique_ptr<PromotionQuestions> questions_;
};

}  // namespace varnhold
