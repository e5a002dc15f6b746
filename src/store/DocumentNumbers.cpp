#include "store/DocumentNumbers.h"

#include "common/DateTime.h"
#include "store/Tables.h"

namespace varnhold {
namespace {

QString TwoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

// Date and time at the front of a document number, from one reading of the clock so that
// the parts cannot straddle an hour; also gives that moment's year.
QString NumberPrefix(DateTime at, bool withMinute, int& year) {
    const DateParts now = SplitDateTime(at);
    year = now.year;
    QString prefix =
        QString::number(now.year) + TwoDigits(now.month) + TwoDigits(now.day) + TwoDigits(now.hour);
    if (withMinute) prefix += TwoDigits(now.minute);
    return prefix;
}

}  // namespace

QString SalesDocumentNumber(StoreDatabase& store) { return SalesDocumentNumber(store, Now()); }

QString SalesDocumentNumber(StoreDatabase& store, DateTime at) {
    int year = 0;
    const QString prefix = NumberPrefix(at, false, year);
    const int sequence = SalesDocumentTable(store, year).Count().ValueOr(0) + 1;
    return prefix + QStringLiteral("%1").arg(sequence, 4, 10, QLatin1Char('0'));
}

bool NumberIsOfDay(const QString& number, DateTime at) {
    int year = 0;
    return number.startsWith(NumberPrefix(at, false, year).left(8));
}

QString PurchaseDocumentNumber(StoreDatabase& store) {
    int year = 0;
    const QString prefix = NumberPrefix(Now(), true, year);
    const int sequence = PurchaseDocumentTable(store, year).Count().ValueOr(0) + 1;
    return prefix + QString::number(sequence);
}

}  // namespace varnhold
