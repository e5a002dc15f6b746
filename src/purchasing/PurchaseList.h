#pragma once

#include <QAbstractTableModel>
#include <optional>
#include <vector>

#include "common/Result.h"
#include "purchasing/PurchaseLines.h"

namespace varnhold {

// The purchase being typed, as the list 超表6 shows it: one row per goods, in the order they were
// listed, with the fifteen columns of PurchaseListColumns. The page changes the purchase only
// through this model, and every change keeps the total of the list an amount, so that what the
// totals strip shows is what a save books.
class PurchaseList : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The 生产日期 of a line is typed into the list itself.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Takes a typed 生产日期 as it stands when it reads as a day (ToDate) or is empty; anything
    // else is refused with MadeOnRefused and the line keeps its date.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    const std::vector<PurchaseRow>& Rows() const { return rows_; }
    int LineCount() const { return static_cast<int>(rows_.size()); }
    // The first line of these goods (same barcode and name), or -1.
    int FindLine(const QString& barcode, const QString& name) const;

    // Appends a line of new goods, completed with the goods' catalogue fields where there are
    // some; gives its row. Refused, the list unchanged, when its total or the list's would be
    // beyond what an amount holds.
    Result<int> AddLine(const PurchaseLineValues& values,
                        const std::optional<PurchaseCatalogueFields>& catalogue = std::nullopt);
    // Merges a repeated line into line `row` (MergedPurchaseLine). Refused, the list unchanged,
    // as MergedPurchaseLine refuses it and when the list's total would be beyond an amount.
    Status MergeLine(int row, const PurchaseLineValues& values);
    // Marks the line as goods given free; false when it already is one (the mark is never taken
    // back) or there is no such line.
    bool MarkAsGift(int row);
    void DeleteLine(int row);
    void Clear();

    // The figures of the totals strip after a line was added or marked.
    PurchaseTotals Totals() const { return SumPurchaseList(rows_); }
    // The figures of the strip after a line was deleted.
    PurchaseTotals TotalsAfterDeletion() const { return SumAfterDeletion(rows_); }

signals:
    void MadeOnRefused(const QString& reason);

private:
    bool HasLine(int row) const { return row >= 0 && row < LineCount(); }
    // Whether the list's total stays an amount when `leaving` (a listed line, or none) gives
    // way to `coming`.
    bool TotalStaysAnAmount(const PurchaseRow* leaving, const PurchaseRow& coming) const;

    std::vector<PurchaseRow> rows_;
};

}  // namespace varnhold
