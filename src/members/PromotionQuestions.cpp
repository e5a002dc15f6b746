#include "members/PromotionQuestions.h"

#include <QMessageBox>
#include <QPushButton>

namespace varnhold {

bool WidgetPromotionQuestions::ConfirmEndingEarly(const QString& name) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("操作确认"),
                    QStringLiteral("确定要提前结束活动“%1”吗？结束后不能恢复。").arg(name),
                    QMessageBox::Ok | QMessageBox::Cancel, owner_);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
    // A promotion ended by a slip of the key cannot be taken back.
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

}  // namespace varnhold
