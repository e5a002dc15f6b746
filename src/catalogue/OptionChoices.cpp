#include "catalogue/OptionChoices.h"

#include <QComboBox>
#include <algorithm>
#include <vector>

#include "store/OptionLists.h"
#include "widgets/ListSort.h"

namespace varnhold {

QStringList SortedOptionValues(StoreDatabase& store, QString OptionRecord::*list) {
    const QStringList values = OptionValues(store, list);
    std::vector<std::pair<QByteArray, QString>> keyed;
    keyed.reserve(static_cast<size_t>(values.size()));
    for (const QString& value : values) keyed.emplace_back(TextSortBytes(value, false), value);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList sorted;
    sorted.reserve(values.size());
    for (const auto& [key, value] : keyed) sorted << value;
    return sorted;
}

bool FillOptionList(QComboBox& combo, StoreDatabase& store, QString OptionRecord::*list) {
    store.ClearLastError();
    const QStringList values = SortedOptionValues(store, list);
    if (!store.LastError().isEmpty()) return false;
    // Filling keeps what the user typed: the list changes, the text does not.
    const QString text = combo.currentText();
    combo.addItems(values);
    if (combo.isEditable()) combo.setEditText(text);
    return true;
}

}  // namespace varnhold
