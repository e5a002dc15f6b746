#pragma once

#include "widgets/WorkPage.h"

class QFrame;
class QMenu;
class QPushButton;

namespace varnhold {

class ListView;

// Page 1 of the work area: the supplier register.
class SupplierPage : public WorkPage {
    Q_OBJECT
public:
    explicit SupplierPage(QWidget* parent = nullptr);

    void LayOut(QSize area) override;
    void FinishOpening() override;

private:
    QFrame* panel_;         // 图片框17
    QPushButton* confirm_;  // 申请按钮8
    QPushButton* cancel_;   // 申请按钮5
    ListView* suppliers_;   // 超表5
    QMenu* hiddenMenu_;     // 右键菜单, which only holds the list's menu
    QMenu* supplierMenu_;   // 添加供货商, popped up by the list
};

}  // namespace varnhold
