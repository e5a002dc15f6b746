#pragma once

#include <QString>
#include <QStringView>

#include "app/SettingsFile.h"

namespace varnhold {

// A key of config.ini: its section and its name.
struct SettingKey {
    QStringView section;
    QStringView name;
};

inline QString ReadSetting(const SettingsFile& settings, SettingKey key) {
    return settings.ReadSetting(key.section.toString(), key.name.toString());
}

// False when the key could not be written.
inline bool WriteSetting(SettingsFile& settings, SettingKey key, const QString& value) {
    return settings.WriteSetting(key.section.toString(), key.name.toString(), value);
}

// What the receipts are printed with. The options page edits these keys and the counter prints
// with them; the two pages never know each other, so they meet only in config.ini, and the keys
// and the paper widths are named here once for both. The values are the plain text forms of
// ToText; what a receipt makes of them is the counter's to say.
inline constexpr SettingKey kPrintReceiptsKey{u"运行环境", u"打印小票"};     // "真" or "假"
inline constexpr SettingKey kReceiptPrinterKey{u"运行环境", u"小票打印机"};  // name or folder/
inline constexpr SettingKey kReceiptWidthKey{u"运行环境", u"小票宽度"};      // millimetres
// The shop as its receipts head it.
inline constexpr SettingKey kShopNameKey{u"店铺", u"店名"};
inline constexpr SettingKey kShopAddressKey{u"店铺", u"地址"};
inline constexpr SettingKey kShopPhoneKey{u"店铺", u"电话"};

// The two paper widths there are, in millimetres.
inline constexpr int kNarrowReceiptMm = 58;
inline constexpr int kWideReceiptMm = 80;

}  // namespace varnhold
