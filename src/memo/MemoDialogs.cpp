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

bool WidgetMemoDialogs::ConfirmCloseWithoutMemo(const QString& reason) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("退出确认"),
                    QStringLiteral("备忘录无法保存：%1。仍然退出？").arg(reason),
                    QMessageBox::Yes | QMessageBox::No, owner_);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否"));
    // Staying is the safe answer: the text is still in the window.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace varnhold
