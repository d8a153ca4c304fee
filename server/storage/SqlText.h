#pragma once

#include <cstdio>
#include <string>
#include <vector>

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

// A JSON array of the texts, for json_each(?): one bound value however many there are.
inline std::string jsonArray(const std::vector<std::string>& texts) {
    std::string json = "[";
    for (const std::string& text : texts) {
        if (json.size() > 1)
            json += ',';
        json += '"';
        for (char c : text) {
            if (c == '"' || c == '\\') {
                json += '\\';
                json += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                json += escaped;
            } else {
                json += c;
            }
        }
        json += '"';
    }
    return json + "]";
}

} // namespace solk::sql
