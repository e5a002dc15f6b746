#include "catalogue/SplitPage.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>

#include "widgets/ListView.h"

namespace varnhold {

SplitPage::SplitPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("SplitPage"));
    auto* panel = AddControl<QFrame>(this, "图片框16", {8, 32, 257, 488});
    AddControl<QCheckBox>(panel, "选择框9", {8, 340, 80, 22}, QStringLiteral("只保留："));
    AddControl<QCheckBox>(panel, "选择框8", {8, 366, 200, 22}, QStringLiteral("只保留父项"));
    AddControl<QCheckBox>(panel, "选择框7", {8, 392, 240, 22},
                          QStringLiteral("不显示已经配对的项目"));
    AddControl<ListView>(this, "超级列表框11", {263, 32, 553, 488});
}

void SplitPage::PrepareOpening() {
    findChild<ListView*>(QStringLiteral("超级列表框11"))->DeleteAllRows();
    // The split also forgets its chosen row here.
}

void SplitPage::FinishOpening() {
    QCoreApplication::processEvents();
    for (const char* name : {"选择框8", "选择框9", "选择框7"}) {
        findChild<QCheckBox*>(QString::fromUtf8(name))->setChecked(false);
    }
    // The split fills 超级列表框11 with the catalogue here.
}

}  // namespace varnhold
