#pragma once

#include <QString>
#include <QWidget>

#include "support/WidgetTestSupport.h"
#include "ui/MainWindow.h"
#include "ui/Navigation.h"

namespace varnhold::test {

// A control of the window by its design name. The window builds a page when it is first asked
// for: a control of a page not built yet is found by building the pages in turn, as opening
// them would.
template <class T = QWidget>
T* ShellControl(MainWindow* window, const QString& name) {
    if (auto* control = window->findChild<T*>(name)) return control;
    for (int page = 0; page < static_cast<int>(PageTable().size()); ++page) {
        if (auto* control = window->Page(page)->findChild<T*>(name)) return control;
    }
    return Named<T>(window, name);
}

}  // namespace varnhold::test
