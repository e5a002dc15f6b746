#pragma once

#include "widgets/WorkPage.h"

namespace varnhold {

// Page 15 of the work area: a login form that no route of the program shows.
class LoginPanel : public WorkPage {
    Q_OBJECT
public:
    explicit LoginPanel(QWidget* parent = nullptr);

signals:
    // 登陆按钮 was clicked; nothing is checked.
    void LoginConfirmed();
};

}  // namespace varnhold
