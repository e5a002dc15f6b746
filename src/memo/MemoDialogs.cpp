#include "memo/MemoDialogs.h"

#include <QMessageBox>
#include <QPushButton>

namespace varnhold {

bool WidgetMemoDialogs::ConfirmDeletion() {
    QMessageBox box(QMessageBox::Question, QStringLiteral("操作确认"),
                    QStringLiteral("点击确定删除此条记录。"), QMessageBox::Ok | QMessageBox::Cancel,
                    owner_);
    // The text names the button, so it carries that name whatever the platform language.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
    return box.exec() == QMessageBox::Ok;
}

}  // namespace varnhold
