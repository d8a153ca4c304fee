#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <string_view>

// Readers of the server's JSON answers. They never trust the answer: a missing key, a wrong type
// or broken JSON gives an empty text, 0, or an empty array.
namespace Answer {

// A value as text; numbers in their shortest form.
QString text(const QJsonValue& value);
// A value as a number; numeric texts are read too.
double number(const QJsonValue& value);
// A value as a whole number, the fraction cut off; 0 when it is none or beyond an int.
int whole(const QJsonValue& value);
int whole(double number);
// The array under `key` of the answer's top-level object.
QJsonArray array(const QString& answer, const char* key);
// The answer's top-level object (empty when it is not one).
QJsonObject object(const QString& answer);
// Element 0 of the array under `key`, as an object.
QJsonObject firstElement(const QString& answer, const char* key);

// One QString per distinct text, for fields that repeat across the rows of a large answer.
class TextPool {
public:
    QString text(std::string_view utf8);

private:
    QHash<QByteArray, QString> m_texts;
};

// One value of a row, read by the same rules as text() and number() above. Valid only inside
// the row callback; each value is read at most once.
class Value {
public:
    QString text();
    QString sharedText(TextPool& pool);
    // `prefix` followed by text().
    QString textAfter(const QString& prefix);
    double number();

private:
    friend struct RowWalk;
    explicit Value(void* value) : m_value(value) {}
    void* m_value;
    bool m_read = false;
};

// What reads the rows of an answer's array.
class RowReader {
public:
    virtual ~RowReader() = default;
    // The number of elements, before the first one.
    virtual void rows(qsizetype count) { Q_UNUSED(count); }
    // The start of each element, objects or not, as the document readers count them.
    virtual void row() = 0;
    // Each key of the element, in the answer's order; a repeated key comes again and the
    // last one read counts.
    virtual void field(std::string_view key, Value& value) = 0;
};

// Walks the rows of the array under `key` straight from the answer's bytes. Returns false when
// the bytes are not a document this walk reads the way QJsonDocument would (broken, or beyond
// what it takes exactly); the caller then reads the answer with the document readers above.
// An answer that is not an object has no rows.
bool forEachRow(QByteArrayView json, std::string_view key, RowReader& reader);

} // namespace Answer
