#include "analysis/DocumentQueryPage.h"

#include <QFrame>
#include <QLabel>

#include "widgets/ListView.h"

namespace varnhold {

DocumentQueryPage::DocumentQueryPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("DocumentQueryPage"));
    auto* panel = AddControl<QFrame>(this, "图片框66", {8, 32, 184, 496});
    // Names the kind of document the list shows; the shutdown saves the list's widths by it.
    AddControl<QLabel>(panel, "标签4", {8, 460, 168, 24});
    AddControl<ListView>(this, "超级列表框9", {192, 32, 625, 495});
}

}  // namespace varnhold
