#pragma once

#include <QString>

#include "checkout/Receipt.h"
#include "checkout/ReceiptSettings.h"
#include "common/Result.h"

namespace varnhold {

// Puts a receipt on paper (or wherever a shop keeps them). The counter prints through this
// interface, so a printer that fails can be stood in for.
class ReceiptPrinter {
public:
    virtual ~ReceiptPrinter() = default;
    // Done, or why the receipt did not come out, in plain words.
    virtual Status Print(const Receipt& receipt) = 0;
};

// Prints with Qt's print support as 小票打印机 and 小票宽度 say: on the named printer (the
// default one when the name is empty), or as <folder>/<销售单号>.pdf when the name is a folder.
// The paper is as wide as the receipt roll and as long as the receipt.
class QtReceiptPrinter : public ReceiptPrinter {
public:
    QtReceiptPrinter(ReceiptSettings settings, QString runDirectory);
    Status Print(const Receipt& receipt) override;

    // The PDF file of a receipt when 小票打印机 names a folder; empty otherwise.
    QString PdfPath(const QString& saleNumber) const;

private:
    ReceiptSettings settings_;
    QString runDirectory_;
};

}  // namespace varnhold
