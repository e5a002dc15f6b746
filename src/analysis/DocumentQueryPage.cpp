#include "analysis/DocumentQueryPage.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>

#include "widgets/ColumnWidths.h"
#include "widgets/ListView.h"
#include "widgets/PageLayout.h"
#include "widgets/PopupMenus.h"

namespace varnhold {

DocumentQueryPage::DocumentQueryPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("DocumentQueryPage"));
    panel_ = AddControl<QFrame>(this, "图片框66", {8, 32, 184, 496});
    kind_ = AddControl<QLabel>(panel_, "标签4", {8, 460, 168, 24});
    documents_ = AddControl<ListView>(this, "超级列表框9", {192, 32, 625, 495});
    menu_ = CreatePopupMenu({QStringLiteral("单据查询"), {QStringLiteral("查询详单")}}, this);
}

void DocumentQueryPage::LayOut(QSize area) { LayOutPanelAndList(panel_, documents_, area); }

void DocumentQueryPage::SaveState() {
    const std::pair<const char*, const char*> keys[] = {{"销售单", "表91"},
                                                        {"进货单", "表92"},
                                                        {"销售详单", "表93"},
                                                        {"进货详单", "表94"},
                                                        {"调价单", "表95"}};
    if (Settings() == nullptr || documents_->ColumnCount() == 0) return;
    for (const auto& [kind, key] : keys) {
        if (kind_->text() == QString::fromUtf8(kind)) {
            SaveColumnWidths(*Settings(), documents_, QString::fromUtf8(key));
        }
    }
}

}  // namespace varnhold
