#pragma once

// Tables and field positions of the store that the counter reads and writes.
namespace varnhold::fields {

// 库存表, schema order.
enum Stock {
    kStockCategory = 0,     // 商品类别
    kStockBrand = 1,        // 品牌商标
    kStockBarcode = 2,      // 条码
    kStockName = 4,         // 商品名称
    kStockUnit = 5,         // 单位
    kStockSpec = 6,         // 规格型号
    kStockCost = 9,         // 进价
    kStockPrice = 10,       // 售价
    kStockQuantity = 12,    // 数量
    kStockValue = 13,       // 小计
    kStockOpenPieces = 15,  // 自拆分
    kStockFieldCount = 16,
};

// 商品基本信息, schema order.
enum Catalogue {
    kCatCategory = 0,       // 商品类别
    kCatBrand = 1,          // 品牌商标
    kCatBarcode = 2,        // 商品条码
    kCatName = 3,           // 商品名称
    kCatUnit = 4,           // 单位
    kCatSpec = 5,           // 规格型号
    kCatKeyFigure = 10,     // 重要指标
    kCatFigure = 11,        // 指标
    kCatPackPieces = 14,    // 拆分数量
    kCatChildBarcode = 15,  // 条码: the child barcode of a split, or 自条码
    kCatFieldCount = 17,
};

}  // namespace varnhold::fields
