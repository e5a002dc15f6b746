/*
 * Turns what is typed for a purchase line into checked text values and list rows, and sums the
 * list. CheckPurchaseLine refuses empty, spaced or malformed entries and prices not above the
 * cost, using GatherPurchaseLine to work out the unit cost. NewPurchaseLine and MergedPurchaseLine
 * then build or update a row whose subtotal LineTotal computes in decimal arithmetic. Rows keep
 * every field as text, and kMembers maps column numbers to row members in the order
 * PurchaseListColumns names them. The store lookups tell whether listed goods are weighed and copy
 * catalogue fields into a row.
 */
#include "purchasing/PurchaseLines.h"

#include <cmath>
#include <limits>

#include "common/Convert.h"
#include "store/ScaleGoods.h"
#include "store/Tables.h"

namespace varnhold {
namespace {

// Members of a row in column order.
constexpr QString PurchaseRow::*kMembers[kPurchaseColumnCount] = {
    &PurchaseRow::category,      &PurchaseRow::brand,          &PurchaseRow::barcode,
    &PurchaseRow::name,          &PurchaseRow::unit,           &PurchaseRow::spec,
    &PurchaseRow::mainParameter, &PurchaseRow::parameter,      &PurchaseRow::cost,
    &PurchaseRow::retailPrice,   &PurchaseRow::wholesalePrice, &PurchaseRow::quantity,
    &PurchaseRow::madeOn,        &PurchaseRow::subtotal,       &PurchaseRow::kind,
};

// The line total: the unit price as typed times the quantity as typed, to the cent.
std::optional<QString> LineTotal(const QString& cost, const QString& quantity) {
    // The multiplication uses Decimal, so 2.35 × 3 gives exactly 7.05. A product that
    // RoundedToCents cannot hold as Money gives no value, which callers report as
    // AmountTooLargeReason.
    const std::optional<Money> total =
        Decimal::FromText(cost).Times(Decimal::FromText(quantity)).RoundedToCents();
    if (!total) return std::nullopt;
    return total->ToText();
}

// Decimals a price keeps: a purchase price every one it was typed with, a selling price cents.
constexpr int kCostDecimals = 18;
// These are the most decimals ReadPlainPrice accepts for each kind of price.
constexpr int kPriceDecimals = 2;

QString BadQuantityReason() {
    return QStringLiteral("数量只能是整数部分不超过6位、小数不超过3位的正数。");
}

// A number truncated to a whole one, held within the 64-bit range.
long long Truncated(double value) {
    // NaN becomes 0. Other values are clamped to ±9.2e18, just inside the long long range, so the
    // cast is always defined. For example, 1e20 gives 9.2e18, 3.9 gives 3 and -2.7 gives -2.
    if (std::isnan(value)) return 0;
    constexpr double kLimit = 9.2e18;
    return static_cast<long long>(std::clamp(value, -kLimit, kLimit));
}

template <class ReadQuantity>
PurchaseTotals Sum(const std::vector<PurchaseRow>& rows, ReadQuantity readQuantity) {
    PurchaseTotals totals;
    // Every row counts as a line and adds its quantity. Only rows that are not gifts add their
    // subtotal to the amount.
    totals.lines = static_cast<int>(rows.size());
    for (const PurchaseRow& row : rows) {
        totals.quantity += readQuantity(row.quantity);
        if (!row.IsGift()) totals.amount += Money::FromText(row.subtotal);
    }
    return totals;
}

}  // namespace

const std::vector<PurchaseColumnDesign>& PurchaseListColumns() {
    // The column order here must match kMembers, since Cells and Cell index rows by the same
    // column numbers.
    static const std::vector<PurchaseColumnDesign> columns = {
        {QStringLiteral("商品类别"), 60}, {QStringLiteral("品牌商标"), 60},
        {QStringLiteral("条码"), 90},     {QStringLiteral("商品名称"), 120},
        {QStringLiteral("单位"), 40},     {QStringLiteral("规格型号"), 60},
        {QStringLiteral("主要参数"), 60}, {QStringLiteral("参数"), 50},
        {QStringLiteral("进价"), 40},     {QStringLiteral("零售价"), 50},
        {QStringLiteral("批发价"), 50},   {QStringLiteral("数量"), 40},
        {QStringLiteral("生产日期"), 80}, {QStringLiteral("小计"), 60},
        {QStringLiteral("类型"), 50},
    };
    return columns;
}

QString PurchaseGiftMark() { return QStringLiteral("赠品"); }

QStringList PurchaseRow::Cells() const {
    QStringList cells;
    for (QString PurchaseRow::*member : kMembers) cells << this->*member;
    return cells;
}

QString PurchaseRow::Cell(int column) const {
    // A column outside 0 to kPurchaseColumnCount-1 gives an empty text instead of reading past
    // kMembers.
    return column >= 0 && column < kPurchaseColumnCount ? this->*kMembers[column] : QString();
}

PurchaseLineValues GatherPurchaseLine(const PurchaseEntry& entry) {
    PurchaseLineValues values{entry.barcode,     entry.name,           entry.price,
                              entry.retailPrice, entry.wholesalePrice, entry.quantity};
    if (entry.priceIsTotal) {
        // Shared out in double precision and written with 13 digits, the form every real number
        // of the program is written in; from then on it counts as typed.
        const double pieces = ToNumber(entry.quantity);
        // The typed price is shared over the quantity: 10 for 4 pieces gives 2.5. A quantity that
        // reads as 0 gives a cost of 0 rather than dividing by zero.
        values.cost = pieces == 0 ? QStringLiteral("0") : ToText(ToNumber(entry.price) / pieces);
    }
    return values;
}

Result<PurchaseLineValues> CheckPurchaseLine(const PurchaseEntry& entry) {
    // The wholesale price is the only box that may be empty. A missing required value fails with
    // an empty reason.
    if (entry.barcode.isEmpty() || entry.name.isEmpty() || entry.price.isEmpty() ||
        entry.retailPrice.isEmpty() || entry.quantity.isEmpty()) {
        return Fail(QString());
    }
    for (const QString* value : {&entry.barcode, &entry.name, &entry.price, &entry.retailPrice,
                                 &entry.wholesalePrice, &entry.quantity}) {
        // The space check also covers the wholesale price.
        if (value->contains(QLatin1Char(' '))) {
            return Fail(QStringLiteral("所有条目都不允许存在空格。"));
        }
    }
    // What is listed is what was typed: a price or quantity that is not plainly one is refused,
    // never read as some other number.
    if (!ReadPlainPrice(entry.price, kCostDecimals)) {
        return Fail(QStringLiteral("进货价只能是整数部分不超过7位的数字。"));
    }
    if (!ReadPlainPrice(entry.retailPrice, kPriceDecimals)) {
        return Fail(QStringLiteral("零售价只能是整数部分不超过7位、小数不超过2位的数字。"));
    }
    if (!entry.wholesalePrice.isEmpty() && !ReadPlainPrice(entry.wholesalePrice, kPriceDecimals)) {
        return Fail(QStringLiteral("批发价只能是整数部分不超过7位、小数不超过2位的数字。"));
    }
    if (!ReadPlainQuantity(entry.quantity)) return Fail(BadQuantityReason());

    PurchaseLineValues v = GatherPurchaseLine(entry);
    // Prices compare exactly as typed: 0.1 is not above 0.10.
    const Decimal cost = Decimal::FromText(v.cost);
    auto above = [&cost](const QString& price) { return Decimal::FromText(price) > cost; };
    // The retail price, and the wholesale price when given, must be strictly above the unit cost:
    // a cost of 2.00 with a retail price of 2.00 is refused.
    if (!above(v.retailPrice) || (!v.wholesalePrice.isEmpty() && !above(v.wholesalePrice))) {
        return Fail(QStringLiteral("售价不能低于或等于进价，请重新设定价格。"));
    }
    v.weighed = entry.weighed;
    if (v.weighed) {
        // A weight is kept to the gram as it was typed: "2.5" is bought as 2.500 kg.
        const Decimal kilograms = Decimal::FromText(v.quantity);
        // Weights need only be above zero, so 0.5 kg passes where the whole-piece check below
        // would refuse it. If WeightText gives no value, the typed text is kept.
        if (!(kilograms > Decimal())) {
            return Fail(QStringLiteral("不能录入空或负数量，请重新设定数量。"));
        }
        v.quantity = WeightText(kilograms).value_or(v.quantity);
        return v;
    }
    // Less than one whole piece.
    if (ToInt(v.quantity) <= 0) {
        return Fail(QStringLiteral("不能录入空或负数量，请重新设定数量。"));
    }
    return v;
}

QString AmountTooLargeReason() { return QStringLiteral("金额超出范围，本行未加入进货单。"); }

int FindPurchaseLine(const std::vector<PurchaseRow>& rows, const QString& barcode,
                     const QString& name) {
    // Returns the first row whose barcode and name both match. A row with the same barcode but
    // another name counts as a different line. Returns -1 when none matches.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].barcode == barcode && rows[r].name == name) return static_cast<int>(r);
    }
    return -1;
}

