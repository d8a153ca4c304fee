/*
 * Lays out texts in the application font and looks for glyph index 0, which a font gives for a
 * character it lacks. missingGlyphs does the layout and names the font families involved, so an
 * empty result means success. One test feeds it a fixed sample per script; the other walks the
 * language list of showlang and feeds it each language's own name together with its whole table.
 */
#include "TestApp.h"
#include "i18n/TextImporter.h"
#include "i18n/showlang.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QTextLayout>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// The glyphs that the screens' font would draw as empty boxes, with the fonts it picked.
QString missingGlyphs(const QString& text) {
    QFont font = QGuiApplication::font();
    font.setPixelSize(17);
    QTextLayout layout(text, font);
    layout.beginLayout();
    // The empty body is enough: each call lays out the next line until the text is used up, and
    // glyphRuns covers only text that has been laid out.
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    QStringList missing;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (quint32 glyph : run.glyphIndexes()) {
            // One such glyph is enough to report the run. The family can still appear twice when
            // two runs lack glyphs.
            if (glyph == 0) {
                missing.append(run.rawFont().familyName());
                break;
            }
        }
    }
    return missing.join(u", "_s);
}
} // namespace

// Every script of the languages is drawn with a font that has it, offscreen as on the desktop.
class FontsTest : public QObject {
    Q_OBJECT
private slots:
    void everyScriptHasGlyphs_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("Latin") << u"Rechnung über 1.250,50 € – Tiếng Việt, Türkçe, Ğ ş ı"_s;
        QTest::newRow("Greek") << u"Τιμολόγιο πελάτη"_s;
        QTest::newRow("Cyrillic") << u"Счёт клиента, Рахунок, Фактура"_s;
        QTest::newRow("Arabic") << u"فاتورة العميل، فارسی، اردو"_s;
        QTest::newRow("Hebrew") << u"חשבונית לקוח"_s;
        QTest::newRow("Thai") << u"ใบแจ้งหนี้ของลูกค้า"_s;
        QTest::newRow("Lao") << u"ໃບແຈ້ງໜີ້"_s;
        QTest::newRow("Khmer") << u"វិក្កយបត្ររបស់អតិថិជន"_s;
        QTest::newRow("Myanmar") << u"ဖောက်သည်၏ ငွေတောင်းခံလွှာ"_s;
        QTest::newRow("Georgian") << u"კლიენტის ინვოისი"_s;
        QTest::newRow("Devanagari") << u"ग्राहक का चालान"_s;
        QTest::newRow("Tamil") << u"வாடிக்கையாளர் விலைப்பட்டியல்"_s;
        QTest::newRow("Telugu") << u"కస్టమర్ ఇన్వాయిస్"_s;
        QTest::newRow("Kannada") << u"ಗ್ರಾಹಕರ ಸರಕುಪಟ್ಟಿ"_s;
        QTest::newRow("Tifinagh") << u"ⵜⴰⴼⴰⴽⵜⵓⵔⵜ ⵏ ⵓⵎⵙⴰⵖ"_s;
        QTest::newRow("Chinese") << u"客戶發票 客户发票"_s;
        QTest::newRow("Japanese") << u"得意先の伝票 カート"_s;
        QTest::newRow("Korean") << u"거래처 전표"_s;
    }
    void everyScriptHasGlyphs() {
        QFETCH(QString, text);
        const QString missing = missingGlyphs(text);
        QVERIFY2(missing.isEmpty(), qPrintable(u"empty boxes in "_s + missing));
    }

    // Every text of every table, and every language's own name in the list.
    void everyTableIsDrawn() {
        TestApp app;
        for (const CountrySet& language : std::as_const(showlang::Get().languages)) {
            // Name and table go into one string, so a failure gives the language code and the font
            // family, not the entry.
            QString all = language.language;
            for (const LangVO& entry : TextImporter::TranslateAndParseLangVO(
                     TextImporter::readLanguageResource(language.shortname)))
                all += u'\n' + entry.text;
            const QString missing = missingGlyphs(all);
            QVERIFY2(missing.isEmpty(),
                     qPrintable(language.shortname + u": empty boxes in "_s + missing));
        }
    }
};

// Creates the application object that QGuiApplication::font() depends on.
QTEST_MAIN(FontsTest)
#include "tst_fonts.moc"
