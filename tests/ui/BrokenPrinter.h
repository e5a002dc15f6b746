#pragma once

#include <vector>

#include "checkout/ReceiptPrinter.h"

namespace varnhold::test {

// A receipt printer that never prints, as one out of paper or unplugged.
class BrokenPrinter : public ReceiptPrinter {
public:
    Status PrintSlip(const QString&, const std::vector<ReceiptRow>&) override {
        return Fail(QStringLiteral("打印机缺纸。"));
    }
};

}  // namespace varnhold::test
