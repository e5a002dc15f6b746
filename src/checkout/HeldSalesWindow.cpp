/*
 * Shows the parked baskets it is given as a read-only table and records the number of the one the
 * cashier takes. The constructor adds one model row per HeldSale in the vector's order, so row i
 * and sales_[i] are the same basket, and Take relies on that to turn the selected row back into a
 * basket number. Double-click and the take button both go through Take, while cancel rejects and
 * leaves chosen_ empty.
 */
#include "checkout/HeldSalesWindow.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include "checkout/Tender.h"
#include "common/Convert.h"

namespace varnhold {

HeldSalesWindow::HeldSalesWindow(std::vector<HeldSale> sales, QWidget* parent)
    : QDialog(parent), sales_(std::move(sales)) {
    setObjectName(QStringLiteral("HeldSalesWindow"));
    setWindowTitle(QStringLiteral("取单"));
    setModal(true);
    setFixedSize(520, 330);

    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("挂单列表"));
    list_->setGeometry(8, 8, 504, 260);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    model_ = new QStandardItemModel(0, 4, list_);
    model_->setHorizontalHeaderLabels({QStringLiteral("挂单号"), QStringLiteral("挂单时间"),
                                       QStringLiteral("件数"), QStringLiteral("金额")});
    for (const HeldSale& sale : sales_) {
        QList<QStandardItem*> row;
        for (const QString& text :
             {ToText(sale.number), sale.time, ToText(sale.pieces),
              sale.total ? CentsText(*sale.total) : QStringLiteral("售价无效")}) {
            row << new QStandardItem(text);
        }
        model_->appendRow(row);
    }
    list_->setModel(model_);
    const int widths[] = {70, 220, 80, 110};
    for (int c = 0; c < 4; ++c) list_->setColumnWidth(c, widths[c]);

    auto* take = new QPushButton(QStringLiteral("取单"), this);
    take->setObjectName(QStringLiteral("取单按钮"));
    take->setGeometry(140, 284, 90, 32);
    take->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("取消按钮"));
    cancel->setGeometry(290, 284, 90, 32);

    connect(list_, &QTableView::doubleClicked, this, [this] { Take(); });
    connect(take, &QPushButton::clicked, this, [this] { Take(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The newest parked basket is the one the cashier most likely comes back to.
    if (!sales_.empty()) {
        // With no sales nothing is selected, so Enter or the take button leave the dialog open.
        list_->selectRow(static_cast<int>(sales_.size()) - 1);
        list_->setFocus();
    }
}

void HeldSalesWindow::Take() {
    const QModelIndexList rows = list_->selectionModel()->selectedRows();
    // With nothing selected, taking does nothing and the dialog stays open instead of accepting
    // with no number.
    if (rows.isEmpty()) return;
    // The row index is valid because rows are appended once per sale and never reordered here.
    chosen_ = sales_[static_cast<std::size_t>(rows.front().row())].number;
    accept();
}

}  // namespace varnhold
