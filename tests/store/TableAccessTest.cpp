#include <gtest/gtest.h>

#include <thread>

#include "store/StoreFileOps.h"
#include "store/Tables.h"
#include "support/StoreFiles.h"
#include "support/StoreFixture.h"

namespace varnhold {
namespace {

// ---- layouts ----

// A layout that names a field twice, binds a member twice or leaves a member out does not
// compile (each table's layout is checked where it is written down).
struct TwoTexts {
    long long rowId = 0;
    QString first;
    QString second;
};
constexpr Column<TwoTexts> kSound[] = {{u"甲", 1, &TwoTexts::first}, {u"乙", 1, &TwoTexts::second}};
constexpr Column<TwoTexts> kNameTwice[] = {{u"甲", 1, &TwoTexts::first},
                                           {u"甲", 1, &TwoTexts::second}};
constexpr Column<TwoTexts> kMemberTwice[] = {{u"甲", 1, &TwoTexts::first},
                                             {u"乙", 1, &TwoTexts::first}};
constexpr Column<TwoTexts> kMemberLeftOut[] = {{u"甲", 1, &TwoTexts::first}};
static_assert(IsSoundLayout(kSound));
static_assert(!IsSoundLayout(kNameTwice));
static_assert(!IsSoundLayout(kMemberTwice));
static_assert(!IsSoundLayout(kMemberLeftOut));

// ---- every table ----

// A row whose every field holds a text of its own.
template <class TableType>
typename TableType::Row DistinctRow() {
    typename TableType::Row row;
    int i = 0;
    for (const auto& column : TableType::kColumns) {
        row.*(column.member) = column.name.toString() + QStringLiteral("·") + QString::number(i++);
    }
    return row;
}

template <class TableType>
class EveryTable : public test::StoreTest {
protected:
    TableType Open() {
        if constexpr (TableType::kYearly) {
            return TableType(store_, 2024);
        } else {
            return TableType(store_);
        }
    }
};

using TableTypes =
    ::testing::Types<AccountTable, SupplierTable, CatalogueTable, StockTable, OptionTable,
                     MemberTable, MemoTable, SalesDocumentTable, SalesLineTable,
                     PurchaseDocumentTable, PurchaseLineTable, PriceAdjustmentTable>;
TYPED_TEST_SUITE(EveryTable, TableTypes);

// What a row holds is stored in the fields its layout names and comes back whole.
TYPED_TEST(EveryTable, StoresWholeRowsUnderTheirFieldNames) {
    TypeParam table = this->Open();
    const auto row = DistinctRow<TypeParam>();
    ASSERT_TRUE(table.Append(row));
    ASSERT_TRUE(table.Append({}));

    QStringList fields;
    for (const auto& column : TypeParam::kColumns) fields << column.name.toString();
    const std::vector<QStringList> inFile = test::QueryFile(
        this->store_.FilePath(), QStringLiteral("SELECT \"%1\" FROM \"%2\" ORDER BY rowid")
                                     .arg(fields.join(QStringLiteral("\",\"")), table.Name()));
    ASSERT_EQ(inFile.size(), 2u);
    EXPECT_EQ(inFile[0], TypeParam::ValuesOf(row));
    EXPECT_EQ(inFile[1], QStringList(fields.size(), QStringLiteral("∅"))) << "empty is NULL";

    const auto all = table.ScanAll().Value();
    ASSERT_EQ(all.size(), 2u);
    auto stored = row;
    stored.rowId = all[0].rowId;
    EXPECT_GT(stored.rowId, 0);
    EXPECT_EQ(all[0], stored);
    EXPECT_EQ(table.At(0).Value(), stored);
    const auto& last = TypeParam::kColumns[std::size(TypeParam::kColumns) - 1];
    EXPECT_EQ(table.FindFirst({{last.member, row.*(last.member)}}).Value(), stored);
    EXPECT_EQ(table.Count().Value(), 2);
}

// ---- lookups and changes, on the stock table ----

class TableAccess : public test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        for (const auto& [barcode, name, category] :
             {std::tuple{"690", "红茶", "饮料"}, std::tuple{"691", "绿茶", ""},
              std::tuple{"690", "红茶", "茶叶"}, std::tuple{"692", "Tea", "饮料"}}) {
            StockRecord goods;
            goods.barcode = barcode;
            goods.name = name;
            goods.category = category;
            goods.quantity = "5";
            ASSERT_TRUE(stock.Append(goods));
        }
    }
    QStringList Column(const char* field) {
        return test::QueryColumn(store_.FilePath(),
                                 QStringLiteral("SELECT %1 FROM 库存表 ORDER BY rowid").arg(field));
    }
    static QStringList Names(const std::vector<StockRecord>& rows) {
        QStringList names;
        for (const StockRecord& row : rows) names << row.name + "/" + row.category;
        return names;
    }

