#include "analysis/ReportPage.h"

#include <QFrame>

#include "widgets/ColumnWidths.h"
#include "widgets/ListView.h"
#include "widgets/PageLayout.h"

namespace varnhold {

ReportPage::ReportPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("ReportPage"));
    panel_ = AddControl<QFrame>(this, "图片框7", {8, 32, 184, 488});
    report_ = AddControl<ListView>(this, "超级列表框10", {192, 32, 625, 488});
}

void ReportPage::LayOut(QSize area) { LayOutPanelAndList(panel_, report_, area); }

void ReportPage::SaveState() {
    if (Settings() == nullptr) return;
    if (lastReportKind_ == 3 || lastReportKind_ == 4) {
        SaveColumnWidths(*Settings(), report_, QStringLiteral("表102"));
    } else if (lastReportKind_ == 1 || lastReportKind_ == 2) {
        SaveColumnWidths(*Settings(), report_, QStringLiteral("表101"));
    }
}

}  // namespace varnhold
