#pragma once

#include <memory>
#include <optional>

#include "widgets/WorkPage.h"

class QCheckBox;
class QListWidget;
class QMenu;

namespace varnhold {

class ListView;
class StockDialogs;

// Page 4 of the work area: stock by category with margins and purchase history. Choosing a
// category in 列表框2 lists its goods in 超级列表框8; choosing goods there lists this year's
// purchases of their barcode in 超级列表框1. Both lists keep what they show until the next
// choice, also while other pages are in front.
//
// 只看低库存 narrows the goods list to the goods that are low (at or below their minimum, or
// below 0): those of the chosen category, or of every category while none is chosen. The
// list's menu sets the minimum of the chosen goods, and the scale code of goods sold by weight.
class StockPage : public WorkPage {
    Q_OBJECT
public:
    explicit StockPage(QWidget* parent = nullptr);
    ~StockPage() override;

    // Replaces the questions (the input box over the main window).
    void SetStockDialogs(std::unique_ptr<StockDialogs> dialogs);

    // The page button lists the categories afresh before the page is laid out.
    void PrepareOpening() override;
    void LayOut(QSize area) override;

    void ListCategories();
    // 列表框2's line `line` was chosen.
    void ListGoodsOfCategory(int line);
    // The row-selection event of 超级列表框8.
    void ShowPurchaseHistory();
    // 只看低库存 was ticked or unticked.
    void ListGoods();
    // "设置库存下限": asks the minimum of the goods of the selected row and stores it.
    void SetMinimumOfChosenGoods();
    // "设置秤码": asks the scale code of the goods of the selected row and stores it.
    void SetScaleCodeOfChosenGoods();

private:
    void ShowMenu(int row);
    StockDialogs& Dialogs();

    std::unique_ptr<StockDialogs> dialogs_;
    // The category whose goods the list showed last, while 只看低库存 was not ticked.
    std::optional<QString> listedCategory_;

    QListWidget* categories_;  // 列表框2
    QCheckBox* lowOnly_;       // 只看低库存
    ListView* stock_;          // 超级列表框8
    ListView* history_;        // 超级列表框1: purchases of the chosen goods
    QMenu* menu_;              // 当前库存, popped up by 超级列表框8
};

}  // namespace varnhold
