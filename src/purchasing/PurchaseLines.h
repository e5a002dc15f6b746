#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/Money.h"
#include "common/Result.h"

namespace varnhold {

class StoreDatabase;

// The fifteen columns of the purchase list 超表6, in order.
enum PurchaseColumn {
    kCategoryColumn,        // 商品类别
    kBrandColumn,           // 品牌商标
    kBarcodeColumn,         // 条码
    kNameColumn,            // 商品名称
    kUnitColumn,            // 单位
    kSpecColumn,            // 规格型号
    kMainParameterColumn,   // 主要参数
    kParameterColumn,       // 参数
    kCostColumn,            // 进价: the unit purchase price
    kRetailPriceColumn,     // 零售价
    kWholesalePriceColumn,  // 批发价
    kQuantityColumn,        // 数量
    kMadeOnColumn,          // 生产日期
    kSubtotalColumn,        // 小计
    kKindColumn,            // 类型: "赠品" for goods given free
    kPurchaseColumnCount
};

struct PurchaseColumnDesign {
    QString title;
    int width;
};
// Titles and first widths of the columns of 超表6.
const std::vector<PurchaseColumnDesign>& PurchaseListColumns();

// The mark of a gift line in the column 类型.
QString PurchaseGiftMark();

// One line of the purchase list: the texts of its columns.
struct PurchaseRow {
    QString category, brand, barcode, name, unit, spec, mainParameter, parameter;
    QString cost, retailPrice, wholesalePrice, quantity, madeOn, subtotal, kind;

    QStringList Cells() const;
    // The text of one column; empty for a column the list does not have.
    QString Cell(int column) const;
    bool IsGift() const { return kind == PurchaseGiftMark(); }
    bool operator==(const PurchaseRow&) const = default;
};

// What the entry boxes hold when a line is added: 进货编辑框2 to 进货编辑框7, and whether
// 组合框12 says that the price is the line's total ("小计") rather than its unit price.
// `weighed` tells goods sold by weight (their stock record has a scale code), bought in
// kilograms.
struct PurchaseEntry {
    QString barcode, name, price, retailPrice, wholesalePrice, quantity;
    bool priceIsTotal = false;
    bool weighed = false;
};

// The six values of a line being added; the price is the unit price. The quantity of goods
// sold by weight is a weight written with three decimals.
struct PurchaseLineValues {
    QString barcode, name, cost, retailPrice, wholesalePrice, quantity;
    bool weighed = false;
};

// Whether the stock record of this barcode and name is goods sold by weight; goods the stock
// does not hold, or a store that cannot be read, are not.
bool IsWeighedPurchase(StoreDatabase& store, const QString& barcode, const QString& name);

// The line's values from the boxes. A line total is shared out over the quantity as read
// ("10" for 3 pieces gives the unit price 3.333333333333); a quantity that reads as 0 leaves
// nothing to share out, and the price is then 0.
PurchaseLineValues GatherPurchaseLine(const PurchaseEntry& entry);

// Checks the boxes as typed (the price box holds a line total when `priceIsTotal`) and then the
// line gathered from them; gives that line when it may be listed. Goods sold by weight take any
// weight above 0 with up to three decimals; other goods at least one whole piece. The first
// failed check gives the reason; a line with an empty value fails without one, and the page
// then says nothing.
Result<PurchaseLineValues> CheckPurchaseLine(const PurchaseEntry& entry);

// The first row of the same goods (barcode and name), or -1.
int FindPurchaseLine(const std::vector<PurchaseRow>& rows, const QString& barcode,
                     const QString& name);
// A new row of the line's values; refused when its total is beyond what an amount holds.
Result<PurchaseRow> NewPurchaseLine(const PurchaseLineValues& values);
// The listed row with a repeated line merged in: the new prices, the quantities added up as
// whole numbers, or exactly as weights for goods sold by weight. Refused when the sum is more than
// a quantity may be (6 digits) or the total is beyond what an amount holds.
Result<PurchaseRow> MergedPurchaseLine(PurchaseRow listed, const PurchaseLineValues& values);
// Why a line whose total, or the list's, would be beyond what an amount holds is not listed.
QString AmountTooLargeReason();

// 商品类别, 品牌商标, 商品条码, 商品名称, 单位, 规格型号 of a catalogue goods.
struct PurchaseCatalogueFields {
    QString category, brand, barcode, name, unit, spec;
};
// The catalogue fields of the first goods with this barcode and name.
std::optional<PurchaseCatalogueFields> FindCatalogueFields(StoreDatabase& store,
                                                           const QString& barcode,
                                                           const QString& name);
// Puts the catalogue's non-empty fields into columns 0 to 5 of a new row.
void CompleteLineFromCatalogue(PurchaseRow& row, const PurchaseCatalogueFields& fields);

// The figures of the totals strip.
struct PurchaseTotals {
    int lines = 0;
    long long quantity = 0;  // every line's, gifts included
    // The lines' totals, gifts left out; nothing when the sum is beyond what an amount holds.
    std::optional<Money> amount = Money();
};
// Quantities are read as whole numbers.
PurchaseTotals SumPurchaseList(const std::vector<PurchaseRow>& rows);
// The figures shown after a line is deleted: quantities are read as numbers and truncated.
PurchaseTotals SumAfterDeletion(const std::vector<PurchaseRow>& rows);

}  // namespace varnhold
