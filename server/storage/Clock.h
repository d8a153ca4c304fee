#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace solk {

// The server's time in Unix seconds. Tests stop it and move it forward instead of sleeping.
class Clock {
public:
    std::int64_t now() const {
        if (const std::int64_t stopped = m_stopped.load(); stopped >= 0)
            return stopped;
        const auto since = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::seconds>(since).count() + m_offset.load();
    }
    // From now on the time changes only by `advance`.
    void stop() { m_stopped = now(); }
    void advance(std::int64_t seconds) {
        if (m_stopped.load() >= 0)
            m_stopped += seconds;
        else
            m_offset += seconds;
    }

private:
    std::atomic<std::int64_t> m_offset{0};
    std::atomic<std::int64_t> m_stopped{-1};
};

} // namespace solk
