#include "Answer.h"

#include "Common.h"

#include <QJsonDocument>
#include <QLocale>

namespace Answer {

QString text(const QJsonValue& value) {
    if (value.isDouble())
        return Common::NumberText(value.toDouble());
    return value.toString();
}

double number(const QJsonValue& value) {
    return value.isDouble() ? value.toDouble() : value.toString().trimmed().toDouble();
}

QJsonObject object(const QString& answer) {
    return QJsonDocument::fromJson(answer.toUtf8()).object();
}

QJsonArray array(const QString& answer, const char* key) {
    return object(answer).value(QLatin1String(key)).toArray();
}

QJsonObject firstElement(const QString& answer, const char* key) {
    return array(answer, key).first().toObject();
}

} // namespace Answer
