/*
 * Keeps the times of recent requests per rule and key, oldest first, and lets a request through
 * when no rule is full. One mutex covers the check and the count.
 */
#include "commands/RequestLimits.h"

#include <algorithm>

namespace solk {

void RequestLimits::forgetOld(std::int64_t now) {
    if (now - m_lastSweep < 60)
        return;
    m_lastSweep = now;
    std::erase_if(m_times, [&](const auto& entry) {
        return entry.second.empty() || now - entry.second.back() >= entry.first.first->window;
    });
}

std::int64_t
RequestLimits::take(std::initializer_list<std::pair<const RequestRule*, std::string>> keys) {
    std::lock_guard lock(m_mutex);
    const std::int64_t now = m_clock.now();
    forgetOld(now);
    std::int64_t wait = 0;
    // Nothing is recorded in this pass: a request refused by one rule must not use up room under
    // another. A time exactly one window old no longer counts.
    for (const auto& [rule, key] : keys) {
        if (key.empty())
            continue;
        auto it = m_times.find({rule, key});
        if (it == m_times.end())
            continue;
        auto& times = it->second;
        while (!times.empty() && now - times.front() >= rule->window)
            times.pop_front();
        if (static_cast<int>(times.size()) >= rule->limit)
            wait = std::max(wait, times.front() + rule->window - now);
    }
    if (wait > 0)
        return wait;
    for (const auto& [rule, key] : keys)
        if (!key.empty())
            m_times[{rule, key}].push_back(now);
    return 0;
}

} // namespace solk
