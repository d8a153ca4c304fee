#pragma once

#include <cstdint>
#include <string>

#include <Poco/Dynamic/Var.h>

namespace solk::rows {

// Column values of a Storage row; NULL reads as empty text or 0.
inline std::string text(const Poco::Dynamic::Var& v) {
    return v.isEmpty() ? std::string() : v.toString();
}

inline std::int64_t integer(const Poco::Dynamic::Var& v) {
    return v.isEmpty() ? 0 : v.convert<Poco::Int64>();
}

inline double real(const Poco::Dynamic::Var& v) {
    return v.isEmpty() ? 0.0 : v.convert<double>();
}

// A LIKE pattern (with ESCAPE '\') that finds `text` anywhere, its wildcards taken literally.
inline std::string containsPattern(const std::string& text) {
    std::string pattern = "%";
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\')
            pattern += '\\';
        pattern += c;
    }
    pattern += '%';
    return pattern;
}

} // namespace solk::rows
