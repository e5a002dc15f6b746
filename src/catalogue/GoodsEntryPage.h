#pragma once

#include "widgets/WorkPage.h"

class QFrame;
class QLabel;
class QLineEdit;
class QMenu;

namespace varnhold {

class ListView;

// Page 3 of the work area: entering and completing catalogue goods.
class GoodsEntryPage : public WorkPage {
    Q_OBJECT
public:
    explicit GoodsEntryPage(QWidget* parent = nullptr);

    void PrepareOpening() override;
    void LayOut(QSize area) override;
    void FinishOpening() override;

private:
    QFrame* panel_;        // 图片框19
    QLabel* title_;        // 标签27: the panel's mode
    QLineEdit* brand_;     // a编辑框1: 品牌商标
    ListView* catalogue_;  // 超级列表框7
    QMenu* menu_;          // 商品信息补全, popped up by 超级列表框7
};

}  // namespace varnhold
