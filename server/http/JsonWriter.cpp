/*
 * Builds JSON text in one pass by appending to m_out. Keys, values and opening brackets first go
 * through separate(), which places the commas with the help of m_filled, one flag per open object
 * or array, and m_afterKey. Nesting is not checked: the caller has to pair each begin with its end
 * and follow each key with one value.
 */
#include "http/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace solk {

// For {"a":1,"b":2} the key a finds the flag false and sets it, the value 1 only clears
// m_afterKey, and the key b finds the flag true and writes the comma. At the top level m_filled is
// empty and nothing is written.
void JsonWriter::separate() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_filled.empty()) {
        if (m_filled.back())
            m_out += ',';
        m_filled.back() = true;
    }
}

JsonWriter& JsonWriter::beginObject() {
    separate();
    m_out += '{';
    // Pushed after separate(), which has to mark the enclosing container, not the new one.
    m_filled.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    m_out += '}';
    m_filled.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    separate();
    m_out += '[';
    m_filled.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    m_out += ']';
    m_filled.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    separate();
    appendString(name);
    m_out += ':';
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    separate();
    appendString(text);
    return *this;
}

JsonWriter& JsonWriter::value(double number) {
    separate();
    // JSON has no NaN or infinity, so both are written as 0.
    if (!std::isfinite(number))
        number = 0;
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    m_out.append(buffer, result.ptr);
    return *this;
}

JsonWriter& JsonWriter::value(std::int64_t number) {
    separate();
    // The longest 64-bit number takes 20 characters with its sign, so the buffer suffices.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    m_out.append(buffer, result.ptr);
    return *this;
}

JsonWriter& JsonWriter::null() {
    separate();
    m_out += "null";
    return *this;
}

void JsonWriter::appendString(std::string_view text) {
    static const char hex[] = "0123456789abcdef";
    m_out += '"';
    // Plain runs are copied whole; only quotes, backslashes and controls are escaped.
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (u >= 0x20 && u != '"' && u != '\\')
            continue;
        m_out.append(text.data() + run, i - run);
        run = i + 1;
        switch (u) {
        case '"':
            m_out += "\\\"";
            break;
        case '\\':
            m_out += "\\\\";
            break;
        case '\n':
            m_out += "\\n";
            break;
        case '\r':
            m_out += "\\r";
            break;
        case '\t':
            m_out += "\\t";
            break;
        default:
            m_out += "\\u00";
            m_out += hex[u >> 4];
            m_out += hex[u & 0xF];
        }
    }
    m_out.append(text.data() + run, text.size() - run);
    m_out += '"';
}

} // namespace solk
