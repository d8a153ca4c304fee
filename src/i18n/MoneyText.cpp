#include "MoneyText.h"

#include "TextImporter.h"
#include "core/CartLines.h"
#include "core/Consts.h"
#include "showlang.h"

#include <QLocale>

using namespace Qt::Literals::StringLiterals;

money::MoneyStyle MoneyText::style(const QString& currency, const QString& language) {
    money::MoneyStyle style;
    auto entry = TextImporter::GetCurryTextbyId(currency);
    if (!entry)
        entry = TextImporter::GetCurryTextbyId(u"HKD"_s);
    if (entry) {
        style.symbol = entry->symbol.toStdString();
        bool ok = false;
        const int digits = entry->digits.toInt(&ok);
        style.digits = ok && digits >= 0 && digits <= 6 ? digits : 2;
    }
    // The language's own number format, never the device's. Amounts are written in Western
    // digits; a language that writes its own digits (Arabic, Persian, Burmese) has "," and "."
    // with them, as its Western-digit form does.
    const QLocale locale = showlang::localeOf(language.isEmpty() ? u"en"_s : language);
    if (locale.zeroDigit() != u"0"_s)
        return style;
    style.group = locale.groupSeparator().toStdString();
    style.point = locale.decimalPoint().toStdString();
    style.minus = locale.negativeSign().toStdString();
    return style;
}

QString MoneyText::of(const money::Decimal& amount) {
    // Rows ask for every amount they draw: the style is worked out once per currency and language.
    static QString cachedCurrency, cachedLanguage;
    static money::MoneyStyle cached = style(cachedCurrency, cachedLanguage);
    if (Consts::userCurrency != cachedCurrency || Consts::AppCurrentLanguage != cachedLanguage) {
        cachedCurrency = Consts::userCurrency;
        cachedLanguage = Consts::AppCurrentLanguage;
        cached = style(cachedCurrency, cachedLanguage);
    }
    return QString::fromStdString(money::moneyText(amount, cached));
}

QString MoneyText::of(double amount) {
    return of(CartLines::decimalOf(amount));
}
