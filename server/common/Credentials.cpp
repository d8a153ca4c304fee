/*
 * Hashes and checks passwords, makes API tokens and their digests, and carries out the scrambling
 * shared with the application. Passwords go through slow argon2id, with a semaphore shared by
 * hashing and checking, while tokens get a fast digest. The scrambler works on UTF-16 units, so it
 * converts from UTF-8 and back around the exchange.
 */
#include "common/Credentials.h"

#include <semaphore>
#include <stdexcept>
#include <vector>

#include <sodium.h>

namespace solk {

namespace {

// Each argon2id run takes MEMLIMIT_INTERACTIVE (64 MiB); bound how many run at once.
std::counting_semaphore<4> hashSlots(4);

// Holds one slot for its lifetime, so it is given back even when hashing throws. Copying is off
// because a copy would release a slot it never acquired.
struct HashSlot {
    HashSlot() { hashSlots.acquire(); }
    ~HashSlot() { hashSlots.release(); }
    HashSlot(const HashSlot&) = delete;
    HashSlot& operator=(const HashSlot&) = delete;
};

std::u16string toUtf16(std::string_view utf8) {
    std::u16string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        auto c = static_cast<unsigned char>(utf8[i]);
        // Stays U+FFFD when the byte cannot start a character, such as a stray 0x80, and one byte
        // is skipped.
        char32_t cp = 0xFFFD;
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        }
        if (len > 1) {
            // A character cut off by the end of the text becomes one U+FFFD and uses up the
            // remaining bytes.
            if (i + len > utf8.size()) {
                cp = 0xFFFD;
                len = utf8.size() - i;
            } else {
                for (std::size_t k = 1; k < len; ++k)
                    cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
            }
        }
        i += len;
        if (cp >= 0x10000) {
            // Splits the value into a surrogate pair: U+1F600 leaves 0xF600, giving D83D and DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Three bytes for this range: U+20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A unit left without its partner goes as U+FFFD, as a UTF-8 form carries it.
std::string toUtf8(const std::u16string& units) {
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t u = units[i];
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            char32_t low = units[++i];
            appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        } else if (u >= 0xD800 && u < 0xE000) {
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

} // namespace

bool Credentials::init() {
    // libsodium returns 1 when it is already started, so a repeated call also counts as success.
    return sodium_init() >= 0;
}

std::string Credentials::lockPass(std::string_view utf8Password, unsigned mask) {
    const std::u16string units = toUtf16(utf8Password);
    std::u16string scrambled;
    scrambled.reserve(units.size());
    // "BD" with mask 1 becomes "EC". Running it again with the same mask restores such text, but
    // reversing splits surrogate pairs, so a lone emoji comes out as two U+FFFD.
    for (auto it = units.rbegin(); it != units.rend(); ++it)
        scrambled += static_cast<char16_t>(*it ^ (mask & 0xF));
    return toUtf8(scrambled);
}

std::string Credentials::hashPassword(std::string_view password) {
    HashSlot slot;
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    // The string carries its own salt and cost settings, so verifyPassword needs nothing else.
    return out;
}

bool Credentials::verifyPassword(const std::string& hash, std::string_view password) {
    HashSlot slot;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

const std::string& Credentials::dummyHash() {
    // Made once, on the first call, which therefore pays for a full hash; later calls return the
    // same string.
    static const std::string hash = hashPassword(newToken());
    return hash;
}

std::string Credentials::newToken() {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    // Two hex digits for each byte plus the closing zero that sodium_bin2hex writes: 65 characters
    // for 32 bytes.
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

std::string Credentials::tokenDigest(std::string_view token) {
    unsigned char digest[crypto_generichash_BYTES];
    // No key and no salt, so the same token gives the same digest and can be found by it.
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()),
                       token.size(), nullptr, 0);
    char hex[sizeof digest * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

} // namespace solk
