/*
 * Checks how a language is chosen and whether the packaged text tables are complete. A choice goes
 * through showlang, by list position or by code, and shows up in Consts::AppCurrentLanguage, in
 * the saved CurrentLanguage setting and in the texts that TextImporter returns. The table tests
 * read each language's resource and hold it against the English table, which is the reference for
 * ids, placeholders and line breaks. The classes under test are shared singletons, so the tests
 * that use them first build a TestApp.
 */
#include "TestApp.h"
#include "core/AppConfig.h"
#include "core/Consts.h"
#include "core/MainProgram.h"
#include "i18n/TextImporter.h"
#include "i18n/showlang.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Reads the packaged resource directly, so the language in use plays no part. The table tests
// treat an empty list as a language without a table.
QList<LangVO> tableOf(const QString& code) {
    return TextImporter::TranslateAndParseLangVO(TextImporter::readLanguageResource(code));
}

QStringList placeholders(const QString& text) {
    QStringList found;
    for (const auto& match : QRegularExpression(u"\\{\\d+\\}"_s).globalMatch(text))
        found.append(match.captured());
    // Sorting lets a translation reorder its placeholders but not drop or repeat one: "{1} of {0}"
    // equals "{0} of {1}", while a second {0} makes the lists differ.
    found.sort();
    return found;
}

// Texts that name a language by its own name, the same in every table.
const QStringList ownNames = {u"00903"_s, u"00904"_s};

// What a table may keep as the English has it: the dialog words that are English in every
// language, codes written in capitals ("YYYY-MM-DD"), and texts without letters.
bool mayStayEnglish(const QString& text) {
    // The whole trimmed text has to match, so "OK" passes here and "OK?" does not.
    static const QStringList fixedWords = {u"OK"_s, u"Yes"_s, u"No"_s, u"Cancel"_s};
    if (fixedWords.contains(text.trimmed()))
        return true;
    // Accepts groups of capitals joined by a dash or slash; a digit or a lower case letter breaks
    // the match.
    if (QRegularExpression(u"^[A-Z]+([-/][A-Z]+)*$"_s).match(text.trimmed()).hasMatch())
        return true;
    // Looks for letters of every script, so "{0} / {1}" may stay as it is, while one translated or
    // English word makes this false.
    return !text.contains(QRegularExpression(u"\\p{L}"_s));
}
} // namespace

