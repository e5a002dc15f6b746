/*
 * Counts a close from the stored documents themselves. A collector reads the last 交班记录 to learn
 * how far each table was already covered and what float it kept. It then walks sales with their
 * payment records, returns and voids from those positions, summing per method and in total, and
 * writes the new reach as 截止位置. BookClose runs that collection again inside one booking, so the
 * stored record and its per-method details match exactly what was counted. The slip functions turn
 * a stored close into rows to print. An unreadable amount or an overflowing sum stops the whole
 * close rather than store a wrong figure.
 */
#include "checkout/DayClose.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <utility>

#include "checkout/PaymentMethods.h"
#include "checkout/Tender.h"
#include "common/Convert.h"
#include "store/DocumentBooking.h"
#include "store/StoreDatabase.h"

namespace varnhold {
namespace {

// The kind written into each 交班明细 row; BookClose writes all 销售 rows before all 退货 rows.
const QString kSalesKind = QStringLiteral("销售");
const QString kReturnKind = QStringLiteral("退货");

// How many records of each table a close covered, in the order its 截止位置 names them.
using Covered = std::vector<std::pair<QString, long long>>;

// A table the previous close does not name gives 0, so this close reads that table from its first
// record; a name listed twice answers with its first count.
long long CoveredOf(const Covered& covered, const QString& table) {
    for (const auto& [name, count] : covered) {
        if (name == table) return count;
    }
    return 0;
}

// Reads 截止位置: "name=count" items joined by commas. Where a close's reach cannot be read,
// the next close cannot know where to start: it fails rather than count documents twice.
Result<Covered> ReadCovered(const QString& text) {
    Covered covered;
    // A blank or all-space text reads as no tables covered rather than as a failure.
    if (text.trimmed().isEmpty()) return covered;
    for (const QString& item : text.split(QLatin1Char(','))) {
        // The last '=' splits name from count, so "a=b=12" gives name "a=b" and count 12; with no
        // '=' at all the check below fails because equals is not above 0.
        const qsizetype equals = item.lastIndexOf(QLatin1Char('='));
        const QString name = item.left(equals).trimmed();
        const QString digits = item.mid(equals + 1).trimmed();
        // Only plain digits pass: a sign, an inner space or an empty side fails, and a leading '='
        // leaves no name and fails too.
        bool number = equals > 0 && !name.isEmpty() && !digits.isEmpty() &&
                      std::ranges::all_of(digits, [](QChar c) { return c >= u'0' && c <= u'9'; });
        // Digits too many for a long long make toLongLong report failure through `number`, so an
        // overflowing count also refuses the close.
        const long long count = number ? digits.toLongLong(&number) : 0;
        if (!number) {
            return Fail(QStringLiteral("上一次交班的截止位置“%1”无法识别，不能交班。").arg(text));
        }
        // Duplicate names are kept as they stand, in the order read.
        covered.emplace_back(name, count);
    }
    return covered;
}

// Writes the form ReadCovered accepts: {("2026退货单",3),("作废记录",7)} gives "2026退货单=3,作废记录=7".
QString CoveredText(const Covered& covered) {
    QStringList items;
    for (const auto& [name, count] : covered) items << name + QLatin1Char('=') + ToText(count);
    return items.join(QLatin1Char(','));
}

// Adds an amount to a sum; false when the sum would be no amount.
bool AddTo(Money& sum, Money amount) {
    // Adding through optional lets the Money arithmetic answer nothing on overflow; `sum` is then
    // left as it was and the caller turns the false into TooLarge.
    const std::optional<Money> total = std::optional<Money>(sum) + amount;
    if (total) sum = *total;
    return total.has_value();
}

Failure TooLarge() { return Fail(QStringLiteral("交班金额超出可计算的范围。")); }

// The figures of one close as they are collected, table after table.
class Collector {
public:
    // Seeding the counter's methods first keeps them in that order, ahead of any other method the
    // documents name.
    explicit Collector(StoreDatabase& store) : store_(store) {
        for (const QString& method : PaymentMethods()) AddMethod(method);
    }