Result<PurchaseRow> NewPurchaseLine(const PurchaseLineValues& values) {
    // When the subtotal does not fit, no row is made. Category, brand, unit and spec stay empty
    // for CompleteLineFromCatalogue to fill.
    const std::optional<QString> subtotal = LineTotal(values.cost, values.quantity);
    if (!subtotal) return Fail(AmountTooLargeReason());
    PurchaseRow row;
    row.barcode = values.barcode;
    row.name = values.name;
    row.cost = values.cost;
    row.retailPrice = values.retailPrice;
    row.wholesalePrice = values.wholesalePrice;
    row.quantity = values.quantity;
    row.subtotal = *subtotal;
    return row;
}

// The listed row is taken by value, so the caller's row is unchanged when the merge fails. The new
// line's prices replace the old ones, while quantities add up.
Result<PurchaseRow> MergedPurchaseLine(PurchaseRow listed, const PurchaseLineValues& values) {
    listed.cost = values.cost;
    listed.retailPrice = values.retailPrice;
    listed.wholesalePrice = values.wholesalePrice;
    // Weights add up as decimal kilograms. Pieces add up as long long integers, so "3" plus "4"
    // gives "7". A weight sum that WeightText cannot give becomes empty text, which the check
    // below refuses.
    listed.quantity =
        values.weighed
            ? WeightText(Decimal::FromText(listed.quantity) + Decimal::FromText(values.quantity))
                  .value_or(QString())
            : ToText(static_cast<long long>(ToInt(listed.quantity)) + ToInt(values.quantity));
    // The sum is checked again because two valid quantities can add up to one that
    // ReadPlainQuantity refuses.
    if (!ReadPlainQuantity(listed.quantity)) return Fail(BadQuantityReason());
    const std::optional<QString> subtotal = LineTotal(listed.cost, listed.quantity);
    if (!subtotal) return Fail(AmountTooLargeReason());
    listed.subtotal = *subtotal;
    return listed;
}

