#pragma once

#include "i18n/TextImporter.h"
#include "ui/Controls.h"

#include <QList>
#include <QString>

// The currency drop-downs' options, one per entry of the currency table in table order, and the
// position of a currency code among them (-1 when it is not there).
struct CurrencyChoice {
    QList<Dropdown::Option> options;
    int index = -1;
};

CurrencyChoice SetupCurrency(const QString& code);

// "(" + code + ")" + name, e.g. "(EUR)Euro".
QString currencyCaption(const SysCurry& currency);
// The flag picture's resource name: "Countryimages/" + image.
QString currencyFlag(const SysCurry& currency);
// The code of a picked option: the three characters after its opening bracket; empty when the
// caption is too short to hold one.
QString currencyCodeOfCaption(const QString& caption);