    // The previous close must be read first: its reach gives every table's start and its kept
    // float prefills this one. The three passes then fill after_, and the number is drawn last.
    Status Collect(DateTime now) {
        CloseTable closes(store_);
        const Result<int> closeCount = closes.Count();
        if (!closeCount) return closeCount.Error();
        std::optional<CloseRecord> previous;
        // With no close stored yet, every table starts at 0 and the float prefill keeps its
        // default.
        if (*closeCount > 0) {
            Result<std::optional<CloseRecord>> last = closes.At(*closeCount - 1);
            if (!last) return last.Error();
            previous = std::move(*last);
        }
        if (previous) {
            Result<Covered> covered = ReadCovered(previous->coveredUpTo);
            if (!covered) return covered.Error();
            before_ = std::move(*covered);
            // The kept float is stored as text; text that reads as no amount stops the close, as a
            // bad document amount does.
            const std::optional<Money> kept = Money::FromText(previous->keptFloat);
            if (!kept) return NoAmount(QStringLiteral("上一次交班"), previous->keptFloat);
            figures_.floatPrefill = *kept;
        }

        if (Status sales = CollectSales(); !sales) return sales;
        if (Status returns = CollectReturns(); !returns) return returns;
        if (Status voids = CollectVoids(); !voids) return voids;

        // Cash figures are taken from the cash row after every pass, since a sale without payments
        // and a return with a blank method were both booked there.
        for (const MethodFigures& m : figures_.methods) {
            if (m.method != CashMethod()) continue;
            figures_.cashSales = m.salesAmount;
            figures_.cashRefunds = m.returnAmount;
        }
        figures_.endTime = DateTimeText(now);
        // The first close of all starts at the first document time met, sales first, then returns,
        // then voids; if none had a time, it starts and ends at now.
        figures_.startTime = previous ? previous->endTime : firstTime_.value_or(figures_.endTime);
        // Names this close does not reach stay as the previous close left them.
        for (const auto& item : before_) {
            // E.g. before_ {A=5, B=2} and after_ {A=9} give A=9,B=2: a name this pass did not
            // visit keeps its old count.
            if (std::ranges::find(after_, item.first, &Covered::value_type::first) ==
                after_.end()) {
                after_.push_back(item);
            }
        }
        figures_.coveredUpTo = CoveredText(after_);

        // Numbered by the year of `now`, so the first close of a new year is that year's 0001.
        Result<QString> number = NextNumber(closes, Year(now));
        if (!number) return number.Error();
        figures_.number = *number;
        return Done();
    }

    // Moves the figures out, so it is called once, after Collect has succeeded.
    CloseFigures Figures() && { return std::move(figures_); }

private:
    static Failure NoAmount(const QString& where, const QString& text) {
        return Fail(QStringLiteral("%1的金额“%2”不是有效的金额，不能交班。").arg(where, text));
    }

    MethodFigures& Method(const QString& stored) {
        // A blank method means cash, and names are trimmed so padded and plain spellings share one
        // row.
        const QString method = stored.trimmed().isEmpty() ? CashMethod() : stored.trimmed();
        auto found = std::ranges::find(figures_.methods, method, &MethodFigures::method);
        if (found != figures_.methods.end()) return *found;
        return AddMethod(method);
    }

    MethodFigures& AddMethod(const QString& method) {
        MethodFigures figures;
        figures.method = method;
        // The reference points into the vector; a later push_back may move the elements, so a
        // reference from Method() is only used before another method can be added.
        figures_.methods.push_back(std::move(figures));
        return figures_.methods.back();
    }

    // The first close of all starts with the first document it covers that has a time.
    void NoteFirstTime(const QString& time) {
        // Only the first non-empty time is kept, whatever the times of later documents.
        if (!firstTime_ && !time.isEmpty()) firstTime_ = time;
    }

    // The part of a table this close covers, from where the previous close stopped; `visit`
    // answers a failure to stop the pass.
    template <class TableType, class Row>
    Status CollectTable(TableType table, const std::function<Status(const Row&)>& visit,
                        const std::vector<QString Row::*>& read) {
        // Starts from the count the previous close recorded under this table's name.
        const long long from = CoveredOf(before_, table.Name());
        long long visited = 0;
        Status failed;
        const Status pass = table.ForEachFrom(
            from,
            [&](const Row& row) {
                // The row that fails is counted too, but a failure returns before after_ is
                // written, so that count never reaches 截止位置.
                ++visited;
                failed = visit(row);
                return failed.Ok();
            },
            read);
        // A read failure and a visit failure both abort; only a whole pass records its reach, from
        // plus rows visited: 120 + 15 gives 135.
        if (!pass) return pass;
        if (!failed) return failed;
        after_.emplace_back(table.Name(), from + visited);
        return Done();
    }

