#pragma once

#include "core/CartLines.h"
#include "i18n/TextImporter.h"

#include <QString>

// Texts the invoice screens draw their rows with.
namespace InvoiceTexts {

inline QString text(const char* id) {
    return TextImporter::GetLangTextbyId(QString::fromLatin1(id));
}

inline QString number(double value) {
    return CartLines::numberText(value);
}

// The flag picture of a currency, empty when the table has none.
inline QString flagPicture(const QString& code) {
    const auto currency = TextImporter::GetCurryTextbyId(code);
    if (!currency || currency->image.isEmpty())
        return {};
    return QStringLiteral("qrc:/Countryimages/") + currency->image;
}

} // namespace InvoiceTexts
