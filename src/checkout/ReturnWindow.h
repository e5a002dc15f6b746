#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "checkout/Receipt.h"
#include "checkout/ReceiptSettings.h"
#include "checkout/Returns.h"
#include "common/DateTime.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace varnhold {

class StoreDatabase;
class ReturnLinesView;

// The lines of a sale being returned, one row each: 条码, 商品名称, 单价, 已售, 已退 and 本次退.
// Only 本次退 takes typing, and only a whole number from 0 to what may still come back.
class ReturnLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kBarcode, kName, kUnitPrice, kSold, kReturned, kThisTime, kColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Shows a sale with nothing to return yet.
    void SetSale(SaleForReturn sale);
    const std::optional<SaleForReturn>& Sale() const { return sale_; }
    // 本次退 by 行号, the lines that return something only.
    std::map<int, long long> Quantities() const;
    // What 本次退 pays back altogether; nothing beyond what an amount holds.
    std::optional<Money> Refund() const;

signals:
    void QuantitiesChanged();
    // The cashier typed a 本次退 the line does not take; the reason says what it takes.
    void QuantityRefused(const QString& reason);

private:
    std::optional<SaleForReturn> sale_;
    std::vector<long long> thisTime_;  // 本次退 per row
};

// The modal window of 退货: the cashier types or scans a sale's number into 退货单号编辑框 and
// presses Enter, types 本次退 into the lines of 退货明细表 and stores the return with 退货确定
// (or F12); 退货取消 or Esc closes it with nothing stored. What cannot be done shows in the
// window's red line. After a stored return the window closes; the caller prints the slip.
class ReturnWindow : public QDialog {
    Q_OBJECT
public:
    ReturnWindow(StoreDatabase& store, ShopDetails shop, std::function<DateTime()> clock,
                 QWidget* parent = nullptr);

    // The return stored; nothing after a close without one.
    const std::optional<ReturnDone>& Stored() const { return stored_; }
    // The rows of the stored return's slip; none before one is stored.
    std::vector<ReceiptRow> SlipRows() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Lists the sale whose number 退货单号编辑框 holds.
    void ListSale();
    void Confirm();
    void ShowRefund();
    void ShowProblem(const QString& reason);

    StoreDatabase& store_;
    ShopDetails shop_;
    std::function<DateTime()> clock_;
    std::optional<ReturnDone> stored_;

    QLineEdit* numberEdit_;
    QLabel* saleLabel_;
    ReturnLinesView* list_;
    ReturnLinesModel* lines_;
    bool refused_ = false;  // the last 本次退 typed was refused, none taken since
    QLabel* refundLabel_;
    QLabel* problemLabel_;
    QPushButton* confirmButton_;
};

}  // namespace varnhold
