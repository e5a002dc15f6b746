#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "stock/NearExpiry.h"
#include "widgets/WorkPage.h"

class QSpinBox;

namespace varnhold {

class ListView;

// The goods near their expiry as the list shows them: 条码, 商品名称, 生产日期, 保质期, 到期日期,
// 剩余天数, 估计在库数量; expired deliveries in red.
class NearExpiryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void SetRows(std::vector<NearExpiryRow> rows);

private:
    std::vector<NearExpiryRow> rows_;
};

// The page 临期商品: the deliveries in stock that expire within the days of 临期天数框, listed
// afresh when the page opens and whenever the days change.
class NearExpiryPage : public WorkPage {
    Q_OBJECT
public:
    explicit NearExpiryPage(QWidget* parent = nullptr);

    void LayOut(QSize area) override;
    void FinishOpening() override;

    void ListNearExpiryGoods();

private:
    QSpinBox* days_;  // 临期天数框
    ListView* list_;  // 临期商品列表
    NearExpiryModel* model_;
};

}  // namespace varnhold
