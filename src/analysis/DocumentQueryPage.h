#pragma once

#include "widgets/WorkPage.h"

class QFrame;
class QLabel;
class QMenu;

namespace varnhold {

class ListView;

// Page 6 of the work area: lists of past documents.
class DocumentQueryPage : public WorkPage {
    Q_OBJECT
public:
    explicit DocumentQueryPage(QWidget* parent = nullptr);

    void LayOut(QSize area) override;

protected:
    // The list keeps widths of its own for each kind of document it shows.
    void SaveState() override;

private:
    QFrame* panel_;        // 图片框66
    QLabel* kind_;         // 标签4: the kind of document the list shows
    ListView* documents_;  // 超级列表框9
    QMenu* menu_;          // 单据查询, popped up by 超级列表框9
};

}  // namespace varnhold
