/*
 * Draws texts as barcodes, reads them back with the same class and compares the two, so drawing
 * and reading are checked against each other. The data rows also fix which texts count as EAN-13.
 * Texts that cannot be drawn and pictures without bars form the second group, answered by a null
 * image and an empty string.
 */
#include "catalogue/BarcodeImage.h"

#include <QPainter>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// Barcodes drawn for the barcode label and read back as a scanner would.
class BarcodeTest : public QObject {
    Q_OBJECT
private slots:
    void drawnBarcodesReadBack_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ean13");
        QTest::newRow("EAN-13") << u"4006381333931"_s << true;
        QTest::newRow("EAN-13 leading zero") << u"0012345678905"_s << true;
        // The first twelve digits weigh 20 + 3 * 23 = 89, so the check digit is 1; with a 2 the
        // text still has to read back.
        QTest::newRow("13 digits, wrong check digit") << u"4006381333932"_s << false;
        QTest::newRow("12 digits") << u"400638133393"_s << false;
        QTest::newRow("stock number") << u"A0100-X/2"_s << false;
        QTest::newRow("lower case and blanks") << u"wok pan 7"_s << false;
    }
    void drawnBarcodesReadBack() {
        QFETCH(QString, text);
        QFETCH(bool, ean13);
        QCOMPARE(BarcodeImage::isEan13(text), ean13);
        const QImage bars = BarcodeImage::render(text, 600, 160);
        QVERIFY(!bars.isNull());
        QVERIFY(bars.width() >= 600);
        QVERIFY(bars.height() >= 160);
        QCOMPARE(BarcodeImage::read(bars), text);

        // As a photo: smaller, on a grey table, turned upside down.
        QImage photo(900, 700, QImage::Format_RGB32);
        photo.fill(QColor(180, 180, 170));
        QPainter painter(&photo);
        // The half turn is about the moved origin, so the bars cover x 150 to 750 and y 250 to
        // 450, inside the photo.
        painter.translate(750, 450);
        painter.rotate(180);
        painter.drawImage(QRect(0, 0, 600, 200), bars);
        painter.end();
        QCOMPARE(BarcodeImage::read(photo), text);
    }

    void textsWithoutABarcodeDrawNothing_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("Chinese") << u"茶壺"_s;
        QTest::newRow("emoji") << u"A1😀"_s;
    }
    void textsWithoutABarcodeDrawNothing() {
        QFETCH(QString, text);
        QVERIFY(BarcodeImage::render(text, 600, 160).isNull());
        BarcodeImageProvider provider;
        QSize size;
        const QImage shown = provider.requestImage(
            QString::fromLatin1(QUrl::toPercentEncoding(text)), &size, QSize(600, 160));
        QCOMPARE(size, shown.size());
        // Where render gives a null image, the provider answers with a transparent one and reports
        // its size.
        QVERIFY(shown.pixelColor(0, 0).alpha() == 0);
    }

    void picturesWithoutABarcodeReadAsNothing() {
        QImage blank(400, 300, QImage::Format_RGB32);
        blank.fill(Qt::white);
        QCOMPARE(BarcodeImage::read(blank), QString());
        QCOMPARE(BarcodeImage::read(QImage()), QString());
    }
};

QTEST_MAIN(BarcodeTest)
#include "tst_barcode.moc"
