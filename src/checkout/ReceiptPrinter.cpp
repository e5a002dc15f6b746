/*
 * Prints receipt rows either into a PDF file or on a system printer, as the receipt settings
 * choose. ReceiptLayout measures the rows and draws them in one routine. PrintSlip first picks
 * where the output goes, then measures the rows against the printer so the page is exactly as long
 * as the receipt. Only then does it open a painter and draw the same layout.
 */
#include "checkout/ReceiptPrinter.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <vector>

namespace varnhold {
namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kMarginMm = 2.0;

// Lays the rows out down a roll of the printer's width and draws them; measuring and drawing
// share one routine, so the paper is cut exactly as long as the receipt.
class ReceiptLayout {
public:
    ReceiptLayout(const std::vector<ReceiptRow>& rows, int widthMm, const QPaintDevice* device)
        : rows_(rows), device_(device) {
        // At 1200 dpi this gives about 47.24 dots per millimetre; every position below is in these
        // dots.
        dotsPerMm_ = device->logicalDpiX() / kMmPerInch;
        // A 58 mm roll leaves 54 mm to print on, after the 2 mm margin on each side.
        width_ = (widthMm - 2 * kMarginMm) * dotsPerMm_;
        normal_.setPointSizeF(widthMm >= kWideReceiptMm ? 9.5 : 8.0);
        large_ = normal_;
        // On the narrow roll, 8 pt gives 11.2 pt bold for the shop name and the total.
        large_.setPointSizeF(normal_.pointSizeF() * 1.4);
        large_.setBold(true);
    }

    // Height in millimetres, margins included.
    double HeightMm() { return Run(nullptr) / dotsPerMm_ + 2 * kMarginMm; }
    void Draw(QPainter& painter) { Run(&painter); }

private:
    // A null painter only measures; the return value is the bottom edge in dots, margin included.
    double Run(QPainter* painter) {
        const double left = kMarginMm * dotsPerMm_;
        double y = kMarginMm * dotsPerMm_;
        for (const ReceiptRow& row : rows_) {
            const QFont& font = row.large ? large_ : normal_;
            const QFontMetricsF metrics(font, device_);
            if (painter) painter->setFont(font);
            // A rule takes one line of height, with a dashed line drawn through its middle.
            if (row.kind == ReceiptRow::Kind::kRule) {
                const double middle = y + metrics.height() / 2;
                if (painter) {
                    painter->setPen(QPen(Qt::black, dotsPerMm_ * 0.2, Qt::DashLine));
                    painter->drawLine(QPointF(left, middle), QPointF(left + width_, middle));
                    painter->setPen(Qt::black);
                }
                y += metrics.height();
                continue;
            }
            const int align =
                row.kind == ReceiptRow::Kind::kCentred ? Qt::AlignHCenter : Qt::AlignLeft;
            // The right text (an amount) keeps its room; the left text wraps in what is left.
            const double rightWidth = metrics.horizontalAdvance(row.right);
            // With no right text, the left text gets the full width. Otherwise it gets the width
            // less the right text and 1 mm, but never under a third: on 54 mm, a 45 mm amount
            // would leave 8 mm, so the left text gets 18 mm instead.
            const double leftWidth = row.right.isEmpty()
                                         ? width_
                                         : std::max(width_ / 3, width_ - rightWidth - dotsPerMm_);
            // The near-endless height lets the wrapped text be measured without being cut off.
            const QRectF leftRect = metrics.boundingRect(QRectF(left, y, leftWidth, 1e6),
                                                         align | Qt::TextWordWrap, row.left);
            // Even an empty left text advances by one line.
            const double height = std::max(leftRect.height(), metrics.height());
            if (painter) {
                painter->drawText(QRectF(left, y, leftWidth, height),
                                  align | Qt::AlignTop | Qt::TextWordWrap, row.left);
                if (!row.right.isEmpty()) {
                    // The amount is aligned bottom-right over the full width, so it sits on the
                    // last wrapped line of the name.
                    painter->drawText(QRectF(left, y, width_, height),
                                      Qt::AlignRight | Qt::AlignBottom, row.right);
                }
            }
            y += height;
        }
        return y;
    }

    const std::vector<ReceiptRow>& rows_;
    const QPaintDevice* device_;
    double dotsPerMm_ = 1;
    double width_ = 0;
    QFont normal_;
    QFont large_;
};

}  // namespace

QtReceiptPrinter::QtReceiptPrinter(ReceiptSettings settings, QString runDirectory)
    : settings_(std::move(settings)), runDirectory_(std::move(runDirectory)) {}

QString QtReceiptPrinter::PdfPath(const QString& name) const {
    // An empty path is what tells PrintSlip to use a real printer.
    if (!IsReceiptFolder(settings_.printer)) return {};
    // A relative folder resolves against the run directory; an absolute one stays as it is.
    return QDir(runDirectory_).absoluteFilePath(settings_.printer + name + QStringLiteral(".pdf"));
}

Status QtReceiptPrinter::PrintSlip(const QString& name, const std::vector<ReceiptRow>& rows) {
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = PdfPath(name);
    if (!pdf.isEmpty()) {
        const QString folder = QFileInfo(pdf).absolutePath();
        // The folder is not created; it must already exist.
        if (!QFileInfo(folder).isDir()) {
            return Fail(QStringLiteral("文件夹“%1”不存在。").arg(folder));
        }
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setCreator(QStringLiteral("Varnhold"));
        printer.setDocName(name);
    } else {
        const QPrinterInfo info = settings_.printer.isEmpty()
                                      ? QPrinterInfo::defaultPrinter()
                                      : QPrinterInfo::printerInfo(settings_.printer);
        if (info.isNull()) {
            return Fail(settings_.printer.isEmpty()
                            ? QStringLiteral("没有默认打印机。")
                            : QStringLiteral("找不到打印机“%1”。").arg(settings_.printer));
        }
        printer.setPrinterName(info.printerName());
        printer.setDocName(name);
    }
    // The printer serves as the paint device, so the font metrics are those of its resolution. The
    // page size then follows the measured height.
    ReceiptLayout layout(rows, settings_.widthMm, &printer);
    const QSizeF paper(settings_.widthMm, layout.HeightMm());
    // ExactMatch keeps the custom length, so it is not snapped to a standard paper size.
    printer.setPageSize(QPageSize(paper, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setFullPage(true);

    QPainter painter;
    if (!painter.begin(&printer)) {
        return Fail(pdf.isEmpty()
                        ? QStringLiteral("打印机“%1”无法开始打印。").arg(printer.printerName())
                        : QStringLiteral("无法写入文件“%1”。").arg(pdf));
    }
    layout.Draw(painter);
    if (!painter.end()) return Fail(QStringLiteral("打印未能完成。"));
    // A PDF counts as done only if the file exists after end().
    if (!pdf.isEmpty() && !QFileInfo(pdf).isFile()) {
        return Fail(QStringLiteral("无法写入文件“%1”。").arg(pdf));
    }
    return Done();
}

}  // namespace varnhold
