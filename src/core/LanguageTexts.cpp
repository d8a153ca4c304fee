#include "LanguageTexts.h"

#include <QtGlobal>

void LanguageTexts::install(const Source* source) {
    s_source = source;
}

const LanguageTexts::Source& LanguageTexts::source() {
    if (!s_source)
        qFatal("No language texts installed: AppStart::provideServices() runs first");
    return *s_source;
}
