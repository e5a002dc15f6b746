#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "analysis/Periods.h"

namespace varnhold {

class StoreDatabase;

// The kinds of document a period is searched for.
enum class DocumentKind { Sales, Purchases, PriceAdjustments, Returns, Counts };

// What the document list shows. Each kind has a caption (shown under the controls) and a key
// under which the list's column widths are kept.
enum class DocumentListKind {
    None,
    SalesDocuments,
    PurchaseDocuments,
    SalesLines,
    PurchaseLines,
    PriceAdjustments,
    ReturnDocuments,
    ReturnLines,
    CountDocuments,
    CountLines,
};

// "销售单", "进货单", "销售详单", "进货详单", "调价单", "退货单", "退货详单", "盘点单",
// "盘点详单"; empty for None.
QString ListKindCaption(DocumentListKind kind);
// "表91" to "表99" in the order above; empty for None.
QString ListKindWidthKey(DocumentListKind kind);
// Only a list of sales, purchase, return or count documents leads on to the lines of a
// document.
bool ListLeadsToLines(DocumentListKind kind);

struct ListColumn {
    QString title;
    int width = 50;  // until the saved widths are applied
};

// A list as the page shows it: its kind, columns and rows of cell texts, and the year whose
// tables it was read from.
struct DocumentList {
    DocumentListKind kind = DocumentListKind::None;
    int year = 0;
    std::vector<ListColumn> columns;
    std::vector<QStringList> rows;
    // Why the store could not be read, in plain words; empty when it was. A year that has no
    // tables is no failure: it has no documents.
    QString failure;
};

// The documents of one kind entered within the period, in table order, from the tables of the
// period's year. A document is dated by its entry time; one whose time is empty or no date is
// in no period. Sales documents are listed whatever their validity. A year whose tables hold no
// returns (stores older than returns) has no return documents. A stock count is dated by its
// finish (完成时间), the year whose tables hold it.
DocumentList ListDocumentsOfPeriod(StoreDatabase& store, DocumentKind kind, const Period& period);

// The lines of the document numbered `number` from a list of sales, purchase, return or count
// documents
// (`documents`) read from the tables of `year`, in table order. They are looked for in those
// tables, where its lines were written with it, even when its number begins with another year
// (a number shown before the turn of the year and used after it). A list of another kind leads
// to no lines: the answer's kind is None.
DocumentList ListDocumentLines(StoreDatabase& store, DocumentListKind documents, int year,
                               const QString& number);

}  // namespace varnhold
