#include "checkout/Settlement.h"

#include <cmath>

#include "checkout/StoreFields.h"
#include "common/Convert.h"
#include "common/Money.h"
#include "store/StoreDatabase.h"

namespace varnhold {

namespace {

const QString kStock = QStringLiteral("库存表");

QString YearTableName(int year, const QString& base) { return ToText(year) + base; }

// Catalogue values go into a sales line only where the catalogue has them.
void AddIfSet(QStringList& fields, QStringList& values, const QString& field,
              const QString& value) {
    if (value.isEmpty()) return;
    fields << field;
    values << value;
}

}  // namespace

std::optional<QStringList> FindCatalogueRecord(StoreDatabase& store, const QString& barcode) {
    const std::vector<FoundRecord> found = store.FindRecords(
        QStringLiteral("商品基本信息"), {QStringLiteral("商品条码")}, {barcode}, false);
    if (found.empty()) return std::nullopt;
    QStringList values = found.front().values;
    while (values.size() < fields::kCatFieldCount) values << QString();
    return values;
}

bool WriteSaleHeader(StoreDatabase& store, int year, const SaleSummary& sale, DateTime time,
                     int entryCount) {
    return store.AppendRecord(
        YearTableName(year, QStringLiteral("出库单")),
        {QStringLiteral("自动单号"), QStringLiteral("品类数"), QStringLiteral("总金额"),
         QStringLiteral("录入时间"), QStringLiteral("有效性"), QStringLiteral("项目数")},
        {sale.saleNumber, sale.totalQuantity, sale.totalAmount, DateTimeText(time),
         QStringLiteral("真"), ToText(entryCount)});
}

bool WriteSaleLine(StoreDatabase& store, int year, const BasketLine& line) {
    using namespace fields;
    const std::optional<QStringList> catalogue = FindCatalogueRecord(store, line.barcode);
    const QStringList cat = catalogue.value_or(QStringList());
    const bool selfBarcode = cat.value(kCatChildBarcode) == QStringLiteral("自条码");

    QStringList names{QStringLiteral("单号"),
                      QStringLiteral("条码"),
                      QStringLiteral("商品名称"),
                      QStringLiteral("规格型号"),
                      QStringLiteral("单价"),
                      QStringLiteral("单项合计"),
                      selfBarcode ? QStringLiteral("自拆分") : QStringLiteral("数量")};
    QStringList values{line.saleNumber,
                       line.barcode,
                       line.name,
                       line.spec,
                       Money::FromText(line.unitPrice).ToText(),
                       Money::FromText(line.subtotal).ToText(),
                       line.quantity};
    AddIfSet(names, values, QStringLiteral("商品类别"), cat.value(kCatCategory));
    AddIfSet(names, values, QStringLiteral("品牌商标"), cat.value(kCatBrand));
    // Goods without a catalogue record keep the unit they were sold in.
    AddIfSet(names, values, QStringLiteral("单位"), catalogue ? cat.value(kCatUnit) : line.unit);
    AddIfSet(names, values, QStringLiteral("主要参数"), cat.value(kCatKeyFigure));
    AddIfSet(names, values, QStringLiteral("参数"), cat.value(kCatFigure));
    if (!store.AppendRecord(YearTableName(year, QStringLiteral("出库详单")), names, values)) {
        return false;
    }
    return LowerStock(store, selfBarcode, line, ToInt(cat.value(kCatPackPieces)));
}

bool LowerStock(StoreDatabase& store, bool selfBarcode, const BasketLine& line, int packPieces) {
    using namespace fields;
    const std::vector<FoundRecord> found =
        store.FindRecords(kStock, {QStringLiteral("条码"), QStringLiteral("商品名称")},
                          {line.barcode, line.name}, false);
    if (found.empty()) return true;
    const FoundRecord& stock = found.front();
    // 64 bits: stock below zero and a huge sold quantity must not overflow the difference.
    const long long sold = ToInt(line.quantity);
    const long long quantity = ToInt(stock.values.value(kStockQuantity));

    if (!selfBarcode) {
        const long long left = quantity - sold;
        return store.UpdateRecord(
            kStock, stock.rowId, {QStringLiteral("数量"), QStringLiteral("小计")},
            {ToText(left),
             StockValue(Decimal::FromText(stock.values.value(kStockCost)), left).ToText()});
    }
    const long long pieces = ToInt(stock.values.value(kStockOpenPieces)) + sold;
    // A pack size of 0 (or less) never makes up a pack: loose pieces just add up.
    const long long packs =
        packPieces > 0
            ? static_cast<long long>(std::floor(static_cast<float>(pieces) / float(packPieces)))
            : 0;
    if (packs <= 0) {
        return store.UpdateRecord(kStock, stock.rowId, {QStringLiteral("自拆分")},
                                  {ToText(pieces)});
    }
    return store.UpdateRecord(kStock, stock.rowId,
                              {QStringLiteral("数量"), QStringLiteral("自拆分")},
                              {ToText(quantity - packs), ToText(pieces - packPieces * packs)});
}

bool SettleSale(StoreDatabase& store, const SaleSummary& sale, const std::vector<BasketLine>& lines,
                DateTime time, QString* reason) {
    const int year = Year(time);
    auto fail = [reason](const QString& why) {
        if (reason) *reason = why;
        return false;
    };
    if (lines.empty()) return fail(QStringLiteral("没有可供保存的数据。"));
    if (!store.IsOpen()) return fail(QStringLiteral("数据库没有打开，本单未结账。"));
    if (!store.EnsureYearTables(year)) return fail(QStringLiteral("本年度的销售单据表无法建立。"));
    // Whether the store holds this sale: one document of its number more than before.
    const QString documents = YearTableName(year, QStringLiteral("出库单"));
    auto documentsNumbered = [&] {
        return store.FindRecords(documents, {QStringLiteral("自动单号")}, {sale.saleNumber}, true)
            .size();
    };
    const std::size_t before = documentsNumbered();
    QString why;
    auto writeSale = [&] {
        if (!WriteSaleHeader(store, year, sale, time, static_cast<int>(lines.size()))) {
            why = QStringLiteral("销售单未能写入数据库，本单未结账。");
            return false;
        }
        for (const BasketLine& line : lines) {
            if (!WriteSaleLine(store, year, line)) {
                why = QStringLiteral("商品“") + line.name +
                      QStringLiteral("”的销售记录或库存未能写入数据库，本单未结账。");
                return false;
            }
        }
        return true;
    };
    const StoreDatabase::Outcome outcome =
        store.RunCheckedTransaction(writeSale, [&] { return documentsNumbered() > before; });
    if (outcome == StoreDatabase::Outcome::Stored) return true;
    if (outcome == StoreDatabase::Outcome::Unknown) {
        return fail(
            QStringLiteral("数据库出错，无法确认本单是否已结账，请先在单据查询中查看本单号。"));
    }
    return fail(why.isEmpty() ? QStringLiteral("销售单未能写入数据库，本单未结账。") : why);
}

}  // namespace varnhold
