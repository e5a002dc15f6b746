#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "checkout/DayClose.h"
#include "checkout/Receipt.h"
#include "checkout/ReceiptSettings.h"
#include "common/DateTime.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace varnhold {

class StoreDatabase;

// The modal window of the day's close (交班): what the till took and gave back since the last
// close, per payment method, the cancelled baskets, and the cash: the float in the drawer
// (备用金编辑框, prefilled with what the last close left), the cash the drawer should hold, the
// cash counted (实点现金编辑框) and the difference (差额标签, red when the drawer is off), and
// the float left for the next shift (留存编辑框). 交班确定 books the close; a refusal is told in
// the window, which stays open. Enter in an amount goes on to the next one, and from the float
// kept books the close.
class CloseWindow : public QDialog {
    Q_OBJECT
public:
    // The close as it stands at `now`; the caller's store and clock.
    CloseWindow(StoreDatabase& store, DateTime now, ShopDetails shop, QWidget* parent);

    // The close once it is stored; nothing while it is not.
    const std::optional<StoredClose>& Stored() const { return stored_; }
    // The slip of the stored close, to print; empty while none is stored.
    std::vector<ReceiptRow> SlipRows() const;

private:
    void BuildControls();
    void ShowFigures();
    // 应有现金 for the float typed, and 差额 for the cash counted against it.
    void ShowCash();
    void Confirm();
    void Refuse(const QString& reason, QLineEdit* where);

    StoreDatabase& store_;
    DateTime now_;
    ShopDetails shop_;
    Result<CloseFigures> figures_;
    std::optional<StoredClose> stored_;

    QLabel* numberLabel_ = nullptr;  // 交班号标签
    QLabel* timesLabel_ = nullptr;   // 交班时间标签
    QTableWidget* table_ = nullptr;  // 交班汇总表
    QLabel* voidsLabel_ = nullptr;   // 作废标签
    QLabel* cashSalesLabel_ = nullptr;
    QLabel* cashRefundsLabel_ = nullptr;
    QLineEdit* floatEdit_ = nullptr;        // 备用金编辑框
    QLabel* expectedLabel_ = nullptr;       // 应有现金标签
    QLineEdit* countedEdit_ = nullptr;      // 实点现金编辑框
    QLabel* differenceLabel_ = nullptr;     // 差额标签
    QLineEdit* keptEdit_ = nullptr;         // 留存编辑框
    QLabel* messageLabel_ = nullptr;        // 交班提示
    QPushButton* confirmButton_ = nullptr;  // 交班确定
    QPushButton* cancelButton_ = nullptr;   // 交班取消
};

}  // namespace varnhold
