// Counter speed on a large store: a scan into the basket, settling 50 entries, and one
// keystroke of the name search. The stores are built once and cached under /tmp.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <random>

#include "BenchStores.h"
#include "checkout/BasketGrid.h"
#include "checkout/Lookup.h"
#include "checkout/MemberPricing.h"
#include "checkout/RetailPage.h"
#include "checkout/Settlement.h"
#include "common/Convert.h"
#include "store/StoreDatabase.h"
#include "store/Tables.h"
#include "support/StoreRecords.h"

namespace varnhold {
namespace {

// The names in PreparedStore pick from this array with random() % 20, so it must keep exactly
// twenty words; "可乐" and "红茶" are among them, which is what the name search types with arg 0.
const char* const kWords[] = {"红茶",   "绿茶",   "可乐",   "饼干", "面包", "牛奶",   "酸奶",
                              "方便面", "矿泉水", "洗衣粉", "香皂", "牙膏", "火腿肠", "瓜子",
                              "啤酒",   "酱油",   "食醋",   "大米", "面粉", "食用油"};

// Run directory of a cached store with `stock` stock and `catalogue` catalogue records. The
// benchmark works on a copy, so the cache stays as built.
QString PreparedStore(int stock, int catalogue) {
    // The directory is keyed by both counts, e.g. 1000000 and 1000000 give
    // /tmp/varnhold_bench_checkout_1000000_1000000, so the million-record store and the
    // 100000-stock, empty-catalogue store of the name search never share a cache.
    const QString cache =
        QStringLiteral("/tmp/varnhold_bench_checkout_%1_%2").arg(stock).arg(catalogue);
    // The store is built only when data1.db is absent; otherwise the cached one is reused as it
    // stands.
    if (!QFile::exists(cache + QStringLiteral("/data1.db"))) {
        QDir().mkpath(cache);
        StoreDatabase store;
        if (!store.Prepare(cache)) qFatal("cannot create the benchmark store");
        const QStringList stockFields{"商品类别", "条码", "商品名称", "单位", "规格型号",
                                      "进价",     "售价", "数量",     "小计"};
        const QStringList catFields{"商品类别", "商品条码", "商品名称", "单位", "规格型号"};
        // A fixed seed gives the same goods names on every build, so the search results and
        // timings stay comparable between runs and machines.
        std::mt19937 random(42);
        store.RunInTransaction([&] {
            for (int i = 0; i < stock; ++i) {
                // Two random words plus the index, e.g. "红茶可乐17": the index makes each name
                // distinct and puts digits in nearly every name, which the arg 1 search relies on.
                const QString name = QString::fromUtf8(kWords[random() % 20]) +
                                     QString::fromUtf8(kWords[random() % 20]) + ToText(i);
                // Values follow stockFields in order; 小计 2500 is 进价 2.5 times 数量 1000.
                test::AppendRecord(
                    store, "库存表", stockFields,
                    {"食品", BenchBarcode(i), name, "个", "500g", "2.5", "3.3", "1000", "2500"});
            }
            // The catalogue reuses BenchBarcode(i), so goods i has both a stock and a catalogue
            // record while i < catalogue; with catalogue 0 there is none.
            for (int i = 0; i < catalogue; ++i) {
                test::AppendRecord(store, "商品基本信息", catFields,
                                   {"食品", BenchBarcode(i), "目录" + ToText(i), "个", "500g"});
            }
            return true;
        });
    }
    return WorkingCopy(cache);
}

// Answers the lookup's pricing questions without a window: the system price is always confirmed
// and no custom price is given, so the scans run unattended.
class NoDialogs : public PricingDialogs {
public:
    bool ConfirmSystemPrice(const QString&) override { return true; }
    std::optional<QString> AskCustomPrice(const QString&) override { return std::nullopt; }
};

// Scans draw barcodes with random() % kLarge from stores of kLarge records, so every drawn barcode
// exists in the stock.
constexpr int kLarge = 1000000;

void BM_ScanBarcodeIntoBasket(benchmark::State& state) {
    StoreDatabase store;
    store.Prepare(PreparedStore(kLarge, kLarge));
    BasketGrid grid;
    NoDialogs dialogs;
    // The same seed 7 here and in the other two scan benchmarks makes all three scan the same
    // sequence of goods.
    std::mt19937 random(7);
    for (auto _ : state) {
        // Clearing at 50 entries, outside the timing, keeps each timed scan adding to a basket of
        // 0 to 49 entries; 200 iterations make four clears.
        if (grid.EntryCount() >= 50) {
            state.PauseTiming();
            grid.Model()->Clear();
            state.ResumeTiming();
        }
        // ValueOr turns a failed lookup into an empty match list, which the size check below
        // reports.
        const std::vector<MatchRecord> matches =
            LookUpBarcode(store, BenchBarcode(random() % kLarge), dialogs)
                .ValueOr(LookupResult())
                .matches;
        if (matches.size() != 1) state.SkipWithError("barcode not found");
        grid.Model()->AddToBasket(matches.front());
    }
}
BENCHMARK(BM_ScanBarcodeIntoBasket)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A scan while the shop runs forty promotions, five of them by category: the running ones are
// read and weighed for every goods that goes in, as the counter does.
void BM_ScanBarcodeIntoBasketWithPromotions(benchmark::State& state) {
    StoreDatabase store;
    store.Prepare(PreparedStore(kLarge, kLarge));
    PromotionTable promotions(store);
    for (int p = 0; p < 40; ++p) {
        Promotion promotion;
        promotion.name = "活动" + ToText(p);
        // Every fourth promotion, p = 0, 4, …, 36, is 满赠, so 10 of the 40; the others are 折扣.
        promotion.kind = p % 4 == 0 ? "满赠" : "折扣";
        promotion.percent = "85";
        promotion.buyCount = "3";
        promotion.freeCount = "1";
        // p < 5 makes exactly five promotions category-scoped, matching the five named above.
        promotion.scope = p < 5 ? "单类商品" : "特定商品";
        promotion.category = "饮料";
        // Promotion p lists goods p*1000 to p*1000+19, e.g. p = 3 gives 3000 to 3019, each
        // followed by a comma; only 800 of the million goods are named.
        for (int b = 0; b < 20; ++b) promotion.barcodes += BenchBarcode(p * 1000 + b) + ",";
        // The date range covers any current date, so all forty promotions count as running at
        // Now().
        promotion.startDate = "2000-01-01";
        promotion.endDate = "2999-12-31";
        promotion.valid = "是";
        promotions.Append(promotion);
    }
    BasketGrid grid;
    NoDialogs dialogs;
    std::mt19937 random(7);
    for (auto _ : state) {
        if (grid.EntryCount() >= 50) {
            state.PauseTiming();
            grid.Model()->Clear();
            state.ResumeTiming();
        }
        const std::vector<MatchRecord> matches =
            LookUpBarcode(store, BenchBarcode(random() % kLarge), dialogs)
                .ValueOr(LookupResult())
                .matches;
        if (matches.size() != 1) state.SkipWithError("barcode not found");
        const MatchRecord& goods = matches.front();
        // The offers are read inside the timed loop, once per scan, with the goods' own barcode
        // and name.
        grid.Model()->AddToBasket(goods, 1,
                                  ReadGoodsOffers(store, goods.barcode, goods.name, Now()));
    }
}
BENCHMARK(BM_ScanBarcodeIntoBasketWithPromotions)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The reference for a scan: the engine alone finds the barcode with one prepared statement,
// and the basket's model takes the goods as the counter's scan gives them.
void BM_ScanBarcodeIntoBasketBareLookup(benchmark::State& state) {
    StoreDatabase store;
    store.Prepare(PreparedStore(kLarge, kLarge));
    BasketGrid grid;
    // The statement is prepared once before the loop, so only its bind, step and reset are timed
    // for each scan.
    sqlite3_stmt* find = nullptr;
    sqlite3_prepare_v2(store.Connection().Handle(),
                       "SELECT 条码, 商品名称, 单位, 规格型号, 售价 FROM 库存表 WHERE 条码 = ?", -1,
                       &find, nullptr);
    // The text is built with the column's byte count rather than relying on a terminator.
    const auto text = [find](int column) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(find, column)),
                                 sqlite3_column_bytes(find, column));
    };
    std::mt19937 random(7);
    for (auto _ : state) {
        if (grid.EntryCount() >= 50) {
            state.PauseTiming();
            grid.Model()->Clear();
            state.ResumeTiming();
        }
        const QByteArray barcode = BenchBarcode(random() % kLarge).toUtf8();
        // With SQLITE_STATIC the engine reads the caller's buffer without copying it, so barcode
        // must live until the reset below, which it does within this iteration.
        sqlite3_bind_text(find, 1, barcode.constData(), static_cast<int>(barcode.size()),
                          SQLITE_STATIC);
        std::vector<MatchRecord> matches;
        while (sqlite3_step(find) == SQLITE_ROW) {
            // Aggregate initialisation fills the record's first five members in the SELECT's
            // column order, so reordering the columns reorders the record.
            matches.push_back({text(0), text(1), text(2), text(3), text(4)});
        }
        // Reset lets the next iteration bind a new barcode to the same statement.
        sqlite3_reset(find);
        if (matches.size() != 1) state.SkipWithError("barcode not found");
        grid.Model()->AddToBasket(matches.front());
    }
    sqlite3_finalize(find);
}
BENCHMARK(BM_ScanBarcodeIntoBasketBareLookup)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The lines of the next sale of 50 entries, each with the stock's own name of its goods, as the
// basket carries them.
std::vector<BasketLine> FiftyLines(StoreDatabase& store, std::mt19937& random, int sale) {
    std::vector<BasketLine> lines;
    for (int k = 0; k < 50; ++k) {
        const int i = random() % kLarge;
        // Each line is price 3.3 times quantity 2, giving 6.6; the name stays empty until the
        // stock lookup below.
        lines.push_back({"S" + ToText(sale), BenchBarcode(i), "", "个", "500g", "3.3", "2", "6.6"});
    }
    StockTable stock(store);
    // Names come from the stock so settling finds each stock record, which it matches by barcode
    // and name; a barcode not found keeps an empty name.
    for (BasketLine& line : lines) {
        const Result<std::optional<StockRecord>> found =
            stock.FindFirst({{&StockRecord::barcode, line.barcode}});
        if (found && found->has_value()) line.name = (*found)->name;
    }
    return lines;
}

