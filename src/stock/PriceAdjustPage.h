#pragma once

#include "widgets/WorkPage.h"

class QFrame;
class QListWidget;

namespace varnhold {

class ListView;

// Page 14 of the work area: price adjustment.
class PriceAdjustPage : public WorkPage {
    Q_OBJECT
public:
    explicit PriceAdjustPage(QWidget* parent = nullptr);

    void LayOut(QSize area) override;

private:
    QListWidget* categories_;  // 列表框4
    QFrame* panel_;            // 图片框15
    ListView* goods_;          // 超级列表框2
};

}  // namespace varnhold
