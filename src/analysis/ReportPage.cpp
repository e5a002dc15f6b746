#include "analysis/ReportPage.h"

#include <QFrame>

#include "widgets/ListView.h"

namespace varnhold {

ReportPage::ReportPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("ReportPage"));
    AddControl<QFrame>(this, "图片框7", {8, 32, 184, 488});
    AddControl<ListView>(this, "超级列表框10", {192, 32, 625, 488});
}

}  // namespace varnhold
