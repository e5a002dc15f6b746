/*
 * Maps the receipt and shop settings to config.ini keys through SettingsFile, turning stored text
 * into fields on read and fields back into text on write. Text values are read with their
 * surrounding blanks trimmed. Each write goes key by key and stops at the first key that fails, so
 * the keys written before it keep their new values.
 */
#include "app/ReceiptSettings.h"

#include "app/SettingsFile.h"
#include "common/Convert.h"

namespace varnhold {
namespace {

const QString kSection = QStringLiteral("运行环境");
const QString kPrintKey = QStringLiteral("打印小票");
const QString kPrinterKey = QStringLiteral("小票打印机");
const QString kWidthKey = QStringLiteral("小票宽度");
const QString kShopSection = QStringLiteral("店铺");
const QString kShopNameKey = QStringLiteral("店名");
const QString kShopAddressKey = QStringLiteral("地址");
const QString kShopPhoneKey = QStringLiteral("电话");

}  // namespace

ReceiptSettings ReadReceiptSettings(const SettingsFile& settings) {
    ReceiptSettings receipt;
    // Only a value equal to ToText(true) once trimmed turns printing on; any other value, or a
    // missing key, leaves it off.
    receipt.print = settings.ReadSetting(kSection, kPrintKey).trimmed() == ToText(true);
    receipt.printer = settings.ReadSetting(kSection, kPrinterKey).trimmed();
    const int width = ToInt(settings.ReadSetting(kSection, kWidthKey));
    // Any width but 80 falls back to the narrow paper, so 72 reads as 58.
    receipt.widthMm = width == kWideReceiptMm ? kWideReceiptMm : kNarrowReceiptMm;
    return receipt;
}

bool WriteReceiptSettings(SettingsFile& settings, const ReceiptSettings& receipt) {
    return settings.WriteSetting(kSection, kPrintKey, ToText(receipt.print)) &&
           settings.WriteSetting(kSection, kPrinterKey, receipt.printer) &&
           settings.WriteSetting(kSection, kWidthKey, ToText(receipt.widthMm));
}

// "receipts/" names a folder; a name without the closing "/" is a printer.
bool IsReceiptFolder(const QString& printer) { return printer.endsWith(QLatin1Char('/')); }

ShopDetails ReadShopDetails(const SettingsFile& settings) {
    return {settings.ReadSetting(kShopSection, kShopNameKey).trimmed(),
            settings.ReadSetting(kShopSection, kShopAddressKey).trimmed(),
            settings.ReadSetting(kShopSection, kShopPhoneKey).trimmed()};
}

bool WriteShopDetails(SettingsFile& settings, const ShopDetails& shop) {
    return settings.WriteSetting(kShopSection, kShopNameKey, shop.name) &&
           settings.WriteSetting(kShopSection, kShopAddressKey, shop.address) &&
           settings.WriteSetting(kShopSection, kShopPhoneKey, shop.phone);
}

}  // namespace varnhold
