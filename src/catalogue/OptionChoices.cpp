/*
 * Reads one option list of the option table, leaving out empty values, sorts it by GBK codes, and
 * loads it into a combo box without changing the box's text.
 */
#include "catalogue/OptionChoices.h"

#include <QComboBox>

#include "widgets/SortedTexts.h"

namespace varnhold {

Result<QStringList> SortedOptionValues(StoreDatabase& store, QString OptionRecord::*list) {
    QStringList values;
    const Status read = OptionTable(store).ForEach([&](const OptionRecord& record) {
        if (!(record.*list).isEmpty()) values << record.*list;
        return true;
    });
    if (!read) return read.Error();
    // A read failure returns before any sorting.
    return SortByGbkCodes(values);
}

Status FillOptionList(QComboBox& combo, StoreDatabase& store, QString OptionRecord::*list) {
    const Result<QStringList> values = SortedOptionValues(store, list);
    if (!values) return values.Error();
    // Filling keeps what the user typed: the list changes, the text does not.
    const QString text = combo.currentText();
    combo.addItems(*values);
    // The typed text is put back only in an editable box.
    if (combo.isEditable()) combo.setEditText(text);
    return Done();
}

}  // namespace varnhold
