#pragma once

#include <QList>

#include "widgets/WorkPage.h"

class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace varnhold {

class ListView;
struct SupplierRecord;

// Page 1 of the work area: the supplier register. The panel adds a supplier, or changes the
// one whose list row was chosen with "修改本条数据" from the list's menu.
class SupplierPage : public WorkPage {
    Q_OBJECT
public:
    explicit SupplierPage(QWidget* parent = nullptr);

    void LayOut(QSize area) override;
    void FinishOpening() override;

    void ListSuppliers();
    void ModifySelectedSupplier();
    void ConfirmSupplier();
    void ResetSupplierPanel();

private:
    // Add mode or modify mode, shown in the panel's title 标签26.
    void SetModifying(bool modifying);
    SupplierRecord PanelValues() const;
    void ShowInPanel(const QStringList& values);
    void EmptyPanel();
    void PopUpMenu();

    bool modifying_ = false;
    int rowToModify_ = -1;  // the list row the panel changes; -1 for none

    QFrame* panel_;             // 图片框17
    QLabel* title_;             // 标签26
    QList<QLineEdit*> boxes_;   // 添加供货商编辑框1 to 添加供货商编辑框6
    QPlainTextEdit* business_;  // 添加供货商编辑框7
    QPushButton* confirm_;      // 申请按钮8
    QPushButton* cancel_;       // 申请按钮5
    ListView* suppliers_;       // 超表5
    QMenu* hiddenMenu_;         // 右键菜单, which only holds the list's menu
    QMenu* supplierMenu_;       // 添加供货商, popped up by the list
};

}  // namespace varnhold
