#pragma once

#include "widgets/WorkPage.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QProgressBar;

namespace varnhold {

class BarcodeLibrary;
struct LibraryLoad;

// Page 8 of the work area: the program's options. It edits what other pages use (the stock
// view, the counter's receipts, the run's barcode library) through config.ini and the library,
// never through those pages.
class OptionsPage : public WorkPage {
    Q_OBJECT
public:
    // `library` is the run's barcode library, which 选择框10 loads; it outlives the page's use.
    explicit OptionsPage(BarcodeLibrary& library, QWidget* parent = nullptr);

    // 选择框10: loads the library on a worker thread, once per run.
    void StartBarcodeLibraryLoad();
    // Shows the receipt settings and the shop's details as config.ini holds them.
    void PrepareOpening() override;

private:
    // 选择框12: remembers whether the stock view hides goods without stock.
    void StoreHideEmptyStock(bool checked);
    // 打印小票, 小票打印机 and 小票宽度 as the receipt controls now say.
    void StoreReceiptSettings();
    // 店名, 地址 and 电话 as the shop boxes now say; the receipts head with them.
    void StoreShopDetails();
    void ShowLibraryProgress(qsizetype read, qsizetype total);
    void FinishBarcodeLibraryLoad(const LibraryLoad& load);

    BarcodeLibrary& library_;
    QFrame* panel_;                  // 图片框11
    QCheckBox* sellWithout_;         // 选择框3, which nothing reads
    QCheckBox* loadLibrary_;         // 选择框10: loads the million-barcode library
    QProgressBar* libraryProgress_;  // how far the library has come while it loads
    QCheckBox* hideEmptyStock_;      // 选择框12
    QCheckBox* printReceipts_;       // 打印小票选择框
    QComboBox* receiptPrinter_;  // 小票打印机组合框: a printer Qt sees, or a folder typed in
    QComboBox* receiptWidth_;    // 小票宽度组合框
    QLineEdit* shopName_;        // 店名编辑框
    QLineEdit* shopAddress_;     // 地址编辑框
    QLineEdit* shopPhone_;       // 电话编辑框
};

}  // namespace varnhold
