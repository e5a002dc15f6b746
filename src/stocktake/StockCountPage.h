#pragma once

#include <optional>
#include <vector>

#include "widgets/WorkPage.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace varnhold {

class CountListModel;
class ListView;
struct StockRecord;

// The page 库存盘点: a count of the stock by scanner. 开始盘点 begins a count; each scan in
// 盘点条码编辑框 ("N*barcode" counts N) adds to the goods' 实盘数量 in 盘点明细表, which can also
// be typed over; 完成盘点 books the count after one question with its totals (未盘清零 clears the
// goods not counted), 放弃盘点 drops it. The count lives in the store, so it goes on after a
// restart.
class StockCountPage : public WorkPage {
    Q_OBJECT
public:
    explicit StockCountPage(QWidget* parent = nullptr);

    Result<void> StartUp() override;
    void PrepareOpening() override;
    void LayOut(QSize area) override;

    void BeginCount();
    // Enter in 盘点条码编辑框.
    void ScanBarcode();
    void FinishCount();
    void AbandonCount();

private:
    // Lists the count under way (none: an empty list) and sets the controls to match.
    void ShowOpenCount();
    // The stock record to count among several of one barcode, chosen by the user.
    std::optional<StockRecord> ChooseGoods(const std::vector<StockRecord>& goods);
    void TypeCount(int row, const QString& text);
    void ShowTotals();
    void EnableControls();

    QLabel* countLabel_;         // 盘点单号标签
    QPushButton* begin_;         // 开始盘点
    QLineEdit* barcodeEdit_;     // 盘点条码编辑框
    QCheckBox* clearUncounted_;  // 未盘清零
    QPushButton* finish_;        // 完成盘点
    QPushButton* abandon_;       // 放弃盘点
    ListView* list_;             // 盘点明细表
    QLabel* totals_;             // 盘点合计标签
    CountListModel* model_;
    QString number_;  // 盘点单号 of the count under way; empty when none
};

}  // namespace varnhold
