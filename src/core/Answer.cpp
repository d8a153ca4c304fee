/*
 * Turns the JSON text of answers into Qt values along two paths. The small helpers parse the whole
 * answer with QJsonDocument and give empty or zero results for what is missing or of another type.
 * forEachRow instead walks one array with simdjson, handing each field to a RowReader as a Value
 * that is to be read at most once. It returns false where its result might differ from the
 * document reader's, so that the caller can turn to that one.
 */
#include "Answer.h"

#include "Common.h"

#include <QJsonDocument>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>
#include <simdjson.h>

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
    return whole(number(value));
}

int whole(double number) {
    const double n = std::trunc(number);
    // Written as a negated range test so that NaN, which fails both comparisons, gives 0 as well.
    // 2147483647.9 is cut to the largest int and kept; 2147483648 gives 0.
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
    // first() of an empty array is an undefined value, so the result is then an empty object.
    return array(answer, key).first().toObject();
}

QString TextPool::text(std::string_view utf8) {
    // The probe borrows the caller's bytes, so looking up a text seen before copies nothing. The
    // inserted key is a real copy, because those bytes may not live as long as the pool.
    const QByteArray probe = QByteArray::fromRawData(utf8.data(), qsizetype(utf8.size()));
    const auto found = m_texts.constFind(probe);
    if (found != m_texts.constEnd())
        return *found;
    const QString made = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    m_texts.insert(QByteArray(utf8.data(), qsizetype(utf8.size())), made);
    return made;
}

namespace {

using simdjson::ondemand::json_type;
using OnDemandValue = simdjson::ondemand::value;

// The number a value holds. Whole numbers are read as QJsonDocument reads them, as integers,
// so "-0" is 0.
double numberOf(OnDemandValue& value) {
    // Taken before get_double moves the parser past the number. A token without "." or an exponent
    // is a whole number, so "-0" loses its sign while "-0.0" keeps it.
    const std::string_view token = value.raw_json_token();
    double number = value.get_double();
    if (number == 0 && token.find_first_of(".eE") == std::string_view::npos)
        number = 0;
    return number;
}

QString fromUtf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// Nesting well below QJsonDocument's limit; anything deeper is left to it.
constexpr int DeepestSkipped = 500;

// Reads a value that nobody asked for, so that a broken one is found as the document reader
// would find it.
void skip(OnDemandValue value, int depth = 0) {
    // Too deep is thrown as an error, which forEachRow turns into false.
    if (depth > DeepestSkipped)
        throw simdjson::simdjson_error(simdjson::DEPTH_ERROR);
    switch (json_type(value.type())) {
    case json_type::object:
        for (auto member : value.get_object()) {
            std::string_view key = member.unescaped_key();
            (void)key;
            skip(member.value(), depth + 1);
        }
        break;
    case json_type::array:
        for (auto element : value.get_array())
            skip(element.value(), depth + 1);
        break;
    case json_type::number:
        (void)numberOf(value);
        break;
    case json_type::string:
        (void)std::string_view(value.get_string());
        break;
    case json_type::boolean:
        (void)bool(value.get_bool());
        break;
    case json_type::null:
        // type() goes by the first character, so the rest of the word is checked here.
        if (!value.is_null())
            throw simdjson::simdjson_error(simdjson::N_ATOM_ERROR);
        break;
    }
}

} // namespace

QString Value::text() {
    auto& value = *static_cast<OnDemandValue*>(m_value);
    // Tells RowWalk::fields that the value is consumed; simdjson lets it be read only once.
    m_read = true;
    switch (json_type(value.type())) {
    case json_type::string:
        return fromUtf8(value.get_string());
    case json_type::number:
        return Common::NumberText(numberOf(value));
    default:
        skip(value);
        return {};
    }
}

QString Value::sharedText(TextPool& pool) {
    auto& value = *static_cast<OnDemandValue*>(m_value);
    // Looking at the type consumes nothing, so text() can still read the value.
    if (json_type(value.type()) != json_type::string)
        return text();
    m_read = true;
    return pool.text(value.get_string());
}

QString Value::textAfter(const QString& prefix) {
    auto& value = *static_cast<OnDemandValue*>(m_value);
    if (json_type(value.type()) != json_type::string)
        return prefix + text();
    m_read = true;
    const std::string_view utf8 = value.get_string();
    // Picture names are plain ASCII: one allocation for the joined text.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return uchar(c) < 0x80; })) {
        QString joined(prefix.size() + qsizetype(utf8.size()), Qt::Uninitialized);
        QChar* out = std::copy(prefix.cbegin(), prefix.cend(), joined.data());
        for (char c : utf8)
            *out++ = QLatin1Char(c);
        return joined;
    }
    return prefix + fromUtf8(utf8);
}

double Value::number() {
    auto& value = *static_cast<OnDemandValue*>(m_value);
    m_read = true;
    switch (json_type(value.type())) {
    case json_type::number:
        return numberOf(value);
    case json_type::string:
        return fromUtf8(value.get_string()).trimmed().toDouble();
    default:
        skip(value);
        return 0;
    }
}

struct RowWalk {
    static void fields(OnDemandValue element, RowReader& reader) {
        if (json_type(element.type()) != json_type::object) {
            skip(element);
            return;
        }
        for (auto member : element.get_object()) {
            const std::string_view key = member.unescaped_key();
            OnDemandValue value = member.value();
            // Points at the local value, so the reader may use it only during field().
            Value read(&value);
            reader.field(key, read);
            if (!read.m_read)
                skip(value);
        }
    }
};

// Calls rows() with the count, then row() and the fields of each element. False can come after
// rows were delivered, so what the reader has collected is then incomplete and has to be
// discarded.
bool forEachRow(QByteArrayView json, std::string_view key, RowReader& reader) {
    try {
        // The copy adds the spare bytes simdjson needs after the end of the input.
        const simdjson::padded_string padded(json.data(), size_t(json.size()));
        simdjson::ondemand::parser parser;
        simdjson::ondemand::document document = parser.iterate(padded);
        if (json_type(document.type()) != json_type::object)
            return true; // no rows, whatever else it holds
        bool found = false;
        for (auto member : document.get_object()) {
            const std::string_view name = member.unescaped_key();
            OnDemandValue value = member.value();
            if (name != key) {
                skip(value);
                continue;
            }
            if (found)
                return false; // the last of two arrays would count: left to the document reader
            found = true;
            if (json_type(value.type()) != json_type::array) {
                skip(value);
                continue;
            }
            simdjson::ondemand::array rows = value.get_array();
            // Counting walks the array and rewinds it, so the loop below still sees each element.
            reader.rows(qsizetype(size_t(rows.count_elements())));
            for (auto element : rows) {
                reader.row();
                RowWalk::fields(element.value(), reader);
            }
        }
        // Anything after the object makes the document unreadable.
        return document.current_location().error() == simdjson::OUT_OF_BOUNDS;
    } catch (const simdjson::simdjson_error&) {
        return false;
    }
}

} // namespace Answer
