#include "catalogue/OptionChoices.h"

#include <QComboBox>

#include "store/OptionLists.h"
#include "widgets/SortedTexts.h"

namespace varnhold {

QStringList SortedOptionValues(StoreDatabase& store, QString OptionRecord::*list) {
    return SortByGbkCodes(OptionValues(store, list));
}

bool FillOptionList(QComboBox& combo, StoreDatabase& store, QString OptionRecord::*list) {
    store.Connection().ClearLastError();
    const QStringList values = SortedOptionValues(store, list);
    if (!store.Connection().LastError().isEmpty()) return false;
    // Filling keeps what the user typed: the list changes, the text does not.
    const QString text = combo.currentText();
    combo.addItems(values);
    if (combo.isEditable()) combo.setEditText(text);
    return true;
}

}  // namespace varnhold
