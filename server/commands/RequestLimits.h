#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "storage/Clock.h"

namespace solk {

// How many requests one key may make within a window of seconds.
struct RequestRule {
    int limit;
    std::int64_t window;
};

// Counts requests per rule and key (an e-mail address, a client address) in a sliding window.
class RequestLimits {
public:
    explicit RequestLimits(const Clock& clock) : m_clock(clock) {}

    // Seconds until every rule has room for its key; when none (0), the request is counted
    // against each of them at once, so that requests made together cannot pass a limit
    // together. An empty key is not counted.
    std::int64_t take(std::initializer_list<std::pair<const RequestRule*, std::string>> keys);

private:
    using Key = std::pair<const RequestRule*, std::string>;

    void forgetOld(std::int64_t now);

    const Clock& m_clock;
    std::mutex m_mutex;
    std::map<Key, std::deque<std::int64_t>> m_times;
    std::int64_t m_lastSweep = 0;
};

} // namespace solk
