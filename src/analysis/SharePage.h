#pragma once

#include "widgets/WorkPage.h"

class QFrame;

namespace varnhold {

// Page 10 of the work area: pie charts of supplier and category shares.
class SharePage : public WorkPage {
    Q_OBJECT
public:
    explicit SharePage(QWidget* parent = nullptr);

    void LayOut(QSize area) override;

private:
    QFrame* panel_;   // 图片框4
    QWidget* chart_;  // 饼形图控件1
};

}  // namespace varnhold