class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    // With no language given, the Chinese table must be both loaded and saved as the setting.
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
        // The argument is a position in the language list: 0 is English and, below, 2 is zh-cn.
        // The caption is read again with no restart in between.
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
        // Changes the shared list itself, so the click at position 37 finds a code that cannot be
        // loaded. The running language, the setting and the texts must then all stay as they were.
        showlang::Get().languages[37].shortname = u"xx-yy"_s; // a code without a table
        showlang::Get().LangBtnclick(37);
        QCOMPARE(Consts::AppCurrentLanguage, u"en"_s);
        QCOMPARE(AppConfig::text(u"CurrentLanguage"_s), u"en"_s);
        QCOMPARE(TextImporter::GetLangTextbyId(u"00054"_s), before);
    }

    // The whole code first, then the part before the dash; an unknown code changes nothing.
    void codesMatchWholeThenBase_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("exact") << u"zh-tw"_s << u"zh-tw"_s;
        // The list also has a plain pt, so getting pt-br back shows that the whole code is tried
        // before its base.
        QTest::newRow("exact with a dash") << u"pt-br"_s << u"pt-br"_s;
        // With no pt-ao in the list, the part before the dash decides and gives pt.
        QTest::newRow("base") << u"pt-ao"_s << u"pt"_s;
        QTest::newRow("unknown") << u"xx"_s << u"en"_s;
        // The part after the dash is not matched by itself, so the language stays at the en the
        // test began with.
        QTest::newRow("unknown base") << u"xx-br"_s << u"en"_s;
    }
    void codesMatchWholeThenBase() {
        QFETCH(QString, code);
        QFETCH(QString, chosen);
        TestApp app(nullptr, u"en"_s);
        app.start();
        showlang::Get().ChangeLocaletextTitle(code);
        QCOMPARE(Consts::AppCurrentLanguage, chosen);
        QCOMPARE(AppConfig::text(u"CurrentLanguage"_s), chosen);
    }

    // The list: 52 codes in their positions, each with three names, the first three as given.
    void languageList() {
        TestApp app;
        const QMap<int, CountrySet>& list = showlang::Get().languages;
        QCOMPARE(list.size(), showlang::NoofLang);
        QCOMPARE(list.value(0).language, u"English"_s);
        QCOMPARE(list.value(1).langname, u"Taiwan"_s);
        QCOMPARE(list.value(1).language, u"繁體中文"_s);
        QCOMPARE(list.value(1).remark, u"中文(繁體)"_s);
        QCOMPARE(list.value(2).remark, u"中文(简体)"_s);
        QCOMPARE(list.value(33).shortname, u"mya"_s);
        QCOMPARE(list.value(51).shortname, u"vi"_s);
        QSet<QString> codes;
        for (const CountrySet& entry : list) {
            QVERIFY(!entry.langname.isEmpty() && !entry.language.isEmpty() &&
                    !entry.remark.isEmpty());
            codes.insert(entry.shortname);
        }
        // A set drops duplicates, so the sizes agree only when no code occurs twice.
        QCOMPARE(codes.size(), showlang::NoofLang);
    }

    void currencyChoiceAndLookup() {
        TestApp app;
        const auto hkd = TextImporter::GetCurryTextbyId(u"HKD"_s);
        QVERIFY(hkd);
        QCOMPARE(hkd->code, u"HKD"_s);
        // An unknown code yields an empty result that tests as false, so callers have to check
        // before reading it.
        QVERIFY(!TextImporter::GetCurryTextbyId(u"XYZ"_s));
        const QList<SysCurry> table = TextImporter::parseCurrencyVO();
        QVERIFY(table.size() > 150);
        QCOMPARE(table.first().id, u"AED"_s);
        for (const SysCurry& currency : table) {
            // Each currency names an image that must be packaged under :/Countryimages/, or its
            // picture could not be loaded.
            QVERIFY2(QFile::exists(u":/Countryimages/"_s + currency.image),
                     qPrintable(currency.id));
            QCOMPARE(currency.id.size(), 3);
        }
    }

    // Every table in the source folder is packaged, and every language of the list has one.
    void everyLanguageHasATable() {
        // Reads the source tree on disk through a path fixed at build time, so the test needs that
        // tree present where it runs.
        QDirIterator sources(QStringLiteral(SOLK_SOURCE_DIR) + u"/../resources/Language"_s,
                             {u"Lang_*.json"_s}, QDir::Files);
        QStringList files;
        while (sources.hasNext()) {
            const QString name = QFileInfo(sources.next()).fileName();
            files.append(name);
            QVERIFY2(QFile::exists(u":/Language/"_s + name), qPrintable(name));
        }
        // Without this, a wrong or empty folder would let the loop above pass with nothing
        // checked.
        QVERIFY(files.size() >= 3);
        TestApp app;
        // Gathers the codes first, so that one failure names every language without a table.
        QStringList missing;
        for (const CountrySet& entry : std::as_const(showlang::Get().languages)) {
            if (TextImporter::readLanguageResource(entry.shortname).isEmpty())
                missing.append(entry.shortname);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(u"no table for "_s + missing.join(u", "_s)));
    }

    // Each table holds every id the code asks for and every caption the screens register, each
    // with a text of its own that keeps what the code relies on in the English text.
    void everyTableHoldsEveryText() {
        TestApp app;
        // The screens have to be started first, because the label and button ids read below are
        // expected to be registered by then.
        app.start();
        QSet<QString> used;
        // Finds quoted five-digit ids that begin with 00, such as "00754". The capture leaves out
        // the quotes; an id put together at run time is not found this way.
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
        // Guards against a scan that found too little, which would make the later checks pass on
        // almost nothing.
        QVERIFY(used.size() > 40);
        const changetext& registered = changetext::Get();
        QVERIFY(!registered.LabelId.isEmpty() && !registered.ButtonId.isEmpty());
        for (const QString& id : registered.LabelId + registered.ButtonId)
            used.insert(id);

        // A repeated id would overwrite its earlier text here unnoticed, but the loop below also
        // goes through the English table and reports repeats.
        QHash<QString, QString> english;
        for (const LangVO& entry : tableOf(u"en"_s))
            english.insert(entry.id, entry.text);
        for (const QString& id : std::as_const(used))
            QVERIFY2(english.contains(id), qPrintable(u"en lacks "_s + id));

        QStringList checked;
        for (const CountrySet& language : std::as_const(showlang::Get().languages)) {
            const QString code = language.shortname;
            const QList<LangVO> table = tableOf(code);
            if (table.isEmpty())
                continue; // required by everyLanguageHasATable
            checked.append(code);
            QHash<QString, QString> texts;
            for (const LangVO& entry : table) {
                // Together with the missing check further down, this makes the ids of each table
                // exactly those of the English one.
                QVERIFY2(english.contains(entry.id),
                         qPrintable(code + u" has a stray "_s + entry.id));
                // Must come before the insert, which would replace the earlier text and hide the
                // repeat.
                QVERIFY2(!texts.contains(entry.id), qPrintable(code + u" repeats "_s + entry.id));
                texts.insert(entry.id, entry.text);
            }
            for (auto it = english.cbegin(); it != english.cend(); ++it) {
                const QString where = code + u" "_s + it.key();
                QVERIFY2(texts.contains(it.key()), qPrintable(where + u" is missing"_s));
                const QString text = texts.value(it.key());
                QVERIFY2(!text.trimmed().isEmpty(), qPrintable(where + u" is empty"_s));
                // Compares the sorted lists, so the order is free but the numbers and how often
                // each occurs are not.
                QVERIFY2(placeholders(text) == placeholders(it.value()),
                         qPrintable(where + u" changes the placeholders: "_s + text));
                // Messages are laid out in lines by the code too.
                QVERIFY2(text.count(u'\n') == it.value().count(u'\n'),
                         qPrintable(where + u" changes the line breaks"_s));
                // English would equal itself in every entry, so it is left out, as are the
                // language names that read the same everywhere.
                if (code != u"en"_s && !ownNames.contains(it.key()))
                    QVERIFY2(text != it.value() || mayStayEnglish(text),
                             qPrintable(where + u" is left in English: "_s + text));
            }
            // The calendar splits the week at spaces into its seven day names.
            QCOMPARE(texts.value(u"00754"_s).split(u' ', Qt::SkipEmptyParts).size(), 7);
        }
        // Empty tables are skipped above, so this makes sure that at least these three were really
        // compared.
        QVERIFY(checked.contains(u"en"_s) && checked.contains(u"zh-tw"_s) &&
                checked.contains(u"zh-cn"_s));
    }
};

QTEST_MAIN(LanguageTest)
#include "tst_language.moc"
