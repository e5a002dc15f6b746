/*
 * Places the options page's three check boxes on one frame. Each time the user clicks the
 * empty-stock choice, it is stored in the settings. The other two boxes are only created here.
 */
#include "catalogue/OptionsPage.h"

#include <QCheckBox>
#include <QFrame>

#include "app/SettingsFile.h"
#include "common/Convert.h"

namespace varnhold {

OptionsPage::OptionsPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("OptionsPage"));
    panel_ = AddControl<QFrame>(this, "图片框11", {8, 32, 776, 488});
    sellWithout_ =
        AddControl<QCheckBox>(panel_, "选择框3", {24, 24, 720, 24},
                              QStringLiteral("允许空库存销售（库存与销售脱勾时请选中）"));
    loadLibrary_ = AddControl<QCheckBox>(
        panel_, "选择框10", {24, 60, 720, 24},
        QStringLiteral("加载百万条码库（大幅减少搜索用时，有需要时请过来点击）"));
    hideEmptyStock_ = AddControl<QCheckBox>(panel_, "选择框12", {24, 96, 720, 24},
                                            QStringLiteral("在查看当前库存时，不显示空库存"));
    // clicked comes from the user or from click(), never from setChecked, so loading the box's
    // state does not write it back.
    connect(hideEmptyStock_, &QCheckBox::clicked, this, &OptionsPage::StoreHideEmptyStock);
}

void OptionsPage::StoreHideEmptyStock(bool checked) {
    // Without a settings file the click is not stored.
    if (Settings() != nullptr) {
        Settings()->WriteSetting(QStringLiteral("选项"), QStringLiteral("是否显示空库存"),
                                 ToText(checked));
    }
}

}  // namespace varnhold
