// The language and currency tables as read from their packaged texts.
#include "FuzzInput.h"

#include "i18n/TextImporter.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const auto text = fuzz::bytes(data + 1, size - 1);
    const QString table = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (data[0] & 1)
        TextImporter::parseCurrencyText(table);
    else
        TextImporter::TranslateAndParseLangVO(table);
    return 0;
}
