#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "stocktake/StockCount.h"

namespace varnhold {

// The goods of the count under way as the page lists them: 条码, 商品名称, 单位, 规格型号,
// 账面数量, 实盘数量, 差异 and 差异金额, in the order first counted. Only 实盘数量 can be typed
// over; what is typed goes to the page (CountTyped), which stores it and puts the row back.
// The model never resets, so that the list keeps its column widths.
class CountListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kBarcode, kName, kUnit, kSpec, kBook, kCounted, kDifference, kValue, kColumns };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    const std::vector<CountRow>& Rows() const { return rows_; }
    // Shows these rows in place of those shown.
    void SetRows(std::vector<CountRow> rows);
    // Puts a row as it now stands: in its place when it is listed, else at the end. Answers
    // its row number.
    int PutRow(const CountRow& row);

signals:
    void CountTyped(int row, const QString& text);

private:
    std::vector<CountRow> rows_;
};

}  // namespace varnhold
