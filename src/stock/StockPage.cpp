#include "stock/StockPage.h"

#include <QListWidget>

#include "widgets/ListView.h"

namespace varnhold {

StockPage::StockPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("StockPage"));
    AddControl<QListWidget>(this, "列表框2", {8, 32, 129, 496});
    AddControl<ListView>(this, "超级列表框8", {137, 32, 736, 360});
    AddControl<ListView>(this, "超级列表框1", {137, 391, 384, 137});
    AddControl<QWidget>(this, "曲线图控件1", {521, 391, 352, 137});
    // The stock view lists the categories in 列表框2 before the page is laid out.
}

}  // namespace varnhold
