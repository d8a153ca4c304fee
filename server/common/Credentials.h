#pragma once

#include <string>
#include <string_view>

namespace solk {

// Passwords, the password scrambler shared with the application, and API tokens.
class Credentials {
public:
    // Must run once before anything else here; false when libsodium cannot start.
    static bool init();

    // The application's scrambler: each UTF-16 unit XOR mask (4 bits), in reverse order.
    static std::string lockPass(std::string_view utf8Password, unsigned mask);

    // argon2id string of exactly the bytes given.
    static std::string hashPassword(std::string_view password);
    static bool verifyPassword(const std::string& hash, std::string_view password);
    // A hash of a random password, to verify against when there is no real one.
    static const std::string& dummyHash();

    // 32 random bytes as lower-case hex.
    static std::string newToken();
    // What is stored and looked up in place of a token.
    static std::string tokenDigest(std::string_view token);
};

} // namespace solk
