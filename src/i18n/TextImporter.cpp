/*
 * Loads the packaged JSON tables and looks texts and currencies up in them. A resource is read as
 * text, parsed into rows and kept in a static list that the whole program shares. LVO is filled by
 * showlang and is empty until then, so text lookups before that give empty strings; CNY fills
 * itself on the first currency lookup. Bad or absent data shows up as empty lists and strings, not
 * as errors.
 */
#include "TextImporter.h"

#include "core/Consts.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

const QString TextImporter::LanguagePath = u"Language/Lang_"_s;
const QString TextImporter::CurrencyPath = u"Language/Currency"_s;
QList<LangVO> TextImporter::LVO;
QList<SysCurry> TextImporter::CNY;

namespace {
// Tries the bare name before the name with .json, so "Language/Lang_de" wins over
// "Language/Lang_de.json". When neither opens, the result is empty, which a caller cannot tell
// from an empty file.
QString readResource(const QString& name) {
    for (const QString& candidate : QStringList{name, name + u".json"_s}) {
        QFile file(u":/"_s + candidate);
        if (file.open(QIODevice::ReadOnly))
            return QString::fromUtf8(file.readAll());
    }
    return {};
}

// Accepts numbers as well as strings, so 2 and "2" both give "2". Seventeen significant digits are
// enough to keep a double's exact value; other types, null and absent members give an empty
// string.
QString jsonText(const QJsonValue& value) {
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    return {};
}

// The keys of the top-level object in the order they are written.
QStringList topLevelKeys(const QString& text) {
    QStringList keys;
    int depth = 0;
    bool inString = false;
    qsizetype stringStart = 0;
    QString lastString;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inString) {
            // Steps over the escaped character, so that an escaped quote does not end the string.
            if (c == u'\\')
                ++i;
            else if (c == u'"') {
                inString = false;
                lastString = text.mid(stringStart, i - stringStart);
            }
            continue;
        }
        if (c == u'"') {
            inString = true;
            stringStart = i + 1;
        } else if (c == u'{' || c == u'[') {
            ++depth;
        } else if (c == u'}' || c == u']') {
            --depth;
        } else if (c == u':' && depth == 1) {
            // At depth 1 the string before a colon is a member name. In {"USD":{"code":"USD"}} the
            // first colon is at depth 1 and adds USD; the one after "code" is at depth 2 and is
            // passed over.
            keys.append(lastString);
        }
    }
    return keys;
}

// Lookups by id are frequent; the index follows the table it was built from.
const QHash<QString, qsizetype>& indexOf(const QList<LangVO>& table) {
    // The statics last across calls. The size starts at -1 so that the first call builds the index
    // even for an empty table. With a repeated id the later row replaces the earlier one.
    static QHash<QString, qsizetype> index;
    static const LangVO* indexedData = nullptr;
    static qsizetype indexedSize = -1;
    if (indexedData != table.constData() || indexedSize != table.size()) {
        index.clear();
        for (qsizetype i = 0; i < table.size(); ++i)
            index.insert(table[i].id, i);
        indexedData = table.constData();
        indexedSize = table.size();
    }
    return index;
}
} // namespace

QString TextImporter::GetLangTextbyId(const QString& id) {
    const auto& index = indexOf(LVO);
    const auto found = index.constFind(id);
    return found == index.cend() ? QString() : LVO[*found].text;
}

QString TextImporter::readLanguageResource(const QString& code) {
    return readResource(LanguagePath + code);
}

QList<LangVO> TextImporter::parseLangVO() {
    return TranslateAndParseLangVO(readLanguageResource(Consts::AppCurrentLanguage));
}

// The rows sit in an array that is the first value of the outer object or array. Text that is not
// JSON gives an empty table; a row that is not an object still takes a place, with empty id and
// text.
QList<LangVO> TextImporter::TranslateAndParseLangVO(const QString& text) {
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    QJsonArray entries;
    if (document.isObject() && !document.object().isEmpty())
        entries = document.object().begin().value().toArray();
    else if (document.isArray() && !document.array().isEmpty())
        entries = document.array().first().toArray();
    QList<LangVO> table;
    table.reserve(entries.size());
    for (const QJsonValue& entry : std::as_const(entries)) {
        const QJsonObject object = entry.toObject();
        table.append({jsonText(object.value(u"id"_s)), jsonText(object.value(u"text"_s))});
    }
    return table;
}

QList<SysCurry> TextImporter::parseCurrencyVO() {
    return parseCurrencyText(readResource(CurrencyPath));
}

QList<SysCurry> TextImporter::parseCurrencyText(const QString& text) {
    // The members' order matters, and QJsonObject sorts its keys: read the order from the text.
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    QList<SysCurry> currencies;
    if (!document.isObject())
        return currencies;
    const QJsonObject members = document.object();
    for (const QString& key : topLevelKeys(text)) {
        // Members such as plain strings or numbers are not currencies and are left out.
        if (!members.value(key).isObject())
            continue;
        const QJsonObject entry = members.value(key).toObject();
        SysCurry currency;
        currency.id = jsonText(entry.value(u"code"_s));
        currency.symbol = jsonText(entry.value(u"symbol"_s));
        currency.name = jsonText(entry.value(u"name"_s));
        currency.native = jsonText(entry.value(u"symbol_native"_s));
        currency.digits = jsonText(entry.value(u"decimal_digits"_s));
        // Both fields hold the JSON "code"; GetCurryTextbyId compares id.
        currency.code = currency.id;
        currency.image = jsonText(entry.value(u"image"_s));
        currency.rate = jsonText(entry.value(u"rate"_s));
        currencies.append(currency);
    }
    return currencies;
}

// Loads the table on first use. A failed load leaves CNY empty, so the next call reads the
// resource again. Of two entries with the same code the first is returned.
std::optional<SysCurry> TextImporter::GetCurryTextbyId(const QString& code) {
    if (CNY.isEmpty())
        CNY = parseCurrencyVO();
    for (const SysCurry& currency : std::as_const(CNY)) {
        if (currency.id == code)
            return currency;
    }
    return std::nullopt;
}
