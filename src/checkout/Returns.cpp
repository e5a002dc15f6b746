/*
 * Finds a sale of the current year for a return, works out what each of its lines may still give
 * back and what that pays, and stores the return. LoadSaleForReturn reads the sale, its payment
 * method and every earlier return of it. ReadReturnQuantity and LineRefund check and price what a
 * cashier types. BookReturn reloads the sale inside the booking's write step, plans the return
 * with PlanReturn, numbers it, writes the 退货单 and its lines, puts stock back with RaiseStock and
 * takes the refund off a member. ReturnReceiptRows then turns the ReturnDone into slip rows.
 */
#include "checkout/Returns.h"

#include <algorithm>

#include "checkout/PaymentMethods.h"
#include "checkout/ScaleSale.h"
#include "checkout/Tender.h"
#include "common/Convert.h"
#include "store/DocumentBooking.h"
#include "store/StoreDatabase.h"
#include "store/ScaleGoods.h"
#include "store/Tables.h"

namespace varnhold {
namespace {

// Whether the store holds the yearly table `base` of `year`: a year whose tables were never
// made holds no sale and no return.
Result<bool> HoldsYearTable(StoreDatabase& store, QStringView base, int year) {
    // Lists the years for which the table exists and looks for `year` among them; a read failure
    // is passed on, not taken as absence.
    const Result<std::vector<int>> years = store.YearsWithTable(base);
    if (!years) return years.Error();
    return std::find(years->begin(), years->end(), year) != years->end();
}

// A number that begins with four digits other than `year` belongs to another year's tables.
bool IsOfAnotherYear(const QString& number, int year) {
    // A number shorter than four characters, or not opening with four digits, is not judged here:
    // it is looked up in the current year's tables.
    if (number.size() < 4) return false;
    for (int i = 0; i < 4; ++i) {
        if (number[i] < u'0' || number[i] > u'9') return false;
    }
    return number.left(4).toInt() != year;
}

// The pieces a sales or return line holds: in 自拆分 for goods sold by the piece.
long long PiecesOf(const QString& quantity, const QString& openPieces) {
    // An empty 数量 means the line was kept in 自拆分, so the pieces are read from there instead.
    return ToInt(quantity.isEmpty() ? openPieces : quantity);
}

// Adds what every earlier return of the sale gave back to its lines.
Status AddEarlierReturns(StoreDatabase& store, int year, SaleForReturn& sale) {
    // Without either return table for the year no return of the sale can exist, so the lines keep
    // 已退 and the refunded amount at their zero defaults.
    for (QStringView base : {ReturnDocumentTable::kName, ReturnLineTable::kName}) {
        const Result<bool> held = HoldsYearTable(store, base, year);
        if (!held) return held.Error();
        if (!*held) return Done();
    }
    const Result<std::vector<ReturnDocument>> returns =
        ReturnDocumentTable(store, year)
            .FindEvery({{&ReturnDocument::saleNumber, sale.saleNumber}});
    if (!returns) return returns.Error();
    ReturnLineTable lines(store, year);
    for (const ReturnDocument& document : *returns) {
        const Result<std::vector<ReturnLine>> given =
            lines.FindEvery({{&ReturnLine::number, document.number}});
        if (!given) return given.Error();
        for (const ReturnLine& back : *given) {
            const int at = ToInt(back.lineNumber);
            // A stored 行号 is a 1-based position among the sale's lines as LoadSaleForReturn
            // numbered them; one outside that range matches no line and is passed over.
            if (at < 1 || at > static_cast<int>(sale.lines.size())) continue;
            SaleLineForReturn& line = sale.lines[static_cast<std::size_t>(at - 1)];
            // A label's line comes back whole: each return of it is its one piece.
            line.returned += line.weight.isEmpty() ? PiecesOf(back.quantity, back.openPieces) : 1;
            // An empty sum, as when the stored subtotal cannot be read, stops the load and names
            // the return that holds it.
            std::optional<Money> refunded =
                std::optional<Money>(line.refunded) + Money::FromText(back.subtotal);
            if (!refunded) {
                return Fail(QStringLiteral("退货单“%1”的金额无法读取。").arg(document.number));
            }
            line.refunded = *refunded;
        }
    }
    return Done();
}

// The next return number of the day of `at`: its date and the count of that day's returns in
// the year's 退货单, plus one, in four digits.
Result<QString> NextReturnNumber(StoreDatabase& store, DateTime at) {
    const DateParts day = SplitDateTime(at);
    // The prefix is the day as yyyymmdd with zero padding, so all numbers of one day share it.
    const QString prefix = QStringLiteral("%1%2%3")
                               .arg(day.year, 4, 10, QLatin1Char('0'))
                               .arg(day.month, 2, 10, QLatin1Char('0'))
                               .arg(day.day, 2, 10, QLatin1Char('0'));
    const Result<std::vector<ReturnDocument>> ofDay =
        ReturnDocumentTable(store, day.year)
            .FindContaining(&ReturnDocument::number, prefix, {&ReturnDocument::number});
    if (!ofDay) return ofDay.Error();
    // FindContaining can also match the prefix further inside a number, so only numbers that start
    // with it are counted.
    const auto count = std::count_if(ofDay->begin(), ofDay->end(), [&prefix](const auto& r) {
        return r.number.startsWith(prefix);
    });
    // With returns ending 0001 and 0002 already stored for the day, count is 2 and the new number
    // ends 0003. Four is only the minimum width, so a day's 10000th return gets five digits.
    return prefix + QStringLiteral("%1").arg(count + 1, 4, 10, QLatin1Char('0'));
}

// Puts returned goods back into the stock record the sale took them from (the first record of
// the line's barcode and name), undoing what the sale did: ordinary goods go back to 数量 at
// their purchase price; goods sold by the piece go back to the loose pieces, and when those go
// below zero (the sale had opened a new pack) whole packs go back to 数量. No such record is no
// failure: the sale changed no stock either.
Status RaiseStock(StoreDatabase& store, const SaleLineForReturn& line, long long pieces) {
    StockTable stock(store);
    const Result<std::optional<StockRecord>> found =
        stock.FindFirst({{&StockRecord::barcode, line.barcode}, {&StockRecord::name, line.name}});
    if (!found) return found.Error();
    if (!*found) return Done();
    const StockRecord& record = **found;
    // Weighed goods take back the weight the sale took off, exactly.
    if (IsWeighedGoods(record) || !line.weight.isEmpty()) {
        // A labelled line hands back its stored weight; goods the stock record marks as weighed
        // but sold without a label take back the piece count as a weight.
        const Decimal back = line.weight.isEmpty() ? Decimal::FromText(ToText(pieces))
                                                   : Decimal::FromText(line.weight);
        return ChangeWeighedStock(stock, record, back);
    }
    const long long quantity = ToInt(record.quantity);

    if (!line.byPiece) {
        const long long held = quantity + pieces;
        // The stock value is recomputed from the record's cost for the new quantity; if it cannot
        // be computed, nothing is written and the return fails.
        const std::optional<Money> value = StockValue(Decimal::FromText(record.cost), held);
        if (!value)
            return Fail(QStringLiteral("商品“%1”的库存金额超出可计算的范围。").arg(line.name));
        return stock.Set(record.rowId, {{&StockRecord::quantity, ToText(held)},
                                        {&StockRecord::value, value->ToText()}});
    }
    const Result<std::optional<CatalogueRecord>> catalogue =
        CatalogueTable(store).FindFirst({{&CatalogueRecord::barcode, line.barcode}});
    if (!catalogue) return catalogue.Error();
    // With no catalogue record for the barcode the pack size is 0, so only the loose pieces
    // change.
    const long long packPieces = *catalogue ? ToInt((*catalogue)->packPieces) : 0;
    const long long open = ToInt(record.openPieces) - pieces;
    // A pack size of 0 (or less) makes up no pack: the loose pieces just go down.
    if (open >= 0 || packPieces <= 0) {
        return stock.Set(record.rowId, {{&StockRecord::openPieces, ToText(open)}});
    }
    // Packs are rounded up. With a pack of 10, 3 loose and 5 returned, open is -2 and packs is 1,
    // so 数量 rises by 1 and 自拆分 becomes 8.
    const long long packs = (-open + packPieces - 1) / packPieces;
    return stock.Set(record.rowId, {{&StockRecord::quantity, ToText(quantity + packs)},
                                    {&StockRecord::openPieces, ToText(open + packs * packPieces)}});
}

// The returned lines of a sale for the quantities asked, with their refunds; the reason when
// a quantity cannot come back.
Result<ReturnDone> PlanReturn(const SaleForReturn& sale,
                              const std::map<int, long long>& quantities) {
    // Lines are pushed in the map's key order, which is 行号 order, so they follow the sale's order;
    // BookReturn relies on this to pair them with the sale's lines.
    ReturnDone plan;
    plan.saleNumber = sale.saleNumber;
    plan.method = sale.paymentMethod;
    std::optional<Money> total = Money();
    for (const auto& [lineNumber, pieces] : quantities) {
        if (lineNumber < 1 || lineNumber > static_cast<int>(sale.lines.size())) {
            return Fail(
                QStringLiteral("销售单“%1”没有第%2行商品。").arg(sale.saleNumber).arg(lineNumber));
        }
        const SaleLineForReturn& line = sale.lines[static_cast<std::size_t>(lineNumber - 1)];
        // The checks run line by line, so the first bad quantity decides the reason and no plan is
        // returned.
        if (pieces < 0) {
            return Fail(QStringLiteral("商品“%1”的退货数量必须是不小于0的整数。").arg(line.name));
        }
        if (pieces > line.Returnable()) {
            return Fail(
                QStringLiteral("商品“%1”最多还能退 %2 件。").arg(line.name).arg(line.Returnable()));
        }
        // A 0 adds no line, so a map holding only zeros ends in the 没有要退的商品 failure.
        if (pieces == 0) continue;
        const std::optional<Money> refund = LineRefund(line, pieces);
        total += refund;
        // An empty total stops the plan with the out-of-range reason.
        if (!total) return Fail(QStringLiteral("退款金额超出范围。"));
        plan.lines.push_back({line.name, pieces, line.unitPrice, *refund, line.weight});
        plan.pieces += pieces;
    }
    if (plan.lines.empty()) return Fail(QStringLiteral("没有要退的商品。"));
    plan.refund = *total;
    return plan;
}

// Takes a return of a member's sale back on the member. A member no longer in the store has
// nothing to take back.
Status ReturnOnMember(StoreDatabase& store, const SaleForReturn& sale, Money refund) {
    MemberTable members(store);
    const Result<std::optional<MemberRecord>> found =
        members.FindFirst({{&MemberRecord::account, sale.cardNumber}});
    if (!found) return found.Error();
    if (!*found) return Done();
    const MemberRecord& member = **found;
    // An unreadable 消费总额 counts as 0, and a refund larger than what was spent leaves 0 rather than
    // a negative amount.
    const Money spent = Money::FromText(member.spendTotal).value_or(Money());
    const Money spentLeft = spent > refund ? *(spent - refund) : Money();
    const long long points = ToInt(member.points);
    // Points come back per whole yuan of the refund, cents dropped: a refund of 1299 cents takes
    // 12 points, and the points never go below 0.
    const long long pointsBack = refund.Cents() > 0 ? refund.Cents() / 100 : 0;
    MemberTable::Values values{{&MemberRecord::spendTotal, spentLeft.ToText()},
                               {&MemberRecord::points, ToText(std::max(0LL, points - pointsBack))}};
    // Only a sale paid from the member's balance puts the refund back onto 现金余额; other payment
    // methods leave it as it is.
    if (sale.paymentMethod == MemberBalanceMethod()) {
        const std::optional<Money> balance =
            Money::FromText(member.cashBalance).value_or(Money()) + std::optional<Money>(refund);
        if (!balance) return Fail(QStringLiteral("会员余额超出可计算的范围。"));
        values.push_back({&MemberRecord::cashBalance, balance->ToText()});
    }
    // Spend, points and, for a balance sale, 现金余额 go in one Set call; its failure is returned as
    // this step's failure.
    if (!members.Set(member.rowId, values)) {
        return Fail(QStringLiteral("会员记录未能写入数据库，本次退货未保存。"));
    }
    return Done();
}

}  // namespace

// Sold 3 with 1 returned gives 2; a line sold with a minus quantity has sold below returned and
// gives 0.
long long SaleLineForReturn::Returnable() const { return std::max(0LL, sold - returned); }

Result<SaleForReturn> LoadSaleForReturn(StoreDatabase& store, const QString& saleNumber,
                                        DateTime now) {
    // Full-width characters are folded before trimming, so a number typed in full-width finds the
    // same sale.
    const QString number = FoldFullWidth(saleNumber).trimmed();
    if (number.isEmpty()) return Fail(QStringLiteral("请输入要退货的销售单号。"));
    const int year = Year(now);
    // The year check comes before any database read, so a number of another year fails with its
    // own reason even when that year's tables exist.
    if (IsOfAnotherYear(number, year)) {
        return Fail(QStringLiteral("销售单“%1”不是本年度的单据，不能退货。").arg(number));
    }
    if (!store.IsOpen()) return Fail(QStringLiteral("数据库没有打开，不能退货。"));
    // One not-found failure serves both a missing year table and a missing document, so the
    // cashier sees the same reason for either.
    const Failure unknown = Fail(QStringLiteral("没有找到销售单“%1”。").arg(number));
    for (QStringView base : {SalesDocumentTable::kName, SalesLineTable::kName}) {
        const Result<bool> held = HoldsYearTable(store, base, year);
        if (!held) return held.Error();
        if (!*held) return unknown;
    }
    const Result<std::optional<SalesDocument>> document =
        SalesDocumentTable(store, year).FindFirst({{&SalesDocument::number, number}});
    if (!document) return document.Error();
    if (!*document) return unknown;

    SaleForReturn sale;
    sale.saleNumber = number;
    sale.cardNumber = (*document)->cardNumber;
    // 现金 stands until a payment record names a method; a year without a payment table keeps it.
    sale.paymentMethod = CashMethod();
    const Result<bool> paymentsHeld = HoldsYearTable(store, PaymentTable::kName, year);
    if (!paymentsHeld) return paymentsHeld.Error();
    if (*paymentsHeld) {
        const Result<std::optional<PaymentRecord>> payment =
            PaymentTable(store, year).FindFirst({{&PaymentRecord::saleNumber, number}});
        if (!payment) return payment.Error();
        // A sale stored before payments were kept was paid in cash.
        if (*payment && !(*payment)->method.isEmpty()) sale.paymentMethod = (*payment)->method;
    }

    const Result<std::vector<SalesLine>> lines =
        SalesLineTable(store, year).FindEvery({{&SalesLine::number, number}});
    if (!lines) return lines.Error();
    for (const SalesLine& stored : *lines) {
        SaleLineForReturn line;
        // 行号 is the position in the order FindEvery gives the lines; AddEarlierReturns and
        // BookReturn match stored 行号 against it, so it holds only while that order stays the same.
        line.lineNumber = static_cast<int>(sale.lines.size()) + 1;
        line.category = stored.category;
        line.brand = stored.brand;
        line.barcode = stored.barcode;
        line.name = stored.name;
        line.unit = stored.unit;
        line.spec = stored.spec;
        line.mainParameter = stored.mainParameter;
        line.parameter = stored.parameter;
        // A line counts as sold by the piece only when 数量 is empty and 自拆分 is not.
        line.byPiece = stored.quantity.isEmpty() && !stored.openPieces.isEmpty();
        line.sold = PiecesOf(stored.quantity, stored.openPieces);
        // A weight in 数量 replaces the piece count read above with 1 and keeps the weight, so it
        // can be put back exactly.
        if (IsWeightText(stored.quantity)) {
            line.weight = stored.quantity;
            line.sold = 1;
        }
        const std::optional<Money> unitPrice = Money::FromText(stored.unitPrice);
        const std::optional<Money> subtotal = Money::FromText(stored.subtotal);
        if (!unitPrice || !subtotal) {
            return Fail(QStringLiteral("销售单“%1”的金额无法读取，不能退货。").arg(number));
        }
        line.unitPrice = *unitPrice;
        line.subtotal = *subtotal;
        sale.lines.push_back(line);
    }
    // Earlier returns are added last, once every line is in place to receive them.
    if (const Status added = AddEarlierReturns(store, year, sale); !added) return added.Error();
    return sale;
}

std::optional<Money> LineRefund(const SaleLineForReturn& line, long long pieces) {
    // Zero or a negative count pays nothing.
    if (pieces <= 0) return Money();
    // Sold 3 at 3.33 with 单项合计 9.00: returning 1 pays 3.33; returning the other 2 then completes
    // the line and pays 9.00 - 3.33 = 5.67, not 6.66. A scale label's line (sold 1) always
    // completes and refunds its 单项合计 less any earlier refund.
    if (line.returned + pieces == line.sold) {
        return std::optional<Money>(line.subtotal) - line.refunded;
    }
    return line.unitPrice.Times(pieces);
}

Result<long long> ReadReturnQuantity(const SaleLineForReturn& line, const QString& typed) {
    // A blank entry, after full-width characters are folded, means nothing comes back from the
    // line.
    if (FoldFullWidth(typed).trimmed().isEmpty()) return 0LL;
    const std::optional<long long> pieces = ReadQuantityEntry(typed);
    // A scale label's line gets its own reason for any entry outside 0 to what may come back,
    // unreadable text included, naming its weight and the values it takes.
    if (!line.weight.isEmpty() && (!pieces || *pieces < 0 || *pieces > line.Returnable())) {
        return Fail(
            QStringLiteral("商品“%1”按秤码标签售出（%2kg），只能整件退回：本次退填 %3。")
                .arg(line.name, line.weight,
                     line.Returnable() > 0 ? QStringLiteral("1 或 0") : QStringLiteral("0")));
    }
    if (!pieces || *pieces < 0) {
        return Fail(QStringLiteral("本次退须是 0 到 %1 之间的整数。").arg(line.Returnable()));
    }
    if (*pieces > line.Returnable()) {
        return Fail(
            QStringLiteral("商品“%1”最多还能退 %2 件。").arg(line.name).arg(line.Returnable()));
    }
    return *pieces;
}

Result<ReturnDone> BookReturn(StoreDatabase& store, const QString& saleNumber,
                              const std::map<int, long long>& quantities, DateTime now) {
    if (!store.IsOpen()) return Fail(QStringLiteral("数据库没有打开，本次退货未保存。"));
    const int year = Year(now);
    ReturnDone done;
    // `done` is captured by reference: write fills it and count reads its number, so count means
    // something only after write has set returnNumber.
    DocumentBooking booking;
    // The sale is read again inside the transaction: what has come back of it is what the
    // store holds now, not what a window showed a while ago.
    booking.write = [&]() -> Status {
        // The year's return tables are made here when missing, so the first return of a year can
        // be written.
        if (!store.EnsureYearTables(year)) {
            return Fail(QStringLiteral("本年度的退货单据表无法建立。"));
        }
        const Result<SaleForReturn> sale = LoadSaleForReturn(store, saleNumber, now);
        if (!sale) return sale.Error();
        Result<ReturnDone> plan = PlanReturn(*sale, quantities);
        if (!plan) return plan.Error();
        const Result<QString> number = NextReturnNumber(store, now);
        if (!number) return number.Error();
        done = std::move(plan).Value();
        done.returnNumber = *number;
        done.time = now;

        const ReturnDocument document{0,
                                      done.returnNumber,
                                      done.saleNumber,
                                      ToText(done.pieces),
                                      done.refund.ToText(),
                                      DateTimeText(now),
                                      QString(),
                                      done.method};
        if (!ReturnDocumentTable(store, year).Append(document)) {
            return Fail(QStringLiteral("退货单未能写入数据库，本次退货未保存。"));
        }
        ReturnLineTable lines(store, year);
        std::size_t next = 0;
        // The sale's lines are walked in order with the same skip rule as PlanReturn (not asked,
        // or 0), so done.lines[next] is the plan line for this sale line.
        for (const SaleLineForReturn& line : sale->lines) {
            const auto asked = quantities.find(line.lineNumber);
            if (asked == quantities.end() || asked->second == 0) continue;
            const ReturnDone::Line& back = done.lines[next++];
            ReturnLine written;
            written.number = done.returnNumber;
            written.lineNumber = ToText(line.lineNumber);
            written.category = line.category;
            written.brand = line.brand;
            written.barcode = line.barcode;
            written.name = line.name;
            written.unit = line.unit;
            written.spec = line.spec;
            written.mainParameter = line.mainParameter;
            written.parameter = line.parameter;
            // The quantity goes into the field the sale used: 自拆分 for a piece line, 数量 otherwise,
            // and a scale label's line writes its weight, not its piece count.
            written.unitPrice = line.unitPrice.ToText();
            (line.byPiece ? written.openPieces : written.quantity) =
                line.weight.isEmpty() ? ToText(back.quantity) : line.weight;
            written.subtotal = back.refund.ToText();
            // Stock is raised right after each line is appended; either failure fails the whole
            // write step and names the goods.
            if (!lines.Append(written) || !RaiseStock(store, line, back.quantity)) {
                return Fail(QStringLiteral("商品“") + line.name +
                            QStringLiteral("”的退货记录或库存未能写入数据库，本次退货未保存。"));
            }
        }
        // Only a sale carrying a 客户卡号 touches the member table, and that result is the step's
        // result.
        if (!sale->cardNumber.isEmpty()) return ReturnOnMember(store, *sale, done.refund);
        return Done();
    };
    // count looks up 退货单 by the number write gave, for BookDocument to see how many were stored.
    booking.count = [&]() -> Result<std::size_t> {
        const Result<std::vector<ReturnDocument>> found =
            ReturnDocumentTable(store, year)
                .FindEvery({{&ReturnDocument::number, done.returnNumber}});
        if (!found) return found.Error();
        return found->size();
    };
    // These reasons go to BookDocument alongside write and count.
    booking.notStored = QStringLiteral("退货单未能写入数据库，本次退货未保存。");
    booking.unknown = QStringLiteral(
        "数据库出错，无法确认本次退货是否已保存，请重新输入该销售单号查看已退数量。");
    const Status booked = BookDocument(store, booking);
    if (!booked) return booked.Error();
    return done;
}

std::vector<ReceiptRow> ReturnReceiptRows(const ShopDetails& shop, const ReturnDone& done) {
    using Kind = ReceiptRow::Kind;
    std::vector<ReceiptRow> rows;
    // pair puts a left and a right text on one row; only the refund row is large.
    auto pair = [&rows](const QString& left, const QString& right, bool large = false) {
        rows.push_back({Kind::kLeftRight, left, right, large});
    };
    auto rule = [&rows] { rows.push_back({Kind::kRule, QString(), QString(), false}); };

    AppendShopHeader(rows, shop);
    rows.push_back({Kind::kCentred, QStringLiteral("退货单"), QString(), true});
    rule();
    pair(QStringLiteral("退货单号：") + done.returnNumber, QString());
    pair(QStringLiteral("原销售单号：") + done.saleNumber, QString());
    pair(QStringLiteral("时间：") + DateTimeText(done.time), QString());
    rule();
    for (const ReturnDone::Line& line : done.lines) {
        pair(line.name, QString());
        // A scale label's line shows its weight in kg instead of the piece count.
        const QString quantity =
            line.weight.isEmpty() ? ToText(line.quantity) : line.weight + QStringLiteral("kg");
        pair(QStringLiteral("  %1 × %2").arg(quantity, CentsText(line.unitPrice)),
             CentsText(line.refund));
    }
    rule();
    // 件数 is the sum of returned pieces, a scale label's line counting as 1.
    pair(QStringLiteral("件数"), ToText(done.pieces));
    pair(QStringLiteral("退款"), CentsText(done.refund), true);
    pair(QStringLiteral("支付方式"), done.method);
    rule();
    rows.push_back({Kind::kCentred, QStringLiteral("谢谢惠顾"), QString(), false});
    return rows;
}

}  // namespace varnhold
