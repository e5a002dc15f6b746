#include "widgets/WorkPage.h"

#include "widgets/ColumnWidths.h"

namespace varnhold {

void WorkPage::KeepColumnWidths(QTableView* list, const QString& key) {
    keptWidths_.emplace_back(list, key);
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
