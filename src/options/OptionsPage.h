#pragma once

#include <QStringList>

#include "app/ScaleCodes.h"
#include "widgets/WorkPage.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace varnhold {

class BarcodeLibrary;
struct LibraryLoad;

// Page 8 of the work area: the program's options. It edits what other pages use (the stock
// view, the counter's receipts, the run's barcode library, the rule that reads label-scale
// codes) through config.ini and the library, never through those pages.
class OptionsPage : public WorkPage {
    Q_OBJECT
public:
    // `library` is the run's barcode library, which 选择框10 loads; it outlives the page's use.
    explicit OptionsPage(BarcodeLibrary& library, QWidget* parent = nullptr);

    // 选择框10: loads the library on a worker thread, once per run.
    void StartBarcodeLibraryLoad();
    // Shows the receipt settings, the shop's details and scale rule 1 as config.ini holds them.
    void PrepareOpening() override;

private:
    // 选择框12: remembers whether the stock view hides goods without stock.
    void StoreHideEmptyStock(bool checked);
    // 打印小票, 小票打印机 and 小票宽度 as the receipt controls now say.
    void StoreReceiptSettings();
    // 店名, 地址 and 电话 as the shop boxes now say; the receipts head with them.
    void StoreShopDetails();
    // 电子秤预设: fills the rule boxes with the chosen layout, or empties them.
    void ChooseScalePreset(int index);
    // After an edit of the rule boxes: the preset that the rule is, and what it does.
    void FollowScaleRule();
    // The test box's meaning under the rule on the page, and the warning about barcodes of the
    // catalogue and the stock that the rule would catch.
    void ShowScaleRuleEffects();
    // Stores the rule on the page as rule 1, after asking when it would catch known barcodes.
    void SaveScaleRule();
    ScaleRule ScaleRuleOnPage() const;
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
    QGroupBox* scaleGroup_;      // 电子秤分组
    QComboBox* scalePreset_;    // 电子秤预设: 不使用电子秤, the presets, 自定义规则
    QLineEdit* scalePattern_;   // 电子秤规则编辑框
    QLineEdit* scalePrefixes_;  // 电子秤前缀编辑框
    QPushButton* saveScaleRule_;  // 电子秤保存按钮
    QLabel* scaleWarning_;        // 电子秤警告标签
    QLineEdit* scaleTest_;        // 电子秤测试编辑框
    QLabel* scaleTestResult_;     // 电子秤测试结果标签
    QStringList knownBarcodes_;   // of the catalogue and the stock when the page opened
};

}  // namespace varnhold
