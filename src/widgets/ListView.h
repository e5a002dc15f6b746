#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <vector>

namespace varnhold {

// One row of a list view: its cell texts (index = column) and the 32-bit value that pages use
// to tag rows.
struct ListRow {
    QStringList cells;
    qint32 value = 0;
};

// The table behind a ListView: column titles and rows, nothing else.
class ListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int InsertColumn(int index, const QString& title);
    void DeleteColumn(int index);
    QString ColumnTitle(int column) const;
    int InsertRow(int index);
    void DeleteRow(int row);
    void SetRows(std::vector<ListRow> rows);
    const std::vector<ListRow>& Rows() const { return rows_; }
    QString CellText(int row, int column) const;
    void SetCellText(int row, int column, const QString& text);
    qint32 ItemValue(int row) const;
    void SetItemValue(int row, qint32 value);

private:
    bool HasRow(int row) const { return row >= 0 && row < static_cast<int>(rows_.size()); }

    QStringList titles_;
    std::vector<ListRow> rows_;
};

// The program's report-style list: whole-row selection, one row at a time, 0-based rows and
// columns. Calls with a row or column that does not exist are ignored (getters give "" / 0).
// A list holds its own rows, or shows a model that a page keeps its document in (ShowModel):
// the counts, titles, cell texts and selection then come from that model, rows are changed only
// through it, and AllRows and the row writers keep to the list's own (empty) rows.
class ListView : public QTableView {
    Q_OBJECT
public:
    static constexpr int kDefaultColumnWidth = 50;
    // Every list shows rows as high as the supplier list of the window design.
    static constexpr int kDesignRowHeight = 20;

    explicit ListView(QWidget* parent = nullptr);

    // Shows the rows and column titles of `model` in place of the list's own. Column widths are
    // set afterwards; the model must not reset itself, which would put them back.
    void ShowModel(QAbstractItemModel* model);

    // An index past the end appends. Returns the index the column got.
    int InsertColumn(int index, const QString& title, int width = kDefaultColumnWidth);
    void DeleteColumn(int index);
    int ColumnCount() const;
    QString ColumnTitle(int column) const;
    int ColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);

    // An index past the end appends. Returns the index the row got.
    int InsertRow(int index);
    int AppendRow(const QStringList& cells, qint32 value = 0);
    void DeleteRow(int row);
    void DeleteAllRows();
    int RowCount() const;
    QString CellText(int row, int column) const;
    void SetCellText(int row, int column, const QString& text);
    qint32 ItemValue(int row) const;
    void SetItemValue(int row, qint32 value);

    // Replaces every row at once; the way to fill large lists. The selection is dropped.
    void SetAllRows(std::vector<ListRow> rows);
    const std::vector<ListRow>& AllRows() const { return model_->Rows(); }

    // -1 when no row is selected; SetSelectedRow(-1) clears the selection. Selecting by
    // program does not emit RowSelected.
    int SelectedRow() const;
    void SetSelectedRow(int row);
    void ScrollRowIntoView(int row);

    // Lists shown side by side take one row height, so that their rows line up.
    int RowHeight() const;
    void SetRowHeight(int height);
    void TakeRowHeightFrom(const ListView& other) { SetRowHeight(other.RowHeight()); }

signals:
    void RowSelected(int row);
    void RightClicked(int row);
    void DoubleClicked(int row);
    void HeaderClicked(int column);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // RowSelected follows the selection of the model shown.
    void TellSelectedRows();

    ListModel* model_;
    bool selectingByProgram_ = false;
};

}  // namespace varnhold
