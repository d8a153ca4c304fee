#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Helpers for the fuzz targets: an input is split into a selector byte and parts at a
// separator byte, so one input can reach a reader with several arguments.
namespace fuzz {

inline std::string_view bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The parts of `text` between `separator` bytes; at most `count`, the last keeps the rest.
inline std::vector<std::string_view> split(std::string_view text, std::size_t count,
                                           char separator = '\x01') {
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < count) {
        const auto at = text.find(separator);
        if (at == std::string_view::npos)
            break;
        parts.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    parts.push_back(text);
    parts.resize(count);
    return parts;
}

} // namespace fuzz
