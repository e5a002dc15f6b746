#pragma once

#include <memory>
#include <vector>

#include "checkout/CheckoutTypes.h"
#include "checkout/PricingDialogs.h"
#include "ui/WorkPage.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace varnhold {

class BasketGrid;
class ChimePlayer;

// Page 0 of the work area: the counter. Barcodes and name searches put goods into the basket
// grid 高级表格1; "结  算" stores the sale, "取  消" empties the basket.
class RetailPage : public WorkPage {
    Q_OBJECT
public:
    explicit RetailPage(QWidget* parent = nullptr);
    ~RetailPage() override;

    // Replaces the pricing questions (the message box and the input box over the main window).
    void SetPricingDialogs(std::unique_ptr<PricingDialogs> dialogs);

    BasketGrid* Basket() const { return grid_; }

    // The current page of the work area changed to `index` (0 is this page).
    void SyncRetailTab(int index);
    // Puts the next sales number into 透明标签2.
    void ShowNextSalesNumber();

    void AddScannedBarcode();
    void SearchByName();
    void AddSearchedGoods(QListWidgetItem* item);
    void Settle();
    void ClearBasket();
    void RefreshTotals();

protected:
    // The page coming to the front (or leaving it) of the work area runs SyncRetailTab.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    // Focus into 编辑框1 after a lookup, whose questions or chooser may have taken the window.
    void FocusBarcodeBoxAfterDialogs();
    void ShowStatus(const QString& text);
    void ShowError(const QString& text);
    void OpenChooser(const std::vector<MatchRecord>& matches);
    PricingDialogs& Dialogs();

    std::unique_ptr<PricingDialogs> dialogs_;
    ChimePlayer* chime_ = nullptr;

    BasketGrid* grid_ = nullptr;
    QLineEdit* barcodeEdit_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QLabel* saleNumber_ = nullptr;
    QLabel* totalAmount_ = nullptr;
    QLabel* totalQuantity_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QListWidget* nameList_ = nullptr;
};

}  // namespace varnhold
