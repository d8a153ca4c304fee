#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace solk {

// The server's time in Unix seconds. Tests move it forward instead of sleeping.
class Clock {
public:
    std::int64_t now() const {
        const auto since = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::seconds>(since).count() + m_offset.load();
    }
    void advance(std::int64_t seconds) { m_offset += seconds; }

private:
    std::atomic<std::int64_t> m_offset{0};
};

} // namespace solk
