/*
 * Issues and checks tickets by keying a digest with m_key. Both issue and valid go through mac, so
 * a ticket passes only if the key, the four subject fields and the expiry give the same digest
 * again. Issued tickets are not recorded: the expiry travels in the ticket itself, and the caller
 * hands valid the current time.
 */
#include "printing/PrintTicket.h"

#include <charconv>
#include <ctime>

#include <sodium.h>

namespace solk {

namespace {

// Each part with its length in front, so that no two subjects give the same text.
void addPart(crypto_auth_hmacsha256_state& state, const std::string& part) {
    // Parts "ab" and "c" become 2:ab1:c, while "a" and "bc" become 1:a2:bc.
    const std::string length = std::to_string(part.size()) + ":";
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(length.data()),
                                  length.size());
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(part.data()),
                                  part.size());
}

} // namespace

PrintTicket::PrintTicket(std::string key) : m_key(std::move(key)) {}

std::int64_t PrintTicket::now() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::string PrintTicket::mac(const PrintSubject& s, std::int64_t expiry) const {
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(m_key.data()),
                                m_key.size());
    // This order is part of the ticket format; changing it makes valid reject tickets issued
    // earlier.
    for (const std::string* part : {&s.vendor, &s.saleman, &s.invno, &s.history})
        addPart(state, *part);
    addPart(state, std::to_string(expiry));
    unsigned char digest[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256_final(&state, digest);
    return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

std::string PrintTicket::issue(const PrintSubject& subject, std::int64_t expiry) const {
    const std::string digest = mac(subject, expiry);
    char hex[crypto_auth_hmacsha256_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, reinterpret_cast<const unsigned char*>(digest.data()),
                   digest.size());
    return std::to_string(expiry) + "." + hex;
}

bool PrintTicket::valid(const std::string& ticket, const PrintSubject& subject,
                        std::int64_t now) const {
    const auto dot = ticket.find('.');
    // At most 18 digits, so the number fits a signed 64-bit integer, whose maximum has 19.
    if (dot == std::string::npos || dot == 0 || dot > 18)
        return false;
    std::int64_t expiry = 0;
    auto [end, ec] = std::from_chars(ticket.data(), ticket.data() + dot, expiry);
    if (ec != std::errc() || end != ticket.data() + dot || expiry <= now)
        return false;
    const std::string hex = ticket.substr(dot + 1);
    unsigned char given[crypto_auth_hmacsha256_BYTES];
    std::size_t length = 0;
    // With no end pointer given, sodium_hex2bin fails at the first character that is not a hex
    // digit.
    if (hex.size() != sizeof given * 2 ||
        sodium_hex2bin(given, sizeof given, hex.data(), hex.size(), nullptr, &length, nullptr) !=
            0 ||
        length != sizeof given)
        return false;
    const std::string expected = mac(subject, expiry);
    // Takes the same time wherever the bytes differ, so timing does not reveal how much of a
    // digest matched.
    return sodium_memcmp(given, expected.data(), sizeof given) == 0;
}

} // namespace solk
