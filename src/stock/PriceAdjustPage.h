#pragma once

#include <optional>

#include "stock/PriceAdjustment.h"
#include "widgets/WorkPage.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace varnhold {

class ListView;

// Page 14 of the work area: price adjustment. The owner chooses a category in 列表框4 and
// goods in 超级列表框2; the panel 图片框15 shows the goods and takes a new wholesale price, a
// new retail price or both and a reason. "确  定" stores the change as an adjustment document
// and in stock, then lists the category again with the new prices.
class PriceAdjustPage : public WorkPage {
    Q_OBJECT
public:
    explicit PriceAdjustPage(QWidget* parent = nullptr);

    void LayOut(QSize area) override;
    // The page button lists the categories afresh after the page is laid out.
    void FinishOpening() override;

    void ListCategories();
    // 列表框4's line `line` was chosen.
    void ListGoodsOfCategory(int line);
    // The row-selection event of 超级列表框2.
    void ShowAdjustTarget();
    void ConfirmPriceAdjustment();
    void CancelPriceAdjustment();

private:
    void BuildPanel();
    // Shows the chosen goods in the panel's labels; nothing chosen empties them.
    void ShowTarget(const std::optional<AdjustTarget>& target);
    // Lists the goods of `category` and remembers it as the one listed.
    void ListGoods(const QString& category);

    QListWidget* categories_;  // 列表框4
    QFrame* panel_;            // 图片框15
    ListView* goods_;          // 超级列表框2
    QLabel* barcode_;          // 标签1
    QLabel* name_;             // 标签24
    QLabel* cost_;             // 标签25
    QLabel* price_;            // 标签39
    QLabel* wholesale_;        // 标签47
    QLineEdit* newWholesale_;  // 编辑框44
    QLineEdit* newRetail_;     // 编辑框45
    QComboBox* reason_;        // 组合框9
    QPushButton* confirm_;     // 进货确定按钮3
    QPushButton* cancel_;      // 进货取消按钮1

    // The goods the labels show, from ShowAdjustTarget until a confirm or a cancel.
    std::optional<AdjustTarget> target_;
    // The category whose goods 超级列表框2 lists; it is listed again after a change.
    std::optional<QString> listedCategory_;
};

}  // namespace varnhold
