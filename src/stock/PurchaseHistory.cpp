#include "stock/PurchaseHistory.h"

#include <QHash>

#include "common/DateTime.h"
#include "store/Tables.h"
#include "widgets/ListView.h"

namespace varnhold {

void SetUpPurchaseHistoryList(ListView& list) {
    list.InsertColumn(0, QStringLiteral("自动单号"), 130);
    list.InsertColumn(1, QStringLiteral("供货商"), 120);
    list.InsertColumn(2, QStringLiteral("数量"), 50);
    list.InsertColumn(3, QStringLiteral("进价"), 60);
    list.InsertColumn(4, QStringLiteral("货源类型"), 70);
}

Result<QString> FindSupplierOfPurchase(StoreDatabase& store, const QString& number) {
    // A document number begins with the four digits of its year, which names its table.
    constexpr int kYearDigits = 4;
    const QString year = number.left(kYearDigits);
    bool digits = year.size() == kYearDigits;
    for (const QChar c : year) digits = digits && c >= u'0' && c <= u'9';
    if (!digits) return QString();
    PurchaseDocumentTable documents(store, year.toInt());
    // A year without purchase tables has no such document: no failure of the store.
    if (!store.TableExists(documents.Name())) return QString();
    const Result<std::optional<PurchaseDocument>> document =
        documents.FindFirst({{&PurchaseDocument::number, number}});
    if (!document) return document.Error();
    return *document ? (*document)->supplier : QString();
}

Result<std::vector<QStringList>> PurchaseHistoryRows(StoreDatabase& store, const QString& barcode) {
    std::vector<QStringList> rows;
    PurchaseLineTable lines(store, Year(Now()));
    // Before the year's tables exist (the year turned while the program ran) nothing was bought.
    if (!store.TableExists(lines.Name())) return rows;
    // Lines of one document share its supplier.
    QHash<QString, QString> suppliers;
    const Result<std::vector<PurchaseLine>> found =
        lines.FindEvery({{&PurchaseLine::barcode, barcode}});
    if (!found) return found.Error();
    for (const PurchaseLine& line : *found) {
        auto supplier = suppliers.find(line.number);
        if (supplier == suppliers.end()) {
            const Result<QString> named = FindSupplierOfPurchase(store, line.number);
            if (!named) return named.Error();
            supplier = suppliers.insert(line.number, *named);
        }
        rows.push_back({line.number, *supplier, line.quantity, line.cost,
                        line.gift == QStringLiteral("1") ? QStringLiteral("赠品")
                                                         : QStringLiteral("正常进货")});
    }
    return rows;
}

}  // namespace varnhold
