/*
 * Holds the one pointer through which core reaches the language tables, and wraps inserted values
 * so that right-to-left sentences do not reorder them.
 */
#include "LanguageTexts.h"

#include "Consts.h"

#include <QStringList>
#include <QtGlobal>

using namespace Qt::Literals::StringLiterals;

// Only the pointer is kept, so the source must outlive every later call.
void LanguageTexts::install(const Source* source) {
    s_source = source;
}

const LanguageTexts::Source& LanguageTexts::source() {
    if (!s_source)
        qFatal("No language texts installed: AppStart::provideServices() runs first");
    return *s_source;
}

// Codes match exactly: "AR" or "ar-EG" gives false.
bool LanguageTexts::isRightToLeft(const QString& code) {
    static const QStringList written = {u"ar"_s, u"fa"_s, u"he"_s, u"ur"_s};
    return written.contains(code);
}

QString LanguageTexts::isolated(const QString& value) {
    // First-strong isolate ... pop directional isolate: invisible, and nothing to reorder in a
    // left-to-right language.
    if (value.isEmpty() || !isRightToLeft(Consts::AppCurrentLanguage))
        return value;
    return QChar(0x2068) + value + QChar(0x2069);
}
