#pragma once

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

#include "common/Result.h"
#include "analysis/ChartSettings.h"
#include "analysis/Periods.h"
#include "common/Money.h"

namespace varnhold {

class StoreDatabase;

// What the share chart divides up.
enum class ShareKind {
    None,
    SupplierPurchases,  // 单选框4: the purchase amount among the suppliers
    CategorySales,      // 单选框8: the sales amount among the goods categories
    CategoryPurchases,  // 单选框11: the purchase amount among the goods categories
};

// A supplier or category and its amount in the period.
struct ShareGroup {
    QString name;
    std::optional<Money> amount;  // nothing when the sum is beyond any amount
    bool operator==(const ShareGroup&) const = default;
};

// The group collectors: the groups in the order their names first appear in the period's
// yearly table, names compared exactly; each amount added up exactly and then taken to the
// cent. Without a span, or in a year without tables, there are no groups.
// 总金额 of the purchase documents by 供货商, the period by 录入时间.
std::vector<ShareGroup> SupplierPurchaseShares(StoreDatabase& store, const Period& period);
// 单项合计 of the sales lines by 商品类别, the period by the date in 单号. Goods without a
// category (an empty 商品类别) make the group "未分类" in both category collectors.
std::vector<ShareGroup> CategorySalesShares(StoreDatabase& store, const Period& period);
// 小计 of the purchase lines by 商品类别, the period by the date in 自动单号. Lines of goods
// given free (赠品 "1") count for nothing, as in the documents' 总金额.
std::vector<ShareGroup> CategoryPurchaseShares(StoreDatabase& store, const Period& period);

// 2020年所有供货商供货总额占比图 and the like; a period without span is named by its day.
QString ShareChartTitle(ShareKind kind, const Period& period);

// The colour of the i-th slice (1-based) from the table of sixteen: slice 1 takes the table's
// second colour, slice 16 its first, slice 17 the second again.
QColor SliceColour(int slice);

// The status line after a drawing: 提示：共3家供货商；进货金额总计1520.5元。
QString ShareStatusText(ShareKind kind, int groups, Money total);

// Draws the groups of the kind and period into the chart: one slice per group (the first 100
// when there are more). The status text that names every group and their total, or nothing
// when there was no group (the status line then stays as it was). A group whose amount is
// beyond any amount draws no chart, and the failure tells so.
Result<std::optional<QString>> DrawShareChart(StoreDatabase& store, ShareKind kind,
                                              const Period& period, PieChartSettings& chart);

}  // namespace varnhold
