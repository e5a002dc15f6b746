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
    // Puts rows on the receipt roll as one slip named `name` (a sale's or a return's number,
    // "交班-20260001" for a close): done, or why nothing came out, in plain words.
    virtual Status PrintSlip(const QString& name, const std::vector<ReceiptRow>& rows) = 0;
    // A sale's receipt, named by its sale number.
    Status Print(const Receipt& receipt) {
        return PrintSlip(receipt.saleNumber, ReceiptRows(receipt));
    }
};

// Prints with Qt's print support as 小票打印机 and 小票宽度 say: on the named printer (the
// default one when the name is empty), or as <folder>/<slip name>.pdf when the name is a folder.
// The paper is as wide as the receipt roll and as long as the receipt.
class QtReceiptPrinter : public ReceiptPrinter {
public:
    QtReceiptPrinter(ReceiptSettings settings, QString runDirectory);
    Status PrintSlip(const QString& name, const std::vector<ReceiptRow>& rows) override;

    // The PDF file of a slip when 小票打印机 names a folder; empty otherwise.
    QString PdfPath(const QString& name) const;

private:
    ReceiptSettings settings_;
    QString runDirectory_;
};

}  // namespace varnhold
