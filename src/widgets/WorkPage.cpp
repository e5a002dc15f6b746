/*
 * Records which tables keep column widths under which key, then restores them, saves them at
 * shutdown and holds back automatic widening for them.
 */
#include "widgets/WorkPage.h"

#include "widgets/ColumnWidths.h"

namespace varnhold {

void WorkPage::KeepColumnWidths(QTableView* list, const QString& key) {
    keptWidths_.emplace_back(list, key);
}

void WorkPage::WidenUnsavedColumn(QTableView* list, int column) {
    for (const auto& [kept, key] : keptWidths_) {
        // Any registered key with saved widths for this list leaves the column untouched; without
        // settings the column is widened.
        if (kept == list && Settings() != nullptr && HasSavedColumnWidths(*Settings(), key)) {
            return;
        }
    }
    WidenColumnToContents(list, column);
}

void WorkPage::ApplyKeptColumnWidths() {
    if (Settings() == nullptr) return;
    for (const auto& [list, key] : keptWidths_) ApplySavedColumnWidths(*Settings(), list, key);
}

void WorkPage::ShutDown() {
    if (Settings() != nullptr) {
        for (const auto& [list, key] : keptWidths_) SaveColumnWidths(*Settings(), list, key);
    }
    SaveState();
}

}  // namespace varnhold
