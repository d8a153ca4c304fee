#pragma once

#include <cstdint>
#include <string>

namespace solk {

// What a printable invoice ticket opens: one invoice of one vendor, for one salesman.
struct PrintSubject {
    std::string vendor; // vendor number
    std::string saleman;
    std::string invno;
    std::string history; // "1" for a history invoice, "0" otherwise
};

// Tickets for the printable invoice page: "<expiry>.<HMAC-SHA256 in hex>", the expiry in Unix
// seconds, the MAC over the subject and the expiry.
class PrintTicket {
public:
    static constexpr std::int64_t lifetimeSeconds = 600;

    explicit PrintTicket(std::string key);

    std::string issue(const PrintSubject& subject, std::int64_t expiry) const;
    // True when the ticket was issued with this key for this subject and `now` is before its
    // expiry.
    bool valid(const std::string& ticket, const PrintSubject& subject, std::int64_t now) const;

    static std::int64_t now();

private:
    std::string mac(const PrintSubject& subject, std::int64_t expiry) const;

    std::string m_key;
};

} // namespace solk