    Status CollectSales() {
        // Each year has its own sales table name, and so its own reach in 截止位置.
        const Result<std::vector<int>> years = store_.YearsWithTable(SalesDocumentTable::kName);
        if (!years) return years.Error();
        const Result<std::vector<int>> paid = store_.YearsWithTable(PaymentTable::kName);
        if (!paid) return paid.Error();
        for (int year : *years) {
            // Sales of years before payments were kept have none: they were paid in cash.
            const bool hasPayments = std::ranges::find(*paid, year) != paid->end();
            // Built for every year, but queried only when hasPayments is true.
            PaymentTable payments(store_, year);
            const Status collected = CollectTable<SalesDocumentTable, SalesDocument>(
                SalesDocumentTable(store_, year),
                [&](const SalesDocument& sale) { return AddSale(sale, hasPayments, payments); },
                {&SalesDocument::number, &SalesDocument::totalAmount, &SalesDocument::time});
            if (!collected) return collected;
        }
        return Done();
    }

    Status AddSale(const SalesDocument& sale, bool hasPayments, PaymentTable& payments) {
        const QString where = QStringLiteral("销售单“%1”").arg(sale.number);
        // The total is checked before anything of the sale is counted.
        const std::optional<Money> total = Money::FromText(sale.totalAmount);
        if (!total) return NoAmount(where, sale.totalAmount);
        NoteFirstTime(sale.time);
        ++figures_.salesCount;
        // The sale total goes into the overall sum as stored; the per-method sums come from the
        // payments, so the two need not agree.
        if (!AddTo(figures_.salesAmount, *total)) return TooLarge();
        std::vector<PaymentRecord> taken;
        // (A sale without a number has no payments of its own to look up.)
        if (hasPayments && !sale.number.isEmpty()) {
            Result<std::vector<PaymentRecord>> found =
                payments.FindEvery({{&PaymentRecord::saleNumber, sale.number}});
            if (!found) return found.Error();
            taken = std::move(*found);
        }
        // With no payment rows, the whole total is booked as one cash payment, so every sale lands
        // under some method.
        if (taken.empty()) taken.push_back({0, sale.number, CashMethod(), total->ToText(), {}});
        // A sale paid partly one way and partly another counts once under each method.
        QStringList counted;
        // E.g. a sale paid 20 one way and 10 another raises both methods' counts by 1 and their
        // sums by 20 and 10; two payments by the same method add 1 to its count and both amounts
        // to its sum.
        for (const PaymentRecord& payment : taken) {
            const std::optional<Money> amount = Money::FromText(payment.amount);
            if (!amount) return NoAmount(where + QStringLiteral("的收款记录"), payment.amount);
            MethodFigures& method = Method(payment.method);
            if (!counted.contains(method.method)) {
                counted << method.method;
                ++method.salesCount;
            }
            if (!AddTo(method.salesAmount, *amount)) return TooLarge();
        }
        return Done();
    }

    Status CollectReturns() {
        const Result<std::vector<int>> years = store_.YearsWithTable(ReturnDocumentTable::kName);
        if (!years) return years.Error();
        for (int year : *years) {
            const Status collected = CollectTable<ReturnDocumentTable, ReturnDocument>(
                ReturnDocumentTable(store_, year),
                [&](const ReturnDocument& back) -> Status {
                    const std::optional<Money> refund = Money::FromText(back.totalAmount);
                    if (!refund) {
                        return NoAmount(QStringLiteral("退货单“%1”").arg(back.number),
                                        back.totalAmount);
                    }
                    NoteFirstTime(back.time);
                    ++figures_.returnCount;
                    // A return counts under its own method alone, a blank one read as cash; both
                    // the overall and the method sum take the refund.
                    MethodFigures& method = Method(back.method);
                    ++method.returnCount;
                    if (!AddTo(figures_.returnAmount, *refund) ||
                        !AddTo(method.returnAmount, *refund)) {
                        return TooLarge();
                    }
                    return Done();
                },
                {&ReturnDocument::number, &ReturnDocument::totalAmount, &ReturnDocument::time,
                 &ReturnDocument::method});
            if (!collected) return collected;
        }
        return Done();
    }

