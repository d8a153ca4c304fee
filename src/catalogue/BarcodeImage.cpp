/*
 * Draws text as a barcode picture, reads a barcode back from a photo, and serves drawn barcodes to
 * QML by URL. The provider decodes the text from the URL and hands it to render, which picks the
 * format through isEan13. Failures travel as null images or empty strings, not as exceptions.
 */
#include "BarcodeImage.h"

#include <QUrl>

// Results carry their text as UTF-8.
#define ZX_USE_UTF8

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/DecodeHints.h>
#include <ZXing/ImageView.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>

#include <exception>

namespace BarcodeImage {

namespace {
constexpr int QuietZone = 10;
}

// Weights the first twelve digits 1, 3, 1, 3 and so on, then compares the check digit. For
// 1234567890128 the sum is 26 + 3 * 22 = 92, so the check digit must be 10 - 2 = 8. The outer % 10
// turns 10 into 0 when the sum ends in 0.
bool isEan13(const QString& text) {
    if (text.size() != 13)
        return false;
    int sum = 0;
    for (int i = 0; i < 13; ++i) {
        const QChar c = text.at(i);
        if (c < u'0' || c > u'9')
            return false;
        if (i < 12)
            sum += (c.unicode() - u'0') * (i % 2 ? 3 : 1);
    }
    return (10 - sum % 10) % 10 == text.at(12).unicode() - u'0';
}

QImage render(const QString& text, int width, int height) {
    if (text.isEmpty())
        return {};
    const ZXing::BarcodeFormat format =
        isEan13(text) ? ZXing::BarcodeFormat::EAN13 : ZXing::BarcodeFormat::Code128;
    ZXing::BitMatrix bars;
    try {
        ZXing::MultiFormatWriter writer(format);
        writer.setMargin(QuietZone);
        bars = writer.encode(text.toStdWString(), std::max(width, 1), std::max(height, 1));
    } catch (const std::exception&) {
        // Characters that the format cannot carry.
        return {};
    }
    if (bars.width() <= 0 || bars.height() <= 0)
        return {};
    QImage picture(bars.width(), bars.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < bars.height(); ++y) {
        // Each row is fetched by scanLine because QImage pads its rows to four bytes.
        uchar* line = picture.scanLine(y);
        for (int x = 0; x < bars.width(); ++x)
            line[x] = bars.get(x, y) ? 0 : 255;
    }
    return picture;
}

QString read(const QImage& picture) {
    if (picture.isNull())
        return {};
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    // The view only points into the pixels of grey, so grey must live until ReadBarcode returns.
    // The row stride is passed because of the padding.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(),
                                ZXing::ImageFormat::Lum, static_cast<int>(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    const ZXing::Result found = ZXing::ReadBarcode(view, hints);
    if (!found.isValid())
        return {};
    const QString text = QString::fromStdString(found.text());
    // An EAN-13 that starts with 0 reads as UPC-A; the label carries all thirteen digits.
    if (found.format() == ZXing::BarcodeFormat::UPCA && text.size() == 12)
        return u'0' + text;
    return text;
}

} // namespace BarcodeImage

QImage BarcodeImageProvider::requestImage(const QString& id, QSize* size,
                                          const QSize& requestedSize) {
    // The text arrives percent-encoded, so characters such as "/" or "%" survive in the URL.
    const QString text = QUrl::fromPercentEncoding(id.toUtf8());
    const int width = requestedSize.width() > 0 ? requestedSize.width() : 600;
    const int height = requestedSize.height() > 0 ? requestedSize.height() : 160;
    QImage picture = BarcodeImage::render(text, width, height);
    if (picture.isNull()) {
        // Drawn as nothing; the screen shows the text alone.
        picture = QImage(1, 1, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
    }
    if (size)
        *size = picture.size();
    return picture;
}
