/*
 * Checks how receipt-printing settings are read from and written to config.ini in GBK: missing
 * keys give defaults, written values read back, and other sections survive a write.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "app/ReceiptSettings.h"
#include "app/SettingsFile.h"
#include "common/Gbk.h"
#include "support/TestSupport.h"

namespace varnhold {
namespace {

// What config.ini holds (GBK bytes) and how the counter reads it.
struct StoredReceiptCase {
    const char* ini;
    bool print;
    const char* printer;
    int widthMm;
};

// Per case: an empty file gives no printing, no printer and 58 mm; the printer name is trimmed; a
// width of 76 falls back to 58; and only 真 turns printing on, so "1" does not.
const StoredReceiptCase kStoredReceipts[] = {
    {"", false, "", 58},
    {"[运行环境]\n打印小票=真\n小票打印机=  收银台 \n小票宽度=80\n", true, "收银台", 80},
    {"[运行环境]\n打印小票=假\n小票打印机=/srv/小票/\n小票宽度=76\n", false, "/srv/小票/", 58},
    {"[运行环境]\n打印小票=1\n", false, "", 58},
};

TEST(ReceiptSettings, ReadsTheKeysOfConfigIni) {
    for (const StoredReceiptCase& c : kStoredReceipts) {
        SCOPED_TRACE(c.ini);
        const test::RunDirectory dir;
        QFile file(dir.File("config.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ToGbk(QString::fromUtf8(c.ini)));
        file.close();
        const ReceiptSettings read = ReadReceiptSettings(SettingsFile(dir.Path()));
        EXPECT_EQ(read.print, c.print);
        EXPECT_EQ(read.printer, QString::fromUtf8(c.printer));
        EXPECT_EQ(read.widthMm, c.widthMm);
    }
}

TEST(ReceiptSettings, WrittenSettingsReadBackAndKeepTheShop) {
    const test::RunDirectory dir;
    SettingsFile settings(dir.Path());
    ASSERT_TRUE(settings.WriteSetting("店铺", "店名", "邻里小超市"));
    ASSERT_TRUE(WriteReceiptSettings(settings, {true, "小票/", 80}));
    const ReceiptSettings read = ReadReceiptSettings(settings);
    EXPECT_TRUE(read.print);
    EXPECT_EQ(read.printer, "小票/");
    EXPECT_EQ(read.widthMm, 80);
    // The shop name written before must survive the receipt write.
    EXPECT_EQ(ReadShopDetails(settings).name, "邻里小超市");
    QFile file(dir.File("config.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The flag is stored as the GBK bytes of 真.
    EXPECT_TRUE(file.readAll().contains(ToGbk("打印小票=真")));
}

TEST(ReceiptSettings, OnlyAPathEndingInASlashIsAFolder) {
    EXPECT_TRUE(IsReceiptFolder("/home/店/小票/"));
    EXPECT_TRUE(IsReceiptFolder("小票/"));
    // A bare printer name without a trailing slash, and the empty string, are not folders.
    EXPECT_FALSE(IsReceiptFolder("POS-58"));
    EXPECT_FALSE(IsReceiptFolder(""));
}

}  // namespace
}  // namespace varnhold
