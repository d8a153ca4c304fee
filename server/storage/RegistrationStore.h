#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "mail/MailTexts.h"
#include "storage/Clock.h"
#include "storage/Database.h"
#include "storage/Records.h"

namespace solk {

// Whom a verification code was mailed to, for what: the account name in upper case and the
// address in lower case.
struct CodeKey {
    CodePurpose purpose;
    std::string account;
    std::string email;
};

// New vendors, the mailed verification codes (kept only as salted digests) and the short-lived
// tokens that let a new vendor's application seed the account before anyone has signed in.
class RegistrationStore {
public:
    static constexpr std::int64_t codeSeconds = codeValidMinutes * 60;
    static constexpr std::int64_t codeTries = 5;
    static constexpr std::int64_t tokenSeconds = 10 * 60;
    // The salesman a registration creates.
    static constexpr const char* adminSaleman = "ADMIN";

    RegistrationStore(Database& db, const Clock& clock) : m_db(db), m_clock(clock) {}

    // Keeps the code for the key, in place of any earlier one.
    void keepCode(const CodeKey& key, const std::string& code);

    // How many vendors have the account name, the address (ASCII case ignored), or both.
    std::int64_t vendorsNamed(const std::string& account);
    std::int64_t vendorsWithEmail(const std::string& email);
    std::int64_t vendorsWithBoth(const std::string& account, const std::string& email);

    // The highest all-digit vendor number (a longer number is higher); empty for none.
    std::string highestVendorNumber();
    // The number after `number`: one more, as wide as it and at least six digits.
    static std::string nextVendorNumber(const std::string& number);

    enum class Outcome { Done, BadCode, Taken };
    struct Registered {
        Outcome outcome = Outcome::BadCode;
        std::string number;
    };
    // Checks the code (a try counts even when the rest fails); when it is right and the name and
    // address are free, adds the vendor under the next number with the defaults a vendor needs
    // and keeps `tokenDigest` as its registration token, all in one transaction.
    Registered registerVendor(const CodeKey& key, const std::string& code,
                              const std::string& tokenDigest);
    // Checks the code and, for the vendor of that account and address, gives the
    // administrator `passwordHash` and revokes his tokens.
    Outcome resetPassword(const CodeKey& key, const std::string& code,
                          const std::string& passwordHash);

    // The vendor of a registration token that has not expired.
    std::optional<std::string> tokenVendor(const std::string& tokenDigest);
    // Adds the vendor's administrator; false when he exists already.
    bool addAdmin(const std::string& vendor, const std::string& passwordHash);

private:
    // Counts a try of `code` against the key's code; true when it is the right one, in time and
    // within the tries.
    bool tryCodeLocked(const CodeKey& key, const std::string& code);

    Database& m_db;
    const Clock& m_clock;
};

} // namespace solk
