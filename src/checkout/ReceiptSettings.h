#pragma once

#include <QString>

#include "app/ReceiptKeys.h"

namespace varnhold {

class SettingsFile;

// How the counter prints receipts: keys 打印小票, 小票打印机 and 小票宽度 of section 运行环境.
struct ReceiptSettings {
    bool print = false;  // 打印小票 is 真
    // The printer's name; empty for the default printer; a folder path ending in "/" keeps
    // each receipt there as a PDF instead (a relative folder counts from the run directory).
    QString printer;
    int widthMm = kNarrowReceiptMm;  // 58 or 80; anything else reads as 58
};

ReceiptSettings ReadReceiptSettings(const SettingsFile& settings);
// Whether 小票打印机 names a folder for PDF receipts rather than a printer.
bool IsReceiptFolder(const QString& printer);

// The shop as its receipts head it: keys 店名, 地址 and 电话 of section 店铺.
struct ShopDetails {
    QString name;
    QString address;
    QString phone;
};

ShopDetails ReadShopDetails(const SettingsFile& settings);

}  // namespace varnhold
