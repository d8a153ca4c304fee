#pragma once

#include "money/MoneyRules.h"

#include <QString>

// How every screen writes an amount: the vendor currency's symbol and decimals from the
// currency table, rounded a half away from zero, grouped as the chosen language writes
// numbers (HK$1,234.50). Quantities and percentages keep their default number text.
class MoneyText {
public:
    // An amount in the vendor's currency (Consts::userCurrency) in the chosen language
    // (Consts::AppCurrentLanguage).
    static QString of(double amount);
    static QString of(const money::Decimal& amount);
    // The style of a currency code in a language code ("en", "zh-tw"); a code that is not in
    // the table is written as HKD, the currency the sign-in falls back to.
    static money::MoneyStyle style(const QString& currency, const QString& language);
};
