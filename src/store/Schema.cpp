#include "store/Schema.h"

namespace varnhold {
namespace {

constexpr FieldSpec kAccounts[] = {
    {u"账号", 50},     {u"密码", 50},         {u"真实姓名", 50},
    {u"登陆次数", 50}, {u"最后登陆时间", 50}, {u"最后退出时间", 50},
    {u"注册时间", 50}, {u"记住帐号", 50},     {u"记住密码", 50},
};

constexpr FieldSpec kSuppliers[] = {
    {u"名称", 0}, {u"地址", 0},   {u"法定代表人", 0}, {u"营业执照号", 0}, {u"食品流通许可证号", 0},
    {u"电话", 0}, {u"主业务", 0},
};

constexpr FieldSpec kCatalogue[] = {
    {u"商品类别", 50}, {u"品牌商标", 20},  {u"商品条码", 20},  {u"商品名称", 50},
    {u"单位", 12},     {u"规格型号", 20},  {u"生产厂家", 100}, {u"产地", 100},
    {u"保质期", 20},   {u"注意事项", 100}, {u"重要指标", 20},  {u"指标", 20},
    {u"成分", 100},    {u"厂家电话", 100}, {u"拆分数量", 10},  {u"条码", 20},
    {u"拆分名称", 50},
};

constexpr FieldSpec kStock[] = {
    {u"商品类别", 50}, {u"品牌商标", 50}, {u"条码", 50},     {u"代码", 50},
    {u"商品名称", 50}, {u"单位", 50},     {u"规格型号", 50}, {u"主要参数", 50},
    {u"参数", 50},     {u"进价", 50},     {u"售价", 50},     {u"批发价", 50},
    {u"数量", 50},     {u"小计", 50},     {u"综合进价", 50}, {u"自拆分", 50},
};

constexpr FieldSpec kOptions[] = {
    {u"商品类别", 50}, {u"品牌商标", 50}, {u"单位", 50},
    {u"规格型号", 50}, {u"主要参数", 50}, {u"参数", 50},
};

constexpr FieldSpec kMembers[] = {
    {u"会员类别", 10},     {u"账号", 20},     {u"姓名", 10},       {u"性别", 2},
    {u"身份证号", 20},     {u"住址", 60},     {u"密码", 10},       {u"注册时间", 50},
    {u"使用次数", 10},     {u"充值总额", 10}, {u"消费总额", 10},   {u"现金余额", 10},
    {u"最后使用日期", 60}, {u"拥有积分", 10}, {u"已使用积分", 10}, {u"联系电话", 10},
    {u"有效性", 4},        {u"备用", 20},
};

constexpr FieldSpec kMemos[] = {
    {u"类型", 1}, {u"时间", 50}, {u"内容", 250}, {u"备用1", 20}, {u"备用2", 20},
};

constexpr FieldSpec kSalesDocumentFields[] = {
    {u"自动单号", 15}, {u"品类数", 3},    {u"总金额", 10},  {u"录入时间", 30},
    {u"操作员", 16},   {u"有效性", 2},    {u"项目数", 3},   {u"客户卡号", 30},
    {u"本单积分", 4},  {u"优惠项目", 26}, {u"优惠额度", 8},
};

constexpr FieldSpec kSalesLineFields[] = {
    {u"单号", 20}, {u"商品类别", 20}, {u"品牌商标", 20}, {u"条码", 20}, {u"商品名称", 50},
    {u"单位", 12}, {u"规格型号", 20}, {u"主要参数", 20}, {u"参数", 20}, {u"单价", 10},
    {u"数量", 8},  {u"单项合计", 12}, {u"自拆分", 8},    {u"进价", 10},
};

constexpr FieldSpec kPurchaseDocumentFields[] = {
    {u"自动单号", 50}, {u"货单号", 50},   {u"供货商", 50}, {u"品类数", 50},
    {u"总金额", 50},   {u"录入时间", 50}, {u"操作员", 50},
};

constexpr FieldSpec kPurchaseLineFields[] = {
    {u"自动单号", 20}, {u"单号", 20},   {u"商品类别", 20}, {u"品牌商标", 20}, {u"条码", 20},
    {u"商品名称", 50}, {u"单位", 12},   {u"规格型号", 20}, {u"主要参数", 20}, {u"参数", 20},
    {u"进价", 10},     {u"零售价", 10}, {u"批发价", 10},   {u"数量", 8},      {u"生产日期", 50},
    {u"小计", 12},     {u"赠品", 1},    {u"备注", 100},
};

constexpr FieldSpec kPriceAdjustmentFields[] = {
    {u"单号", 10},   {u"时间", 50},   {u"条码", 20},   {u"商品名称", 100}, {u"原发价", 12},
    {u"原售价", 12}, {u"新发价", 12}, {u"新售价", 12}, {u"原因", 1},       {u"操作员", 10},
};

constexpr TableSpec kFixedTables[] = {
    {u"注册信息", kAccounts}, {u"供货商信息", kSuppliers}, {u"商品基本信息", kCatalogue},
    {u"库存表", kStock},      {u"参数表", kOptions},       {u"会员表", kMembers},
    {u"记事板", kMemos},
};

constexpr TableSpec kYearlyTables[] = {
    {kSalesDocuments, kSalesDocumentFields},
    {kPurchaseDocuments, kPurchaseDocumentFields},
    {kPriceAdjustments, kPriceAdjustmentFields},
    {kPurchaseLines, kPurchaseLineFields},
    {kSalesLines, kSalesLineFields},
};

// The fields that lookups by value use: barcodes, the stock category, supplier names and
// document numbers.
constexpr IndexSpec kFixedIndexes[] = {
    {u"库存表", u"条码"},       {u"库存表", u"商品类别"}, {u"商品基本信息", u"商品条码"},
    {u"商品基本信息", u"条码"}, {u"供货商信息", u"名称"},
};

constexpr IndexSpec kYearlyIndexes[] = {
    {kSalesDocuments, u"自动单号"}, {kSalesLines, u"单号"},    {kPurchaseDocuments, u"自动单号"},
    {kPurchaseLines, u"自动单号"},  {kPurchaseLines, u"单号"}, {kPurchaseLines, u"条码"},
    {kPriceAdjustments, u"单号"},
};

}  // namespace

std::span<const TableSpec> FixedTables() { return kFixedTables; }
std::span<const TableSpec> YearlyTables() { return kYearlyTables; }
std::span<const IndexSpec> FixedIndexes() { return kFixedIndexes; }
std::span<const IndexSpec> YearlyIndexes() { return kYearlyIndexes; }

const TableSpec* LayoutOfTable(QStringView tableName) {
    for (const TableSpec& spec : kFixedTables) {
        if (spec.name == tableName) return &spec;
    }
    constexpr int kYearDigits = 4;
    if (tableName.size() <= kYearDigits) return nullptr;
    for (int i = 0; i < kYearDigits; ++i) {
        if (tableName[i] < u'0' || tableName[i] > u'9') return nullptr;
    }
    for (const TableSpec& spec : kYearlyTables) {
        if (spec.name == tableName.mid(kYearDigits)) return &spec;
    }
    return nullptr;
}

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
        sql += field.width > 0 ? QStringLiteral(" text(%1)").arg(field.width)
                               : QStringLiteral(" text");
    }
    return sql + QLatin1Char(')');
}

QString CreateIndexStatement(const QString& tableName, QStringView field) {
    const QString indexName =
        QStringLiteral("索引_") + tableName + QLatin1Char('_') + field.toString();
    return QStringLiteral("CREATE INDEX IF NOT EXISTS ") + QuoteIdentifier(indexName) +
           QStringLiteral(" ON ") + QuoteIdentifier(tableName) + QLatin1Char('(') +
           QuoteIdentifier(field) + QLatin1Char(')');
}

}  // namespace varnhold
