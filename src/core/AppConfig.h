#pragma once

#include <QString>
#include <QVariant>

// The device's settings store: the few values that survive a restart and the server addresses.
// Kept in an INI file in the application's data folder.
namespace AppConfig {

QString settingsFile();

QString text(const QString& key, const QString& fallback = QString());
int integer(const QString& key, int fallback);
bool contains(const QString& key);
void setValue(const QString& key, const QVariant& value);
void remove(const QString& key);

// Server addresses. The environment (SOLK_API_URL, SOLK_PICTURE_URL, SOLK_COMPANY_PATH) wins over
// the settings file, which wins over the built-in defaults.
QString apiBaseAddress();
// The API base address used when the account "TOLV" signs in.
QString tolvApiBaseAddress();
QString pictureBaseAddress();
QString companyPath();
// A company path the picture server may name: lower-case letters, digits, '-' and '_', then one
// "/" (e.g. "v000042/").
bool isCompanyPath(const QString& path);
// Mask of the password scrambler; must equal the server's.
int lockPassMask();

} // namespace AppConfig
