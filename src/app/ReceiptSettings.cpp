#include "app/ReceiptSettings.h"

#include "app/SettingsFile.h"
#include "common/Convert.h"

namespace varnhold {
namespace {

const QString kSection = QStringLiteral("运行环境");
const QString kPrintKey = QStringLiteral("打印小票");
const QString kPrinterKey = QStringLiteral("小票打印机");
const QString kWidthKey = QStringLiteral("小票宽度");

}  // namespace

ReceiptSettings ReadReceiptSettings(const SettingsFile& settings) {
    ReceiptSettings receipt;
    receipt.print = settings.ReadSetting(kSection, kPrintKey).trimmed() == ToText(true);
    receipt.printer = settings.ReadSetting(kSection, kPrinterKey).trimmed();
    const int width = ToInt(settings.ReadSetting(kSection, kWidthKey));
    receipt.widthMm = width == kWideReceiptMm ? kWideReceiptMm : kNarrowReceiptMm;
    return receipt;
}

bool WriteReceiptSettings(SettingsFile& settings, const ReceiptSettings& receipt) {
    return settings.WriteSetting(kSection, kPrintKey, ToText(receipt.print)) &&
           settings.WriteSetting(kSection, kPrinterKey, receipt.printer) &&
           settings.WriteSetting(kSection, kWidthKey, ToText(receipt.widthMm));
}

bool IsReceiptFolder(const QString& printer) { return printer.endsWith(QLatin1Char('/')); }

ShopDetails ReadShopDetails(const SettingsFile& settings) {
    const QString section = QStringLiteral("店铺");
    return {settings.ReadSetting(section, QStringLiteral("店名")).trimmed(),
            settings.ReadSetting(section, QStringLiteral("地址")).trimmed(),
            settings.ReadSetting(section, QStringLiteral("电话")).trimmed()};
}

}  // namespace varnhold
