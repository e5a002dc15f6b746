#pragma once

#include "widgets/WorkPage.h"

class QFrame;

namespace varnhold {

// Page 15 of the work area: a login form that no route of the program shows.
class LoginPanel : public WorkPage {
    Q_OBJECT
public:
    explicit LoginPanel(QWidget* parent = nullptr);

    // The form stands in the middle of the page.
    void LayOut(QSize area) override;

signals:
    // 登陆按钮 was clicked; nothing is checked.
    void LoginConfirmed();

private:
    QFrame* panel_;  // 登陆图片框
};

}  // namespace varnhold
