#pragma once

#include "widgets/WorkPage.h"

class QListWidget;

namespace varnhold {

class ListView;

// Page 4 of the work area: stock by category with margins and purchase history.
class StockPage : public WorkPage {
    Q_OBJECT
public:
    explicit StockPage(QWidget* parent = nullptr);

    void LayOut(QSize area) override;

private:
    QListWidget* categories_;  // 列表框2
    ListView* stock_;          // 超级列表框8
    ListView* history_;        // 超级列表框1: purchases of the chosen goods
    QWidget* chart_;           // 曲线图控件1
};

}  // namespace varnhold