void BM_SettleFiftyEntries(benchmark::State& state) {
    StoreDatabase store;
    store.Prepare(PreparedStore(kLarge, kLarge));
    std::mt19937 random(11);
    int sale = 0;
    for (auto _ : state) {
        // Drawing the lines and reading their names runs paused, so only settling is timed.
        state.PauseTiming();
        const std::vector<BasketLine> lines = FiftyLines(store, random, sale);
        ++sale;
        state.ResumeTiming();
        // The header's 100 and 330 are the sums of the fifty lines: 50 × 2 pieces and 50 × 6.6.
        const Status settled = SettleSale(store, {"S" + ToText(sale), "100", "330"}, lines, Now());
        if (!settled) state.SkipWithError(settled.Reason().toStdString().c_str());
    }
}
BENCHMARK(BM_SettleFiftyEntries)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The statements of a settlement in the engine alone, prepared once on the store's connection.
class BareSettlement {
public:
    // The six statements are prepared once; the table names carry the current year, e.g.
    // "2024出库单", and are quoted because they begin with a digit.
    explicit BareSettlement(sqlite3* db) : db_(db) {
        const QString year = ToText(Year(Now()));
        // Settle steps through this read and drops its rows, so only the cost of the read remains.
        count_ = Prepare("SELECT rowid, * FROM \"" + year + "出库单\" WHERE 自动单号 = ?");
        header_ = Prepare("INSERT INTO \"" + year +
                          "出库单\" (自动单号, 品类数, 总金额, 录入时间, 有效性, 项目数) "
                          "VALUES (?, ?, ?, ?, ?, ?)");
        // With rowid first in "rowid, *", table column k is read at index k.
        catalogue_ = Prepare("SELECT rowid, * FROM 商品基本信息 WHERE 商品条码 = ? LIMIT 1");
        line_ = Prepare("INSERT INTO \"" + year +
                        "出库详单\" (单号, 商品类别, 品牌商标, 条码, 商品名称, 单位, 规格型号, "
                        "主要参数, 参数, 单价, 数量, 单项合计, 自拆分, 进价) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        stock_ = Prepare("SELECT rowid, * FROM 库存表 WHERE 条码 = ? AND 商品名称 = ? LIMIT 1");
        lower_ = Prepare("UPDATE 库存表 SET 数量 = ?, 小计 = ? WHERE rowid = ?");
    }
    // sqlite3_finalize on a null statement does nothing, so a statement left null is harmless
    // here.
    ~BareSettlement() {
        for (sqlite3_stmt* s : {count_, header_, catalogue_, line_, stock_, lower_}) {
            sqlite3_finalize(s);
        }
    }

    // The same reads and writes as SettleSale, in one transaction.
    bool Settle(const QString& number, const std::vector<BasketLine>& lines) {
        const QByteArray saleNumber = number.toUtf8();
        // BEGIN IMMEDIATE takes the write lock at once; ok starts from whether it succeeded and
        // every later step is folded into it.
        bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        Text(count_, 1, saleNumber);
        while (sqlite3_step(count_) == SQLITE_ROW) {
        }
        sqlite3_reset(count_);
        const QByteArray time = DateTimeText(Now()).toUtf8();
        const QByteArray entries = QByteArray::number(static_cast<int>(lines.size()));
        // Binding by Text turns each empty value into NULL rather than empty text.
        Text(header_, 1, saleNumber);
        Text(header_, 2, "100");
        Text(header_, 3, "330");
        Text(header_, 4, time);
        Text(header_, 5, "真");
        Text(header_, 6, entries);
        // Run is called before && ok, so each statement still runs and is reset after an earlier
        // failure.
        ok = Run(header_) && ok;
        for (const BasketLine& line : lines) {
            const QByteArray barcode = line.barcode.toUtf8();
            const QByteArray name = line.name.toUtf8();
            Text(catalogue_, 1, barcode);
            QByteArray category, brand, unit, keyFigure, figure;
            // Without a catalogue record the five values stay empty and are bound as NULL.
            if (sqlite3_step(catalogue_) == SQLITE_ROW) {
                category = Column(catalogue_, 1);
                brand = Column(catalogue_, 2);
                unit = Column(catalogue_, 5);
                keyFigure = Column(catalogue_, 11);
                figure = Column(catalogue_, 12);
            }
            // Reset before the next line rebinds the barcode.
            sqlite3_reset(catalogue_);
            const QByteArray fields[] = {saleNumber,
                                         category,
                                         brand,
                                         barcode,
                                         name,
                                         unit,
                                         line.spec.toUtf8(),
                                         keyFigure,
                                         figure,
                                         line.unitPrice.toUtf8(),
                                         line.quantity.toUtf8(),
                                         line.subtotal.toUtf8(),
                                         {},
                                         {}};
            // The fourteen values are bound to placeholders 1 to 14 in the INSERT's column order;
            // the two empty ones become NULL.
            for (int f = 0; f < 14; ++f) Text(line_, f + 1, fields[f]);
            ok = Run(line_) && ok;
            Text(stock_, 1, barcode);
            Text(stock_, 2, name);
            if (sqlite3_step(stock_) == SQLITE_ROW) {
                const long long rowId = sqlite3_column_int64(stock_, 0);
                const double cost = sqlite3_column_double(stock_, 10);  // 进价
                // E.g. 数量 1000 less a line quantity 2 leaves 998, and 小计 becomes 2.5 × 998 =
                // 2495.00 with two decimals.
                const long long left =                                  // 数量
                    sqlite3_column_int64(stock_, 13) - line.quantity.toLongLong();
                // The read is finished before the update on the same table runs.
                sqlite3_reset(stock_);
                Text(lower_, 1, QByteArray::number(left));
                Text(lower_, 2, QByteArray::number(cost * static_cast<double>(left), 'f', 2));
                sqlite3_bind_int64(lower_, 3, rowId);
                ok = Run(lower_) && ok;
            }
            // This reset covers the case where no stock row came back; resetting twice is
            // harmless.
            sqlite3_reset(stock_);
        }
        // Commit only when every step succeeded; otherwise everything in the sale is rolled back.
        if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }

private:
    // A failed prepare, such as a missing year table, stops the run with the engine's message
    // while the object is built.
    sqlite3_stmt* Prepare(const QString& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &statement, nullptr) !=
            SQLITE_OK) {
            qFatal("%s", sqlite3_errmsg(db_));
        }
        return statement;
    }
    // SQLITE_TRANSIENT makes the engine copy the text, which is needed because callers pass
    // temporaries such as "100" that die after the call.
    static void Text(sqlite3_stmt* s, int place, const QByteArray& text) {
        if (text.isEmpty()) {
            sqlite3_bind_null(s, place);
        } else {
            sqlite3_bind_text(s, place, text.constData(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
        }
    }
    // For a NULL column the engine gives no text and zero bytes, so the result is an empty array.
    static QByteArray Column(sqlite3_stmt* s, int column) {
        return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, column)),
                          sqlite3_column_bytes(s, column));
    }
    // True only when the statement ran to SQLITE_DONE; the reset always follows so it can be bound
    // again.
    static bool Run(sqlite3_stmt* s) {
        const bool done = sqlite3_step(s) == SQLITE_DONE;
        sqlite3_reset(s);
        return done;
    }

    // The connection belongs to the StoreDatabase; this class only borrows it.
    sqlite3* db_;
    sqlite3_stmt* count_ = nullptr;
    sqlite3_stmt* header_ = nullptr;
    sqlite3_stmt* catalogue_ = nullptr;
    sqlite3_stmt* line_ = nullptr;
    sqlite3_stmt* stock_ = nullptr;
    sqlite3_stmt* lower_ = nullptr;
};

