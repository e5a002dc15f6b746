#pragma once

#include "widgets/WorkPage.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace varnhold {

class ListView;

// Page 16 of the work area: first selling prices for catalogue goods.
class PricingPage : public WorkPage {
    Q_OBJECT
public:
    explicit PricingPage(QWidget* parent = nullptr);

    void PrepareOpening() override;
    void LayOut(QSize area) override;

private:
    QLabel* goods_;          // 标签28
    QPushButton* autoFind_;  // 按钮28
    ListView* catalogue_;    // 超表3
    QLineEdit* price_;       // 编辑框10
    QPushButton* confirm_;   // 按钮27
    QMenu* menu_;            // 超表3右键, popped up by 超表3
};

}  // namespace varnhold
