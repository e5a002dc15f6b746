/*
 * Keeps lists of values typed before in the option table: each list is one text field of
 * OptionRecord, chosen by member pointer, so one row may carry a value of several lists. Reading
 * skips empty fields; remembering a new value fills that field's first empty row or appends a row.
 * Adjustment reasons are stored as an index into a fixed list.
 */
#include "store/OptionLists.h"

#include "common/Convert.h"

namespace varnhold {

QStringList OptionValues(StoreDatabase& store, QString OptionRecord::*list) {
    QStringList values;
    OptionTable options(store);
    const Status read = options.ForEach([&](const OptionRecord& record) {
        if (!(record.*list).isEmpty()) values << record.*list;
        return true;
    });
    // A failed read answers an empty list rather than part of one.
    if (!read) values.clear();
    return values;
}

Status RememberOption(StoreDatabase& store, QString OptionRecord::*list, const QString& value) {
    // An empty value is never stored, since empty fields count as free slots.
    if (value.isEmpty()) return Done();
    OptionTable options(store);
    // A refused commit leaves no step's reason behind.
    Failure why = Fail(QStringLiteral("数据库操作失败。"));
    const auto failed = [&why](const Status& step) {
        why = step.Error();
        return false;
    };
    const bool stored = store.RunInTransaction([&] {
        std::optional<long long> firstEmpty;
        bool known = false;
        // The scan stops at the first row already holding the value; otherwise it notes the first
        // row whose field is empty.
        const Status read = options.ForEach([&](const OptionRecord& record) {
            if (record.*list == value) {
                known = true;
                return false;
            }
            if (!firstEmpty && (record.*list).isEmpty()) firstEmpty = record.rowId;
            return true;
        });
        if (!read) return failed(read);
        if (known) return true;
        OptionRecord row;
        row.*list = value;
        // Writing only this field into a free row leaves that row's other lists untouched.
        const Status written =
            firstEmpty ? options.Set(*firstEmpty, {{list, value}}) : options.Append(row);
        return written ? true : failed(written);
    });
    if (!stored) return why;
    return Done();
}

const QStringList& AdjustmentReasons() {
    static const QStringList reasons = {QStringLiteral("修正录入时的错误"),
                                        QStringLiteral("程序问题"),
                                        QStringLiteral("根据市场调整价格")};
    return reasons;
}

QString AdjustmentReasonText(const QString& storedReason) {
    // Example: "2" gives 根据市场调整价格; a number outside 0 to 2 gives an empty text.
    const int index = ToInt(storedReason);
    // A stored text that is no number reads as 0, the first reason, as every number is read.
    return index >= 0 && index < AdjustmentReasons().size() ? AdjustmentReasons().at(index)
                                                            : QString();
}

}  // namespace varnhold
