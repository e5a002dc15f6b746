/*
 * Holds the store's table and index layouts as constant arrays built at compile time from each
 * table type's columns, and turns them into name lookups and SQL text. LayoutOfTable maps a real
 * table name to its layout: first among the fixed and added tables, then, after a four-digit year
 * prefix, among the yearly ones. MissingField and FieldsInSchemaOrder both rest on that lookup,
 * and give an empty answer or the columns unchanged when no layout matches. The create statements
 * pass every name through QuoteIdentifier, so names with quotes or non-ASCII text stay single
 * identifiers.
 */
#include "store/Schema.h"

#include "common/DateTime.h"
#include "store/Tables.h"

namespace varnhold {
namespace {

// A variable template gives each layout one field array with static storage, so the span a
// TableSpec holds points at storage that outlives every constant expression using it rather than
// at a temporary.
template <class Layout>
constexpr auto kFieldsOf = FieldSpecsOf(Layout::kColumns);

template <class Layout>
constexpr TableSpec SpecOf() {
    return {Layout::kName, kFieldsOf<Layout>};
}

// Each list keeps the order of creation that the span getters below hand out.
constexpr TableSpec kFixedTables[] = {
    SpecOf<AccountTable>(), SpecOf<SupplierTable>(), SpecOf<CatalogueTable>(), SpecOf<StockTable>(),
    SpecOf<OptionTable>(),  SpecOf<MemberTable>(),   SpecOf<MemoTable>(),
};

constexpr TableSpec kAddedTables[] = {
    SpecOf<HeldSaleTable>(),      SpecOf<VoidTable>(),         SpecOf<CloseTable>(),
    SpecOf<CloseDetailTable>(),   SpecOf<StockMinimumTable>(), SpecOf<OpenCountTable>(),
    SpecOf<OpenCountLineTable>(), SpecOf<CardTypeTable>(),     SpecOf<TopUpTable>(),
    SpecOf<PromotionTable>(),
};

constexpr TableSpec kYearlyTables[] = {
    SpecOf<SalesDocumentTable>(), SpecOf<PurchaseDocumentTable>(), SpecOf<PriceAdjustmentTable>(),
    SpecOf<PurchaseLineTable>(),  SpecOf<SalesLineTable>(),
};

constexpr TableSpec kAddedYearlyTables[] = {
    SpecOf<PaymentTable>(),       SpecOf<ReturnDocumentTable>(), SpecOf<ReturnLineTable>(),
    SpecOf<CountDocumentTable>(), SpecOf<CountLineTable>(),
};

// The fields that lookups by value use: barcodes, the stock category, supplier names and
// document numbers.
constexpr IndexSpec kFixedIndexes[] = {
    {StockTable::kName, u"条码"},         {StockTable::kName, u"商品类别"},
    {CatalogueTable::kName, u"商品条码"}, {CatalogueTable::kName, u"条码"},
    {SupplierTable::kName, u"名称"},      {StockMinimumTable::kName, u"条码"},
    {OpenCountLineTable::kName, u"条码"}, {MemberTable::kName, u"账号"},
    {TopUpTable::kName, u"账号"},
};

constexpr IndexSpec kYearlyIndexes[] = {
    {SalesDocumentTable::kName, u"自动单号"},    {SalesLineTable::kName, u"单号"},
    {PurchaseDocumentTable::kName, u"自动单号"}, {PurchaseLineTable::kName, u"自动单号"},
    {PurchaseLineTable::kName, u"单号"},         {PurchaseLineTable::kName, u"条码"},
    {PriceAdjustmentTable::kName, u"单号"},      {PaymentTable::kName, u"销售单号"},
    {ReturnDocumentTable::kName, u"退货单号"},   {ReturnDocumentTable::kName, u"原销售单号"},
    {ReturnLineTable::kName, u"退货单号"},       {CountDocumentTable::kName, u"盘点单号"},
    {CountLineTable::kName, u"盘点单号"},
};

}  // namespace

// YearTable(u"出库单", 2020) gives "2020出库单"; the year is not padded, so a year below 1000 gives
// fewer than the four digits LayoutOfTable expects.
QString YearTable(const QString& base, int year) { return QString::number(year) + base; }

QString YearTable(const QString& base) { return YearText() + base; }

// The year comes from the clock at each call, so names built around New Year can differ between
// two calls.
QString YearText() { return QString::number(Year(Now())); }

std::span<const TableSpec> FixedTables() { return kFixedTables; }
std::span<const TableSpec> YearlyTables() { return kYearlyTables; }
std::span<const TableSpec> AddedTables() { return kAddedTables; }
std::span<const TableSpec> AddedYearlyTables() { return kAddedYearlyTables; }
std::span<const IndexSpec> FixedIndexes() { return kFixedIndexes; }
std::span<const IndexSpec> YearlyIndexes() { return kYearlyIndexes; }

// Fixed and added names are compared first and exactly; only when none matches is the name read as
// year plus base.
const TableSpec* LayoutOfTable(QStringView tableName) {
    for (std::span<const TableSpec> tables : {FixedTables(), AddedTables()}) {
        for (const TableSpec& spec : tables) {
            if (spec.name == tableName) return &spec;
        }
    }
    // For "2020出库单" the first four characters must be digits and something must follow, so "2020"
    // alone or "20a0出库单" gives nullptr; the rest, "出库单", is then compared with each yearly base
    // name. The digits are not checked as a plausible year.
    constexpr int kYearDigits = 4;
    if (tableName.size() <= kYearDigits) return nullptr;
    for (int i = 0; i < kYearDigits; ++i) {
        if (tableName[i] < u'0' || tableName[i] > u'9') return nullptr;
    }
    for (std::span<const TableSpec> tables : {YearlyTables(), AddedYearlyTables()}) {
        for (const TableSpec& spec : tables) {
            if (spec.name == tableName.mid(kYearDigits)) return &spec;
        }
    }
    return nullptr;
}

// Column names are compared exactly, case included; the first layout field absent from columns is
// reported, in layout order.
QString MissingField(QStringView tableName, const QStringList& columns) {
    const TableSpec* spec = LayoutOfTable(tableName);
    if (spec == nullptr) return {};
    for (const FieldSpec& field : spec->fields) {
        if (!columns.contains(field.name)) return field.name.toString();
    }
    return {};
}

QString MissingFieldText(QStringView tableName, QStringView field) {
    return QStringLiteral("数据表“%1”缺少字段“%2”。").arg(tableName, field);
}

// With layout fields A, B and real columns B, X, A the result is A, B, X: layout order first, then
// unknown columns as found.
QStringList FieldsInSchemaOrder(QStringView tableName, const QStringList& columns) {
    const TableSpec* spec = LayoutOfTable(tableName);
    if (spec == nullptr) return columns;
    QStringList fields;
    for (const FieldSpec& field : spec->fields) fields << field.name.toString();
    for (const QString& column : columns) {
        if (!fields.contains(column)) fields << column;
    }
    return fields;
}

// a"b becomes "a""b", so a quote inside a name cannot end the identifier.
QString QuoteIdentifier(QStringView name) {
    QString quoted = name.toString();
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString CreateTableStatement(const QString& tableName, const TableSpec& spec) {
    QString sql = QStringLiteral("CREATE TABLE IF NOT EXISTS ") + QuoteIdentifier(tableName) +
                  QStringLiteral(" (");
    for (std::size_t i = 0; i < spec.fields.size(); ++i) {
        const FieldSpec& field = spec.fields[i];
        if (i > 0) sql += QLatin1Char(',');
        sql += QuoteIdentifier(field.name);
        // A width of 20 declares "text(20)"; 0 declares plain "text". For fields a (20) and b (0)
        // under name t the result is CREATE TABLE IF NOT EXISTS "t" ("a" text(20),"b" text).
        sql += field.width > 0 ? QStringLiteral(" text(%1)").arg(field.width)
                               : QStringLiteral(" text");
    }
    return sql + QLatin1Char(')');
}

// The index name joins table and field, so the same field in different tables, or in each year's
// table, gets a distinct name; IF NOT EXISTS makes running it again harmless.
QString CreateIndexStatement(const QString& tableName, QStringView field) {
    const QString indexName =
        QStringLiteral("索引_") + tableName + QLatin1Char('_') + field.toString();
    return QStringLiteral("CREATE INDEX IF NOT EXISTS ") + QuoteIdentifier(indexName) +
           QStringLiteral(" ON ") + QuoteIdentifier(tableName) + QLatin1Char('(') +
           QuoteIdentifier(field) + QLatin1Char(')');
}

}  // namespace varnhold
