/*
 * Shows rows as a read-only table with single, whole-row selection. ListModel holds the column
 * titles and, for each row, its cell texts and a qint32 item value that is never displayed.
 * ListView wraps the model with row and column calls, passes header clicks to HeaderClicked, and
 * turns double clicks, user selections and right clicks into its own signals. Counts, titles and
 * cell texts are read through model(), so they follow a model given to ShowModel, while the other
 * calls act on model_; selectingByProgram_ keeps RowSelected for selections the user makes.
 */
#include "widgets/ListView.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <algorithm>

namespace varnhold {

int ListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(titles_.size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) {
        return {};
    }
    return CellText(index.row(), index.column());
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal) {
        return ColumnTitle(section);
    }
    return {};
}

int ListModel::InsertColumn(int index, const QString& title) {
    // An index outside the columns is clamped: 99 with 3 columns appends the new column at 3, and
    // -1 puts it first.
    const int at = std::clamp(index, 0, static_cast<int>(titles_.size()));
    beginInsertColumns({}, at, at);
    titles_.insert(at, title);
    for (ListRow& row : rows_) {
        // Rows hold cells only up to their last written column.
        if (at < row.cells.size()) {
            row.cells.insert(at, QString());
        }
    }
    endInsertColumns();
    return at;
}

void ListModel::DeleteColumn(int index) {
    if (index < 0 || index >= titles_.size()) {
        return;
    }
    beginRemoveColumns({}, index, index);
    titles_.removeAt(index);
    for (ListRow& row : rows_) {
        if (index < row.cells.size()) {
            row.cells.removeAt(index);
        }
    }
    endRemoveColumns();
}

// QStringList::value gives an empty title for a column that does not exist.
QString ListModel::ColumnTitle(int column) const { return titles_.value(column); }

int ListModel::InsertRow(int index) {
    const int at = std::clamp(index, 0, static_cast<int>(rows_.size()));
    beginInsertRows({}, at, at);
    rows_.insert(rows_.begin() + at, ListRow{});
    endInsertRows();
    return at;
}

void ListModel::DeleteRow(int row) {
    if (!HasRow(row)) {
        return;
    }
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

void ListModel::SetRows(std::vector<ListRow> rows) {
    // Rows are removed and inserted rather than the model reset: a reset would also put the
    // column widths back to their defaults.
    if (!rows_.empty()) {
        beginRemoveRows({}, 0, static_cast<int>(rows_.size()) - 1);
        rows_.clear();
        endRemoveRows();
    }
    if (!rows.empty()) {
        beginInsertRows({}, 0, static_cast<int>(rows.size()) - 1);
        rows_ = std::move(rows);
        endInsertRows();
    }
}

QString ListModel::CellText(int row, int column) const {
    // A column the row never held a cell for reads as empty, the same as an empty cell.
    return HasRow(row) ? rows_[static_cast<size_t>(row)].cells.value(column) : QString();
}

void ListModel::SetCellText(int row, int column, const QString& text) {
    // Columns without a title are refused, so a row never holds more cells than there are titles.
    if (!HasRow(row) || column < 0 || column >= titles_.size()) {
        return;
    }
    QStringList& cells = rows_[static_cast<size_t>(row)].cells;
    // Pads the row with empty cells up to this column: writing column 2 of a row holding one cell
    // adds two cells.
    while (cells.size() <= column) {
        cells.append(QString());
    }
    cells[column] = text;
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
}

qint32 ListModel::ItemValue(int row) const {
    return HasRow(row) ? rows_[static_cast<size_t>(row)].value : 0;
}

void ListModel::SetItemValue(int row, qint32 value) {
    if (HasRow(row)) {
        // No signal is sent: the value is not shown, so the view has nothing to redraw.
        rows_[static_cast<size_t>(row)].value = value;
    }
}

// The model has the view as its parent and is deleted with it.
ListView::ListView(QWidget* parent) : QTableView(parent), model_(new ListModel(this)) {
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    // Fixed row heights keep lists of 100,000 rows quick to fill and scroll.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    SetRowHeight(kDesignRowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    // A minimum of 0 lets a column be hidden by giving it width 0.
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionsClickable(true);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &ListView::HeaderClicked);
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit DoubleClicked(index.row()); });
    // This must be connected again for each model, since setModel gives the view a new selection
    // model; ShowModel does so.
    TellSelectedRows();
}

