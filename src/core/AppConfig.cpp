/*
 * Reads and writes the application's INI settings and settles the server addresses from the
 * environment, the file or a default. Each read or write opens its own QSettings on the same file,
 * so no state is held here between calls. Addresses go through one lookup that stops at the first
 * source with a value.
 */
#include "AppConfig.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace AppConfig {

namespace {
QSettings store() {
    return QSettings(settingsFile(), QSettings::IniFormat);
}

// An environment variable set to an empty text counts as not set. A key stored with an empty text
// does count, so the fallback serves only when the key is absent.
QString configured(const char* environment, const QString& key, const QString& fallback) {
    const QString fromEnvironment = qEnvironmentVariable(environment);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return text(key, fallback);
}
} // namespace

QString settingsFile() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return folder + u"/solk.ini"_s;
}

QString text(const QString& key, const QString& fallback) {
    return store().value(key, fallback).toString();
}

int integer(const QString& key, int fallback) {
    bool ok = false;
    const int value = store().value(key).toInt(&ok);
    return ok ? value : fallback;
}

bool contains(const QString& key) {
    return store().contains(key);
}

void setValue(const QString& key, const QVariant& value) {
    QSettings settings = store();
    settings.setValue(key, value);
}

void remove(const QString& key) {
    QSettings settings = store();
    settings.remove(key);
}

QString apiBaseAddress() {
    return configured("SOLK_API_URL", u"ApiBaseAddress"_s, u"https://api.solk.app/api/"_s);
}

QString tolvApiBaseAddress() {
    // SOLK_API_URL is looked up first here too, so setting it redirects both API addresses.
    return configured("SOLK_API_URL", u"TolvApiBaseAddress"_s, apiBaseAddress());
}

QString pictureBaseAddress() {
    return configured("SOLK_PICTURE_URL", u"PictureBaseAddress"_s,
                      u"https://api.solk.app/public/"_s);
}

QString companyPath() {
    return configured("SOLK_COMPANY_PATH", u"CompanyPath"_s, u"tolv/"_s);
}

bool isCompanyPath(const QString& path) {
    constexpr qsizetype longest = 64;
    if (path.size() < 2 || path.size() > longest + 1 || !path.endsWith(u'/'))
        return false;
    // The final slash is left out of this check, so a second one inside, as in "a/b/", is refused.
    return std::all_of(path.cbegin(), path.cend() - 1, [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'-' || u == u'_';
    });
}

int lockPassMask() {
    bool ok = false;
    const int fromEnvironment = qEnvironmentVariableIntValue("SOLK_LOCKPASS_MASK", &ok);
    const int mask = ok ? fromEnvironment : integer(u"LockPassMask"_s, 7);
    // Only the low four bits count: 23 becomes 7.
    return mask & 0xF;
}

} // namespace AppConfig
