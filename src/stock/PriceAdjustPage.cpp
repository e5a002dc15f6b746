#include "stock/PriceAdjustPage.h"

#include <QFrame>
#include <QListWidget>

#include "widgets/ListView.h"

namespace varnhold {

PriceAdjustPage::PriceAdjustPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("PriceAdjustPage"));
    AddControl<QListWidget>(this, "列表框4", {8, 32, 224, 183});
    AddControl<QFrame>(this, "图片框15", {8, 215, 224, 312});
    AddControl<ListView>(this, "超级列表框2", {230, 32, 585, 495});
    // Price adjustment lists the categories in 列表框4 after the page is laid out.
}

}  // namespace varnhold
