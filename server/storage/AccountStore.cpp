/*
 * Keeps vendors, salesmen, tokens, permissions, number series and notices in one shared Database,
 * with SQL whose column lists and placeholders come from the record mappings. The public methods
 * take the database lock before they run SQL, while vendorWhere and the methods ending in Locked
 * expect it held. Token checks differ: tokenOwner looks in a memory cache first, falls back on a
 * reader without that lock, and locks the database just to store a newer time of use. Token rows
 * are deleted through deleteTokensLocked, which also brings the cache up to date. The cache has
 * its own mutex, taken after the database lock and never before it.
 */
#include "storage/AccountStore.h"

#include <Poco/DateTime.h>
#include <Poco/DateTimeFormat.h>
#include <Poco/DateTimeFormatter.h>
#include <Poco/Timestamp.h>

namespace solk {

using mapping::columnList;
using mapping::overwrites;
using mapping::placeholders;

namespace {

// Poco turns the epoch seconds into UTC, so the text does not depend on the server's time zone: 0
// gives 1970-01-01T00:00:00Z.
std::string timeText(std::int64_t unixSeconds) {
    return Poco::DateTimeFormatter::format(
        Poco::DateTime(Poco::Timestamp::fromEpochTime(static_cast<std::time_t>(unixSeconds))),
        Poco::DateTimeFormat::ISO8601_FORMAT);
}

// A token's last use is written again only when it is older than this.
constexpr std::int64_t touchSeconds = 60;

} // namespace

// The condition is pasted into the SQL, so it must be fixed text with exactly one placeholder;
// what a caller supplies goes into the bound value. The lock must be held.
std::optional<VendorRecord> AccountStore::vendorWhere(const std::string& condition,
                                                      const std::string& value) {
    return m_db.selectOne<VendorRecord>(
        "SELECT " + columnList<VendorRecord>() + " FROM vendors WHERE " + condition, {value});
}

std::optional<VendorRecord> AccountStore::vendorByAccount(const std::string& account) {
    auto lock = m_db.lock();
    return vendorWhere("account = ?", account);
}

std::optional<VendorRecord> AccountStore::vendorByNumber(const std::string& number) {
    auto lock = m_db.lock();
    return vendorWhere("number = ?", number);
}

std::optional<VendorRecord> AccountStore::vendorByCopath(const std::string& copath) {
    // An empty copath stands for a vendor without a folder, and addVendor lets several vendors
    // have it, so it cannot pick out one of them.
    if (copath.empty())
        return std::nullopt;
    auto lock = m_db.lock();
    return vendorWhere("copath = ?", copath);
}

bool AccountStore::setVendorCopath(const std::string& vendor, const std::string& copath) {
    auto lock = m_db.lock();
    // The vendor's own row is left out of the search, so naming the folder it already has is not a
    // conflict. The lock covers both the search and the update, so no other holder of the lock can
    // take the folder in between.
    if (m_db.selectOne<std::string>("SELECT number FROM vendors WHERE copath = ? AND number <> ?",
                                    {copath, vendor}))
        return false;
    // The test for an empty copath keeps a folder given earlier from being replaced. The method's
    // true therefore means that no other vendor has the folder, not that a row was changed.
    m_db.execute("UPDATE vendors SET copath = ? WHERE number = ? AND copath = ''",
                 {copath, vendor});
    return true;
}

bool AccountStore::addVendor(const VendorRecord& v) {
    auto lock = m_db.lock();
    // A copath in use refuses the vendor just as a used number or account does. Empty ones are
    // exempt, otherwise a second vendor without a folder could not be added.
    if (m_db.selectOne<std::string>("SELECT number FROM vendors WHERE number = ? OR account = ? OR"
                                    " (copath = ? AND copath <> '')",
                                    {v.number, v.account, v.copath}))
        return false;
    m_db.write("INSERT INTO vendors (" + columnList<VendorRecord>() + ") VALUES (" +
                   placeholders<VendorRecord>() + ")",
               {}, v);
    return true;
}

std::optional<SalesmanRecord> AccountStore::salesman(const std::string& vendor,
                                                     const std::string& number) {
    auto lock = m_db.lock();
    return m_db.selectOne<SalesmanRecord>("SELECT " + columnList<SalesmanRecord>() +
                                              " FROM salesmen WHERE vendor = ? AND number = ?",
                                          {vendor, number});
}

// An ignored insert changes 0 rows, so a salesman who conflicts with a stored row gives false and
// that row stays as it was.
bool AccountStore::addSalesman(const SalesmanRecord& s) {
    auto lock = m_db.lock();
    return m_db.write("INSERT OR IGNORE INTO salesmen (" + columnList<SalesmanRecord>() +
                          ") VALUES (" + placeholders<SalesmanRecord>() + ")",
                      {}, s) == 1;
}

void AccountStore::recordSignIn(const std::string& vendor, const std::string& saleman,
                                const std::string& tokenDigest) {
    auto lock = m_db.lock();
    const std::int64_t now = m_clock.now();
    m_db.inTransaction([&] {
        // Calls the Locked form because the lock is already held here. The pruning, the new token
        // and the salesman's mark share one transaction.
        pruneTokensLocked();
        // The columns of TokenOwner are bound as vendor, then saleman, so the record's mapping
        // must keep that order. The same moment is stored twice: as text in created, and as
        // seconds in last_used, the column the expiry tests compare.
        m_db.execute("INSERT INTO api_tokens (digest, " + columnList<TokenOwner>() +
                         ", created, last_used) VALUES (?, " + placeholders<TokenOwner>() +
                         ", ?, ?)",
                     {tokenDigest, vendor, saleman, timeText(now), now});
        m_db.execute("UPDATE salesmen SET logined = 1 WHERE vendor = ? AND number = ?",
                     {vendor, saleman});
    });
}

// Works on a copy of the cached entry, so the mutex is not held during database work. A cached
// token used within the last minute is answered without any SQL. An unknown digest is not cached,
// so it is looked up again each time.
std::optional<TokenOwner> AccountStore::tokenOwner(const std::string& tokenDigest) {
    const std::int64_t now = m_clock.now();
    const std::int64_t idle = m_tokenIdleSeconds;
    std::optional<KnownToken> known;
    {
        std::lock_guard held(m_tokenMutex);
        forgetTokens();
        if (auto it = m_tokens.find(tokenDigest); it != m_tokens.end())
            known = it->second;
    }
    if (!known) {
        // Read with the deletion count of before the read: a token deleted meanwhile is not kept.
        const std::uint64_t seen = m_db.generation(Watched::TokenRemoval);
        known = m_db.read([&](Reader& reader) -> std::optional<KnownToken> {
            auto rows =
                reader.query("SELECT vendor, saleman, last_used FROM api_tokens WHERE digest = ?",
                             {tokenDigest});
            if (!rows.next())
                return std::nullopt;
            return KnownToken{{rows.text(0), rows.text(1)}, rows.integer(2)};
        });
        if (!known)
            return std::nullopt;
        std::lock_guard held(m_tokenMutex);
        forgetTokens();
        // Both comparisons must hold. If the deletion count was 5 before the read and is 6 now,
        // forgetTokens has set m_tokensSeen to 6 and the entry is not stored, since its row may be
        // gone. If another thread has cached the same digest meanwhile, emplace leaves that entry
        // in place.
        if (seen == m_tokensSeen && seen == m_db.generation(Watched::TokenRemoval))
            m_tokens.emplace(tokenDigest, *known);
    }
    // A token idle for exactly the limit has expired, which matches pruneTokensLocked and the
    // queries below. With a limit of 43200 and now at 100000, a last use of 56800 is refused and
    // 56801 is accepted.
    if (known->lastUsed <= now - idle)
        return std::nullopt;
    // With now at 1000, a last use of 940 is left alone and 939 is written again.
    if (known->lastUsed < now - touchSeconds) {
        {
            // The inner block releases the database lock before the token mutex is taken. The SQL
            // repeats the age test, so when several requests arrive together with the same old
            // time, those after the first find nothing to update.
            auto lock = m_db.lock();
            m_db.execute("UPDATE api_tokens SET last_used = ? WHERE digest = ? AND last_used < ?",
                         {now, tokenDigest, now - touchSeconds});
        }
        std::lock_guard held(m_tokenMutex);
        // The entry is looked up again because the cache may have been cleared since. The larger
        // time is kept so that a slower request cannot set it back.
        if (auto it = m_tokens.find(tokenDigest); it != m_tokens.end())
            it->second.lastUsed = std::max(it->second.lastUsed, now);
    }
    return known->owner;
}

// The caller must hold m_tokenMutex. Entries are not matched to the deleted rows: one change of
// the count empties the whole cache, and tokens still valid are read again at their next use.
void AccountStore::forgetTokens() {
    const std::uint64_t generation = m_db.generation(Watched::TokenRemoval);
    if (generation != m_tokensSeen) {
        m_tokens.clear();
        m_tokensSeen = generation;
    }
}

// The caller holds the database lock, and the condition must be fixed text with its values bound.
// Calling forgetTokens here drops cached owners at once; tokenOwner would otherwise do it at its
// next call.
std::size_t AccountStore::deleteTokensLocked(const std::string& condition,
                                             const Database::Values& values) {
    const std::size_t deleted = m_db.execute("DELETE FROM api_tokens WHERE " + condition, values);
    std::lock_guard held(m_tokenMutex);
    forgetTokens();
    return deleted;
}

std::size_t AccountStore::pruneTokensLocked() {
    return deleteTokensLocked("last_used <= ?", {m_clock.now() - m_tokenIdleSeconds});
}

std::size_t AccountStore::pruneTokens() {
    auto lock = m_db.lock();
    return pruneTokensLocked();
}

void AccountStore::revokeToken(const std::string& tokenDigest) {
    auto lock = m_db.lock();
    deleteTokensLocked("digest = ?", {tokenDigest});
}

std::size_t AccountStore::tokenCount(const std::string& vendor, const std::string& saleman) {
    auto lock = m_db.lock();
    return static_cast<std::size_t>(
        m_db.selectOne<Poco::Int64>(
                "SELECT COUNT(*) FROM api_tokens WHERE vendor = ? AND saleman = ?",
                {vendor, saleman})
            .value_or(0));
}

bool AccountStore::changePassword(const std::string& vendor, const std::string& saleman,
                                  const std::string& passwordHash,
                                  const std::string& keptTokenDigest) {
    auto lock = m_db.lock();
    return m_db.inTransaction([&] {
        // No row matches an unknown salesman, so the method leaves before any token is deleted.
        if (m_db.execute("UPDATE salesmen SET password_hash = ? WHERE vendor = ? AND number = ?",
                         {passwordHash, vendor, saleman}) != 1)
            return false;
        deleteTokensLocked("vendor = ? AND saleman = ? AND digest <> ?",
                           {vendor, saleman, keptTokenDigest});
        return true;
    });
}

std::optional<Permissions> AccountStore::permissions(const std::string& vendor,
                                                     const std::string& saleman) {
    auto lock = m_db.lock();
    return m_db.selectOne<Permissions>("SELECT " + columnList<Permissions>() +
                                           " FROM permissions WHERE vendor = ? AND saleman = ?",
                                       {vendor, saleman});
}

// Inserts the row or, when the vendor and saleman already have one, overwrites it. The vendor is
// bound ahead of the record's fields because its placeholder comes first; saleman is left out of
// the overwritten columns as it is part of the key.
void AccountStore::putPermissions(const std::string& vendor, const Permissions& p) {
    auto lock = m_db.lock();
    m_db.write("INSERT INTO permissions (vendor, " + columnList<Permissions>() + ") VALUES (?, " +
                   placeholders<Permissions>() + ") ON CONFLICT (vendor, saleman) DO UPDATE SET " +
                   overwrites<Permissions>({"saleman"}),
               {vendor}, p);
}

std::optional<NumberSeries> AccountStore::numberSeries(const std::string& vendor,
                                                       const std::string& saleman) {
    auto lock = m_db.lock();
    return m_db.selectOne<NumberSeries>("SELECT " + columnList<NumberSeries>() +
                                            " FROM number_series WHERE vendor = ? AND saleman = ?",
                                        {vendor, saleman});
}

void AccountStore::putNumberSeries(const std::string& vendor, const NumberSeries& s) {
    auto lock = m_db.lock();
    m_db.write("INSERT INTO number_series (vendor, " + columnList<NumberSeries>() +
                   ") VALUES (?, " + placeholders<NumberSeries>() +
                   ") ON CONFLICT (vendor, saleman) DO UPDATE SET " +
                   overwrites<NumberSeries>({"saleman"}),
               {vendor}, s);
}

std::vector<Notice> AccountStore::notices(const std::string& vendor, const std::string& saleman) {
    auto lock = m_db.lock();
    std::vector<Poco::Int64> ids;
    std::vector<Notice> result;
    Poco::Data::Statement s = m_db.statement("SELECT id, " + columnList<Notice>() +
                                                 " FROM notices WHERE vendor = ? AND saleman = ?"
                                                 " ORDER BY id",
                                             {vendor, saleman});
    // The extracts take the columns in the order they are added: the id first, then those of
    // Notice. Both vectors are filled from the same rows, so equal positions belong together and
    // the loop can put each id into its notice.
    s.addExtract(Poco::Data::Keywords::into(ids));
    s.addExtract(Poco::Data::Keywords::into(result));
    s.execute();
    for (std::size_t i = 0; i < result.size(); ++i)
        result[i].id = ids[i];
    return result;
}

void AccountStore::deleteNotices(const std::string& vendor, const std::string& saleman) {
    auto lock = m_db.lock();
    m_db.execute("DELETE FROM notices WHERE vendor = ? AND saleman = ?", {vendor, saleman});
}

void AccountStore::addNotice(const std::string& vendor, const std::string& saleman,
                             const Notice& n) {
    auto lock = m_db.lock();
    m_db.write("INSERT INTO notices (vendor, saleman, " + columnList<Notice>() +
                   ") VALUES (?, ?, " + placeholders<Notice>() + ")",
               {vendor, saleman}, n);
}

void AccountStore::addNoticeOnce(const std::string& vendor, const std::string& saleman,
                                 const Notice& n) {
    auto lock = m_db.lock();
    // The test and the insert are one statement. Values are bound in the order of the text: the
    // two keys, the notice's fields, then the four values of the NOT EXISTS test.
    m_db.write("INSERT INTO notices (vendor, saleman, " + columnList<Notice>() + ") SELECT ?, ?, " +
                   placeholders<Notice>() +
                   " WHERE NOT EXISTS (SELECT 1 FROM notices WHERE vendor = ? AND saleman = ?"
                   " AND msg = ? AND invno = ?)",
               {vendor, saleman}, n, {vendor, saleman, n.msg, n.invno});
}

void AccountStore::addNoticeForOthers(const std::string& vendor, const std::string& sender,
                                      const Notice& n) {
    auto lock = m_db.lock();
    // Vendor and number come from the salesmen rows, so no values are bound ahead of the notice. A
    // vendor with no other salesmen gets no rows.
    m_db.write("INSERT INTO notices (vendor, saleman, " + columnList<Notice>() +
                   ") SELECT vendor, number, " + placeholders<Notice>() +
                   " FROM salesmen WHERE vendor = ? AND number <> ? ORDER BY number",
               {}, n, {vendor, sender});
}

// Setup pages.

std::vector<SalesmanRecord> AccountStore::salesmen(const std::string& vendor) {
    auto lock = m_db.lock();
    // The selected columns must follow the field order of SalesmanRecord: the empty text stands in
    // the password hash's place and EXISTS in that of logined. The stored logined column, which
    // recordSignIn sets to 1, is not read, as it does not follow expiry. The time limit is bound
    // first because its placeholder stands before the vendor's.
    return m_db.select<SalesmanRecord>(
        "SELECT vendor, number, name, '', EXISTS (SELECT 1 FROM api_tokens t WHERE"
        " t.vendor = s.vendor AND t.saleman = s.number AND t.last_used > ?)"
        " FROM salesmen s WHERE vendor = ? ORDER BY number",
        {m_clock.now() - m_tokenIdleSeconds, vendor});
}

bool AccountStore::signedIn(const std::string& vendor, const std::string& saleman) {
    auto lock = m_db.lock();
    return m_db
        .selectOne<std::string>("SELECT saleman FROM api_tokens WHERE vendor = ? AND saleman = ?"
                                " AND last_used > ?",
                                {vendor, saleman, m_clock.now() - m_tokenIdleSeconds})
        .has_value();
}

void AccountStore::setVendorCurrency(const std::string& vendor, const std::string& currency) {
    auto lock = m_db.lock();
    m_db.execute("UPDATE vendors SET currency = ? WHERE number = ?", {currency, vendor});
}

void AccountStore::setVendorView(const std::string& vendor, int viewstock, int viewqty) {
    auto lock = m_db.lock();
    m_db.execute("UPDATE vendors SET viewstock = ?, viewqty = ? WHERE number = ?",
                 {std::int64_t{viewstock}, std::int64_t{viewqty}, vendor});
}

} // namespace solk
