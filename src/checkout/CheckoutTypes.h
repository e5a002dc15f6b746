#pragma once

#include <QString>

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

}  // namespace varnhold
