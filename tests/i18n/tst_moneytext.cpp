/*
 * Checks the text MoneyText::of makes from an amount. Currency and language are not arguments:
 * they come from Consts::userCurrency and Consts::AppCurrentLanguage, which each row sets before
 * the call.
 */
#include "core/Consts.h"
#include "i18n/MoneyText.h"

#include <QLocale>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// How the screens write amounts.
class MoneyTextTest : public QObject {
    Q_OBJECT
private slots:
    void amountsInTheVendorsCurrencyAndLanguage_data() {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("HKD") << u"HKD"_s << u"en"_s << 4.99 << u"HK$4.99"_s;
        QTest::newRow("zero") << u"HKD"_s << u"zh-tw"_s << 0.0 << u"HK$0.00"_s;
        QTest::newRow("rounded, grouped") << u"HKD"_s << u"zh-cn"_s << 700.39635 << u"HK$700.40"_s;
        // Ties go away from zero, not to the even digit: 310.365 gives 310.37, and 1234.5 yen
        // below gives 1,235.
        QTest::newRow("a half away from zero") << u"HKD"_s << u"en"_s << 310.365 << u"HK$310.37"_s;
        QTest::newRow("thousands") << u"USD"_s << u"en"_s << 1234567.891 << u"$1,234,567.89"_s;
        QTest::newRow("no decimals") << u"JPY"_s << u"zh-tw"_s << 1234.5 << u"¥1,235"_s;
        // The sign stands before the currency symbol.
        QTest::newRow("negative") << u"TWD"_s << u"en"_s << -5.0 << u"-NT$5.00"_s;
        // An unknown currency falls back to HK$.
        QTest::newRow("not in the table") << u"XYZ"_s << u"en"_s << 2.5 << u"HK$2.50"_s;
        QTest::newRow("no language") << u"HKD"_s << QString() << 1234.5 << u"HK$1,234.50"_s;
        QTest::newRow("German") << u"EUR"_s << u"de"_s << 1234.5 << u"€1.234,50"_s;
        QTest::newRow("Brazilian") << u"BRL"_s << u"pt-br"_s << 1234.5 << u"R$1.234,50"_s;
        // Groups are split by a no-break space, so an ordinary space would fail.
        QTest::newRow("Russian") << u"RUB"_s << u"ru"_s << -1234.5 << u"-RUB1\u00a0234,50"_s;
        // Languages with digits of their own keep Western digits and their separators.
        QTest::newRow("Arabic") << u"AED"_s << u"ar"_s << 1234.5 << u"AED1,234.50"_s;
        QTest::newRow("Burmese") << u"HKD"_s << u"mya"_s << 1234.5 << u"HK$1,234.50"_s;
    }
    void amountsInTheVendorsCurrencyAndLanguage() {
        QFETCH(QString, currency);
        QFETCH(QString, language);
        QFETCH(double, amount);
        QFETCH(QString, text);
        // The device's own format (German: 1.234,50) plays no part.
        const QLocale device;
        // If the default locale leaked in, the first row would read 4,99.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Consts::userCurrency = currency;
        Consts::AppCurrentLanguage = language;
        const QString shown = MoneyText::of(amount);
        // Restored before the comparison, since a failing QCOMPARE returns at once and would leave
        // the German default to later rows.
        QLocale::setDefault(device);
        QCOMPARE(shown, text);
    }
};

QTEST_MAIN(MoneyTextTest)
#include "tst_moneytext.moc"
