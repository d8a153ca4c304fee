#pragma once

#include <QImage>
#include <QQuickImageProvider>
#include <QString>

// Barcodes drawn and read: EAN-13 for thirteen digits with a right check digit, Code 128 for
// any other text.
namespace BarcodeImage {

bool isEan13(const QString& text);
// The barcode of `text`, black bars on white, at least `width` × `height` pixels; a null image
// when the text cannot be written as a barcode (empty, or characters Code 128 cannot carry).
QImage render(const QString& text, int width, int height);
// The text of the first barcode found in `picture`; empty when there is none.
QString read(const QImage& picture);

} // namespace BarcodeImage

// Serves "image://barcode/<text, percent-encoded>": the barcode, or an empty image when the text
// has none.
class BarcodeImageProvider : public QQuickImageProvider {
public:
    BarcodeImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};
