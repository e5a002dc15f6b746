#pragma once

#include <QString>

namespace varnhold {

class SettingsFile;

// How the counter prints receipts: keys 打印小票, 小票打印机 and 小票宽度 of section 运行环境.
struct ReceiptSettings {
    bool print = false;  // 打印小票 is 真
    // The printer's name; empty for the default printer; a folder path ending in "/" keeps
    // each receipt there as a PDF instead (a relative folder counts from the run directory).
    QString printer;
    int widthMm = 58;  // 58 or 80; anything else reads as 58
};

inline constexpr int kNarrowReceiptMm = 58;
inline constexpr int kWideReceiptMm = 80;

ReceiptSettings ReadReceiptSettings(const SettingsFile& settings);
// False when a key could not be written.
bool WriteReceiptSettings(SettingsFile& settings, const ReceiptSettings& receipt);
// Whether 小票打印机 names a folder for PDF receipts rather than a printer.
bool IsReceiptFolder(const QString& printer);

// The shop as its receipts head it: keys 店名, 地址 and 电话 of section 店铺.
struct ShopDetails {
    QString name;
    QString address;
    QString phone;
};

ShopDetails ReadShopDetails(const SettingsFile& settings);
// False when a key could not be written.
bool WriteShopDetails(SettingsFile& settings, const ShopDetails& shop);

}  // namespace varnhold
