#include "stock/StockList.h"

#include <algorithm>
#include <utility>

#include "common/Money.h"
#include "store/ScaleGoods.h"
#include "store/StockMinimums.h"
#include "store/Tables.h"
#include "widgets/ListSort.h"

namespace varnhold {
namespace {

struct GoodsColumn {
    const char16_t* title;
    int width;
};

constexpr GoodsColumn kGoodsColumns[] = {
    {u"品牌商标", 70}, {u"条码", 110},    {u"代码", 50},     {u"商品名称", 150},
    {u"单位", 40},     {u"规格型号", 70}, {u"主要参数", 60}, {u"参数", 50},
    {u"进价", 55},     {u"售价", 55},     {u"批发价", 55},   {u"数量", 50},
    {u"货值", 60},     {u"加权平均", 60}, {u"毛利率", 60},   {u"毛利", 55},
};

// 数量 as the list shows it: a weight with its three decimals; empty stays empty.
QString ShownQuantity(const StockRecord& stock) {
    if (!IsWeighedGoods(stock) || stock.quantity.trimmed().isEmpty()) return stock.quantity;
    return WeightText(Decimal::FromText(stock.quantity)).value_or(stock.quantity);
}

}  // namespace

Result<QStringList> StockCategories(StoreDatabase& store) {
    QStringList categories;
    const Status read = OptionTable(store).ForEach([&categories](const OptionRecord& record) {
        if (!record.category.isEmpty()) categories << record.category;
        return true;
    });
    if (!read) return read.Error();
    // A sorted list box of a Chinese system compares the GBK codes, ASCII letters without
    // regard to case; equal lines keep a fixed order by their exact bytes.
    std::vector<std::pair<std::pair<QByteArray, QByteArray>, QString>> keyed;
    keyed.reserve(static_cast<size_t>(categories.size()));
    for (const QString& category : categories) {
        keyed.push_back(
            {{TextSortBytes(category, false), TextSortBytes(category, true)}, category});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    categories.clear();
    for (const auto& entry : keyed) categories << entry.second;
    return categories;
}

Result<std::vector<CategoryChoice>> StockPageCategories(StoreDatabase& store) {
    const Result<QStringList> categories = StockCategories(store);
    if (!categories) return categories.Error();
    std::vector<CategoryChoice> choices;
    for (const QString& category : *categories) choices.push_back({category, category});
    // Goods without a category would otherwise be out of reach of the page.
    const Result<std::optional<StockRecord>> uncategorised =
        StockTable(store).FindFirst({{&StockRecord::category, QString()}});
    if (!uncategorised) return uncategorised.Error();
    if (uncategorised->has_value()) choices.push_back({QStringLiteral("（未分类）"), QString()});
    return choices;
}

Margins StockMargins(const QString& price, const QString& cost) {
    if (cost.trimmed().isEmpty()) return {};
    const Decimal selling = Decimal::FromText(price);
    const Decimal margin = selling - Decimal::FromText(cost);
    // Goods without a selling price (0, empty or no number) have no margin rate; the margin
    // itself still tells what they would lose.
    const std::optional<QString> rate = margin.PercentOf(selling);
    // Prices beyond any amount (texts of older stores such as 1e309) give no margin to show.
    const std::optional<Money> perUnit = margin.RoundedToCents();
    if (!perUnit) return {QString(), QStringLiteral("价格无效")};
    return {rate ? *rate + QLatin1Char('%') : QString(), perUnit->ToText()};
}

QStringList GoodsListCells(const StockRecord& stock) {
    const Margins margins = StockMargins(stock.price, stock.cost);
    return {stock.brand, stock.barcode,     stock.code,           stock.name,
            stock.unit,  stock.spec,        stock.mainParameter,  stock.parameter,
            stock.cost,  stock.price,       stock.wholesalePrice, ShownQuantity(stock),
            stock.value, stock.averageCost, margins.rate,         margins.margin};
}

Result<std::vector<ListRow>> GoodsRowsOfCategory(StoreDatabase& store, const QString& category) {
    // The category's records come through the index on 商品类别, in table order.
    const Result<std::vector<StockRecord>> goods =
        StockTable(store).FindEvery({{&StockRecord::category, category}});
    if (!goods) return goods.Error();
    std::vector<ListRow> rows;
    rows.reserve(goods->size());
    for (const StockRecord& record : *goods) {
        rows.push_back({GoodsListCells(record), static_cast<qint32>(rows.size() + 1)});
    }
    return rows;
}

Result<std::vector<ListRow>> LowGoodsRows(StoreDatabase& store,
                                          const std::optional<QString>& category) {
    const Result<std::vector<LowStock>> low = FindLowStock(store, category);
    if (!low) return low.Error();
    std::vector<ListRow> rows;
    rows.reserve(low->size());
    for (const LowStock& goods : *low) {
        rows.push_back({GoodsListCells(goods.goods), static_cast<qint32>(rows.size() + 1)});
    }
    return rows;
}

void SetUpGoodsList(ListView& list) {
    for (const GoodsColumn& column : kGoodsColumns) {
        list.InsertColumn(list.ColumnCount(), QString::fromUtf16(column.title), column.width);
    }
}

Status ListStockOfCategory(StoreDatabase& store, const QString& category, ListView& list) {
    Result<std::vector<ListRow>> rows = GoodsRowsOfCategory(store, category);
    if (!rows) {
        list.SetAllRows({});
        return rows.Error();
    }
    list.SetAllRows(std::move(rows).Value());
    return Done();
}

void SortGoodsList(ListView& list, int column) {
    SortListByColumn(list, column, column >= goods_column::kFirstNumber, true);
}

}  // namespace varnhold
