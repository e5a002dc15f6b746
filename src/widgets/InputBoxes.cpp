/*
 * Looks for the dialog's text box among its direct children only, and returns nullptr when none is
 * there.
 */
#include "widgets/InputBoxes.h"

#include <QInputDialog>
#include <QLineEdit>

namespace varnhold {

QLineEdit* TextBoxOf(const QInputDialog& dialog) {
    for (QObject* child : dialog.children()) {
        if (auto* edit = qobject_cast<QLineEdit*>(child)) return edit;
    }
    return nullptr;
}

}  // namespace varnhold
