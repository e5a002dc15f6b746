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

}  // namespace varnhold
