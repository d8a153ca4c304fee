/*
 * Keeps verification codes as salted digests and spends them on registering a vendor or resetting
 * an admin password. keepCode stores a code; registerVendor and resetPassword check it through
 * tryCodeLocked and then do their work in one transaction that also deletes it. Registration
 * leaves a token digest behind, from which tokenVendor finds the vendor until it expires, and
 * addAdmin creates the vendor's admin salesman. The public methods that use the database take its
 * lock themselves, while tryCodeLocked expects it to be held.
 */
#include "storage/RegistrationStore.h"

#include <algorithm>

#include <sodium.h>

#include "common/Credentials.h"
#include "storage/RecordMapping.h"

namespace solk {

using mapping::columnList;
using mapping::placeholders;

namespace {

// This text is part of the key of a stored code, so changing it would leave the codes already
// stored unfindable. Any purpose other than Register becomes "reset".
std::string purposeName(CodePurpose purpose) {
    return purpose == CodePurpose::Register ? "register" : "reset";
}

// The salt is used as the key of the hash, hence the key length.
constexpr std::size_t saltBytes = crypto_generichash_KEYBYTES;

// Hashes the code with the salt as key, so the same code gives different digests in different
// rows. Returns an empty string when the salt cannot be used, which tryCodeLocked counts as no
// match.
std::string codeDigest(const std::string& code, const std::string& saltHex) {
    unsigned char salt[saltBytes];
    std::size_t saltLength = 0;
    // The length is checked as well because a short salt is valid hex too: 20 digits would fill
    // only 10 bytes and leave the rest of the array unset.
    if (sodium_hex2bin(salt, sizeof salt, saltHex.data(), saltHex.size(), nullptr, &saltLength,
                       nullptr) != 0 ||
        saltLength != sizeof salt)
        return {};
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(code.data()),
                       code.size(), salt, sizeof salt);
    // Two hex digits for each byte and one place for the closing null.
    char hex[sizeof digest * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

} // namespace

// There is one row for each purpose, account and email. A new code overwrites the old one and sets
// the tries back to 0, so the earlier code stops working at once.
void RegistrationStore::keepCode(const CodeKey& key, const std::string& code) {
    unsigned char salt[saltBytes];
    randombytes_buf(salt, sizeof salt);
    char saltHex[sizeof salt * 2 + 1];
    sodium_bin2hex(saltHex, sizeof saltHex, salt, sizeof salt);
    const std::string digest = codeDigest(code, saltHex);
    auto lock = m_db.lock();
    const std::int64_t now = m_clock.now();
    m_db.inTransaction([&] {
        // Clears the expired codes of every account, not just this one. A code whose expiry equals
        // now has already expired, as in tryCodeLocked.
        m_db.execute("DELETE FROM verification_codes WHERE expires <= ?", {now});
        m_db.execute("INSERT INTO verification_codes (purpose, account, email, salt, digest,"
                     " expires, tries) VALUES (?, ?, ?, ?, ?, ?, 0)"
                     " ON CONFLICT (purpose, account, email) DO UPDATE SET salt = excluded.salt,"
                     " digest = excluded.digest, expires = excluded.expires, tries = 0",
                     {purposeName(key.purpose), key.account, key.email, std::string(saltHex),
                      digest, now + codeSeconds});
    });
}

// The caller must hold the database lock, so that reading the row, counting the try and comparing
// are not interleaved with another call.
bool RegistrationStore::tryCodeLocked(const CodeKey& key, const std::string& code) {
    const Database::Values where = {purposeName(key.purpose), key.account, key.email};
    std::vector<std::string> salts;
    std::vector<std::string> digests;
    std::vector<Poco::Int64> expiries;
    std::vector<Poco::Int64> tries;
    Poco::Data::Statement s =
        m_db.statement("SELECT salt, digest, expires, tries FROM verification_codes"
                       " WHERE purpose = ? AND account = ? AND email = ?",
                       where);
    // The extracts follow the order of the SELECT. Reading into vectors shows a missing row as
    // empty vectors.
    s.addExtract(Poco::Data::Keywords::into(salts));
    s.addExtract(Poco::Data::Keywords::into(digests));
    s.addExtract(Poco::Data::Keywords::into(expiries));
    s.addExtract(Poco::Data::Keywords::into(tries));
    s.execute();
    if (salts.empty())
        return false;
    // The limit is tested before the try is counted: were codeTries 3, the calls finding 0, 1 and
    // 2 tries would be compared, and the next would delete the row and be refused.
    if (expiries[0] <= m_clock.now() || tries[0] >= codeTries) {
        m_db.execute("DELETE FROM verification_codes WHERE purpose = ? AND account = ? AND"
                     " email = ?",
                     where);
        return false;
    }
    // Counted before the comparison, so a right code costs a try too. Both callers get here before
    // their transaction starts, so a rollback there does not give the try back.
    m_db.execute("UPDATE verification_codes SET tries = tries + 1 WHERE purpose = ? AND"
                 " account = ? AND email = ?",
                 where);
    const std::string digest = codeDigest(code, salts[0]);
    // sodium_memcmp takes the same time wherever the digests differ, but needs equal lengths, so
    // the sizes are compared first. An empty digest means an unusable salt and never matches.
    return !digest.empty() && digest.size() == digests[0].size() &&
           sodium_memcmp(digest.data(), digests[0].data(), digest.size()) == 0;
}

std::int64_t RegistrationStore::vendorsNamed(const std::string& account) {
    auto lock = m_db.lock();
    return m_db.selectOne<Poco::Int64>("SELECT COUNT(*) FROM vendors WHERE account = ?", {account})
        .value_or(0);
}

// SQLite's own lower() folds ASCII letters only, so other letters have to match exactly.
std::int64_t RegistrationStore::vendorsWithEmail(const std::string& email) {
    auto lock = m_db.lock();
    return m_db
        .selectOne<Poco::Int64>("SELECT COUNT(*) FROM vendors WHERE lower(email) = lower(?)",
                                {email})
        .value_or(0);
}

// The last condition keeps an empty email from matching a vendor that has none.
std::int64_t RegistrationStore::vendorsWithBoth(const std::string& account,
                                                const std::string& email) {
    auto lock = m_db.lock();
    return m_db
        .selectOne<Poco::Int64>("SELECT COUNT(*) FROM vendors WHERE account = ? AND"
                                " lower(email) = lower(?) AND email <> ''",
                                {account, email})
        .value_or(0);
}

namespace {

// Numbers are text, so length is sorted first: "1000000" ranks above "999999", which text order
// alone would reverse. The GLOB leaves out numbers holding anything but digits, which
// nextVendorNumber could not count up.
const char* highestNumberSql = "SELECT number FROM vendors WHERE number <> '' AND number NOT GLOB"
                               " '*[^0-9]*' ORDER BY length(number) DESC, number DESC LIMIT 1";

} // namespace

std::string RegistrationStore::highestVendorNumber() {
    auto lock = m_db.lock();
    return m_db.selectOne<std::string>(highestNumberSql).value_or("");
}

// Adds one to a number of decimal digits as text, so its length is not limited by an integer type.
// Trailing nines turn to 0 and carry: "10099" becomes "10100" and is padded to "010100". An empty
// number gives "000001".
std::string RegistrationStore::nextVendorNumber(const std::string& number) {
    std::string next = number.empty() ? "0" : number;
    auto digit = next.rbegin();
    for (; digit != next.rend() && *digit == '9'; ++digit)
        *digit = '0';
    // The carry ran past the first digit, so the number grows: "999999" has become "000000" and
    // turns into "1000000".
    if (digit == next.rend())
        next.insert(next.begin(), '1');
    else
        ++*digit;
    if (next.size() < 6)
        next.insert(0, 6 - next.size(), '0');
    return next;
}

// A wrong code returns the result as first built, without touching the vendors. When the account
// or email is taken, the code stays stored, with one more try counted.
RegistrationStore::Registered RegistrationStore::registerVendor(const CodeKey& key,
                                                                const std::string& code,
                                                                const std::string& tokenDigest) {
    auto lock = m_db.lock();
    Registered result;
    if (!tryCodeLocked(key, code))
        return result;
    const std::int64_t now = m_clock.now();
    m_db.inTransaction([&] {
        if (m_db.selectOne<std::string>("SELECT number FROM vendors WHERE account = ? OR"
                                        " lower(email) = lower(?)",
                                        {key.account, key.email})) {
            result.outcome = Outcome::Taken;
            return;
        }
        VendorRecord v;
        // Read under the same lock and in the same transaction as the insert, so two registrations
        // cannot work out the same number.
        v.number = nextVendorNumber(m_db.selectOne<std::string>(highestNumberSql).value_or(""));
        v.account = key.account;
        v.name = key.account;
        v.email = key.email;
        v.currency = "HKD";
        // The picture folder comes from the number alone, never from typed text.
        v.copath = "v" + v.number;
        m_db.write("INSERT INTO vendors (" + columnList<VendorRecord>() + ") VALUES (" +
                       placeholders<VendorRecord>() + ")",
                   {}, v);
        // Deleted together with the insert, so the code is used up only if the vendor is really
        // stored.
        m_db.execute("DELETE FROM verification_codes WHERE purpose = ? AND account = ? AND"
                     " email = ?",
                     {purposeName(key.purpose), key.account, key.email});
        m_db.execute("DELETE FROM registration_tokens WHERE expires <= ?", {now});
        m_db.execute("INSERT INTO registration_tokens (digest, vendor, expires) VALUES (?, ?, ?)",
                     {tokenDigest, v.number, now + tokenSeconds});
        result.outcome = Outcome::Done;
        result.number = v.number;
    });
    return result;
}

// A code that matches but finds no such vendor also answers BadCode, so the caller cannot tell the
// two cases apart.
RegistrationStore::Outcome RegistrationStore::resetPassword(const CodeKey& key,
                                                            const std::string& code,
                                                            const std::string& passwordHash) {
    auto lock = m_db.lock();
    if (!tryCodeLocked(key, code))
        return Outcome::BadCode;
    return m_db.inTransaction([&] {
        auto vendor = m_db.selectOne<std::string>("SELECT number FROM vendors WHERE account = ?"
                                                  " AND lower(email) = lower(?) AND email <> ''",
                                                  {key.account, key.email});
        if (!vendor)
            return Outcome::BadCode;
        // No updated row means the vendor has no admin salesman yet, so one is added with the new
        // password.
        if (m_db.execute("UPDATE salesmen SET password_hash = ? WHERE vendor = ? AND number = ?",
                         {passwordHash, *vendor, std::string(adminSaleman)}) == 0)
            m_db.execute(
                "INSERT INTO salesmen (vendor, number, name, password_hash) VALUES"
                " (?, ?, ?, ?)",
                {*vendor, std::string(adminSaleman), std::string(adminSaleman), passwordHash});
        // Tokens issued to the admin before the reset stop working; those of the vendor's other
        // salesmen stay.
        m_db.execute("DELETE FROM api_tokens WHERE vendor = ? AND saleman = ?",
                     {*vendor, std::string(adminSaleman)});
        m_db.execute("DELETE FROM verification_codes WHERE purpose = ? AND account = ? AND"
                     " email = ?",
                     {purposeName(key.purpose), key.account, key.email});
        return Outcome::Done;
    });
}

// Looking a token up does not use it up: it gives the same vendor until its expiry is reached.
std::optional<std::string> RegistrationStore::tokenVendor(const std::string& tokenDigest) {
    auto lock = m_db.lock();
    return m_db.selectOne<std::string>(
        "SELECT vendor FROM registration_tokens WHERE digest = ? AND expires > ?",
        {tokenDigest, m_clock.now()});
}

// An admin that already exists is left as it is, password included, and the result is false; true
// means this call created it.
bool RegistrationStore::addAdmin(const std::string& vendor, const std::string& passwordHash) {
    auto lock = m_db.lock();
    return m_db.execute(
               "INSERT OR IGNORE INTO salesmen (vendor, number, name, password_hash)"
               " VALUES (?, ?, ?, ?)",
               {vendor, std::string(adminSaleman), std::string(adminSaleman), passwordHash}) == 1;
}

} // namespace solk
