#pragma once

#include <optional>
#include <string>
#include <vector>

#include "storage/Database.h"
#include "storage/Records.h"

namespace solk {

// Vendors, their salesmen, sign-in tokens, permissions, number series and notices.
class AccountStore {
public:
    explicit AccountStore(Database& db) : m_db(db) {}

    std::optional<VendorRecord> vendorByAccount(const std::string& account);
    std::optional<VendorRecord> vendorByNumber(const std::string& number);
    std::optional<VendorRecord> vendorByCopath(const std::string& copath);
    // Gives a vendor without a picture folder the one named; false when it is taken.
    bool setVendorCopath(const std::string& vendor, const std::string& copath);
    // False when a vendor with that number or account exists already.
    bool addVendor(const VendorRecord& vendor);

    std::optional<SalesmanRecord> salesman(const std::string& vendor, const std::string& number);
    bool addSalesman(const SalesmanRecord& salesman);

    // Keeps the token's digest for the salesman and marks him signed in.
    void recordSignIn(const std::string& vendor, const std::string& saleman,
                      const std::string& tokenDigest);
    std::optional<TokenOwner> tokenOwner(const std::string& tokenDigest);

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

private:
    std::optional<VendorRecord> vendorWhere(const std::string& condition, const std::string& value);

    Database& m_db;
};

} // namespace solk
