#pragma once

class QInputDialog;
class QLineEdit;

namespace varnhold {

// The text box an input box makes for itself in text mode: Qt offers no way to reach it, and the
// pages need it to hold what may be typed (a validator, a byte limit, hidden echo).
QLineEdit* TextBoxOf(const QInputDialog& dialog);

}  // namespace varnhold
