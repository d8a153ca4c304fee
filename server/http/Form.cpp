/*
 * Reads a form-encoded body into name and value pairs and refuses what breaks the limits or is not
 * clean text. POCO splits and decodes the body, then the decoded names and values are checked one
 * by one, so a Form returned by parse() holds only valid UTF-8 without forbidden control
 * characters. Failures are reported as FormError.
 */
#include "http/Form.h"

#include <sstream>

#include <Poco/Exception.h>
#include <Poco/Net/HTMLForm.h>
#include <Poco/Net/NetException.h>

namespace solk {

Form Form::parse(const std::string& body, const FormLimits& limits) {
    if (body.size() > limits.maxBody)
        throw FormError("request body too large");
    Poco::Net::HTMLForm html;
    html.setFieldLimit(limits.maxFields);
    // The limit applies to the encoded text; a value may take three bytes per byte encoded.
    html.setValueLengthLimit(static_cast<int>(limits.maxValue * 3));
    // The two specific exceptions derive from Poco::Exception, so they have to be caught before
    // it.
    try {
        std::istringstream in(body);
        html.read(in);
    } catch (const Poco::SyntaxException&) {
        throw FormError("invalid percent-encoding");
    } catch (const Poco::Net::HTMLFormException& e) {
        throw FormError(e.message().empty() ? "malformed form" : e.message());
    } catch (const Poco::Exception&) {
        throw FormError("malformed form");
    }

    Form form;
    for (const auto& [name, value] : html) {
        // The real limit, on the decoded value. By default POCO lets 196608 encoded bytes through:
        // 65536 bytes written as %XX fit, but 70000 plain letters pass there and are refused here.
        if (value.size() > limits.maxValue)
            throw FormError("field too long: " + (isValidUtf8(name) ? name : std::string("?")));
        if (!isValidUtf8(name) || !isValidUtf8(value))
            throw FormError("form is not valid UTF-8");
        if (hasControlCharacter(name) || hasControlCharacter(value))
            throw FormError("control character in field: " +
                            (hasControlCharacter(name) ? std::string("?") : name));
        form.m_fields.emplace_back(name, value);
    }
    return form;
}

// The first field wins when a name is repeated. The pointer refers into this Form and is valid
// only as long as it lives.
const std::string* Form::find(std::string_view name) const {
    for (const auto& field : m_fields)
        if (field.first == name)
            return &field.second;
    return nullptr;
}

const std::string& Form::get(std::string_view name) const {
    if (const std::string* value = find(name))
        return *value;
    throw FormError("missing field: " + std::string(name));
}

bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len;
        char32_t cp;
        // C0 and C1 could only start overlong forms, and bytes above F4 only values past U+10FFFF.
        // E2 82 AC starts with 2, becomes 82 and then 20AC (hex).
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > text.size())
            return false;
        for (std::size_t k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The lead byte alone does not rule out everything: E0 80 80 decodes to 0, which is
        // overlong, ED A0 80 to the surrogate D800, and F4 90 80 80 to 110000, past the last code
        // point.
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

// Expects text that has passed isValidUtf8: the byte after C2 is then at least 80, so testing only
// its upper bound is enough.
bool hasControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F)
            return true;
        // U+0080 to U+009F are C2 80 to C2 9F.
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F)
            return true;
    }
    return false;
}

} // namespace solk