    // Voids are one table, not one per year; their amounts go only into the void totals, never
    // into the cash figures.
    Status CollectVoids() {
        return CollectTable<VoidTable, VoidRecord>(
            VoidTable(store_),
            [&](const VoidRecord& cancelled) -> Status {
                const std::optional<Money> amount = Money::FromText(cancelled.amount);
                if (!amount) {
                    return NoAmount(QStringLiteral("作废单“%1”").arg(cancelled.saleNumber),
                                    cancelled.amount);
                }
                NoteFirstTime(cancelled.time);
                ++figures_.voidCount;
                if (!AddTo(figures_.voidAmount, *amount)) return TooLarge();
                return Done();
            },
            {&VoidRecord::time, &VoidRecord::saleNumber, &VoidRecord::amount});
    }

    // The year and the count of its closes so far plus one, in four digits.
    static Result<QString> NextNumber(CloseTable& closes, int year) {
        // E.g. year 2026 with 20260001 and 20260002 already stored gives 20260003.
        const QString prefix = QString::number(year);
        int thisYear = 0;
        const Status counted = closes.ForEach(
            [&](const CloseRecord& close) {
                // Only numbers of the year followed by exactly four characters are counted;
                // numbers of another length or year are ignored.
                if (close.number.size() == prefix.size() + 4 && close.number.startsWith(prefix)) {
                    ++thisYear;
                }
                return true;
            },
            {&CloseRecord::number});
        if (!counted) return counted.Error();
        return prefix + QStringLiteral("%1").arg(thisYear + 1, 4, 10, QLatin1Char('0'));
    }

