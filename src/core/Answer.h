#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// Readers of the server's JSON answers. They never trust the answer: a missing key, a wrong type
// or broken JSON gives an empty text, 0, or an empty array.
namespace Answer {

// A value as text; numbers in their shortest form.
QString text(const QJsonValue& value);
// A value as a number; numeric texts are read too.
double number(const QJsonValue& value);
// A value as a whole number, the fraction cut off; 0 when it is none or beyond an int.
int whole(const QJsonValue& value);
// The array under `key` of the answer's top-level object.
QJsonArray array(const QString& answer, const char* key);
// The answer's top-level object (empty when it is not one).
QJsonObject object(const QString& answer);
// Element 0 of the array under `key`, as an object.
QJsonObject firstElement(const QString& answer, const char* key);

} // namespace Answer
