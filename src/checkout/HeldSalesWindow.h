#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "checkout/HeldSales.h"

class QPushButton;
class QTableView;
class QStandardItemModel;

namespace varnhold {

// The modal list of 取单: one line per parked basket (number, time, pieces, total), the newest
// chosen, so that Enter takes it at once; Esc or "取消" takes nothing.
class HeldSalesWindow : public QDialog {
    Q_OBJECT
public:
    HeldSalesWindow(std::vector<HeldSale> sales, QWidget* parent);

    // The number of the basket taken; nothing after any other close.
    std::optional<int> Chosen() const { return chosen_; }

private:
    void Take();

    std::vector<HeldSale> sales_;
    QTableView* list_;
    QStandardItemModel* model_;
    std::optional<int> chosen_;
};

}  // namespace varnhold
