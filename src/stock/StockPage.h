#pragma once

#include "widgets/WorkPage.h"

class QListWidget;

namespace varnhold {

class ListView;

// Page 4 of the work area: stock by category with margins and purchase history. Choosing a
// category in 列表框2 lists its goods in 超级列表框8; choosing goods there lists this year's
// purchases of their barcode in 超级列表框1. Both lists keep what they show until the next
// choice, also while other pages are in front.
class StockPage : public WorkPage {
    Q_OBJECT
public:
    explicit StockPage(QWidget* parent = nullptr);

    // The page button lists the categories afresh before the page is laid out.
    void PrepareOpening() override;
    void LayOut(QSize area) override;

    void ListCategories();
    // 列表框2's line `line` was chosen.
    void ListGoodsOfCategory(int line);
    // The row-selection event of 超级列表框8.
    void ShowPurchaseHistory();

private:
    QListWidget* categories_;  // 列表框2
    ListView* stock_;          // 超级列表框8
    ListView* history_;        // 超级列表框1: purchases of the chosen goods
};

}  // namespace varnhold
