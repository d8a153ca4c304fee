/*
 * Counts attempts per account and per client address and turns the counts into waiting times.
 * begin checks both tables and books the attempt in one locked step, and succeeded undoes the
 * booking after a right password, so the caller must report success.
 */
#include "commands/SignInThrottle.h"

#include <algorithm>

namespace solk {

std::int64_t SignInThrottle::delayAfter(int failures, int limit) {
    if (failures < limit)
        return 0;
    std::int64_t delay = firstDelay;
    // With a limit of 5, five failures give 30 seconds, six give 60 and nine give 480; ten would
    // give 960 and are cut to 900.
    for (int i = limit; i < failures && delay < longestDelay; ++i)
        delay *= 2;
    return std::min(delay, longestDelay);
}

std::int64_t SignInThrottle::waitLeft(Table& table, const std::string& key, int limit,
                                      std::int64_t now) {
    auto it = table.find(key);
    if (it == table.end())
        return 0;
    if (now - it->second.last >= forgetAfter) {
        table.erase(it);
        return 0;
    }
    return std::max<std::int64_t>(0, it->second.last + delayAfter(it->second.count, limit) - now);
}

void SignInThrottle::forgetOld(std::int64_t now) {
    if (now - m_lastSweep < 60)
        return;
    m_lastSweep = now;
    for (Table* table : {&m_accounts, &m_addresses})
        std::erase_if(*table,
                      [&](const auto& entry) { return now - entry.second.last >= forgetAfter; });
}

std::int64_t SignInThrottle::begin(const std::string& account, const std::string& address) {
    std::lock_guard lock(m_mutex);
    const std::int64_t now = m_clock.now();
    forgetOld(now);
    std::int64_t wait = waitLeft(m_accounts, account, accountLimit, now);
    if (!address.empty())
        wait = std::max(wait, waitLeft(m_addresses, address, addressLimit, now));
    // A refused attempt is not booked, so trying early does not lengthen the wait.
    if (wait > 0)
        return wait;
    for (Failures* f : {&m_accounts[account], address.empty() ? nullptr : &m_addresses[address]})
        if (f) {
            ++f->count;
            f->last = now;
        }
    return 0;
}

void SignInThrottle::succeeded(const std::string& account, const std::string& address) {
    std::lock_guard lock(m_mutex);
    m_accounts.erase(account);
    // Takes back the one attempt begin booked; earlier failures from the address stay counted.
    if (auto it = m_addresses.find(address); it != m_addresses.end() && --it->second.count <= 0)
        m_addresses.erase(it);
}

} // namespace solk