bool IsWeighedPurchase(StoreDatabase& store, const QString& barcode, const QString& name) {
    // Uses the first stock record matching both barcode and name. A failed read counts as no
    // record, so the goods count as not weighed.
    const std::optional<StockRecord> stock =
        StockTable(store)
            .FindFirst({{&StockRecord::barcode, barcode}, {&StockRecord::name, name}})
            .ValueOr({});
    return stock && IsWeighedGoods(*stock);
}

std::optional<PurchaseCatalogueFields> FindCatalogueFields(StoreDatabase& store,
                                                           const QString& barcode,
                                                           const QString& name) {
    // A failed catalogue read counts as no match, just like goods that are not listed.
    const std::optional<CatalogueRecord> goods =
        CatalogueTable(store)
            .FindFirst({{&CatalogueRecord::barcode, barcode}, {&CatalogueRecord::name, name}})
            .ValueOr({});
    if (!goods) return std::nullopt;
    return PurchaseCatalogueFields{goods->category, goods->brand, goods->barcode,
                                   goods->name,     goods->unit,  goods->spec};
}

void CompleteLineFromCatalogue(PurchaseRow& row, const PurchaseCatalogueFields& fields) {
    const std::pair<QString PurchaseRow::*, const QString*> cells[] = {
        {&PurchaseRow::category, &fields.category}, {&PurchaseRow::brand, &fields.brand},
        {&PurchaseRow::barcode, &fields.barcode},   {&PurchaseRow::name, &fields.name},
        {&PurchaseRow::unit, &fields.unit},         {&PurchaseRow::spec, &fields.spec},
    };
    for (const auto& [member, value] : cells) {
        // Only non-empty catalogue values overwrite the row, so an empty catalogue field keeps
        // what the row already holds.
        if (!value->isEmpty()) row.*member = *value;
    }
}

PurchaseTotals SumPurchaseList(const std::vector<PurchaseRow>& rows) {
    // Quantities are read with ToInt.
    return Sum(rows, [](const QString& quantity) -> long long { return ToInt(quantity); });
}

PurchaseTotals SumAfterDeletion(const std::vector<PurchaseRow>& rows) {
    // Quantities are read as real numbers and truncated toward zero, so "2.5" counts as 2.
    return Sum(rows, [](const QString& quantity) { return Truncated(ToNumber(quantity)); });
}

}  // namespace varnhold
