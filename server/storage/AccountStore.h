#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "storage/Clock.h"
#include "storage/Database.h"
#include "storage/Records.h"

namespace solk {

// Vendors, their salesmen, sign-in tokens, permissions, number series and notices.
class AccountStore {
public:
    AccountStore(Database& db, const Clock& clock) : m_db(db), m_clock(clock) {}

    std::optional<VendorRecord> vendorByAccount(const std::string& account);
    std::optional<VendorRecord> vendorByNumber(const std::string& number);
    std::optional<VendorRecord> vendorByCopath(const std::string& copath);
    // Gives a vendor without a picture folder the one named; false when it is taken.
    bool setVendorCopath(const std::string& vendor, const std::string& copath);
    // False when a vendor with that number or account exists already.
    bool addVendor(const VendorRecord& vendor);

    std::optional<SalesmanRecord> salesman(const std::string& vendor, const std::string& number);
    bool addSalesman(const SalesmanRecord& salesman);

    static constexpr std::int64_t defaultTokenIdleSeconds = 12 * 60 * 60;
    // A token unused for this long no longer signs anything.
    void setTokenIdleSeconds(std::int64_t seconds) { m_tokenIdleSeconds = seconds; }
    std::int64_t tokenIdleSeconds() const { return m_tokenIdleSeconds; }

    // Keeps the token's digest for the salesman and marks him signed in; expired tokens are
    // removed first.
    void recordSignIn(const std::string& vendor, const std::string& saleman,
                      const std::string& tokenDigest);
    // The owner of a token that has not expired; the use counts as one (to the minute, so that a
    // busy token is not written at every request).
    std::optional<TokenOwner> tokenOwner(const std::string& tokenDigest);
    // Removes the expired tokens; answers how many went.
    std::size_t pruneTokens();
    void revokeToken(const std::string& tokenDigest);
    // Token rows kept for the salesman, expired ones included.
    std::size_t tokenCount(const std::string& vendor, const std::string& saleman);

    // Stores the new password hash and revokes every token of the salesman but `keptTokenDigest`
    // (empty: all of them), in one transaction. False for an unknown salesman.
    bool changePassword(const std::string& vendor, const std::string& saleman,
                        const std::string& passwordHash, const std::string& keptTokenDigest);

    std::optional<Permissions> permissions(const std::string& vendor, const std::string& saleman);
    void putPermissions(const std::string& vendor, const Permissions& permissions);

    std::optional<NumberSeries> numberSeries(const std::string& vendor, const std::string& saleman);
    void putNumberSeries(const std::string& vendor, const NumberSeries& series);

    std::vector<Notice> notices(const std::string& vendor, const std::string& saleman);
    void deleteNotices(const std::string& vendor, const std::string& saleman);
    void addNotice(const std::string& vendor, const std::string& saleman, const Notice& notice);
    // The notice, unless the salesman has one with the same message and invoice number.
    void addNoticeOnce(const std::string& vendor, const std::string& saleman, const Notice& notice);
    // One copy of the notice for every salesman of the vendor except the sender.
    void addNoticeForOthers(const std::string& vendor, const std::string& sender,
                            const Notice& notice);

    // Setup pages.
    // The vendor's salesmen by number; `logined` is 1 for one who holds a token that has not
    // expired, otherwise 0. No password hash is read.
    std::vector<SalesmanRecord> salesmen(const std::string& vendor);
    // Whether the salesman holds a token that has not expired.
    bool signedIn(const std::string& vendor, const std::string& saleman);
    void setVendorCurrency(const std::string& vendor, const std::string& currency);
    void setVendorView(const std::string& vendor, int viewstock, int viewqty);

private:
    std::optional<VendorRecord> vendorWhere(const std::string& condition, const std::string& value);

    std::size_t pruneTokensLocked();
    // The one way token rows are deleted (the lock held); the cache of owners forgets them all.
    std::size_t deleteTokensLocked(const std::string& condition, const Database::Values& values);
    void forgetTokens();

    struct KnownToken {
        TokenOwner owner;
        std::int64_t lastUsed = 0;
    };

    Database& m_db;
    const Clock& m_clock;
    std::atomic<std::int64_t> m_tokenIdleSeconds{defaultTokenIdleSeconds};
    // Owners of tokens checked lately, by digest, as of token deletion generation m_tokensSeen.
    std::mutex m_tokenMutex;
    std::unordered_map<std::string, KnownToken> m_tokens;
    std::uint64_t m_tokensSeen = 0;
};

} // namespace solk