    StoreDatabase& store_;
    CloseFigures figures_;
    Covered before_;  // what the previous close covered
    Covered after_;   // what this one covers
    std::optional<QString> firstTime_;
};

}  // namespace

// A fresh collector per call reads the store anew; BookClose relies on this to count again inside
// its booking.
Result<CloseFigures> CollectClose(StoreDatabase& store, DateTime now) {
    Collector collector(store);
    if (Status collected = collector.Collect(now); !collected) return collected.Error();
    return std::move(collector).Figures();
}

std::optional<Money> ExpectedCash(Money openingFloat, const CloseFigures& figures) {
    // E.g. float 200, cash sales 1250.50 and cash refunds 30 give 1420.50.
    return std::optional<Money>(openingFloat) + figures.cashSales - figures.cashRefunds;
}

Result<StoredClose> BookClose(StoreDatabase& store, Money openingFloat, Money countedCash,
                              Money keptFloat, DateTime now) {
    // `close` is filled inside `write`; `count` looks up close.record.number, which `write` sets.
    StoredClose close;
    DocumentBooking booking;
    booking.write = [&]() -> Status {
        // Collected again here, so the sums written match the reach written with them, including
        // documents stored since the window showed its figures.
        Result<CloseFigures> figures = CollectClose(store, now);
        if (!figures) return figures.Error();
        const std::optional<Money> expected = ExpectedCash(openingFloat, *figures);
        // Counted less expected: 1400 counted against 1420.50 expected gives -20.50.
        const std::optional<Money> difference = std::optional<Money>(countedCash) - expected;
        // Either missing means the sums went beyond an amount; nothing has been written yet at
        // this point.
        if (!expected || !difference) return TooLarge();

        close.figures = std::move(*figures);
        close.openingFloat = openingFloat;
        close.expectedCash = *expected;
        close.countedCash = countedCash;
        close.difference = *difference;
        close.keptFloat = keptFloat;
        const CloseFigures& f = close.figures;
        // Every count and amount is stored as text, the form a later close reads the kept float
        // and 截止位置 back from.
        close.record = CloseRecord{0,
                                   f.number,
                                   f.startTime,
                                   f.endTime,
                                   ToText(f.salesCount),
                                   f.salesAmount.ToText(),
                                   ToText(f.returnCount),
                                   f.returnAmount.ToText(),
                                   ToText(f.voidCount),
                                   f.voidAmount.ToText(),
                                   f.cashSales.ToText(),
                                   f.cashRefunds.ToText(),
                                   openingFloat.ToText(),
                                   expected->ToText(),
                                   countedCash.ToText(),
                                   difference->ToText(),
                                   keptFloat.ToText(),
                                   QString(),
                                   f.coveredUpTo};
        // The record goes in before its details; any failed write ends `write` with a failure.
        if (!CloseTable(store).Append(close.record)) {
            return Fail(QStringLiteral("交班记录未能写入数据库，本次交班未完成。"));
        }
        // The sales by method, then the returns by method.
        CloseDetailTable details(store);
        // Two passes over the methods put all sales details before all return details; a method
        // with neither sales nor returns gets no row.
        for (const bool sales : {true, false}) {
            for (const MethodFigures& m : f.methods) {
                const int count = sales ? m.salesCount : m.returnCount;
                if (count == 0) continue;
                const CloseDetail detail{
                    0,        f.number,      sales ? kSalesKind : kReturnKind,
                    m.method, ToText(count), (sales ? m.salesAmount : m.returnAmount).ToText()};
                if (!details.Append(detail)) {
                    return Fail(QStringLiteral("交班明细未能写入数据库，本次交班未完成。"));
                }
            }
        }
        return Done();
    };
    // Answers how many close records carry this close's number.
    booking.count = [&]() -> Result<std::size_t> {
        const Result<std::vector<CloseRecord>> found =
            CloseTable(store).FindEvery({{&CloseRecord::number, close.record.number}});
        if (!found) return found.Error();
        return found->size();
    };
    booking.notStored = QStringLiteral("交班记录未能写入数据库，本次交班未完成。");
    booking.unknown =
        QStringLiteral("数据库出错，无法确认本次交班是否已保存，请重新打开交班窗口查看。");
    if (Status booked = BookDocument(store, booking); !booked) return booked.Error();
    return close;
}

std::vector<ReceiptRow> CloseSlipRows(const ShopDetails& shop, const StoredClose& close) {
    using Kind = ReceiptRow::Kind;
    const CloseFigures& f = close.figures;
    std::vector<ReceiptRow> rows;
    auto centred = [&rows](const QString& text, bool large = false) {
        // An empty text adds no row, so a shop without a name prints no title line.
        if (!text.isEmpty()) rows.push_back({Kind::kCentred, text, QString(), large});
    };
    auto pair = [&rows](const QString& left, const QString& right, bool large = false) {
        rows.push_back({Kind::kLeftRight, left, right, large});
    };
    auto rule = [&rows] { rows.push_back({Kind::kRule, QString(), QString(), false}); };
    // The count first, then the amount as CentsText writes it.
    auto counted = [](int count, Money amount) {
        return QStringLiteral("%1笔  %2").arg(count).arg(CentsText(amount));
    };

    centred(shop.name, true);
    centred(QStringLiteral("交班单"), true);
    pair(QStringLiteral("交班号：") + f.number, QString());
    pair(QStringLiteral("开始：") + f.startTime, QString());
    pair(QStringLiteral("结束：") + f.endTime, QString());
    rule();
    pair(QStringLiteral("销售合计"), counted(f.salesCount, f.salesAmount));
    // Only methods with sales are listed under the total, in the figures' method order.
    for (const MethodFigures& m : f.methods) {
        if (m.salesCount > 0)
            pair(QStringLiteral("  ") + m.method, counted(m.salesCount, m.salesAmount));
    }
    pair(QStringLiteral("退货合计"), counted(f.returnCount, f.returnAmount));
    for (const MethodFigures& m : f.methods) {
        if (m.returnCount > 0) {
            pair(QStringLiteral("  ") + m.method, counted(m.returnCount, m.returnAmount));
        }
    }
    pair(QStringLiteral("作废"), counted(f.voidCount, f.voidAmount));
    rule();
    pair(QStringLiteral("备用金"), CentsText(close.openingFloat));
    pair(QStringLiteral("现金销售"), CentsText(f.cashSales));
    pair(QStringLiteral("现金退款"), CentsText(f.cashRefunds));
    // Expected and counted cash print large, so the two can be compared at a glance.
    pair(QStringLiteral("应有现金"), CentsText(close.expectedCash), true);
    pair(QStringLiteral("实点现金"), CentsText(close.countedCash), true);
    pair(QStringLiteral("差额"), CentsText(close.difference));
    pair(QStringLiteral("留存备用金"), CentsText(close.keptFloat));
    return rows;
}

// The number follows "交班-" unchanged.
QString CloseSlipName(const QString& number) { return QStringLiteral("交班-") + number; }

}  // namespace varnhold
