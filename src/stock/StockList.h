#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/Result.h"
#include "widgets/ListView.h"

namespace varnhold {

class StoreDatabase;
struct StockRecord;

// The goods lists of the stock view (超级列表框8) and of price adjustment (超级列表框2) show
// the same sixteen columns: the stock record's fields 品牌商标 … 综合进价 as stored, then the
// margin rate and the margin per unit computed from its prices. The category is not shown:
// every row has the chosen one.
namespace goods_column {
inline constexpr int kBarcode = 1;
inline constexpr int kCode = 2;  // 代码: the scale code of goods sold by weight
inline constexpr int kName = 3;
inline constexpr int kUnit = 4;
inline constexpr int kSpec = 5;
inline constexpr int kCost = 8;
inline constexpr int kPrice = 9;
inline constexpr int kWholesale = 10;
inline constexpr int kQuantity = 11;
inline constexpr int kMarginRate = 14;
inline constexpr int kMargin = 15;
// Columns from here on hold numbers and sort as numbers; those before, as texts.
inline constexpr int kFirstNumber = kCost;
}  // namespace goods_column

// The category list of both pages: the categories of the goods form's option list, in the
// order of a sorted list box of a Chinese system (GBK codes, ASCII letters whatever their
// case).
Result<QStringList> StockCategories(StoreDatabase& store);

// 毛利率 and 毛利 of goods from the price texts of their stock record, exact to the digit.
// Goods never bought (no purchase price) have neither: what they earn is not known.
struct Margins {
    QString rate;    // percent of the selling price to two places and "%"; empty without a price
    QString margin;  // selling price less purchase price, to the cent; "价格无效" when the
                     // prices are beyond any amount
};
Margins StockMargins(const QString& price, const QString& cost);

// The stock page's category choices: each category of StockCategories, then "（未分类）" for
// the goods without a category when there are any in stock.
struct CategoryChoice {
    QString label;     // the line of the list
    QString category;  // the 商品类别 its goods have
};
Result<std::vector<CategoryChoice>> StockPageCategories(StoreDatabase& store);

// The sixteen cells of a goods row. Goods sold by weight show their stock in kilograms with
// three decimals.
QStringList GoodsListCells(const StockRecord& stock);

// Every stock record of exactly this category (byte for byte) in table order, as goods rows
// whose item values number them from 1, so that a sort keeps the selected row.
Result<std::vector<ListRow>> GoodsRowsOfCategory(StoreDatabase& store, const QString& category);
// The same rows for the low stock records (IsLowStock) of the category, or of every category
// when none is given.
Result<std::vector<ListRow>> LowGoodsRows(StoreDatabase& store,
                                          const std::optional<QString>& category);

// Gives a goods list its sixteen columns at their first widths.
void SetUpGoodsList(ListView& list);
// Fills the goods list with the goods of the category; an empty list when the store failed to
// read.
Status ListStockOfCategory(StoreDatabase& store, const QString& category, ListView& list);
// A header click on a goods list: texts (letter case counting) up to 参数, numbers after.
void SortGoodsList(ListView& list, int column);

}  // namespace varnhold
