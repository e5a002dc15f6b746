#pragma once

// Every table of the store: its name, its fields in schema order with their widths, the row type
// that holds one record, and typed access (see Table). The schema the store creates is made from
// these layouts, so a field's name, width and position are written down only here.
//
//     StockTable stock(store);
//     if (std::optional<StockRecord> goods = stock.FindFirst({{&StockRecord::barcode, code}})) {
//         stock.Set(goods->rowId, {{&StockRecord::price, "3.5"}});
//     }
//     SalesLineTable lines(store, 2024);  // a yearly table: 2024出库详单

#include <QString>

#include "store/Table.h"

namespace varnhold {

// ---- fixed tables ----

// 注册信息: user accounts. Nothing reads or writes them yet.
struct AccountRecord {
    long long rowId = 0;
    QString account;           // 账号
    QString password;          // 密码
    QString realName;          // 真实姓名
    QString loginCount;        // 登陆次数
    QString lastLogin;         // 最后登陆时间
    QString lastLogout;        // 最后退出时间
    QString registered;        // 注册时间
    QString rememberAccount;   // 记住帐号
    QString rememberPassword;  // 记住密码
    bool operator==(const AccountRecord&) const = default;
};

struct AccountTable : Table<AccountTable, AccountRecord> {
    using Table::Table;
    static constexpr QStringView kName = u"注册信息";
    static constexpr bool kYearly = false;
    static constexpr Column<AccountRecord> kColumns[] = {
        {u"账号", 50, &AccountRecord::account},
        {u"密码", 50, &AccountRecord::password},
        {u"真实姓名", 50, &AccountRecord::realName},
        {u"登陆次数", 50, &AccountRecord::loginCount},
        {u"最后登陆时间", 50, &AccountRecord::lastLogin},
        {u"最后退出时间", 50, &AccountRecord::lastLogout},
        {u"注册时间", 50, &AccountRecord::registered},
        {u"记住帐号", 50, &AccountRecord::rememberAccount},
        {u"记住密码", 50, &AccountRecord::rememberPassword},
    };
};
static_assert(IsSoundLayout(AccountTable::kColumns));

// 供货商信息: the supplier register. Every field is plain text (255 characters).
struct SupplierRecord {
    long long rowId = 0;
    QString name;                 // 名称
    QString address;              // 地址
    QString legalRepresentative;  // 法定代表人
    QString licenceNumber;        // 营业执照号
    QString foodLicenceNumber;    // 食品流通许可证号
    QString phone;                // 电话
    QString mainBusiness;         // 主业务
    bool operator==(const SupplierRecord&) const = default;
};

struct SupplierTable : Table<SupplierTable, SupplierRecord> {
    using Table::Table;
    static constexpr QStringView kName = u"供货商信息";
    static constexpr bool kYearly = false;
    static constexpr Column<SupplierRecord> kColumns[] = {
        {u"名称", 0, &SupplierRecord::name},
        {u"地址", 0, &SupplierRecord::address},
        {u"法定代表人", 0, &SupplierRecord::legalRepresentative},
        {u"营业执照号", 0, &SupplierRecord::licenceNumber},
        {u"食品流通许可证号", 0, &SupplierRecord::foodLicenceNumber},
        {u"电话", 0, &SupplierRecord::phone},
        {u"主业务", 0, &SupplierRecord::mainBusiness},
    };
};
static_assert(IsSoundLayout(SupplierTable::kColumns));

// 商品基本信息: the goods catalogue. The last three fields belong to the goods split: the pack
// size, and the child's barcode and name (or 自条码 for a pack sold by the piece under its own
// barcode).
struct CatalogueRecord {
    long long rowId = 0;
    QString category;      // 商品类别
    QString brand;         // 品牌商标
    QString barcode;       // 商品条码
    QString name;          // 商品名称
    QString unit;          // 单位
    QString spec;          // 规格型号
    QString maker;         // 生产厂家
    QString origin;        // 产地
    QString shelfLife;     // 保质期
    QString notes;         // 注意事项
    QString keyFigure;     // 重要指标: the name of the goods' main parameter
    QString figure;        // 指标: its value
    QString ingredients;   // 成分
    QString makerPhone;    // 厂家电话
    QString packPieces;    // 拆分数量
    QString splitBarcode;  // 条码
    QString splitName;     // 拆分名称
    bool operator==(const CatalogueRecord&) const = default;
};

struct CatalogueTable : Table<CatalogueTable, CatalogueRecord> {
    using Table::Table;
    static constexpr QStringView kName = u"商品基本信息";
    static constexpr bool kYearly = false;
    static constexpr Column<CatalogueRecord> kColumns[] = {
        {u"商品类别", 50, &CatalogueRecord::category},
        {u"品牌商标", 20, &CatalogueRecord::brand},
        {u"商品条码", 20, &CatalogueRecord::barcode},
        {u"商品名称", 50, &CatalogueRecord::name},
        {u"单位", 12, &CatalogueRecord::unit},
        {u"规格型号", 20, &CatalogueRecord::spec},
        {u"生产厂家", 100, &CatalogueRecord::maker},
        {u"产地", 100, &CatalogueRecord::origin},
        {u"保质期", 20, &CatalogueRecord::shelfLife},
        {u"注意事项", 100, &CatalogueRecord::notes},
        {u"重要指标", 20, &CatalogueRecord::keyFigure},
        {u"指标", 20, &CatalogueRecord::figure},
        {u"成分", 100, &CatalogueRecord::ingredients},
        {u"厂家电话", 100, &CatalogueRecord::makerPhone},
        {u"拆分数量", 10, &CatalogueRecord::packPieces},
        {u"条码", 20, &CatalogueRecord::splitBarcode},
        {u"拆分名称", 50, &CatalogueRecord::splitName},
    };
};
static_assert(IsSoundLayout(CatalogueTable::kColumns));

// 库存表: one record per stocked goods with its prices.
struct StockRecord {
    long long rowId = 0;
    QString category;        // 商品类别
    QString brand;           // 品牌商标
    QString barcode;         // 条码
    QString code;            // 代码
    QString name;            // 商品名称
    QString unit;            // 单位
    QString spec;            // 规格型号
    QString mainParameter;   // 主要参数
    QString parameter;       // 参数
    QString cost;            // 进价: the last purchase price
    QString price;           // 售价; empty while the goods are unpriced
    QString wholesalePrice;  // 批发价
    QString quantity;        // 数量
    QString value;           // 小计: quantity times purchase price
    QString averageCost;     // 综合进价
    QString openPieces;      // 自拆分: loose pieces of an opened pack sold by the piece
    bool operator==(const StockRecord&) const = default;
};

struct StockTable : Table<StockTable, StockRecord> {
    using Table::Table;
    static constexpr QStringView kName = u"库存表";
    static constexpr bool kYearly = false;
    static constexpr Column<StockRecord> kColumns[] = {
        {u"商品类别", 50, &StockRecord::category},
        {u"品牌商标", 50, &StockRecord::brand},
        {u"条码", 50, &StockRecord::barcode},
        {u"代码", 50, &StockRecord::code},
        {u"商品名称", 50, &StockRecord::name},
        {u"单位", 50, &StockRecord::unit},
        {u"规格型号", 50, &StockRecord::spec},
        {u"主要参数", 50, &StockRecord::mainParameter},
        {u"参数", 50, &StockRecord::parameter},
        {u"进价", 50, &StockRecord::cost},
        {u"售价", 50, &StockRecord::price},
        {u"批发价", 50, &StockRecord::wholesalePrice},
        {u"数量", 50, &StockRecord::quantity},
        {u"小计", 50, &StockRecord::value},
        {u"综合进价", 50, &StockRecord::averageCost},
        {u"自拆分", 50, &StockRecord::openPieces},
    };
};
static_assert(IsSoundLayout(StockTable::kColumns));

// 参数表: the option lists of the goods forms, one list per field packed from the first record
// down; a record as a whole means nothing.
struct OptionRecord {
    long long rowId = 0;
    QString category;       // 商品类别
    QString brand;          // 品牌商标
    QString unit;           // 单位
    QString spec;           // 规格型号
    QString mainParameter;  // 主要参数
    QString parameter;      // 参数
    bool operator==(const OptionRecord&) const = default;
};

struct OptionTable : Table<OptionTable, OptionRecord> {
    using Table::Table;
    static constexpr QStringView kName = u"参数表";
    static constexpr bool kYearly = false;
    static constexpr Column<OptionRecord> kColumns[] = {
        {u"商品类别", 50, &OptionRecord::category},
        {u"品牌商标", 50, &OptionRecord::brand},
        {u"单位", 50, &OptionRecord::unit},
        {u"规格型号", 50, &OptionRecord::spec},
        {u"主要参数", 50, &OptionRecord::mainParameter},
        {u"参数", 50, &OptionRecord::parameter},
    };
};
static_assert(IsSoundLayout(OptionTable::kColumns));

// 会员表: members, one record per card. 会员类别 names the card's type in 会员卡类型; 账号 is the
// card number, unique; 密码 holds the password only as a salted hash (PasswordHash), empty when
// the member has none. Money fields hold amounts as text ("12.50"), 使用次数 and the points whole
// numbers, the times the form of 录入时间. 有效性 is "是" for a card in use and "否" for one
// reported lost.
struct MemberRecord {
    long long rowId = 0;
    QString kind;         // 会员类别
    QString account;      // 账号
    QString name;         // 姓名
    QString sex;          // 性别
    QString idNumber;     // 身份证号
    QString address;      // 住址
    QString password;     // 密码
    QString registered;   // 注册时间
    QString useCount;     // 使用次数
    QString topUpTotal;   // 充值总额
    QString spendTotal;   // 消费总额
    QString cashBalance;  // 现金余额
    QString lastUsed;     // 最后使用日期
    QString points;       // 拥有积分
    QString pointsUsed;   // 已使用积分
    QString phone;        // 联系电话
    QString valid;        // 有效性
    QString spare;        // 备用
    bool operator==(const MemberRecord&) const = default;
};

struct MemberTable : Table<MemberTable, MemberRecord> {
    using Table::Table;
    static constexpr QStringView kName = u"会员表";
    static constexpr bool kYearly = false;
    static constexpr Column<MemberRecord> kColumns[] = {
        {u"会员类别", 10, &MemberRecord::kind},
        {u"账号", 20, &MemberRecord::account},
        {u"姓名", 10, &MemberRecord::name},
        {u"性别", 2, &MemberRecord::sex},
        {u"身份证号", 20, &MemberRecord::idNumber},
        {u"住址", 60, &MemberRecord::address},
        {u"密码", 10, &MemberRecord::password},
        {u"注册时间", 50, &MemberRecord::registered},
        {u"使用次数", 10, &MemberRecord::useCount},
        {u"充值总额", 10, &MemberRecord::topUpTotal},
        {u"消费总额", 10, &MemberRecord::spendTotal},
        {u"现金余额", 10, &MemberRecord::cashBalance},
        {u"最后使用日期", 60, &MemberRecord::lastUsed},
        {u"拥有积分", 10, &MemberRecord::points},
        {u"已使用积分", 10, &MemberRecord::pointsUsed},
        {u"联系电话", 10, &MemberRecord::phone},
        {u"有效性", 4, &MemberRecord::valid},
        {u"备用", 20, &MemberRecord::spare},
    };
};
static_assert(IsSoundLayout(MemberTable::kColumns));

// 记事板: the notes of the memo board.
struct MemoRecord {
    long long rowId = 0;
    QString kind;     // 类型
    QString time;     // 时间
    QString content;  // 内容
    QString spare1;   // 备用1
    QString spare2;   // 备用2
    bool operator==(const MemoRecord&) const = default;
};

struct MemoTable : Table<MemoTable, MemoRecord> {
    using Table::Table;
    static constexpr QStringView kName = u"记事板";
    static constexpr bool kYearly = false;
    static constexpr Column<MemoRecord> kColumns[] = {
        {u"类型", 1, &MemoRecord::kind},      {u"时间", 50, &MemoRecord::time},
        {u"内容", 250, &MemoRecord::content}, {u"备用1", 20, &MemoRecord::spare1},
        {u"备用2", 20, &MemoRecord::spare2},
    };
};
static_assert(IsSoundLayout(MemoTable::kColumns));

// 挂单: the baskets the counter parked to serve the next customer first, one record per entry
// in the basket's order (top first). A parked basket is brought back by its number and its
// records are removed in the same transaction, so it can be settled once only. Not a table of
// the older stores: start-up adds it to a store that lacks it.
struct HeldSaleLine {
    long long rowId = 0;
    QString number;     // 挂单号: 1 to 9
    QString time;       // 挂单时间
    QString barcode;    // 条码
    QString name;       // 商品名称
    QString unit;       // 单位
    QString spec;       // 规格型号
    QString unitPrice;  // 单价, as the basket showed it
    QString quantity;   // 数量
    bool operator==(const HeldSaleLine&) const = default;
};

struct HeldSaleTable : Table<HeldSaleTable, HeldSaleLine> {
    using Table::Table;
    static constexpr QStringView kName = u"挂单";
    static constexpr bool kYearly = false;
    static constexpr Column<HeldSaleLine> kColumns[] = {
        {u"挂单号", 2, &HeldSaleLine::number},   {u"挂单时间", 50, &HeldSaleLine::time},
        {u"条码", 50, &HeldSaleLine::barcode},   {u"商品名称", 50, &HeldSaleLine::name},
        {u"单位", 50, &HeldSaleLine::unit},      {u"规格型号", 50, &HeldSaleLine::spec},
        {u"单价", 20, &HeldSaleLine::unitPrice}, {u"数量", 20, &HeldSaleLine::quantity},
    };
};
static_assert(IsSoundLayout(HeldSaleTable::kColumns));

// 作废记录: baskets the counter cancelled with goods in them, one record per cancel. Nothing
// of a cancelled basket is a sale; the record only tells the day's close what was rung up and
// taken back. Not a table of the older stores: start-up adds it.
struct VoidRecord {
    long long rowId = 0;
    QString time;          // 时间
    QString saleNumber;    // 销售单号: the number the sale would have had
    QString pieces;        // 件数
    QString amount;        // 金额
    QString operatorName;  // 操作员
    bool operator==(const VoidRecord&) const = default;
};

struct VoidTable : Table<VoidTable, VoidRecord> {
    using Table::Table;
    static constexpr QStringView kName = u"作废记录";
    static constexpr bool kYearly = false;
    static constexpr Column<VoidRecord> kColumns[] = {
        {u"时间", 30, &VoidRecord::time},     {u"销售单号", 20, &VoidRecord::saleNumber},
        {u"件数", 10, &VoidRecord::pieces},   {u"金额", 16, &VoidRecord::amount},
        {u"操作员", 16, &VoidRecord::operatorName},
    };
};
static_assert(IsSoundLayout(VoidTable::kColumns));

// 交班记录: the till's closes, one record per close, never changed once written. A close covers
// the documents stored after the previous one's: 截止位置 records how many records of each
// document table it covered ("2026出库单=345,2026退货单=3,作废记录=7"), so the next close starts
// right behind them whatever the clock says. The figures per payment method are in 交班明细.
struct CloseRecord {
    long long rowId = 0;
    QString number;         // 交班号: the year and the close's count in it, 20260001
    QString startTime;      // 开始时间
    QString endTime;        // 结束时间
    QString salesCount;     // 销售笔数
    QString salesAmount;    // 销售金额
    QString returnCount;    // 退货笔数
    QString returnAmount;   // 退货金额
    QString voidCount;      // 作废笔数
    QString voidAmount;     // 作废金额
    QString cashSales;      // 现金销售
    QString cashRefunds;    // 现金退款
    QString openingFloat;   // 备用金: the cash in the drawer when the shift began
    QString expectedCash;   // 应有现金
    QString countedCash;    // 实点现金
    QString difference;     // 差额: counted less expected
    QString keptFloat;      // 留存备用金: left in the drawer for the next shift
    QString operatorName;   // 操作员
    QString coveredUpTo;    // 截止位置
    bool operator==(const CloseRecord&) const = default;
};

struct CloseTable : Table<CloseTable, CloseRecord> {
    using Table::Table;
    static constexpr QStringView kName = u"交班记录";
    static constexpr bool kYearly = false;
    static constexpr Column<CloseRecord> kColumns[] = {
        {u"交班号", 20, &CloseRecord::number},
        {u"开始时间", 30, &CloseRecord::startTime},
        {u"结束时间", 30, &CloseRecord::endTime},
        {u"销售笔数", 10, &CloseRecord::salesCount},
        {u"销售金额", 16, &CloseRecord::salesAmount},
        {u"退货笔数", 10, &CloseRecord::returnCount},
        {u"退货金额", 16, &CloseRecord::returnAmount},
        {u"作废笔数", 10, &CloseRecord::voidCount},
        {u"作废金额", 16, &CloseRecord::voidAmount},
        {u"现金销售", 16, &CloseRecord::cashSales},
        {u"现金退款", 16, &CloseRecord::cashRefunds},
        {u"备用金", 16, &CloseRecord::openingFloat},
        {u"应有现金", 16, &CloseRecord::expectedCash},
        {u"实点现金", 16, &CloseRecord::countedCash},
        {u"差额", 16, &CloseRecord::difference},
        {u"留存备用金", 16, &CloseRecord::keptFloat},
        {u"操作员", 16, &CloseRecord::operatorName},
        {u"截止位置", 0, &CloseRecord::coveredUpTo},
    };
};
static_assert(IsSoundLayout(CloseTable::kColumns));

// 交班明细: a close's sales and returns per payment method, written with its 交班记录.
struct CloseDetail {
    long long rowId = 0;
    QString number;   // 交班号
    QString kind;     // 类别: 销售 or 退货
    QString method;   // 支付方式
    QString count;    // 笔数
    QString amount;   // 金额
    bool operator==(const CloseDetail&) const = default;
};

struct CloseDetailTable : Table<CloseDetailTable, CloseDetail> {
    using Table::Table;
    static constexpr QStringView kName = u"交班明细";
    static constexpr bool kYearly = false;
    static constexpr Column<CloseDetail> kColumns[] = {
        {u"交班号", 20, &CloseDetail::number}, {u"类别", 4, &CloseDetail::kind},
        {u"支付方式", 10, &CloseDetail::method}, {u"笔数", 10, &CloseDetail::count},
        {u"金额", 16, &CloseDetail::amount},
    };
};
static_assert(IsSoundLayout(CloseDetailTable::kColumns));

// 库存下限: the least stock of a goods before it is reordered, one record per stock record
// (by barcode and name) that has one.
struct StockMinimum {
    long long rowId = 0;
    QString barcode;  // 条码
    QString name;     // 商品名称
    QString unit;     // 单位
    QString spec;     // 规格型号
    QString minimum;  // 下限
    bool operator==(const StockMinimum&) const = default;
};

struct StockMinimumTable : Table<StockMinimumTable, StockMinimum> {
    using Table::Table;
    static constexpr QStringView kName = u"库存下限";
    static constexpr bool kYearly = false;
    static constexpr Column<StockMinimum> kColumns[] = {
        {u"条码", 50, &StockMinimum::barcode}, {u"商品名称", 50, &StockMinimum::name},
        {u"单位", 50, &StockMinimum::unit},    {u"规格型号", 50, &StockMinimum::spec},
        {u"下限", 20, &StockMinimum::minimum},
    };
};
static_assert(IsSoundLayout(StockMinimumTable::kColumns));

// 盘点中: the stock count under way, at most one record. A count runs over days and restarts;
// once finished it becomes a 盘点单 of its year and leaves this table with its lines.
struct OpenCount {
    long long rowId = 0;
    QString number;     // 盘点单号: the date and the count's number in the day
    QString startTime;  // 开始时间
    bool operator==(const OpenCount&) const = default;
};

struct OpenCountTable : Table<OpenCountTable, OpenCount> {
    using Table::Table;
    static constexpr QStringView kName = u"盘点中";
    static constexpr bool kYearly = false;
    static constexpr Column<OpenCount> kColumns[] = {
        {u"盘点单号", 20, &OpenCount::number},
        {u"开始时间", 30, &OpenCount::startTime},
    };
};
static_assert(IsSoundLayout(OpenCountTable::kColumns));

// 盘点中明细: the goods counted so far in the count under way, in the order first counted. 账面数量
// is the stock record's 数量 when the goods were first counted: sales and purchases after that
// move the stock, not the difference.
struct OpenCountLine {
    long long rowId = 0;
    QString number;       // 盘点单号
    QString stockRecord;  // 库存记录: the counted stock record's identity in 库存表
    QString barcode;      // 条码
    QString name;         // 商品名称
    QString unit;         // 单位
    QString spec;         // 规格型号
    QString bookQuantity;     // 账面数量
    QString countedQuantity;  // 实盘数量
    bool operator==(const OpenCountLine&) const = default;
};

struct OpenCountLineTable : Table<OpenCountLineTable, OpenCountLine> {
    using Table::Table;
    static constexpr QStringView kName = u"盘点中明细";
    static constexpr bool kYearly = false;
    static constexpr Column<OpenCountLine> kColumns[] = {
        {u"盘点单号", 20, &OpenCountLine::number},
        {u"库存记录", 20, &OpenCountLine::stockRecord},
        {u"条码", 50, &OpenCountLine::barcode},
        {u"商品名称", 50, &OpenCountLine::name},
        {u"单位", 50, &OpenCountLine::unit},
        {u"规格型号", 50, &OpenCountLine::spec},
        {u"账面数量", 20, &OpenCountLine::bookQuantity},
        {u"实盘数量", 20, &OpenCountLine::countedQuantity},
    };
};
static_assert(IsSoundLayout(OpenCountLineTable::kColumns));

// 会员卡类型: the kinds of member card and the share of the price a card pays, as a whole
// percentage: 100 pays the full price, 90 is a 9折 card.
struct CardType {
    long long rowId = 0;
    QString name;     // 卡类型
    QString percent;  // 折扣
    bool operator==(const CardType&) const = default;
};

struct CardTypeTable : Table<CardTypeTable, CardType> {
    using Table::Table;
    static constexpr QStringView kName = u"会员卡类型";
    static constexpr bool kYearly = false;
    static constexpr Column<CardType> kColumns[] = {
        {u"卡类型", 20, &CardType::name},
        {u"折扣", 10, &CardType::percent},
    };
};
static_assert(IsSoundLayout(CardTypeTable::kColumns));

// 会员充值记录: money paid into a member's stored value, one record per top-up, with the balance
// it left.
struct TopUpRecord {
    long long rowId = 0;
    QString account;       // 账号
    QString amount;        // 金额
    QString balance;       // 充值后余额
    QString time;          // 录入时间
    QString operatorName;  // 操作员
    bool operator==(const TopUpRecord&) const = default;
};

struct TopUpTable : Table<TopUpTable, TopUpRecord> {
    using Table::Table;
    static constexpr QStringView kName = u"会员充值记录";
    static constexpr bool kYearly = false;
    static constexpr Column<TopUpRecord> kColumns[] = {
        {u"账号", 20, &TopUpRecord::account},
        {u"金额", 16, &TopUpRecord::amount},
        {u"充值后余额", 16, &TopUpRecord::balance},
        {u"录入时间", 30, &TopUpRecord::time},
        {u"操作员", 16, &TopUpRecord::operatorName},
    };
};
static_assert(IsSoundLayout(TopUpTable::kColumns));

// 促销活动: the shop's promotions. A promotion runs from 起始日期 to 截止日期, both days included
// (yyyy-MM-dd), while 有效性 is "是"; ending one early sets it to "否". 活动类型 "折扣" sells the
// goods at 折扣 percent of their price (a whole number 1-99: 80 is 8折); "满赠" gives 赠送数量
// pieces free for every 购买数量 pieces of the same goods bought. 商品选择 says which goods take
// part: "全部商品", "单类商品" (the goods whose stock record has 商品类别 = 商品类别 here) or
// "特定商品" (the barcodes in 条码, separated by ",").
struct Promotion {
    long long rowId = 0;
    QString name;       // 活动名称
    QString kind;       // 活动类型
    QString percent;    // 折扣
    QString buyCount;   // 购买数量
    QString freeCount;  // 赠送数量
    QString scope;      // 商品选择
    QString category;   // 商品类别
    QString barcodes;   // 条码
    QString startDate;  // 起始日期
    QString endDate;    // 截止日期
    QString valid;      // 有效性
    QString time;       // 录入时间
    bool operator==(const Promotion&) const = default;
};

struct PromotionTable : Table<PromotionTable, Promotion> {
    using Table::Table;
    static constexpr QStringView kName = u"促销活动";
    static constexpr bool kYearly = false;
    static constexpr Column<Promotion> kColumns[] = {
        {u"活动名称", 50, &Promotion::name},
        {u"活动类型", 10, &Promotion::kind},
        {u"折扣", 10, &Promotion::percent},
        {u"购买数量", 10, &Promotion::buyCount},
        {u"赠送数量", 10, &Promotion::freeCount},
        {u"商品选择", 10, &Promotion::scope},
        {u"商品类别", 50, &Promotion::category},
        {u"条码", 0, &Promotion::barcodes},
        {u"起始日期", 10, &Promotion::startDate},
        {u"截止日期", 10, &Promotion::endDate},
        {u"有效性", 4, &Promotion::valid},
        {u"录入时间", 30, &Promotion::time},
    };
};
static_assert(IsSoundLayout(PromotionTable::kColumns));

// ---- yearly tables: one of each per year, named by YearTable ----

// 出库单: sales documents, one per settled sale.
struct SalesDocument {
    long long rowId = 0;
    QString number;        // 自动单号
    QString kinds;         // 品类数: the counter stores the sale's total quantity here
    QString totalAmount;   // 总金额
    QString time;          // 录入时间
    QString operatorName;  // 操作员
    QString valid;         // 有效性
    QString entries;       // 项目数: the number of basket entries
    QString cardNumber;    // 客户卡号
    QString points;        // 本单积分
    QString offer;         // 优惠项目
    QString discount;      // 优惠额度
    bool operator==(const SalesDocument&) const = default;
};

struct SalesDocumentTable : Table<SalesDocumentTable, SalesDocument> {
    using Table::Table;
    static constexpr QStringView kName = u"出库单";
    static constexpr bool kYearly = true;
    static constexpr Column<SalesDocument> kColumns[] = {
        {u"自动单号", 15, &SalesDocument::number},
        {u"品类数", 3, &SalesDocument::kinds},
        {u"总金额", 10, &SalesDocument::totalAmount},
        {u"录入时间", 30, &SalesDocument::time},
        {u"操作员", 16, &SalesDocument::operatorName},
        {u"有效性", 2, &SalesDocument::valid},
        {u"项目数", 3, &SalesDocument::entries},
        {u"客户卡号", 30, &SalesDocument::cardNumber},
        {u"本单积分", 4, &SalesDocument::points},
        {u"优惠项目", 26, &SalesDocument::offer},
        {u"优惠额度", 8, &SalesDocument::discount},
    };
};
static_assert(IsSoundLayout(SalesDocumentTable::kColumns));

// 出库详单: sales document lines, one per goods line of a sale.
struct SalesLine {
    long long rowId = 0;
    QString number;         // 单号: the sales document's 自动单号
    QString category;       // 商品类别
    QString brand;          // 品牌商标
    QString barcode;        // 条码
    QString name;           // 商品名称
    QString unit;           // 单位
    QString spec;           // 规格型号
    QString mainParameter;  // 主要参数
    QString parameter;      // 参数
    QString unitPrice;      // 单价
    QString quantity;       // 数量
    QString subtotal;       // 单项合计
    QString openPieces;  // 自拆分: pieces sold of goods sold by the piece under their own code
    QString cost;        // 进价
    bool operator==(const SalesLine&) const = default;
};

struct SalesLineTable : Table<SalesLineTable, SalesLine> {
    using Table::Table;
    static constexpr QStringView kName = u"出库详单";
    static constexpr bool kYearly = true;
    static constexpr Column<SalesLine> kColumns[] = {
        {u"单号", 20, &SalesLine::number},      {u"商品类别", 20, &SalesLine::category},
        {u"品牌商标", 20, &SalesLine::brand},   {u"条码", 20, &SalesLine::barcode},
        {u"商品名称", 50, &SalesLine::name},    {u"单位", 12, &SalesLine::unit},
        {u"规格型号", 20, &SalesLine::spec},    {u"主要参数", 20, &SalesLine::mainParameter},
        {u"参数", 20, &SalesLine::parameter},   {u"单价", 10, &SalesLine::unitPrice},
        {u"数量", 8, &SalesLine::quantity},     {u"单项合计", 12, &SalesLine::subtotal},
        {u"自拆分", 8, &SalesLine::openPieces}, {u"进价", 10, &SalesLine::cost},
    };
};
static_assert(IsSoundLayout(SalesLineTable::kColumns));

// 进货单: purchase documents.
struct PurchaseDocument {
    long long rowId = 0;
    QString number;          // 自动单号
    QString supplierNumber;  // 货单号: the supplier's own document number
    QString supplier;        // 供货商
    QString kinds;           // 品类数
    QString totalAmount;     // 总金额
    QString time;            // 录入时间
    QString operatorName;    // 操作员
    bool operator==(const PurchaseDocument&) const = default;
};

struct PurchaseDocumentTable : Table<PurchaseDocumentTable, PurchaseDocument> {
    using Table::Table;
    static constexpr QStringView kName = u"进货单";
    static constexpr bool kYearly = true;
    static constexpr Column<PurchaseDocument> kColumns[] = {
        {u"自动单号", 50, &PurchaseDocument::number},
        {u"货单号", 50, &PurchaseDocument::supplierNumber},
        {u"供货商", 50, &PurchaseDocument::supplier},
        {u"品类数", 50, &PurchaseDocument::kinds},
        {u"总金额", 50, &PurchaseDocument::totalAmount},
        {u"录入时间", 50, &PurchaseDocument::time},
        {u"操作员", 50, &PurchaseDocument::operatorName},
    };
};
static_assert(IsSoundLayout(PurchaseDocumentTable::kColumns));

// 进货详单: purchase document lines.
struct PurchaseLine {
    long long rowId = 0;
    QString number;          // 自动单号: the purchase document's
    QString supplierNumber;  // 单号: the supplier's document number
    QString category;        // 商品类别
    QString brand;           // 品牌商标
    QString barcode;         // 条码
    QString name;            // 商品名称
    QString unit;            // 单位
    QString spec;            // 规格型号
    QString mainParameter;   // 主要参数
    QString parameter;       // 参数
    QString cost;            // 进价
    QString retailPrice;     // 零售价
    QString wholesalePrice;  // 批发价
    QString quantity;        // 数量
    QString madeOn;          // 生产日期
    QString subtotal;        // 小计
    QString gift;            // 赠品: "1" for goods given free
    QString remark;          // 备注
    bool operator==(const PurchaseLine&) const = default;
};

struct PurchaseLineTable : Table<PurchaseLineTable, PurchaseLine> {
    using Table::Table;
    static constexpr QStringView kName = u"进货详单";
    static constexpr bool kYearly = true;
    static constexpr Column<PurchaseLine> kColumns[] = {
        {u"自动单号", 20, &PurchaseLine::number},
        {u"单号", 20, &PurchaseLine::supplierNumber},
        {u"商品类别", 20, &PurchaseLine::category},
        {u"品牌商标", 20, &PurchaseLine::brand},
        {u"条码", 20, &PurchaseLine::barcode},
        {u"商品名称", 50, &PurchaseLine::name},
        {u"单位", 12, &PurchaseLine::unit},
        {u"规格型号", 20, &PurchaseLine::spec},
        {u"主要参数", 20, &PurchaseLine::mainParameter},
        {u"参数", 20, &PurchaseLine::parameter},
        {u"进价", 10, &PurchaseLine::cost},
        {u"零售价", 10, &PurchaseLine::retailPrice},
        {u"批发价", 10, &PurchaseLine::wholesalePrice},
        {u"数量", 8, &PurchaseLine::quantity},
        {u"生产日期", 50, &PurchaseLine::madeOn},
        {u"小计", 12, &PurchaseLine::subtotal},
        {u"赠品", 1, &PurchaseLine::gift},
        {u"备注", 100, &PurchaseLine::remark},
    };
};
static_assert(IsSoundLayout(PurchaseLineTable::kColumns));

// 调价单: price adjustments.
struct PriceAdjustment {
    long long rowId = 0;
    QString number;        // 单号
    QString time;          // 时间
    QString barcode;       // 条码
    QString name;          // 商品名称
    QString oldWholesale;  // 原发价
    QString oldRetail;     // 原售价
    QString newWholesale;  // 新发价
    QString newRetail;     // 新售价
    QString reason;        // 原因
    QString operatorName;  // 操作员
    bool operator==(const PriceAdjustment&) const = default;
};

struct PriceAdjustmentTable : Table<PriceAdjustmentTable, PriceAdjustment> {
    using Table::Table;
    static constexpr QStringView kName = u"调价单";
    static constexpr bool kYearly = true;
    static constexpr Column<PriceAdjustment> kColumns[] = {
        {u"单号", 10, &PriceAdjustment::number},
        {u"时间", 50, &PriceAdjustment::time},
        {u"条码", 20, &PriceAdjustment::barcode},
        {u"商品名称", 100, &PriceAdjustment::name},
        {u"原发价", 12, &PriceAdjustment::oldWholesale},
        {u"原售价", 12, &PriceAdjustment::oldRetail},
        {u"新发价", 12, &PriceAdjustment::newWholesale},
        {u"新售价", 12, &PriceAdjustment::newRetail},
        {u"原因", 1, &PriceAdjustment::reason},
        {u"操作员", 10, &PriceAdjustment::operatorName},
    };
};
static_assert(IsSoundLayout(PriceAdjustmentTable::kColumns));

// 收款记录: what each sale took by each payment method, written with the sale: one record per
// method (a sale paid one way has one, holding its total; never the cash handed over). Sales
// stored before payment methods were kept have none and were paid in cash. Not a table of the
// older stores: it is made with a year's tables when missing.
struct PaymentRecord {
    long long rowId = 0;
    QString saleNumber;  // 销售单号
    QString method;      // 支付方式: 现金, 微信, 支付宝, 银行卡
    QString amount;      // 金额
    QString time;        // 录入时间
    bool operator==(const PaymentRecord&) const = default;
};

struct PaymentTable : Table<PaymentTable, PaymentRecord> {
    using Table::Table;
    static constexpr QStringView kName = u"收款记录";
    static constexpr bool kYearly = true;
    static constexpr Column<PaymentRecord> kColumns[] = {
        {u"销售单号", 20, &PaymentRecord::saleNumber},
        {u"支付方式", 10, &PaymentRecord::method},
        {u"金额", 16, &PaymentRecord::amount},
        {u"录入时间", 30, &PaymentRecord::time},
    };
};
static_assert(IsSoundLayout(PaymentTable::kColumns));

// 退货单: goods a customer brought back from one sale of the same year, one record per return.
// The refund goes back in the sale's payment method.
struct ReturnDocument {
    long long rowId = 0;
    QString number;        // 退货单号: the date and the return's count in the day
    QString saleNumber;    // 原销售单号
    QString kinds;         // 品类数: the pieces returned, as a sale stores its total quantity
    QString totalAmount;   // 总金额: the refund
    QString time;          // 录入时间
    QString operatorName;  // 操作员
    QString method;        // 支付方式
    bool operator==(const ReturnDocument&) const = default;
};

struct ReturnDocumentTable : Table<ReturnDocumentTable, ReturnDocument> {
    using Table::Table;
    static constexpr QStringView kName = u"退货单";
    static constexpr bool kYearly = true;
    static constexpr Column<ReturnDocument> kColumns[] = {
        {u"退货单号", 20, &ReturnDocument::number},
        {u"原销售单号", 20, &ReturnDocument::saleNumber},
        {u"品类数", 8, &ReturnDocument::kinds},
        {u"总金额", 16, &ReturnDocument::totalAmount},
        {u"录入时间", 30, &ReturnDocument::time},
        {u"操作员", 16, &ReturnDocument::operatorName},
        {u"支付方式", 10, &ReturnDocument::method},
    };
};
static_assert(IsSoundLayout(ReturnDocumentTable::kColumns));

// 退货详单: the lines of a return, one per sales line given back. 行号 is the line's place
// (1-based, in table order) among the lines of the sale, so that what a line has given back
// adds up over every return of the sale. Goods fields as the sales line has them; the
// quantity in 数量, or in 自拆分 for goods sold by the piece under their pack's barcode.
struct ReturnLine {
    long long rowId = 0;
    QString number;         // 退货单号
    QString lineNumber;     // 行号
    QString category;       // 商品类别
    QString brand;          // 品牌商标
    QString barcode;        // 条码
    QString name;           // 商品名称
    QString unit;           // 单位
    QString spec;           // 规格型号
    QString mainParameter;  // 主要参数
    QString parameter;      // 参数
    QString unitPrice;      // 单价
    QString quantity;       // 数量
    QString subtotal;       // 单项合计
    QString openPieces;     // 自拆分
    bool operator==(const ReturnLine&) const = default;
};

struct ReturnLineTable : Table<ReturnLineTable, ReturnLine> {
    using Table::Table;
    static constexpr QStringView kName = u"退货详单";
    static constexpr bool kYearly = true;
    static constexpr Column<ReturnLine> kColumns[] = {
        {u"退货单号", 20, &ReturnLine::number},  {u"行号", 8, &ReturnLine::lineNumber},
        {u"商品类别", 20, &ReturnLine::category}, {u"品牌商标", 20, &ReturnLine::brand},
        {u"条码", 20, &ReturnLine::barcode},      {u"商品名称", 50, &ReturnLine::name},
        {u"单位", 12, &ReturnLine::unit},         {u"规格型号", 20, &ReturnLine::spec},
        {u"主要参数", 20, &ReturnLine::mainParameter}, {u"参数", 20, &ReturnLine::parameter},
        {u"单价", 10, &ReturnLine::unitPrice},    {u"数量", 8, &ReturnLine::quantity},
        {u"单项合计", 12, &ReturnLine::subtotal}, {u"自拆分", 8, &ReturnLine::openPieces},
    };
};
static_assert(IsSoundLayout(ReturnLineTable::kColumns));

// 盘点单: finished stock counts, one record per count, in the year it was finished.
struct CountDocument {
    long long rowId = 0;
    QString number;        // 盘点单号
    QString startTime;     // 开始时间
    QString finishTime;    // 完成时间
    QString kinds;         // 品种数: the goods counted
    QString gainOrLoss;    // 盈亏金额: the differences' value added up (a loss below 0)
    QString operatorName;  // 操作员
    bool operator==(const CountDocument&) const = default;
};

struct CountDocumentTable : Table<CountDocumentTable, CountDocument> {
    using Table::Table;
    static constexpr QStringView kName = u"盘点单";
    static constexpr bool kYearly = true;
    static constexpr Column<CountDocument> kColumns[] = {
        {u"盘点单号", 20, &CountDocument::number},
        {u"开始时间", 30, &CountDocument::startTime},
        {u"完成时间", 30, &CountDocument::finishTime},
        {u"品种数", 10, &CountDocument::kinds},
        {u"盈亏金额", 16, &CountDocument::gainOrLoss},
        {u"操作员", 16, &CountDocument::operatorName},
    };
};
static_assert(IsSoundLayout(CountDocumentTable::kColumns));

// 盘点详单: the goods of a finished count: the book and counted quantities, the difference
// (counted less book) and its value at 单价 (the stock's 综合进价, else its 进价).
struct CountLine {
    long long rowId = 0;
    QString number;           // 盘点单号
    QString category;         // 商品类别
    QString brand;            // 品牌商标
    QString barcode;          // 条码
    QString name;             // 商品名称
    QString unit;             // 单位
    QString spec;             // 规格型号
    QString bookQuantity;     // 账面数量
    QString countedQuantity;  // 实盘数量
    QString difference;       // 差异
    QString unitCost;         // 单价
    QString differenceValue;  // 差异金额
    bool operator==(const CountLine&) const = default;
};

struct CountLineTable : Table<CountLineTable, CountLine> {
    using Table::Table;
    static constexpr QStringView kName = u"盘点详单";
    static constexpr bool kYearly = true;
    static constexpr Column<CountLine> kColumns[] = {
        {u"盘点单号", 20, &CountLine::number},
        {u"商品类别", 50, &CountLine::category},
        {u"品牌商标", 50, &CountLine::brand},
        {u"条码", 50, &CountLine::barcode},
        {u"商品名称", 50, &CountLine::name},
        {u"单位", 50, &CountLine::unit},
        {u"规格型号", 50, &CountLine::spec},
        {u"账面数量", 20, &CountLine::bookQuantity},
        {u"实盘数量", 20, &CountLine::countedQuantity},
        {u"差异", 20, &CountLine::difference},
        {u"单价", 20, &CountLine::unitCost},
        {u"差异金额", 16, &CountLine::differenceValue},
    };
};
static_assert(IsSoundLayout(CountLineTable::kColumns));

// ---- a table of another program ----

// One record of 商品基本信息2, the million-barcode library: a table that other programs fill
// and this one only reads. It has no layout of ours; its columns come in their order in the
// file, each read as text (see sql::ColumnText).
struct LibraryRecord {
    long long rowId = 0;
    QStringList values;
    bool operator==(const LibraryRecord&) const = default;
};

// Read-only access to 商品基本信息2. A store without it fails every read with the reason that
// names the missing table.
class LibraryTable {
public:
    static constexpr QStringView kName = u"商品基本信息2";

    explicit LibraryTable(StoreDatabase& store) : store_(store) {}

    // Whether the store holds the table, or why it could not tell.
    Result<bool> Exists() {
        store_.BeginOperation();
        const bool exists = store_.TableExists(kName.toString());
        if (!store_.connection_.OperationError().isEmpty()) return store_.FailureOfOperation();
        return exists;
    }
    Result<int> Count() {
        store_.BeginOperation();
        const int count = store_.CountRecords(kName.toString());
        if (!store_.connection_.OperationError().isEmpty()) return store_.FailureOfOperation();
        return count;
    }
    // Calls visit for every record in table order until visit answers false.
    Status ForEach(const std::function<bool(const LibraryRecord&)>& visit) {
        store_.BeginOperation();
        return store_.Answer(
            store_.ForEachRecord(kName.toString(), {}, {}, [&visit](const FoundRecord& r) {
                return visit(LibraryRecord{r.rowId, r.values});
            }));
    }

private:
    StoreDatabase& store_;
};

}  // namespace varnhold
