/*
 * Runs a stock count against the store database. StartCount opens a count numbered by day,
 * AddToCount and SetCountedQuantity add to or overwrite its lines in the open-count tables, and
 * LoadOpenCount rebuilds the page rows, with costs read from stock. FinishCount books the count
 * into the year's count document and line tables, sets the quantity and value of each counted
 * stock record, and deletes the open-count rows; AbandonCount deletes those rows without touching
 * stock. Quantities are kept as text, read back with Decimal::FromText, and written with
 * WeightText for goods sold by weight.
 */
#include "stocktake/StockCount.h"

#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <unordered_map>

#include "common/Convert.h"
#include "store/DocumentBooking.h"
#include "store/ScaleGoods.h"
#include "store/StoreDatabase.h"
#include "store/Tables.h"

namespace varnhold {
namespace {

// A number whose ToText yields nothing is written as "0".
QString TextOf(const Decimal& number) { return number.ToText().value_or(QStringLiteral("0")); }

// A quantity of goods sold by weight is written as a weight, of other goods as it is.
QString QuantityTextOf(const Decimal& number, bool weighed) {
    // When the number can't be written, weighed goods fall back to "0.000" and other goods to "0",
    // so a stored quantity is never empty.
    return weighed ? WeightText(number).value_or(QStringLiteral("0.000")) : TextOf(number);
}

// The cost a count values its differences at: 综合进价 where the stock has one, else 进价.
Decimal UnitCostOf(const StockRecord& stock) {
    // A 综合进价 of only spaces counts as missing, so the cost falls back to 进价.
    return Decimal::FromText(stock.averageCost.trimmed().isEmpty() ? stock.cost
                                                                   : stock.averageCost);
}

// When the stock record is gone, unitCost and weighed keep the values CountRow starts with.
CountRow RowOf(const OpenCountLine& line, const std::optional<StockRecord>& stock) {
    CountRow row;
    row.lineId = line.rowId;
    row.stockRecord = line.stockRecord.toLongLong();
    row.barcode = line.barcode;
    row.name = line.name;
    row.unit = line.unit;
    row.spec = line.spec;
    row.book = Decimal::FromText(line.bookQuantity);
    row.counted = Decimal::FromText(line.countedQuantity);
    if (stock) {
        row.unitCost = UnitCostOf(*stock);
        row.weighed = IsWeighedGoods(*stock);
    }
    return row;
}

// The line of a stock record in the count under way, if it was counted.
Result<std::optional<OpenCountLine>> LineOf(StoreDatabase& store, const QString& number,
                                            const QString& barcode, long long stockRecord) {
    // The lookup is by barcode and count number, and the loop then picks the stock record, because
    // several stock records can share one barcode.
    const Result<std::vector<OpenCountLine>> lines = OpenCountLineTable(store).FindEvery(
        {{&OpenCountLine::barcode, barcode}, {&OpenCountLine::number, number}});
    if (!lines) return lines.Error();
    for (const OpenCountLine& line : *lines) {
        if (line.stockRecord.toLongLong() == stockRecord) return std::optional<OpenCountLine>(line);
    }
    return std::optional<OpenCountLine>();
}

Result<OpenCountInfo> RequireOpenCount(StoreDatabase& store) {
    const Result<std::optional<OpenCountInfo>> open = FindOpenCount(store);
    if (!open) return open.Error();
    // This turns "no open count" into a failure for the callers that need an open count.
    if (!*open) return Fail(QStringLiteral("没有正在进行的盘点，请先开始盘点。"));
    return **open;
}

// Builds eight digits by padding the year to 4 places and the month and day to 2 each.
QString DayPrefix(DateTime at) {
    const DateParts day = SplitDateTime(at);
    return QStringLiteral("%1%2%3")
        .arg(day.year, 4, 10, QLatin1Char('0'))
        .arg(day.month, 2, 10, QLatin1Char('0'))
        .arg(day.day, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString CountRow::QuantityText(const Decimal& quantity) const {
    return QuantityTextOf(quantity, weighed);
}

std::optional<Money> CountRow::DifferenceValue() const {
    // Difference times unitCost, rounded to cents. When that gives nothing, the cell is left blank
    // and TotalsOf fails.
    return Difference().Times(unitCost).RoundedToCents();
}

// Sums the values by the sign of the difference. Lost value is negative, so subtracting it keeps
// losses positive, and a zero difference counts in neither total. Example: +2 at 3.00 and −1 at
// 5.00 give gains 6.00 and losses 5.00, with one kind each. Any value or sum that comes out empty
// makes the whole answer nullopt.
std::optional<CountTotals> TotalsOf(const std::vector<CountRow>& rows) {
    CountTotals totals;
    std::optional<Money> gains = Money();
    std::optional<Money> losses = Money();
    for (const CountRow& row : rows) {
        const std::optional<Money> value = row.DifferenceValue();
        if (!value) return std::nullopt;
        const Decimal difference = row.Difference();
        if (difference > Decimal()) {
            ++totals.gainKinds;
            gains += value;
        } else if (difference < Decimal()) {
            ++totals.lossKinds;
            losses = losses - value;
        }
    }
    if (!gains || !losses) return std::nullopt;
    totals.gains = *gains;
    totals.losses = *losses;
    return totals;
}

bool IsWeightUnit(const QString& unit) {
    static const QStringList kUnits{
        QStringLiteral("斤"), QStringLiteral("公斤"), QStringLiteral("千克"), QStringLiteral("kg"),
        QStringLiteral("KG"), QStringLiteral("克"),   QStringLiteral("g")};
    // The unit is trimmed, so " kg " matches; matching is otherwise exact, which is why both kg
    // and KG are listed.
    return kUnits.contains(unit.trimmed());
}

// Reads "N*barcode" as N pieces, where N has 1 to 4 digits; "12*690" gives {12, "690"}. Text with
// no star, or with a longer number, counts as 1 piece of the whole text.
CountScan ReadCountScan(const QString& typed) {
    // Folded first, so that "３＊690" reads as "3*690"; the barcode itself is taken as typed.
    static const QRegularExpression kCounted(QStringLiteral("^([0-9]{1,4})\\*(.+)$"));
    const QRegularExpressionMatch match = kCounted.match(FoldFullWidth(typed));
    if (!match.hasMatch()) return {1, typed};
    const long long pieces = match.captured(1).toLongLong();
    // "0*690" is not read as zero pieces; it counts as one piece of the whole text.
    if (pieces == 0) return {1, typed};
    return {pieces, typed.mid(match.capturedStart(2))};
}

Result<Decimal> ReadCountedQuantity(const QString& typed, const QString& unit, bool weighed) {
    // Whole quantities take 1 to 9 digits. In kWeight the lookahead requires a digit, either first
    // or right after a leading point, so ".5" and "5." pass while "" and "." fail; up to 3
    // decimals are allowed. Neither pattern accepts a sign.
    static const QRegularExpression kWhole(QStringLiteral("^[0-9]{1,9}$"));
    static const QRegularExpression kWeight(
        QStringLiteral("^(?=\\.?[0-9])[0-9]{0,9}(\\.[0-9]{0,3})?$"));
    const QString text = FoldFullWidth(typed).trimmed();
    // Either the weighed flag or a weight unit selects the decimal rule, so a row in 斤 accepts
    // decimals.
    if (weighed || IsWeightUnit(unit)) {
        if (!kWeight.match(text).hasMatch()) {
            return Fail(QStringLiteral("实盘数量须是不小于0的数，最多3位小数。"));
        }
    } else if (!kWhole.match(text).hasMatch()) {
        return Fail(QStringLiteral("实盘数量须是不小于0的整数。"));
    }
    return Decimal::FromText(text);
}

Result<std::optional<OpenCountInfo>> FindOpenCount(StoreDatabase& store) {
    // The first row is the open count; StartCount adds a row only when none is found.
    const Result<std::optional<OpenCount>> open = OpenCountTable(store).FindFirst({});
    if (!open) return open.Error();
    if (!*open) return std::optional<OpenCountInfo>();
    return std::optional<OpenCountInfo>(OpenCountInfo{(*open)->number, (*open)->startTime});
}

Result<CountSheet> LoadOpenCount(StoreDatabase& store) {
    const Result<OpenCountInfo> open = RequireOpenCount(store);
    if (!open) return open.Error();
    CountSheet sheet;
    sheet.count = *open;
    const Result<std::vector<OpenCountLine>> lines =
        OpenCountLineTable(store).FindEvery({{&OpenCountLine::number, open->number}});
    if (!lines) return lines.Error();
    // The costs come from the stock, one lookup per barcode.
    std::map<QString, std::vector<StockRecord>> stockOf;
    for (const OpenCountLine& line : *lines) {
        auto known = stockOf.find(line.barcode);
        if (known == stockOf.end()) {
            Result<std::vector<StockRecord>> found =
                StockTable(store).FindEvery({{&StockRecord::barcode, line.barcode}});
            if (!found) return found.Error();
            known = stockOf.emplace(line.barcode, std::move(found).Value()).first;
        }
        const long long id = line.stockRecord.toLongLong();
        const auto stock = std::find_if(known->second.begin(), known->second.end(),
                                        [id](const StockRecord& r) { return r.rowId == id; });
        sheet.rows.push_back(RowOf(line, stock == known->second.end()
                                             ? std::nullopt
                                             : std::optional<StockRecord>(*stock)));
    }
    return sheet;
}

// The serial is the number of the year's finished counts whose number begins with today's prefix,
// plus the open count if its number does too, plus one. Two finished today and none open gives
// prefix + "0003".
Result<QString> NextCountNumber(StoreDatabase& store, DateTime now) {
    const QString prefix = DayPrefix(now);
    long long ofDay = 0;
    CountDocumentTable finished(store, Year(now));
    // Before the year's first count is finished the year table may not exist yet, and then only
    // the open count is counted.
    if (store.TableExists(finished.Name())) {
        const Result<std::vector<CountDocument>> found =
            finished.FindContaining(&CountDocument::number, prefix, {&CountDocument::number});
        if (!found) return found.Error();
        // startsWith keeps only the numbers that begin with the prefix.
        ofDay += std::count_if(found->begin(), found->end(), [&prefix](const CountDocument& d) {
            return d.number.startsWith(prefix);
        });
    }
    const Result<std::optional<OpenCountInfo>> open = FindOpenCount(store);
    if (!open) return open.Error();
    if (*open && (*open)->number.startsWith(prefix)) ++ofDay;
    return prefix + QStringLiteral("%1").arg(ofDay + 1, 4, 10, QLatin1Char('0'));
}

Result<QString> StartCount(StoreDatabase& store, DateTime now) {
    if (!store.IsOpen()) return Fail(QStringLiteral("数据库没有打开，不能盘点。"));
    // This starts as a failure with empty text, and each path inside the transaction overwrites
    // it.
    Result<QString> number = Fail(QString());
    const bool stored = store.RunInTransaction([&] {
        const Result<std::optional<OpenCountInfo>> open = FindOpenCount(store);
        if (!open) {
            number = open.Error();
            return false;
        }
        if (*open) {
            number =
                Fail(QStringLiteral("盘点单“%1”尚未完成，请先完成或放弃它。").arg((*open)->number));
            return false;
        }
        number = NextCountNumber(store, now);
        if (!number) return false;
        const Status added = OpenCountTable(store).Append(OpenCount{0, *number, DateTimeText(now)});
        if (!added) number = added.Error();
        return added.Ok();
    });
    // When the transaction did not commit but number still holds a number, the caller gets a write
    // failure instead of a number that was never stored.
    if (!stored && number) return Fail(QStringLiteral("盘点未能开始：数据库写入失败。"));
    return number;
}

Result<std::vector<StockRecord>> FindCountGoods(StoreDatabase& store, const QString& barcode) {
    if (barcode.isEmpty()) return Fail(QStringLiteral("不能查找空条码！"));
    Result<std::vector<StockRecord>> found =
        StockTable(store).FindEvery({{&StockRecord::barcode, barcode}});
    // An empty result is turned into a failure, so a success always holds at least one record.
    if (found && found->empty()) return Fail(QStringLiteral("没有找到与此条码相关的信息。"));
    return found;
}

Result<CountRow> AddToCount(StoreDatabase& store, const StockRecord& goods, const Decimal& pieces) {
    const Result<OpenCountInfo> open = RequireOpenCount(store);
    if (!open) return open.Error();
    OpenCountLineTable lines(store);
    const Result<std::optional<OpenCountLine>> line =
        LineOf(store, open->number, goods.barcode, goods.rowId);
    if (!line) return line.Error();
    // Counting goods again adds to the counted quantity: 3 already counted plus 2 scanned gives 5.
    if (*line) {
        OpenCountLine counted = **line;
        counted.countedQuantity = QuantityTextOf(
            Decimal::FromText(counted.countedQuantity) + pieces, IsWeighedGoods(goods));
        if (const Status set = lines.Set(
                counted.rowId, {{&OpenCountLine::countedQuantity, counted.countedQuantity}});
            !set) {
            return set.Error();
        }
        return RowOf(counted, goods);
    }
    // A new line records the stock quantity at this moment as 账面数量, and FinishCount later carries
    // over any movement since then.
    OpenCountLine added{0,
                        open->number,
                        ToText(goods.rowId),
                        goods.barcode,
                        goods.name,
                        goods.unit,
                        goods.spec,
                        QuantityTextOf(Decimal::FromText(goods.quantity), IsWeighedGoods(goods)),
                        QuantityTextOf(pieces, IsWeighedGoods(goods))};
    if (const Status appended = lines.Append(added); !appended) return appended.Error();
    // The line is read back after appending so that the row carries its new row id, which PutRow
    // matches on.
    const Result<std::optional<OpenCountLine>> stored =
        LineOf(store, open->number, goods.barcode, goods.rowId);
    if (!stored) return stored.Error();
    if (!*stored) return Fail(QStringLiteral("盘点记录未能写入数据库。"));
    return RowOf(**stored, goods);
}

Result<CountRow> SetCountedQuantity(StoreDatabase& store, const CountRow& row,
                                    const QString& typed) {
    // The typed text is checked before the database is touched.
    const Result<Decimal> counted = ReadCountedQuantity(typed, row.unit, row.weighed);
    if (!counted) return counted.Error();
    const Result<OpenCountInfo> open = RequireOpenCount(store);
    if (!open) return open.Error();
    const Result<std::optional<OpenCountLine>> line =
        LineOf(store, open->number, row.barcode, row.stockRecord);
    if (!line) return line.Error();
    // The line must still exist and be the same row the page shows; otherwise the count was
    // finished or abandoned meanwhile.
    if (!*line || (*line)->rowId != row.lineId) {
        return Fail(QStringLiteral("商品“%1”不在本次盘点中。").arg(row.name));
    }
    // The figure is written in the row's kind: a weighed row stores it through WeightText.
    const QString text = row.QuantityText(*counted);
    if (const Status set =
            OpenCountLineTable(store).Set(row.lineId, {{&OpenCountLine::countedQuantity, text}});
        !set) {
        return set.Error();
    }
    CountRow changed = row;
    changed.counted = *counted;
    return changed;
}

// With zeroUncounted, every stock record that was not counted and is not at zero is booked as
// counted to 0.
Result<FinishedCount> FinishCount(StoreDatabase& store, bool zeroUncounted, DateTime now,
                                  const QString& operatorName) {
    if (!store.IsOpen()) return Fail(QStringLiteral("数据库没有打开，盘点未完成。"));
    const int year = Year(now);
    FinishedCount done;
    DocumentBooking booking;
    // Everything is read again inside the transaction: the stock as it stands at the finish.
    booking.write = [&]() -> Status {
        const Result<OpenCountInfo> open = RequireOpenCount(store);
        if (!open) return open.Error();
        if (!store.EnsureYearTables(year)) {
            return Fail(QStringLiteral("本年度的盘点单据表无法建立。"));
        }
        done.number = open->number;
        OpenCountLineTable openLines(store);
        const Result<std::vector<OpenCountLine>> counted =
            openLines.FindEvery({{&OpenCountLine::number, open->number}});
        if (!counted) return counted.Error();

        // One pass over the stock finds the counted records and those a count to zero takes.
        std::unordered_map<long long, std::size_t> countedAt;
        for (std::size_t i = 0; i < counted->size(); ++i) {
            // If two lines name the same stock record, emplace keeps the first one.
            countedAt.emplace((*counted)[i].stockRecord.toLongLong(), i);
        }
        std::vector<std::optional<StockRecord>> stockOfLine(counted->size());
        std::vector<StockRecord> uncounted;
        StockTable stock(store);
        const Status passed = stock.ForEach([&](const StockRecord& record) {
            const auto at = countedAt.find(record.rowId);
            if (at != countedAt.end()) {
                stockOfLine[at->second] = record;
            } else if (zeroUncounted && Decimal::FromText(record.quantity) != Decimal()) {
                uncounted.push_back(record);
            }
            return true;
        });
        if (!passed) return passed.Error();

        CountLineTable lines(store, year);
        std::optional<Money> total = Money();
        // Writes the line and sets the stock record (if it still exists) to `quantity`.
        auto book = [&](const CountLine& base, const std::optional<StockRecord>& record,
                        const Decimal& bookQuantity, const Decimal& countedQuantity,
                        const Decimal& quantity) -> Status {
            CountLine line = base;
            const Decimal unitCost = record ? UnitCostOf(*record) : Decimal();
            const Decimal difference = countedQuantity - bookQuantity;
            const std::optional<Money> value = difference.Times(unitCost).RoundedToCents();
            total += value;
            if (!value || !total) {
                return Fail(QStringLiteral("商品“%1”的差异金额超出可计算的范围。").arg(line.name));
            }
            // Goods sold by weight are counted and kept in kilograms to the gram.
            const bool weighed = record && IsWeighedGoods(*record);
            line.number = open->number;
            line.bookQuantity = QuantityTextOf(bookQuantity, weighed);
            line.countedQuantity = QuantityTextOf(countedQuantity, weighed);
            line.difference = QuantityTextOf(difference, weighed);
            line.unitCost = TextOf(unitCost);
            line.differenceValue = value->ToText();
            // Without a stock record the line is still written, with a unit cost of 0 and no
            // category or brand.
            if (record) {
                line.category = record->category;
                line.brand = record->brand;
                const std::optional<Money> stockValue =
                    Decimal::FromText(record->cost).Times(quantity).RoundedToCents();
                if (!stockValue) {
                    return Fail(
                        QStringLiteral("商品“%1”的库存金额超出可计算的范围。").arg(line.name));
                }
                if (!stock.Set(record->rowId,
                               {{&StockRecord::quantity, QuantityTextOf(quantity, weighed)},
                                {&StockRecord::value, stockValue->ToText()}})) {
                    return Fail(QStringLiteral("商品“%1”的库存未能写入数据库，本次盘点未完成。")
                                    .arg(line.name));
                }
            }
            if (!lines.Append(line)) {
                return Fail(QStringLiteral("商品“%1”的盘点记录未能写入数据库，本次盘点未完成。")
                                .arg(line.name));
            }
            return Done();
        };

        for (std::size_t i = 0; i < counted->size(); ++i) {
            const OpenCountLine& entry = (*counted)[i];
            const std::optional<StockRecord>& record = stockOfLine[i];
            const Decimal bookQuantity = Decimal::FromText(entry.bookQuantity);
            const Decimal countedQuantity = Decimal::FromText(entry.countedQuantity);
            // What moved since the goods were first counted stays moved.
            const Decimal moved =
                record ? Decimal::FromText(record->quantity) - bookQuantity : Decimal();
            CountLine line;
            line.barcode = entry.barcode;
            line.name = entry.name;
            line.unit = entry.unit;
            line.spec = entry.spec;
            if (const Status booked =
                    book(line, record, bookQuantity, countedQuantity, countedQuantity + moved);
                !booked) {
                return booked;
            }
        }
        for (const StockRecord& record : uncounted) {
            CountLine line;
            line.barcode = record.barcode;
            line.name = record.name;
            line.unit = record.unit;
            line.spec = record.spec;
            if (const Status booked =
                    book(line, record, Decimal::FromText(record.quantity), Decimal(), Decimal());
                !booked) {
                return booked;
            }
        }

        // Records taken to zero count as kinds too.
        done.kinds = static_cast<int>(counted->size() + uncounted.size());
        done.gainOrLoss = *total;
        const CountDocument document{0,
                                     open->number,
                                     open->startTime,
                                     DateTimeText(now),
                                     ToText(done.kinds),
                                     done.gainOrLoss.ToText(),
                                     operatorName};
        if (!CountDocumentTable(store, year).Append(document)) {
            return Fail(QStringLiteral("盘点单未能写入数据库，本次盘点未完成。"));
        }
        // The open rows are deleted only after the document is appended, so any earlier failure
        // returns with the count still open.
        for (const OpenCountLine& line : *counted) {
            if (!openLines.Delete(line.rowId)) {
                return Fail(QStringLiteral("盘点中的记录未能清除，本次盘点未完成。"));
            }
        }
        if (!OpenCountTable(store).DeleteFirst({{&OpenCount::number, open->number}})) {
            return Fail(QStringLiteral("盘点中的记录未能清除，本次盘点未完成。"));
        }
        return Done();
    };
    booking.count = [&]() -> Result<std::size_t> {
        const Result<std::vector<CountDocument>> found =
            CountDocumentTable(store, year).FindEvery({{&CountDocument::number, done.number}});
        if (!found) return found.Error();
        return found->size();
    };
    booking.notStored = QStringLiteral("盘点单未能写入数据库，本次盘点未完成。");
    booking.unknown =
        QStringLiteral("数据库出错，无法确认本次盘点是否已完成，请重新打开库存盘点查看。");
    const Status booked = BookDocument(store, booking);
    if (!booked) return booked.Error();
    return done;
}

Status AbandonCount(StoreDatabase& store) {
    if (!store.IsOpen()) return Fail(QStringLiteral("数据库没有打开。"));
    Status result;
    // Only the count's lines and its open-count row are deleted; stock is never touched.
    const bool stored = store.RunInTransaction([&] {
        const Result<OpenCountInfo> open = RequireOpenCount(store);
        if (!open) {
            result = open.Error();
            return false;
        }
        OpenCountLineTable lines(store);
        const Result<std::vector<OpenCountLine>> counted =
            lines.FindEvery({{&OpenCountLine::number, open->number}});
        if (!counted) {
            result = counted.Error();
            return false;
        }
        for (const OpenCountLine& line : *counted) {
            result = lines.Delete(line.rowId);
            if (!result) return false;
        }
        const Result<bool> removed =
            OpenCountTable(store).DeleteFirst({{&OpenCount::number, open->number}});
        if (!removed) result = removed.Error();
        return removed.Ok();
    });
    // A transaction that did not commit while result still reads as success is reported as a write
    // failure.
    if (!stored && result) return Fail(QStringLiteral("盘点未能放弃：数据库写入失败。"));
    return result;
}

}  // namespace varnhold
