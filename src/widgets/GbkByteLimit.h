#pragma once

class QComboBox;
class QLineEdit;

namespace varnhold {

// Limits what the user can type into a box to `bytes` bytes of the Chinese code page: the
// width of the field the box fills. A Chinese character counts two. Typing or pasting beyond
// the limit keeps only what fits, as the platform's byte-limited edit boxes do; texts the
// program puts into the box itself are not cut.
void LimitGbkBytes(QLineEdit* edit, int bytes);
// The same for the text of an editable combo box.
void LimitGbkBytes(QComboBox* combo, int bytes);

}  // namespace varnhold