    StockTable stock{store_};
};

TEST_F(TableAccess, LookupsAnswerInTableOrder) {
    EXPECT_EQ(Names(stock.FindEvery({{&StockRecord::barcode, "690"}}).Value()),
              QStringList({"红茶/饮料", "红茶/茶叶"}));
    EXPECT_EQ(stock.FindFirst({{&StockRecord::barcode, "690"}, {&StockRecord::name, "红茶"}})
                  .Value()
                  ->category,
              "饮料");
    EXPECT_EQ(Names(stock.FindEvery({{&StockRecord::category, ""}}).Value()), QStringList{"绿茶/"})
        << "the empty text finds the field that holds nothing";
    EXPECT_EQ(Names(stock.FindEvery({{&StockRecord::category, "饮料"}}).Value()),
              QStringList({"红茶/饮料", "Tea/饮料"}));
    EXPECT_FALSE(stock.FindFirst({{&StockRecord::barcode, "69"}}).Value());
    EXPECT_EQ(Names(stock.ScanAll().Value()),
              QStringList({"红茶/饮料", "绿茶/", "红茶/茶叶", "Tea/饮料"}));
}

TEST_F(TableAccess, ContainingLooksForTheTextByteForByte) {
    const struct {
        QString part;
        QStringList names;
    } cases[] = {
        {"茶", {"红茶/饮料", "绿茶/", "红茶/茶叶"}},
        {"Te", {"Tea/饮料"}},
        {"te", {}},
        {"%", {}},
        {"_", {}},
        {"", {"红茶/饮料", "绿茶/", "红茶/茶叶", "Tea/饮料"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Names(stock.FindContaining(&StockRecord::name, c.part).Value()), c.names)
            << c.part.toStdString();
    }
    EXPECT_EQ(Names(stock.FindContaining(&StockRecord::category, "").Value()).size(), 4)
        << "a field that holds nothing holds the empty text";

    const std::vector<StockRecord> shown =
        stock.FindContaining(&StockRecord::name, "Te", {&StockRecord::barcode}).Value();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].barcode, "692");
    EXPECT_EQ(shown[0].name, "") << "only the fields asked for are read";
    EXPECT_EQ(shown[0].rowId, stock.At(3).Value()->rowId);
}

// A list filled by a scan in table order reaches its records again by row number.
TEST_F(TableAccess, AtFindsTheRecordAtItsPositionInTableOrder) {
    ASSERT_TRUE(stock.DeleteFirst({{&StockRecord::barcode, "691"}}).Value());
    EXPECT_EQ(stock.At(0).Value()->category, "饮料");
    EXPECT_EQ(stock.At(1).Value()->category, "茶叶");
    EXPECT_EQ(stock.At(2).Value()->name, "Tea");
    EXPECT_FALSE(stock.At(3).Value());
    EXPECT_FALSE(stock.At(-1).Value());
}

TEST_F(TableAccess, ChangesReachOnlyTheRecordsMeant) {
    const StockRecord second = *stock.At(2).Value();
    ASSERT_TRUE(
        stock.Set(second.rowId, {{&StockRecord::price, "3.5"}, {&StockRecord::quantity, ""}}));
    EXPECT_EQ(Column("售价"), QStringList({"∅", "∅", "3.5", "∅"}));
    EXPECT_EQ(Column("数量"), QStringList({"5", "5", "∅", "5"}));

    StockRecord changed = *stock.At(0).Value();
    changed.name = "红茶王";
    ASSERT_TRUE(stock.Update(changed));
    EXPECT_EQ(*stock.At(0).Value(), changed);

    ASSERT_TRUE(stock.SetEvery({{&StockRecord::category, "饮料"}}, {{&StockRecord::price, "9"}}));
    EXPECT_EQ(Column("售价"), QStringList({"9", "∅", "3.5", "9"}));
    EXPECT_TRUE(stock.SetEvery({{&StockRecord::barcode, "404"}}, {{&StockRecord::price, "1"}}))
        << "nothing to change is no failure";

    EXPECT_FALSE(stock.Set(424242, {{&StockRecord::price, "1"}}));
    EXPECT_FALSE(stock.DeleteFirst({{&StockRecord::barcode, "404"}}).Value());
    ASSERT_TRUE(stock.DeleteFirst({{&StockRecord::barcode, "690"}}).Value());
    EXPECT_EQ(Column("条码"), QStringList({"691", "690", "692"}));
}

