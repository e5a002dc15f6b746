/*
 * Checks how receipt and shop settings are read from config.ini in the run directory, a file
 * stored as GBK. It also checks that values written through WriteSetting under the shared keys
 * read back the same way.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "app/ReceiptKeys.h"
#include "app/SettingsFile.h"
#include "checkout/ReceiptSettings.h"
#include "common/Convert.h"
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
    const char* shopName;
    const char* shopPhone;
};

// An empty file means no printing at width 58. 真 turns printing on, while 假 and 1 leave it off.
// Values are trimmed, and 80 is taken as a width while 76 falls back to 58.
const StoredReceiptCase kStoredReceipts[] = {
    {"", false, "", 58, "", ""},
    {"[运行环境]\n打印小票=真\n小票打印机=  收银台 \n小票宽度=80\n", true, "收银台", 80, "", ""},
    {"[运行环境]\n打印小票=假\n小票打印机=/srv/小票/\n小票宽度=76\n", false, "/srv/小票/", 58, "",
     ""},
    {"[运行环境]\n打印小票=1\n", false, "", 58, "", ""},
    {"[店铺]\n店名= 邻里小超市 \n电话=0571-8888\n[运行环境]\n打印小票= 真\n", true, "", 58,
     "邻里小超市", "0571-8888"},
};

TEST(ReceiptSettings, ReadsTheKeysOfConfigIni) {
    for (const StoredReceiptCase& c : kStoredReceipts) {
        SCOPED_TRACE(c.ini);
        // A fresh run directory for each case keeps one case's file away from the next.
        const test::RunDirectory dir;
        QFile file(dir.File("config.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ToGbk(QString::fromUtf8(c.ini)));
        file.close();
        const SettingsFile settings(dir.Path());
        const ReceiptSettings read = ReadReceiptSettings(settings);
        EXPECT_EQ(read.print, c.print);
        EXPECT_EQ(read.printer, QString::fromUtf8(c.printer));
        EXPECT_EQ(read.widthMm, c.widthMm);
        const ShopDetails shop = ReadShopDetails(settings);
        EXPECT_EQ(shop.name, QString::fromUtf8(c.shopName));
        // None of the cases sets an address, so it reads empty in every case.
        EXPECT_EQ(shop.address, "");
        EXPECT_EQ(shop.phone, QString::fromUtf8(c.shopPhone));
    }
}

// What the options page writes under the shared keys is what the counter prints with.
TEST(ReceiptSettings, ValuesWrittenUnderTheKeysReadBack) {
    const test::RunDirectory dir;
    SettingsFile settings(dir.Path());
    ASSERT_TRUE(WriteSetting(settings, kShopNameKey, "邻里小超市"));
    // The boolean is written as text, and the file keeps true as 真 in GBK.
    ASSERT_TRUE(WriteSetting(settings, kPrintReceiptsKey, ToText(true)));
    ASSERT_TRUE(WriteSetting(settings, kReceiptPrinterKey, "小票/"));
    ASSERT_TRUE(WriteSetting(settings, kReceiptWidthKey, ToText(kWideReceiptMm)));
    const ReceiptSettings read = ReadReceiptSettings(settings);
    EXPECT_TRUE(read.print);
    EXPECT_EQ(read.printer, "小票/");
    EXPECT_EQ(read.widthMm, 80);
    EXPECT_EQ(ReadShopDetails(settings).name, "邻里小超市");
    QFile file(dir.File("config.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains(ToGbk("打印小票=真")));
}

// Only a trailing slash marks a folder; a bare name is not one, and neither is an empty path.
TEST(ReceiptSettings, OnlyAPathEndingInASlashIsAFolder) {
    EXPECT_TRUE(IsReceiptFolder("/home/店/小票/"));
    EXPECT_TRUE(IsReceiptFolder("小票/"));
    EXPECT_FALSE(IsReceiptFolder("POS-58"));
    EXPECT_FALSE(IsReceiptFolder(""));
}

}  // namespace
}  // namespace varnhold
