#pragma once

#include "widgets/WorkPage.h"

class QFrame;
class QGroupBox;
class QListWidget;
class QMenu;

namespace varnhold {

class ListView;

// Page 2 of the work area: entering a delivery from a supplier.
class PurchasePage : public WorkPage {
    Q_OBJECT
public:
    explicit PurchasePage(QWidget* parent = nullptr);

    void LayOut(QSize area) override;
    void FinishOpening() override;

private:
    QListWidget* quickSearch_;  // 列表框1
    QGroupBox* entry_;          // 分组框4, whose title shows the purchase number
    ListView* purchases_;       // 超表6
    QFrame* totals_;            // 图片框22
    QMenu* menu_;               // 进货, popped up by 超表6
};

}  // namespace varnhold