// A change of every matching record stores all of them or none.
TEST_F(TableAccess, AChangeOfEveryMatchIsAllOrNothing) {
    ASSERT_TRUE(store_.Connection().Execute(
        "CREATE TRIGGER refuse BEFORE UPDATE ON 库存表 WHEN OLD.商品类别 = '茶叶' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_FALSE(stock.SetEvery({{&StockRecord::barcode, "690"}}, {{&StockRecord::price, "9"}}));
    EXPECT_EQ(Column("售价"), QStringList({"∅", "∅", "∅", "∅"}));
}

TEST_F(TableAccess, AFailedReadIsToldApartFromNothingFound) {
    SalesLineTable missing(store_, 2030);
    EXPECT_EQ(missing.Name(), "2030出库详单");
    const QString reason = QStringLiteral("数据表“2030出库详单”不存在。");
    EXPECT_EQ(missing.ScanAll().Reason(), reason);
    EXPECT_EQ(missing.FindFirst({{&SalesLine::number, "1"}}).Reason(), reason);
    EXPECT_EQ(missing.At(0).Reason(), reason);
    EXPECT_EQ(missing.FindContaining(&SalesLine::name, "茶").Reason(), reason);
    EXPECT_EQ(missing.ForEach([](const SalesLine&) { return true; }).Reason(), reason);
    EXPECT_EQ(missing.ForEach([](const SalesLine&) { return true; }, {&SalesLine::unit}).Reason(),
              reason);
    EXPECT_EQ(missing.SetEvery({}, {{&SalesLine::unit, "瓶"}}).Reason(), reason);
    EXPECT_EQ(missing.Append({}).Reason(), reason);
    EXPECT_EQ(missing.Count().Value(), 0) << "a missing table holds no records";
}

TEST_F(TableAccess, ForEachVisitsInTableOrderUntilTold) {
    QStringList seen;
    EXPECT_TRUE(stock.ForEach([&seen](const StockRecord& row) {
        seen << row.barcode;
        return seen.size() < 3;
    }));
    EXPECT_EQ(seen, QStringList({"690", "691", "690"}));

    // A pass for a few fields reads only those, and still visits every record, also those whose
    // fields hold nothing.
    std::vector<StockRecord> read;
    EXPECT_TRUE(stock.ForEach(
        [&read](const StockRecord& row) {
            read.push_back(row);
            return true;
        },
        {&StockRecord::category, &StockRecord::barcode}));
    EXPECT_EQ(Names(read), QStringList({"/饮料", "/", "/茶叶", "/饮料"}));
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[3].barcode, "692");
    EXPECT_EQ(read[3].quantity, "") << "only the fields asked for are read";
    EXPECT_EQ(read[3].rowId, stock.At(3).Value()->rowId);
}

// A pass from a position takes up where an earlier pass that counted that many records
// stopped, also after records were removed before it; from the end on it visits nothing.
TEST_F(TableAccess, ForEachFromStartsAtItsPositionInTableOrder) {
    auto barcodesFrom = [this](long long position) {
        QStringList seen;
        EXPECT_TRUE(stock.ForEachFrom(position,
                                      [&seen](const StockRecord& row) {
                                          seen << row.barcode + QLatin1Char('/') + row.name;
                                          return true;
                                      },
                                      {&StockRecord::barcode}));
        return seen;
    };
    EXPECT_EQ(barcodesFrom(0), QStringList({"690/", "691/", "690/", "692/"}));
    EXPECT_EQ(barcodesFrom(2), QStringList({"690/", "692/"}));
    EXPECT_EQ(barcodesFrom(4), QStringList());
    EXPECT_EQ(barcodesFrom(9), QStringList());
    ASSERT_TRUE(stock.DeleteFirst({{&StockRecord::barcode, "691"}}).Value());
    EXPECT_EQ(barcodesFrom(2), QStringList({"692/"}));
    EXPECT_EQ(
        SalesLineTable(store_, 2030).ForEachFrom(1, [](const SalesLine&) { return true; }).Reason(),
        "数据表“2030出库详单”不存在。");
}

// ---- statements kept from lookup to lookup ----

// Another program makes the stock table anew while the store is open: the lookups kept from
// before read the new table by its own layout, or refuse it by name when it lacks a field.
TEST_F(TableAccess, KeptLookupsFollowATableMadeAnew) {
    ASSERT_EQ(stock.FindEvery({{&StockRecord::barcode, "690"}}).Value().size(), 2u);
    ASSERT_TRUE(stock.FindEvery({{&StockRecord::barcode, "0690"}}).Value().empty());

    ASSERT_TRUE(test::ExecuteOnFile(
        store_.FilePath(),
        "DROP TABLE 库存表;"
        "CREATE TABLE 库存表 (序号 INTEGER, 自拆分, 综合进价, 小计, 数量, 批发价, 售价, 进价, "
        "参数, 主要参数, 规格型号, 单位, 商品名称, 代码, 条码 NUMERIC, 品牌商标, 商品类别);"
        "INSERT INTO 库存表 (序号, 条码, 商品名称) VALUES (7, 690, '普洱')"));
    // 条码 now holds a number, read as "690": "0690" is not what the record holds.
    EXPECT_TRUE(stock.FindEvery({{&StockRecord::barcode, "0690"}}).Value().empty());
    const std::vector<StockRecord> found =
        stock.FindEvery({{&StockRecord::barcode, "690"}}).Value();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "普洱");

    ASSERT_TRUE(test::ExecuteOnFile(
        store_.FilePath(), "DROP TABLE 库存表; CREATE TABLE 库存表 (条码 text, 商品名称 text)"));
    EXPECT_EQ(stock.FindEvery({{&StockRecord::barcode, "690"}}).Reason(),
              QStringLiteral("数据表“库存表”缺少字段“商品类别”。"));
}

