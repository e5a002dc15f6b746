#include "widgets/MatchChooserWindow.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include "app/SettingsFile.h"
#include "widgets/ColumnWidths.h"

namespace varnhold {

namespace {

const QString kWidthsKey = QStringLiteral("表201");

// The candidates. A scan made while the window is open must not pick goods: typed characters
// do not search the rows, so only the arrow keys and the mouse select one, and Enter (the
// window's "选择") takes nothing until a row is selected.
class CandidateList : public QTableView {
public:
    using QTableView::QTableView;

    void keyboardSearch(const QString&) override {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool arrow = event->key() == Qt::Key_Down || event->key() == Qt::Key_Up;
        // The first arrow selects the first row, not the one after the current row.
        if (arrow && !selectionModel()->hasSelection() && model()->rowCount() > 0) {
            selectRow(0);
            return;
        }
        // A blank would select the current row.
        if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) return;
        QTableView::keyPressEvent(event);
    }
};

}  // namespace

MatchChooserWindow::MatchChooserWindow(std::vector<MatchRecord> candidates, SettingsFile* settings,
                                       QWidget* parent)
    : QDialog(parent), candidates_(std::move(candidates)), settings_(settings) {
    setObjectName(QStringLiteral("MatchChooserWindow"));
    setWindowTitle(QStringLiteral("请选择商品"));
    setModal(true);
    setFixedSize(552, 322);

    list_ = new CandidateList(this);
    list_->setObjectName(QStringLiteral("超表1"));
    list_->setGeometry(8, 8, 529, 216);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    model_ = new QStandardItemModel(0, 4, list_);
    model_->setHorizontalHeaderLabels({QStringLiteral("条码"), QStringLiteral("名称"),
                                       QStringLiteral("规格"), QStringLiteral("单价")});
    for (const MatchRecord& m : candidates_) {
        QList<QStandardItem*> row;
        for (const QString& text : {m.barcode, m.name, m.spec, m.price}) {
            row << new QStandardItem(text);
        }
        model_->appendRow(row);
    }
    list_->setModel(model_);
    // Until the cashier sets widths of their own, the columns share the list's width so that
    // goods that differ only in name or specification can be told apart at first sight.
    const int designWidths[] = {130, 230, 90, 70};
    for (int c = 0; c < 4; ++c) list_->setColumnWidth(c, designWidths[c]);
    if (settings_) ApplySavedColumnWidths(*settings_, list_, kWidthsKey);

    choose_ = new QPushButton(QStringLiteral("选择"), this);
    choose_->setObjectName(QStringLiteral("按钮1"));
    choose_->setGeometry(120, 240, 80, 32);
    choose_->setEnabled(false);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("按钮2"));
    cancel->setGeometry(344, 240, 80, 32);

    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { choose_->setEnabled(SelectedRow() >= 0); });
    connect(list_, &QTableView::doubleClicked, this, [this] { Choose(); });
    connect(choose_, &QPushButton::clicked, this, [this] { Choose(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int MatchChooserWindow::SelectedRow() const {
    const QModelIndexList rows = list_->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void MatchChooserWindow::Choose() {
    const int row = SelectedRow();
    if (row < 0 || row >= static_cast<int>(candidates_.size())) return;
    chosen_ = candidates_[row];
    accept();
}

void MatchChooserWindow::done(int result) {
    // Every way of closing keeps the widths the cashier gave the columns.
    if (settings_) SaveColumnWidths(*settings_, list_, kWidthsKey);
    QDialog::done(result);
}

}  // namespace varnhold
