#pragma once

#include "widgets/WorkPage.h"

class QCheckBox;
class QFrame;
class QMenu;

namespace varnhold {

class ListView;

// Page 9 of the work area: splitting pack goods into pieces.
class SplitPage : public WorkPage {
    Q_OBJECT
public:
    explicit SplitPage(QWidget* parent = nullptr);

    void PrepareOpening() override;
    void LayOut(QSize area) override;
    void FinishOpening() override;

private:
    QFrame* panel_;           // 图片框16
    QCheckBox* keepOnly_;     // 选择框9
    QCheckBox* keepParents_;  // 选择框8
    QCheckBox* hidePaired_;   // 选择框7
    ListView* catalogue_;     // 超级列表框11
    QMenu* menu_;             // 商品拆分, popped up by 超级列表框11
};

}  // namespace varnhold
