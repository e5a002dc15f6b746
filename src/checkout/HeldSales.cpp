/*
 * Parks a basket as 挂单 lines under a free slot number, lists the parked sales with their piece
 * counts and totals, and takes one back as basket entries. Ordinary lines are rebuilt from their
 * stored price text and quantity; scale-label lines, known by a weight in 数量, are decoded again
 * from their code with the rules passed in. Parking and taking each run inside one transaction of
 * the store.
 */
#include "checkout/HeldSales.h"

#include <algorithm>
#include <map>

#include "checkout/ScaleSale.h"
#include "common/Convert.h"
#include "store/Tables.h"

namespace varnhold {
namespace {

// Nothing when the parked price is no price the counter sells at; a parked price was kept as
// the cell showed it, so it shows the same way again.
std::optional<BasketEntry> EntryOfLine(const HeldSaleLine& line) {
    // The stored price text is read back; one that reads as no price leaves the line without an
    // entry.
    const std::optional<Money> price = ReadStoredPrice(line.unitPrice);
    if (!price) return std::nullopt;
    return EntryOfGoods({line.barcode, line.name, line.unit, line.spec, line.unitPrice}, *price,
                        ToInt(line.quantity));
}

// A parked line of a scale label: its code in 条码, its weight in 数量.
bool IsParkedLabel(const HeldSaleLine& line) { return IsWeightText(line.quantity); }

// The amount of a parked label, read from its code at the price it was parked at.
std::optional<Money> ParkedLabelAmount(const HeldSaleLine& line,
                                       const std::vector<ScaleRule>& rules) {
    // A code the rules cannot decode, or a decoding failure, gives no amount for the sale's total.
    const Result<std::optional<ScaleCode>> decoded = DecodeScaleCode(rules, line.barcode);
    if (!decoded || !*decoded) return std::nullopt;
    const Result<ScaleLabel> label =
        LabelOfCode(line.barcode, **decoded, ReadStoredPrice(line.unitPrice), line.name);
    if (!label) return std::nullopt;
    return label->amount;
}

// The entry of a parked label, its goods found again by the label's goods code.
Result<BasketEntry> ParkedLabelEntry(StoreDatabase& store, const HeldSaleLine& line,
                                     const std::vector<ScaleRule>& rules) {
    const Result<std::optional<LabelGoods>> found =
        LookUpScaleLabel(store, rules, line.barcode, line.unitPrice);
    if (!found) return found.Error();
    // The price is only read when the goods were found; either missing gives the same refusal
    // naming the code.
    const std::optional<Money> price = *found ? ReadStoredPrice(line.unitPrice) : std::nullopt;
    if (!price) {
        return Fail(QStringLiteral("挂单中的条码%1不是可识别的秤码标签").arg(line.barcode));
    }
    // A label enters as one piece; its weight and amount travel in entry.label.
    BasketEntry entry = EntryOfGoods((*found)->goods, *price, 1);
    entry.label = (*found)->label;
    return entry;
}

}  // namespace

Result<std::vector<HeldSale>> ListHeldSales(StoreDatabase& store,
                                            const std::vector<ScaleRule>& rules) {
    std::vector<HeldSale> sales;
    // Lines come one per row; positions groups them by slot number, each sale keeping the place
    // where its first line was met.
    std::map<int, std::size_t> positions;  // number -> place in `sales`
    const Status read = HeldSaleTable(store).ForEach([&](const HeldSaleLine& line) {
        const int number = ToInt(line.number);
        auto [at, fresh] = positions.try_emplace(number, sales.size());
        // A new sale takes the time of its first line.
        if (fresh) sales.push_back({number, line.time, 0, Money()});
        HeldSale& sale = sales[at->second];
        if (IsParkedLabel(line)) {
            // A label counts as one piece whatever its weight; a plain line adds its quantity.
            ++sale.pieces;
            sale.total += ParkedLabelAmount(line, rules);
            return true;
        }
        const std::optional<BasketEntry> entry = EntryOfLine(line);
        sale.pieces += ToInt(line.quantity);
        sale.total += entry ? std::optional<Money>(entry->Subtotal()) : std::nullopt;
        return true;
    });
    if (!read) return read.Error();
    return sales;
}

Result<std::optional<int>> NextHeldSaleNumber(StoreDatabase& store) {
    const Result<std::vector<HeldSale>> held = ListHeldSales(store);
    if (!held) return held.Error();
    // Takes the lowest free slot: with 1 and 3 in use, 2 is chosen.
    for (int number = 1; number <= kHeldSaleSlots; ++number) {
        if (std::none_of(held->begin(), held->end(),
                         [number](const HeldSale& s) { return s.number == number; })) {
            return std::optional<int>(number);
        }
    }
    // All slots taken gives an empty answer rather than a failure, so ParkBasket can say why.
    return std::optional<int>();
}

Result<int> ParkBasket(StoreDatabase& store, const Basket& basket, DateTime time) {
    // An empty basket is refused before the store is touched.
    if (basket.EntryCount() == 0) return Fail(QStringLiteral("没有可挂起的商品。"));
    int number = 0;
    QString why = QStringLiteral("挂单未能写入数据库。");
    // Choosing the slot and writing its lines share one transaction; returning false ends it
    // without success, and `why` holds the reason reported.
    const bool stored = store.RunInTransaction([&] {
        const Result<std::optional<int>> free = NextHeldSaleNumber(store);
        // A database failure keeps the general message already in `why`.
        if (!free) return false;
        if (!*free) {
            why = QStringLiteral("已有%1张挂单，请先取单。").arg(kHeldSaleSlots);
            return false;
        }
        number = **free;
        HeldSaleTable table(store);
        for (int i = 0; i < basket.EntryCount(); ++i) {
            const BasketEntry& e = basket.Entry(i);
            // A label line stores its code in 条码, so taking it back can decode the label again.
            if (!table.Append({0, ToText(number), DateTimeText(time),
                               e.label ? e.label->code : e.barcode, e.name, e.unit, e.spec,
                               e.UnitPriceText(), e.QuantityText()})) {
                return false;
            }
        }
        return true;
    });
    if (!stored) return Fail(why);
    return number;
}

Result<std::vector<BasketEntry>> TakeHeldSale(StoreDatabase& store, int number,
                                              const std::vector<ScaleRule>& rules) {
    std::vector<BasketEntry> entries;
    QString why = QStringLiteral("挂单未能从数据库取出。");
    const bool taken = store.RunInTransaction([&] {
        HeldSaleTable table(store);
        const Result<std::vector<HeldSaleLine>> lines =
            table.FindEvery({{&HeldSaleLine::number, ToText(number)}});
        if (!lines) return false;
        if (lines->empty()) {
            why = QStringLiteral("没有%1号挂单。").arg(number);
            return false;
        }
        // The running sum only checks that the plain lines' subtotals stay within an amount; it is
        // never returned.
        std::optional<Money> total = Money();
        for (const HeldSaleLine& line : *lines) {
            // A failure on a later line returns false from the transaction, and `why` names the
            // cause.
            if (!table.Delete(line.rowId)) return false;
            if (IsParkedLabel(line)) {
                Result<BasketEntry> label = ParkedLabelEntry(store, line, rules);
                if (!label) {
                    why = QStringLiteral("%1号挂单未能取回：%2。").arg(number).arg(label.Reason());
                    return false;
                }
                entries.push_back(std::move(label).Value());
                continue;
            }
            const std::optional<BasketEntry> entry = EntryOfLine(line);
            if (entry) total += entry->Subtotal();
            // A price text that no longer reads, or a sum that goes beyond an amount, stops the
            // take with the item's name and price text.
            if (!entry || !total) {
                why = QStringLiteral("%1号挂单中商品“%2”的售价无效：%3。")
                          .arg(number)
                          .arg(line.name, line.unitPrice);
                return false;
            }
            entries.push_back(*entry);
        }
        return true;
    });
    if (!taken) return Fail(why);
    return entries;
}

}  // namespace varnhold
