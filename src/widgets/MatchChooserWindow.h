#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "widgets/MatchRecord.h"

class QPushButton;
class QTableView;
class QStandardItemModel;

namespace varnhold {

class SettingsFile;

// The small modal window in which the cashier chooses among goods that share one barcode.
// Its list 超表1 keeps its column widths under 表201.
class MatchChooserWindow : public QDialog {
    Q_OBJECT
public:
    MatchChooserWindow(std::vector<MatchRecord> candidates, SettingsFile* settings,
                       QWidget* parent);

    // The candidate taken with "选择" or a double click; nothing after any other close.
    const std::optional<MatchRecord>& Chosen() const { return chosen_; }

    void done(int result) override;

private:
    void Choose();
    int SelectedRow() const;

    std::vector<MatchRecord> candidates_;
    SettingsFile* settings_;
    QTableView* list_;
    QStandardItemModel* model_;
    QPushButton* choose_;
    std::optional<MatchRecord> chosen_;
};

}  // namespace varnhold
