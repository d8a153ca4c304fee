#pragma once

#include <string>

namespace solk::sql {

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

} // namespace solk::sql
