#pragma once

#include <QString>
#include <array>
#include <memory>
#include <optional>

#include "app/BarcodeLibrary.h"
#include "catalogue/CatalogueQuestions.h"
#include "catalogue/GoodsEntry.h"
#include "widgets/WorkPage.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace varnhold {

class ListView;

// Page 3 of the work area: entering and completing catalogue goods. The list 超级列表框7
// shows the whole catalogue; the panel 图片框19 beside it holds the fourteen values of one
// goods. In add mode "确  定" adds the goods; "信息修改" of the list's menu starts modifying a
// row, and "确  定" then rewrites its catalogue record and its stock record. "信息借用" copies a
// row into the panel, "信息补缺" only into the boxes still empty. A barcode new to the catalogue
// that the loaded barcode library knows is named in the hint, and "条码库填入" fills the panel
// with the library's goods.
class GoodsEntryPage : public WorkPage {
    Q_OBJECT
public:
    // What CheckEnteredBarcode found of the barcode typed into a编辑框2.
    enum class BarcodeCheck { Empty, Listed, NotListed, InLibrary };

    // `library` is the run's barcode library, asked about barcodes new to the catalogue once it
    // is loaded; it outlives the page.
    explicit GoodsEntryPage(const BarcodeLibrary* library = nullptr, QWidget* parent = nullptr);
    ~GoodsEntryPage() override;

    // Replaces the questions (the message boxes over the main window).
    void SetQuestions(std::unique_ptr<CatalogueQuestions> questions);

    void PrepareOpening() override;
    void LayOut(QSize area) override;
    void FinishOpening() override;

    // Leaving a编辑框2: tells whether the typed barcode is in the catalogue list already.
    BarcodeCheck CheckEnteredBarcode();
    void ConfirmGoodsEntry();
    // Empties the panel and returns to add mode.
    void ResetGoodsPanel();
    // The items of the menu 商品信息补全, on the selected row.
    void ModifySelectedRow();
    void FillGapsFromSelectedRow();
    void BorrowSelectedRow();
    // "条码库填入": the library's goods of the checked barcode into the panel.
    void FillFromLibrary();

    // Whether a row is being modified; its tag (the row's item value) when it is.
    bool InModifyMode() const { return editedTag_.has_value(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPanel();
    void ShowCatalogueMenu();
    // The fourteen values of the panel, in field order.
    CatalogueRecord PanelValues() const;
    void ShowInPanel(const CatalogueRecord& goods);
    // The field whose value a combo box holds.
    int FieldOf(const QComboBox* combo) const;
    // Empties a combo box's list and fills it with its option list again.
    void RefreshOptions(QComboBox* combo);
    // Adds a combo box's text to its option list, or tells why the store failed.
    Result<void> RememberTypedOption(QComboBox* combo);
    CatalogueQuestions& Questions();
    // Withdraws the offer of "条码库填入".
    void ForgetLibraryMatch();

    std::unique_ptr<CatalogueQuestions> questions_;
    const BarcodeLibrary* library_;
    // The library's goods of the barcode last checked, while "条码库填入" offers them.
    std::optional<LibraryEntry> libraryMatch_;

    QFrame* panel_;             // 图片框19
    QLabel* title_;             // 标签27: the panel's mode
    QComboBox* category_;       // 组合框1: 商品类别
    QComboBox* unit_;           // 组合框2: 单位
    QComboBox* spec_;           // 组合框3: 规格型号
    QComboBox* keyFigure_;      // 组合框4: 重要指标, the main parameter's name
    QLineEdit* barcode_;        // a编辑框2: 商品条码
    QLineEdit* brand_;          // a编辑框1: 品牌商标
    QPushButton* confirm_;      // 添加商品确定
    QPushButton* cancel_;       // 添加商品取消
    QPushButton* libraryFill_;  // 条码库填入: shown while the library knows the new barcode
    ListView* catalogue_;       // 超级列表框7
    QMenu* menu_;               // 商品信息补全, popped up by 超级列表框7
    // The text box of each panel value, in field order (a combo box's own text box).
    std::array<QLineEdit*, kPanelFields.size()> boxes_{};

    // The row being modified (by its tag), and its key when the modification began.
    std::optional<qint32> editedTag_;
    GoodsKey oldKey_;
};

}  // namespace varnhold
