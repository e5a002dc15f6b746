#include "analysis/SharePage.h"

#include <QFrame>

namespace varnhold {

SharePage::SharePage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("SharePage"));
    AddControl<QFrame>(this, "图片框4", {8, 32, 184, 484});
    // Holds the place of the pie chart until the share analysis is built.
    AddControl<QWidget>(this, "饼形图控件1", {192, 32, 625, 488});
}

}  // namespace varnhold
