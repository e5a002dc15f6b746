/*
 * Reads the receipt options and the shop's details from the settings file, trimming the text and
 * bringing the width to one of the two supported rolls.
 */
#include "checkout/ReceiptSettings.h"

#include "app/SettingsFile.h"
#include "common/Convert.h"

namespace varnhold {

ReceiptSettings ReadReceiptSettings(const SettingsFile& settings) {
    ReceiptSettings receipt;
    // Printing is on only when the trimmed value equals the text ToText gives for true.
    receipt.print = ReadSetting(settings, kPrintReceiptsKey).trimmed() == ToText(true);
    receipt.printer = ReadSetting(settings, kReceiptPrinterKey).trimmed();
    const int width = ToInt(ReadSetting(settings, kReceiptWidthKey));
    // Any width other than the wide one, including text that is not a number, falls back to
    // narrow.
    receipt.widthMm = width == kWideReceiptMm ? kWideReceiptMm : kNarrowReceiptMm;
    return receipt;
}

bool IsReceiptFolder(const QString& printer) { return printer.endsWith(QLatin1Char('/')); }

ShopDetails ReadShopDetails(const SettingsFile& settings) {
    return {ReadSetting(settings, kShopNameKey).trimmed(),
            ReadSetting(settings, kShopAddressKey).trimmed(),
            ReadSetting(settings, kShopPhoneKey).trimmed()};
}

}  // namespace varnhold
