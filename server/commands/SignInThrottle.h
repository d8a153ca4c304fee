#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "storage/Clock.h"

namespace solk {

// Slows down password guessing. After `accountLimit` wrong passwords for one account and salesman,
// or `addressLimit` from one client address, the next attempt waits `firstDelay` seconds after
// the last failure, each further failure doubling the wait up to `longestDelay`. A key is
// forgotten `forgetAfter` seconds after its last failure; the right password clears the count of
// its account and salesman (not of the address).
class SignInThrottle {
public:
    static constexpr int accountLimit = 5;
    static constexpr int addressLimit = 20;
    static constexpr std::int64_t firstDelay = 30;
    static constexpr std::int64_t longestDelay = 15 * 60;
    static constexpr std::int64_t forgetAfter = 60 * 60;

    explicit SignInThrottle(const Clock& clock) : m_clock(clock) {}

    // Seconds still to wait before an attempt for `account` from `address` is taken; when none
    // (0), the attempt is counted as failed until `succeeded` says otherwise, so that attempts
    // made at the same time cannot pass the limits together. An empty address is not counted.
    std::int64_t begin(const std::string& account, const std::string& address);
    void succeeded(const std::string& account, const std::string& address);

    // The wait after `failures` failures against a limit of `limit`.
    static std::int64_t delayAfter(int failures, int limit);

private:
    struct Failures {
        int count = 0;
        std::int64_t last = 0;
    };
    using Table = std::map<std::string, Failures, std::less<>>;

    std::int64_t waitLeft(Table& table, const std::string& key, int limit, std::int64_t now);
    void forgetOld(std::int64_t now);

    const Clock& m_clock;
    std::mutex m_mutex;
    Table m_accounts;
    Table m_addresses;
    std::int64_t m_lastSweep = 0;
};

} // namespace solk
