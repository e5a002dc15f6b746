#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "checkout/CheckoutTypes.h"
#include "checkout/PricingDialogs.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace varnhold {

class BasketGrid;
class ChimePlayer;
class SettingsFile;
class StoreDatabase;

// Page 0 of the work area: the counter. Barcodes and name searches put goods into the basket
// grid 高级表格1; "结  算" stores the sale, "取  消" empties the basket.
class RetailPage : public QWidget {
    Q_OBJECT
public:
    explicit RetailPage(QWidget* parent = nullptr);
    ~RetailPage() override;

    // What the page works with; the main window hands these over once it has them.
    // statusLine is the window's 状态栏, mainWindow the owner of every dialog of the page.
    void SetServices(StoreDatabase* store, SettingsFile* settings, QLabel* statusLine,
                     QWidget* mainWindow, const QString& runDirectory);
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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ShowStatus(const QString& text);
    void ShowError(const QString& text);
    void OpenChooser(const std::vector<MatchRecord>& matches);
    PricingDialogs& Dialogs();

    StoreDatabase* store_ = nullptr;
    SettingsFile* settings_ = nullptr;
    QLabel* statusLine_ = nullptr;
    QWidget* mainWindow_ = nullptr;
    QString runDirectory_;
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