// A visit may run the very lookup it is visited by: each pass keeps its own place.
TEST_F(TableAccess, ALookupInsideTheSameLookupKeepsBothPlaces) {
    QStringList outer;
    int inner = 0;
    EXPECT_TRUE(stock.ForEach([&](const StockRecord& row) {
        outer << row.barcode;
        stock.ForEach([&inner](const StockRecord&) {
            ++inner;
            return true;
        });
        return outer.size() < 10;
    }));
    EXPECT_EQ(outer, QStringList({"690", "691", "690", "692"}));
    EXPECT_EQ(inner, 16);
}

// Kept statements end with their connection: once it is closed nothing holds the file open
// (its log can be folded away), and the store opened again works on the file as it is now.
TEST_F(TableAccess, KeptStatementsEndWithTheirConnection) {
    ASSERT_EQ(stock.Count().Value(), 4);
    ASSERT_TRUE(stock.SetEvery({{&StockRecord::barcode, "691"}}, {{&StockRecord::price, "2"}}));
    ASSERT_TRUE(stock.DeleteFirst({{&StockRecord::barcode, "692"}}).Value());
    store_.Connection().Disconnect();
    ASSERT_TRUE(DetachStoreLog(store_.FilePath())) << "a statement kept the file open";
    ASSERT_TRUE(test::ExecuteOnFile(store_.FilePath(), "DELETE FROM 库存表 WHERE 条码 = '690'"));

    ASSERT_TRUE(store_.Prepare(dir_.Path()));
    EXPECT_EQ(stock.Count().Value(), 1);
    EXPECT_EQ(stock.FindFirst({{&StockRecord::barcode, "691"}}).Value()->price, "2");
    ASSERT_TRUE(stock.Append({}));
    EXPECT_EQ(Names(stock.ScanAll().Value()), QStringList({"绿茶/", "/"}));
}

// ---- the barcode library of another program ----

TEST_F(TableAccess, TheLibraryIsReadInItsOwnColumnsOnAConnectionOfItsOwn) {
    LibraryTable library(store_);
    EXPECT_FALSE(library.Exists().Value());
    EXPECT_FALSE(library.ForEach([](const LibraryRecord&) { return true; }));

    ASSERT_TRUE(store_.Connection().Execute(
        "CREATE TABLE 商品基本信息2 (序号 INTEGER, 条码, 名称 text, 价格 REAL, 单位, 规格, 备注);"
        "INSERT INTO 商品基本信息2 VALUES (1, '6901', '可乐', 2.5, '瓶', '330ml', NULL);"
        "INSERT INTO 商品基本信息2 VALUES (2, 6902, '雪碧', NULL, '瓶', '', 'x')"));
    // The loader runs on a thread of its own while the counter goes on writing.
    std::vector<QStringList> read;
    bool loaded = false;
    std::thread loader([&] {
        StoreDatabase own;
        loaded = own.ConnectTo(store_.FilePath()) &&
                 LibraryTable(own).ForEach([&read](const LibraryRecord& record) {
                     read.push_back(record.values);
                     return true;
                 });
    });
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(stock.Append({}));
    loader.join();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(read,
              (std::vector<QStringList>{{"1", "6901", "可乐", "2.50000000", "瓶", "330ml", ""},
                                        {"2", "6902", "雪碧", "", "瓶", "", "x"}}));
    EXPECT_EQ(library.Count().Value(), 2);
}

}  // namespace
}  // namespace varnhold
