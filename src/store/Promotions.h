#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

#include "common/DateTime.h"
#include "common/Result.h"
#include "store/Tables.h"

namespace varnhold {

// The shop's promotions (促销活动): setting one up, ending one early, and how the list shows
// them. How a promotion prices a sale is the counter's business.

inline constexpr QStringView kDiscountPromotion = u"折扣";
inline constexpr QStringView kFreeGoodsPromotion = u"满赠";
inline constexpr QStringView kAllGoods = u"全部商品";
inline constexpr QStringView kOneCategory = u"单类商品";
inline constexpr QStringView kChosenGoods = u"特定商品";

// The longest name a promotion may have, in GBK bytes.
inline constexpr int kLongestPromotionName = 50;

// A 折 as shops say it ("8" or "8.5", full-width digits too, blanks around ignored) as the
// whole percentage of the price paid that 折扣 stores: 8 → 80, 8.5 → 85, 0.5 → 5. Anything
// outside 0.1 to 9.9 折, or with more than one decimal, fails with the reason to show.
Result<int> ReadDiscountEntry(const QString& typed);

// The barcodes of a box or of a stored 条码: separated by "," (half- or full-width) or blanks;
// full-width digits read as digits; each barcode once, in the order given.
QStringList SplitPromotionBarcodes(const QString& text);

// The categories a promotion may be held for: those of the goods form's option list, then
// those of stock records not in it, each once, in table order.
Result<QStringList> ShopCategories(StoreDatabase& store);

// Checks a promotion and stores it as a new record of 促销活动: the stored row, or the reason it
// was refused (nothing is stored then).
// - 活动名称 trimmed, not empty, at most kLongestPromotionName GBK bytes.
// - 活动类型 "折扣" with 折扣 a whole percentage paid from 1 to 99, or "满赠" with 购买数量 and
//   赠送数量 whole numbers of at least 1.
// - 商品选择 "全部商品"; "单类商品" with a 商品类别 among ShopCategories; or "特定商品" with
//   at least one barcode in 条码 (see SplitPromotionBarcodes), every one of them in 库存表.
// - 起始日期 and 截止日期 yyyy-MM-dd, the start not after the end.
// It is stored in force (有效性 "是") with 录入时间 now; the fields its kind and goods choice do
// not use are stored empty, and its barcodes separated by ",".
Result<Promotion> AddPromotion(StoreDatabase& store, const Promotion& promotion);

// Ends the promotion of record rowId early: 有效性 "否". Ending one that has ended already
// changes nothing more.
Status EndPromotion(StoreDatabase& store, long long rowId);

// Every promotion in table order.
Result<std::vector<Promotion>> ReadPromotions(StoreDatabase& store);

enum class PromotionState {
    NotStarted,  // 未开始: before its 起始日期
    Running,     // 进行中
    Ended,       // 已结束: past its 截止日期
    Stopped,     // 已停止: ended early (有效性 "否")
};

// The state of a promotion on a day (its time of day does not count). A promotion ended early
// stays 已停止 after its end date; one whose dates cannot be read is never in force and counts
// as 已结束.
PromotionState StateOfPromotion(const Promotion& promotion, DateTime day);
QString PromotionStateText(PromotionState state);

// What the promotion gives, in short: "8折", "8.5折", "买3赠1".
QString PromotionOffer(const Promotion& promotion);
// The goods it is held for: "全部商品", "单类商品：饮料", "特定商品：6901,6902".
QString PromotionGoods(const Promotion& promotion);

}  // namespace varnhold
