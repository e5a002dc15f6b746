/*
 * Checks the rows that MakeReceipt and ReceiptRows lay out for a two-goods cash sale, and what
 * QtReceiptPrinter does with them. A printer setting ending in a slash names a folder under the
 * run directory, where each receipt becomes a PDF. pdftotext and pdfinfo then read that PDF back
 * for its text and page width.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "checkout/Receipt.h"
#include "checkout/ReceiptPrinter.h"
#include "common/DateTime.h"
#include "support/TestSupport.h"

namespace varnhold {
namespace {

using Kind = ReceiptRow::Kind;

Receipt TwoGoodsReceipt(std::optional<Money> tendered) {
    Basket basket;
    basket.Restore(
        {{"691", "薯片（原味，大包装家庭分享装）", "袋", "", Money::FromCents(650), 2, ""},
         {"690", "红茶", "瓶", "", Money::FromCents(235), 1, ""}});
    return MakeReceipt({"邻里小超市", "幸福路8号", "0571-8888"}, "20240305000001",
                       MakeDateTime(2024, 3, 5, 9, 30), basket, tendered, "现金");
}

TEST(Receipt, HoldsTheShopTheSaleEachGoodsAndTheMoney) {
    const std::vector<ReceiptRow> rows = ReceiptRows(TwoGoodsReceipt(Money::FromCents(2000)));
    // Only the shop name and the total are bold. Each goods takes a name row, then a quantity row
    // with its line total.
    const std::vector<ReceiptRow> expected{
        {Kind::kCentred, "邻里小超市", "", true},
        {Kind::kCentred, "幸福路8号", "", false},
        {Kind::kCentred, "电话：0571-8888", "", false},
        {Kind::kRule, "", "", false},
        {Kind::kLeftRight, "销售单号：20240305000001", "", false},
        {Kind::kLeftRight, "时间：2024年3月5日9时30分", "", false},
        {Kind::kRule, "", "", false},
        {Kind::kLeftRight, "薯片（原味，大包装家庭分享装）", "", false},
        {Kind::kLeftRight, "  2 × 6.50", "13.00", false},
        {Kind::kLeftRight, "红茶", "", false},
        {Kind::kLeftRight, "  1 × 2.35", "2.35", false},
        {Kind::kRule, "", "", false},
        {Kind::kLeftRight, "件数", "3", false},
        {Kind::kLeftRight, "合计", "15.35", true},
        {Kind::kLeftRight, "支付方式", "现金", false},
        {Kind::kLeftRight, "实收", "20.00", false},
        {Kind::kLeftRight, "找零", "4.65", false},
        {Kind::kRule, "", "", false},
        {Kind::kCentred, "谢谢惠顾", "", false},
    };
    EXPECT_EQ(rows, expected);
}

TEST(Receipt, WithoutTenderOrShopDetailsThoseRowsAreLeftOut) {
    Receipt receipt = TwoGoodsReceipt(std::nullopt);
    receipt.shop = {};
    receipt.paymentMethod.clear();
    const std::vector<ReceiptRow> rows = ReceiptRows(receipt);
    for (const ReceiptRow& row : rows) {
        EXPECT_NE(row.left, "实收");
        EXPECT_NE(row.left, "支付方式");
        EXPECT_NE(row.left, "找零");
        EXPECT_FALSE(row.left.startsWith("电话"));
    }
    // With no shop details the receipt starts at the first rule.
    EXPECT_EQ(rows.front().kind, Kind::kRule);
    EXPECT_EQ(rows.back().left, "谢谢惠顾");
}

// The text of a PDF as pdftotext (poppler-utils) reads it, in the layout of the page.
QString PdfText(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A reader that does not finish within 30 s yields empty text, so every contains check below
    // then fails.
    if (!process.waitForFinished(30000)) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(ReceiptPrinter, AFolderKeepsEachReceiptAsAPdfNamedByItsNumber) {
    // Without the reader the receipts would go unchecked: scripts/setup.sh installs it.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "pdftotext (poppler-utils) is not installed";
    for (const int width : {kNarrowReceiptMm, kWideReceiptMm}) {
        SCOPED_TRACE(width);
        const test::RunDirectory dir;
        ASSERT_TRUE(QDir(dir.Path()).mkdir("小票"));
        // The folder is given relative to the run directory passed beside the settings.
        QtReceiptPrinter printer({true, "小票/", width}, dir.Path());
        const Status printed = printer.Print(TwoGoodsReceipt(Money::FromCents(2000)));
        ASSERT_TRUE(printed) << printed.Reason().toStdString();
        const QString pdf = dir.File("小票/20240305000001.pdf");
        ASSERT_EQ(printer.PdfPath("20240305000001"), pdf);
        const QString text = PdfText(pdf);
        for (const char* part :
             {"邻里小超市", "20240305000001", "红茶", "1 × 2.35", "2.35", "2 × 6.50", "13.00",
              "合计", "15.35", "找零", "4.65", "谢谢惠顾"}) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n"
                                                                << text.toStdString();
        }
        // The paper is as wide as the roll.
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        ASSERT_TRUE(info.waitForFinished(30000));
        const QRegularExpressionMatch size =
            QRegularExpression("Page size: *([0-9.]+) x ([0-9.]+) pts")
                .match(QString::fromUtf8(info.readAllStandardOutput()));
        ASSERT_TRUE(size.hasMatch());
        // Points are millimetres × 72 ÷ 25.4, so 80 mm is about 226.8 pt, allowed within 1 pt
        // either way.
        EXPECT_NEAR(size.captured(1).toDouble(), width * 72 / 25.4, 1.0);
    }
}

TEST(ReceiptPrinter, SaysWhyNothingCameOut) {
    const test::RunDirectory dir;
    QtReceiptPrinter missingFolder({true, "没有这个文件夹/", 58}, dir.Path());
    const Status noFolder = missingFolder.Print(TwoGoodsReceipt(std::nullopt));
    EXPECT_FALSE(noFolder);
    // The missing folder is named by its absolute path, without the trailing slash.
    EXPECT_EQ(noFolder.Reason(), QStringLiteral("文件夹“%1”不存在。").arg(dir.File("没有这个文件夹")));

    // A name with no trailing slash is taken as a printer, so an unknown one is refused by name.
    QtReceiptPrinter missingPrinter({true, "没有这台打印机", 58}, dir.Path());
    const Status noPrinter = missingPrinter.Print(TwoGoodsReceipt(std::nullopt));
    EXPECT_FALSE(noPrinter);
    EXPECT_EQ(noPrinter.Reason(), "找不到打印机“没有这台打印机”。");
}

}  // namespace
}  // namespace varnhold
