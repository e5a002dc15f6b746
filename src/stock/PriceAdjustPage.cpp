#include "stock/PriceAdjustPage.h"

#include <QFrame>
#include <QListWidget>

#include "widgets/ListView.h"
#include "widgets/PageLayout.h"

namespace varnhold {

PriceAdjustPage::PriceAdjustPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("PriceAdjustPage"));
    categories_ = AddControl<QListWidget>(this, "列表框4", {8, 32, 224, 183});
    panel_ = AddControl<QFrame>(this, "图片框15", {8, 215, 224, 312});
    goods_ = AddControl<ListView>(this, "超级列表框2", {230, 32, 585, 495});
    // Price adjustment lists the categories in 列表框4 after the page is laid out.
}

void PriceAdjustPage::LayOut(QSize area) {
    SetHeight(panel_, area.height() - categories_->height() - kPageHeightMargin);
    SetWidth(goods_, area.width() - categories_->width() - kPageWidthMargin);
    SetHeight(goods_, area.height() - kPageHeightMargin);
}

}  // namespace varnhold
