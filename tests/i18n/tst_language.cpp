#include "TestApp.h"
#include "core/AppConfig.h"
#include "core/Consts.h"
#include "core/MainProgram.h"
#include "i18n/TextImporter.h"
#include "i18n/showlang.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartLoadsTraditionalChinese() {
        TestApp app(nullptr, QString());
        app.start();
        QCOMPARE(Consts::AppCurrentLanguage, u"zh-tw"_s);
        QCOMPARE(AppConfig::text(u"CurrentLanguage"_s), u"zh-tw"_s);
        QVERIFY(!TextImporter::GetLangTextbyId(u"00054"_s).isEmpty());
        QVERIFY(!MainProgram::Get().LaVendor->text().isEmpty());
    }

    void choosingALanguageRelabelsAtOnce() {
        TestApp app(nullptr, QString());
        app.start();
        const QString chinese = MainProgram::Get().btnLogin->caption();
        showlang::Get().LangBtnclick(0);
        QCOMPARE(AppConfig::text(u"CurrentLanguage"_s), u"en"_s);
        QVERIFY(MainProgram::Get().btnLogin->caption() != chinese);
        const QString english = TextImporter::GetLangTextbyId(u"00054"_s);
        showlang::Get().LangBtnclick(2);
        QVERIFY(TextImporter::GetLangTextbyId(u"00054"_s) != english);
        QCOMPARE(Consts::AppCurrentLanguage, u"zh-cn"_s);
    }

    void missingTableLeavesLanguageUnchanged() {
        TestApp app(nullptr, u"en"_s);
        app.start();
        const QString before = TextImporter::GetLangTextbyId(u"00054"_s);
        showlang::Get().LangBtnclick(37); // pt-br: no table shipped
        QCOMPARE(Consts::AppCurrentLanguage, u"en"_s);
        QCOMPARE(TextImporter::GetLangTextbyId(u"00054"_s), before);
    }

    void codesMatchTheirPrefix_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("exact") << u"zh-tw"_s << u"zh-tw"_s;
        QTest::newRow("prefix") << u"pt-br"_s << u"pt"_s;
        QTest::newRow("unknown") << u"xx"_s << u"en"_s;
    }
    void codesMatchTheirPrefix() {
        QFETCH(QString, code);
        QFETCH(QString, chosen);
        TestApp app(nullptr, u"en"_s);
        app.start();
        showlang::Get().ChangeLocaletextTitle(code);
        QCOMPARE(Consts::AppCurrentLanguage, chosen);
    }

    void currencyChoiceAndLookup() {
        TestApp app;
        const auto hkd = TextImporter::GetCurryTextbyId(u"HKD"_s);
        QVERIFY(hkd);
        QCOMPARE(hkd->code, u"HKD"_s);
        QVERIFY(!TextImporter::GetCurryTextbyId(u"XYZ"_s));
        const QList<SysCurry> table = TextImporter::parseCurrencyVO();
        QVERIFY(table.size() > 150);
        QCOMPARE(table.first().id, u"AED"_s);
        for (const SysCurry& currency : table) {
            QVERIFY2(QFile::exists(u":/Countryimages/"_s + currency.image),
                     qPrintable(currency.id));
            QCOMPARE(currency.id.size(), 3);
        }
    }

    // Every id the code and the screens ask for is in every shipped table.
    void everyUsedIdIsInEveryTable() {
        QSet<QString> used;
        const QRegularExpression idPattern(u"\"(00\\d{3})\""_s);
        QDirIterator sources(QStringLiteral(SOLK_SOURCE_DIR), {u"*.cpp"_s, u"*.h"_s, u"*.qml"_s},
                             QDir::Files, QDirIterator::Subdirectories);
        while (sources.hasNext()) {
            QFile file(sources.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            for (const auto& match : idPattern.globalMatch(text))
                used.insert(match.captured(1));
        }
        QVERIFY(used.size() > 40);
        for (const char* code : {"en", "zh-tw", "zh-cn"}) {
            const auto table = TextImporter::TranslateAndParseLangVO(
                TextImporter::readLanguageResource(QString::fromLatin1(code)));
            QSet<QString> present;
            for (const LangVO& entry : table) {
                QVERIFY2(!entry.text.isEmpty(), qPrintable(entry.id));
                present.insert(entry.id);
            }
            for (const QString& id : std::as_const(used))
                QVERIFY2(present.contains(id),
                         qPrintable(QString::fromLatin1(code) + u" lacks "_s + id));
        }
    }
};

QTEST_MAIN(LanguageTest)
#include "tst_language.moc"
