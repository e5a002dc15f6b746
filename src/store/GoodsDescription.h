#pragma once

namespace varnhold {

// What describes a goods wherever it is recorded: 商品类别, 品牌商标, 条码, 商品名称, 单位 and
// 规格型号. Goods that enter the stock or a document from the catalogue or a purchase line take
// their description from there whole. Copies it from any record that carries it into any other;
// the other fields of `to` stay as they are.
template <typename From, typename To>
void CopyGoodsDescription(const From& from, To& to) {
    to.category = from.category;
    to.brand = from.brand;
    to.barcode = from.barcode;
    to.name = from.name;
    to.unit = from.unit;
    to.spec = from.spec;
}

}  // namespace varnhold
