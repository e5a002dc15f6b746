#pragma once

#include <optional>

#include "catalogue/GoodsSplit.h"
#include "widgets/WorkPage.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace varnhold {

class ListView;

// Page 9 of the work area: splitting pack goods into pieces. The parent (the pack) is picked
// by clicking its row or by "设为父项", the child (the goods the pieces sell as) by "设为子项";
// "确  定" stores the split in the parent's catalogue records.
//
// A left click or a keyboard move of the selection picks the parent; a right click only
// selects the row the menu works on, so that the child can be chosen without losing the parent.
class SplitPage : public WorkPage {
    Q_OBJECT
public:
    explicit SplitPage(QWidget* parent = nullptr);

    void PrepareOpening() override;
    void LayOut(QSize area) override;
    void FinishOpening() override;

    void SetSplitParent();
    void SetSplitChild();
    void CancelSplitChild();
    // A rule chosen in 组合框11.
    void ChooseSplitRule();
    void ConfirmSplit();
    void ClearSplitPanel();

    const std::optional<SplitGoods>& Parent() const { return parent_; }
    const std::optional<SplitGoods>& Child() const { return child_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPanel();
    void ShowSplitMenu();
    SplitRule Rule() const;
    // The filters of the three check boxes, on their clicks.
    void FilterByCategory(bool checked);
    void FilterPackGoods(bool checked);
    void FilterSplitPairs(bool checked);
    // Empties the list and fills it with the whole catalogue again.
    void RebuildList();

    QFrame* panel_;            // 图片框16
    QLabel* parentLabel_;      // 标签7: the parent, six lines
    QLabel* childLabel_;       // 标签9: the child, six lines; hidden until one is chosen
    QComboBox* rule_;          // 组合框11
    QLineEdit* count_;         // 编辑框14: pieces per pack
    QCheckBox* keepOnly_;      // 选择框9
    QLineEdit* categoryPart_;  // 编辑框3
    QCheckBox* keepParents_;   // 选择框8
    QCheckBox* hidePaired_;    // 选择框7
    QPushButton* confirm_;     // 进货确定按钮1
    QPushButton* clear_;       // 取消按钮12
    ListView* catalogue_;      // 超级列表框11
    QMenu* menu_;              // 商品拆分, popped up by 超级列表框11

    std::optional<SplitGoods> parent_;
    std::optional<SplitGoods> child_;
    // The mouse button that last went down on the list was the right one.
    bool rightButtonDown_ = false;
};

}  // namespace varnhold
