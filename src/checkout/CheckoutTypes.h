#pragma once

#include <QString>

namespace varnhold {

// One candidate goods of a barcode lookup, taken from one 库存表 record.
struct MatchRecord {
    QString barcode;  // 条码
    QString name;     // 商品名称
    QString unit;     // 单位
    QString spec;     // 规格型号
    QString price;    // 售价; empty while the goods are unpriced
    bool operator==(const MatchRecord&) const = default;
};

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
