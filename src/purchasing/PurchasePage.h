#pragma once

#include <memory>
#include <vector>

#include "widgets/WorkPage.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;

namespace varnhold {

class ListView;
class PurchaseDialogs;
class PurchaseList;
class QuickSearch;
class QuickSearchModel;
class SupplierChoiceBox;
struct PurchaseSearchLine;

// Page 2 of the work area: a delivery from a supplier typed in line by line into the purchase
// list 超表6, then booked with "确  定".
//
// The keyboard: Enter in 进货编辑框2 looks the barcode up and moves on to the box that needs
// typing next; F1 to F4 in 进货编辑框3 take the first four search results; leaving
// 进货编辑框7 adds the line, and Enter there leaves it for 进货编辑框2, ready for the next
// barcode.
class PurchasePage : public WorkPage {
    Q_OBJECT
public:
    explicit PurchasePage(QWidget* parent = nullptr);
    ~PurchasePage() override;

    // Replaces the questions (the message boxes over the main window).
    void SetPurchaseDialogs(std::unique_ptr<PurchaseDialogs> dialogs);

    void LayOut(QSize area) override;
    void FinishOpening() override;

    void FillSupplierChoices();
    void ShowSupplierBusiness();
    void SearchGoodsByName();
    // Takes the goods of a line of 列表框1.
    void PickSearchResult(int line);
    void LookUpPurchaseBarcode();
    void AddPurchaseLine();
    void ShowPurchaseTotals();
    void MarkAsGift();
    void DeletePurchaseLine();
    // "按下限补货": lists the low goods to buy back up to twice their minimum (Restock.h).
    void AddRestockLines();
    void CancelPurchase();
    void SavePurchase();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildEntryGroup();
    void BuildTotalsStrip();
    // Shows `number` in the caption of 分组框4 as the number the purchase is saved under.
    void ShowDocumentNumber(const QString& number);
    void ShowNewDocumentNumber();
    // The supplier's document number, empty while the box shows its hint.
    QString SupplierNumber() const;
    void ShowSupplierNumberHint();
    void HideSupplierNumberHint();
    void ShowTotals(const QString& lines, const QString& quantity, const QString& amount);
    // The list emptied after a save or a cancel, the strip at zero.
    void ClearPurchase();
    void EmptyEntryBoxes();
    void ShowSearchResults(const std::vector<PurchaseSearchLine>& lines);
    void ShowMenu(int row);
    PurchaseDialogs& Dialogs();

    std::unique_ptr<PurchaseDialogs> dialogs_;
    QString documentNumber_;  // shown in the caption of 分组框4
    bool addingLine_ = false;

    QListView* quickSearch_;         // 列表框1
    QuickSearchModel* searchLines_;  // what 列表框1 shows
    QuickSearch* search_;
    QGroupBox* entry_;             // 分组框4
    QLineEdit* supplierNumber_;    // 进货编辑框1
    SupplierChoiceBox* supplier_;  // 组合框5
    QLineEdit* barcode_;           // 进货编辑框2
    QLineEdit* name_;              // 进货编辑框3
    QComboBox* priceMode_;         // 组合框12: 单价 or 小计
    QLineEdit* price_;             // 进货编辑框4
    QLineEdit* retailPrice_;       // 进货编辑框5
    QComboBox* wholesaleMode_;     // 本地进货组合框2
    QLineEdit* wholesalePrice_;    // 进货编辑框6
    QLineEdit* quantity_;          // 进货编辑框7
    QPushButton* confirm_;         // 进货确定按钮
    QPushButton* cancel_;          // 进货取消按钮
    PurchaseList* purchase_;       // the purchase being typed
    ListView* purchases_;          // 超表6, which shows it
    QFrame* totals_;               // 图片框22
    QLabel* lineCount_;            // 标签5
    QLabel* quantityTotal_;        // 标签15
    QLabel* amountTotal_;          // 标签61
    QMenu* menu_;                  // 进货, popped up by 超表6
};

}  // namespace varnhold
