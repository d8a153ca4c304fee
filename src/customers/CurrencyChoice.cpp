/*
 * Builds the currency drop-down's options from the currency table and gets a code back out of a
 * picked caption.
 */
#include "CurrencyChoice.h"

using namespace Qt::Literals::StringLiterals;

QString currencyCaption(const SysCurry& currency) {
    return u"("_s + currency.code + u")"_s + currency.name;
}

QString currencyFlag(const SysCurry& currency) {
    return u"Countryimages/"_s + currency.image;
}

QString currencyCodeOfCaption(const QString& caption) {
    if (caption.size() <= 3)
        return QString();
    // Works for three-character codes only: "(EUR)Euro" gives "EUR".
    return caption.mid(1, 3);
}

CurrencyChoice SetupCurrency(const QString& code) {
    if (TextImporter::CNY.isEmpty())
        TextImporter::CNY = TextImporter::parseCurrencyVO();
    CurrencyChoice choice;
    for (const SysCurry& currency : std::as_const(TextImporter::CNY)) {
        // The options appended so far number exactly this entry's position; for a repeated code
        // the first entry wins.
        if (choice.index < 0 && currency.code == code)
            choice.index = static_cast<int>(choice.options.size());
        choice.options.append({currencyCaption(currency), currencyFlag(currency)});
    }
    return choice;
}
