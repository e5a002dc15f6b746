#pragma once

#include <optional>

#include "store/Tables.h"
#include "widgets/WorkPage.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace varnhold {

class ListView;

// Page 16 of the work area: first selling prices for catalogue goods that have no stock
// record yet. "自动寻找" finds the first such goods of the list, "给此项商品定价" picks any
// row; "确定" creates the goods' stock record with the typed price, so that they sell.
class PricingPage : public WorkPage {
    Q_OBJECT
public:
    explicit PricingPage(QWidget* parent = nullptr);

    void PrepareOpening() override;
    void LayOut(QSize area) override;
    void FinishOpening() override;

    void FindUnpricedGoods();
    void PickGoodsForPricing();
    void ConfirmPricing();

    // The goods chosen for pricing, shown in 标签28.
    const std::optional<CatalogueRecord>& Chosen() const { return chosen_; }

private:
    void ShowCatalogueMenu();
    void Choose(std::optional<CatalogueRecord> goods);

    QLabel* goods_;          // 标签28: the chosen goods, one field a line
    QPushButton* autoFind_;  // 按钮28
    ListView* catalogue_;    // 超表3
    QLineEdit* price_;       // 编辑框10
    QPushButton* confirm_;   // 按钮27
    QMenu* menu_;            // 超表3右键, popped up by 超表3

    std::optional<CatalogueRecord> chosen_;
};

}  // namespace varnhold