// The reference for settling: the same sales in the engine alone.
void BM_SettleFiftyEntriesBareSqlite(benchmark::State& state) {
    StoreDatabase store;
    store.Prepare(PreparedStore(kLarge, kLarge));
    std::mt19937 random(11);
    int sale = 0;
    {
        // The inner block ends bare before store, so its statements are finalised while the
        // connection is still open.
        BareSettlement bare(store.Connection().Handle());
        for (auto _ : state) {
            state.PauseTiming();
            const std::vector<BasketLine> lines = FiftyLines(store, random, sale);
            ++sale;
            state.ResumeTiming();
            if (!bare.Settle("S" + ToText(sale), lines)) state.SkipWithError("settling failed");
        }
    }
}
BENCHMARK(BM_SettleFiftyEntriesBareSqlite)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One keystroke in 编辑框2: the query and filling 列表框3. Arg 0 types a rare word (about
// 1 in 10 goods match), arg 1 a digit that nearly every goods name holds.
void BM_NameSearchKeystroke(benchmark::State& state) {
    StoreDatabase store;
    store.Prepare(PreparedStore(100000, 0));
    QLabel status;
    RetailPage page;
    page.Attach({&store, nullptr, StatusLine(&status), QString()});
    auto* edit = page.findChild<QLineEdit*>("编辑框2");
    auto* list = page.findChild<QListView*>("列表框3");
    // Alternating two texts makes every setText a real change of the text; arg 1 types digits that
    // the index part of nearly every name holds.
    const QStringList texts =
        state.range(0) == 0 ? QStringList{"可乐", "红茶"} : QStringList{"1", "2"};
    int n = 0;
    for (auto _ : state) {
        edit->setText(texts[n++ % 2]);
        // The row count is read inside the loop so the filled list is used.
        benchmark::DoNotOptimize(list->model()->rowCount());
    }
    // The counter reports the rows left by the last keystroke.
    state.counters["lines"] = list->model()->rowCount();
}
BENCHMARK(BM_NameSearchKeystroke)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace varnhold
