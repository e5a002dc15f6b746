#include "store/ScaleGoods.h"

#include <QRegularExpression>
#include <algorithm>

#include "common/Convert.h"
#include "common/Money.h"
#include "store/StoreDatabase.h"

namespace varnhold {
namespace {

bool IsDigits(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The code as a number written without leading zeros; other texts as they stand.
QString CodeKey(const QString& code) {
    if (!IsDigits(code)) return code;
    qsizetype first = 0;
    while (first + 1 < code.size() && code[first] == u'0') ++first;
    return code.mid(first);
}

// The quantity written as a weight, when it is a plain number that a weight holds exactly
// (at most three decimals); nothing for an empty or any other text, which stays as it is.
std::optional<QString> AsWeight(const QString& quantity) {
    static const QRegularExpression kPlain(QStringLiteral("^-?[0-9]+(\\.[0-9]{0,3})?$"));
    const QString text = quantity.trimmed();
    if (!kPlain.match(text).hasMatch()) return std::nullopt;
    return WeightText(Decimal::FromText(text));
}

}  // namespace

bool IsScaleCode(const QString& code) { return IsDigits(code) && code.size() <= kLongestScaleCode; }

bool IsWeighedGoods(const StockRecord& stock) { return IsScaleCode(stock.code); }

Result<QString> ReadScaleCodeEntry(const QString& typed) {
    const QString text = FoldFullWidth(typed).trimmed();
    if (text.isEmpty()) return text;
    if (!IsDigits(text) || text.size() > kLongestScaleCode) {
        return Fail(QStringLiteral("秤码只能是1到%1位数字。").arg(kLongestScaleCode));
    }
    return text;
}

bool IsSameScaleCode(const QString& a, const QString& b) {
    return !a.isEmpty() && !b.isEmpty() && CodeKey(a) == CodeKey(b);
}

Result<std::optional<StockRecord>> FindScaleGoods(StoreDatabase& store, const QString& code) {
    std::optional<StockRecord> found;
    if (code.isEmpty()) return found;
    const Status read = StockTable(store).ForEach([&](const StockRecord& record) {
        if (IsSameScaleCode(record.code, code)) found = record;
        return !found;
    });
    if (!read) return read.Error();
    return found;
}

Status SetScaleCode(StoreDatabase& store, const QString& barcode, const QString& name,
                    const QString& typed) {
    const Result<QString> code = ReadScaleCodeEntry(typed);
    if (!code) return code.Error();
    StockTable stock(store);
    Status step;
    const bool stored = store.RunInTransaction([&] {
        const Result<std::optional<StockRecord>> goods =
            stock.FindFirst({{&StockRecord::barcode, barcode}, {&StockRecord::name, name}});
        if (!goods) {
            step = goods.Error();
            return false;
        }
        if (!*goods) {
            step = Fail(QStringLiteral("库存中没有商品“%1”。").arg(name));
            return false;
        }
        // Taking the code away leaves the stock as it is: a weight such as "2.345" stays one,
        // since no whole number of pieces says the same.
        if (code->isEmpty()) {
            step = stock.Set((*goods)->rowId, {{&StockRecord::code, QString()}});
            return step.Ok();
        }
        // Any other record holding the same code refuses it, also one after the first.
        std::optional<QString> holder;
        const Status read = stock.ForEach(
            [&](const StockRecord& record) {
                if (record.rowId != (*goods)->rowId && IsSameScaleCode(record.code, *code)) {
                    holder = record.name;
                }
                return !holder;
            },
            {&StockRecord::code, &StockRecord::name});
        if (!read) {
            step = read;
            return false;
        }
        if (holder) {
            step = Fail(QStringLiteral("秤码%1已用于：%2").arg(*code, *holder));
            return false;
        }
        StockTable::Values changes{{&StockRecord::code, *code}};
        if (const std::optional<QString> weight = AsWeight((*goods)->quantity)) {
            changes.push_back({&StockRecord::quantity, *weight});
        }
        step = stock.Set((*goods)->rowId, changes);
        return step.Ok();
    });
    if (!step) return step;
    if (!stored) return Fail(QStringLiteral("数据库操作失败。"));
    return Done();
}

}  // namespace varnhold
