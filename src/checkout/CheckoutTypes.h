#pragma once

#include <QString>

#include "common/Money.h"
#include "widgets/MatchRecord.h"

namespace varnhold {

// One basket entry as settlement reads it from the grid, with the sale it belongs to.
struct BasketLine {
    QString saleNumber;
    QString barcode;    // 条码
    QString name;       // 商品名称
    QString unit;       // 单位
    QString spec;       // 规格型号
    QString unitPrice;  // 单价
    QString quantity;   // 数量
    QString subtotal;   // 小计
    bool operator==(const BasketLine&) const = default;
};

// Goods sold by a label their scale printed: the weight and the amount are the label's, and
// the customer pays what the label says.
struct ScaleLabel {
    QString code;         // the label's code as scanned, which tells it all again
    long long grams = 0;  // the weight sold
    Money amount;         // what the label charges
    // The weight in kilograms as stored and shown: "0.524".
    QString WeightText() const;
    bool operator==(const ScaleLabel&) const = default;
};

}  // namespace varnhold
