#include "Answer.h"

#include "Common.h"

#include <QJsonDocument>
#include <QLocale>
#include <cmath>
#include <limits>

namespace Answer {

QString text(const QJsonValue& value) {
    if (value.isDouble())
        return Common::NumberText(value.toDouble());
    return value.toString();
}

double number(const QJsonValue& value) {
    return value.isDouble() ? value.toDouble() : value.toString().trimmed().toDouble();
}

int whole(const QJsonValue& value) {
    const double n = std::trunc(number(value));
    if (!(n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(n);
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