void ListView::ShowModel(QAbstractItemModel* model) {
    setModel(model);
    TellSelectedRows();
}

void ListView::TellSelectedRows() {
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const int row = SelectedRow();
        // Selections made by the program, and changes that leave no row selected, emit nothing.
        if (!selectingByProgram_ && row >= 0) {
            emit RowSelected(row);
        }
    });
}

int ListView::InsertColumn(int index, const QString& title, int width) {
    const int selected = SelectedRow();
    const int at = model_->InsertColumn(index, title);
    // The width is set only after the column exists, at the place the model actually used.
    horizontalHeader()->resizeSection(at, width);
    // The new cell of the selected row is not selected by itself, and a row counts as selected
    // only when all its cells are: select the whole row again.
    if (selected >= 0) {
        SetSelectedRow(selected);
    }
    return at;
}

void ListView::DeleteColumn(int index) { model_->DeleteColumn(index); }

int ListView::ColumnCount() const { return model()->columnCount(); }

QString ListView::ColumnTitle(int column) const {
    return model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

int ListView::ColumnWidth(int column) const {
    return column >= 0 && column < ColumnCount() ? horizontalHeader()->sectionSize(column) : 0;
}

void ListView::SetColumnWidth(int column, int width) {
    if (column >= 0 && column < ColumnCount()) {
        // A negative width is raised to 0; a column that does not exist is left alone.
        horizontalHeader()->resizeSection(column, std::max(0, width));
    }
}

int ListView::InsertRow(int index) { return model_->InsertRow(index); }

int ListView::AppendRow(const QStringList& cells, qint32 value) {
    // Each text goes through SetCellText, which drops texts past the last column and signals one
    // cell at a time. The item value is set last and is not signalled.
    const int row = model_->InsertRow(RowCount());
    for (int column = 0; column < cells.size(); ++column) {
        model_->SetCellText(row, column, cells[column]);
    }
    model_->SetItemValue(row, value);
    return row;
}

void ListView::DeleteRow(int row) { model_->DeleteRow(row); }

void ListView::DeleteAllRows() { SetAllRows({}); }

int ListView::RowCount() const { return model()->rowCount(); }

QString ListView::CellText(int row, int column) const {
    return model()->index(row, column).data().toString();
}

void ListView::SetCellText(int row, int column, const QString& text) {
    model_->SetCellText(row, column, text);
}

qint32 ListView::ItemValue(int row) const { return model_->ItemValue(row); }

void ListView::SetItemValue(int row, qint32 value) { model_->SetItemValue(row, value); }

void ListView::SetAllRows(std::vector<ListRow> rows) {
    selectingByProgram_ = true;
    model_->SetRows(std::move(rows));
    selectingByProgram_ = false;
}

int ListView::SelectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    // selectedRows lists only rows with every cell selected; with single selection there is at
    // most one such row.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ListView::SetSelectedRow(int row) {
    selectingByProgram_ = true;
    // A row outside the list clears the selection, so passing -1 deselects.
    if (row >= 0 && row < RowCount()) {
        const QModelIndex first = model()->index(row, 0);
        selectionModel()->setCurrentIndex(
            first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        selectionModel()->clearSelection();
    }
    selectingByProgram_ = false;
}

void ListView::ScrollRowIntoView(int row) {
    if (row >= 0 && row < RowCount()) {
        scrollTo(model()->index(row, 0), QAbstractItemView::EnsureVisible);
    }
}

int ListView::RowHeight() const { return verticalHeader()->defaultSectionSize(); }

void ListView::SetRowHeight(int height) {
    // The minimum is lowered to 1 first, so heights below the header's previous minimum are
    // allowed.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(height);
}

void ListView::contextMenuEvent(QContextMenuEvent* event) {
    const QModelIndex index = indexAt(event->pos());  // viewport coordinates
    // A right click selects the row under the mouse first, as a click would.
    if (index.isValid()) {
        // The row is selected without setting selectingByProgram_, so a right click on a row emits
        // RowSelected before RightClicked.
        selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // A click outside every row leaves the selection as it was and reports -1.
    emit RightClicked(index.isValid() ? index.row() : -1);
    // The event is accepted, so it does not go on to the parent widget.
    event->accept();
}

}  // namespace varnhold
