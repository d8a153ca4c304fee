#include "storage/AccountStore.h"

#include <Poco/DateTime.h>
#include <Poco/DateTimeFormat.h>
#include <Poco/DateTimeFormatter.h>

namespace solk {

using mapping::columnList;
using mapping::overwrites;
using mapping::placeholders;

namespace {

std::string nowText() {
    return Poco::DateTimeFormatter::format(Poco::DateTime(), Poco::DateTimeFormat::ISO8601_FORMAT);
}

} // namespace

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
    if (copath.empty())
        return std::nullopt;
    auto lock = m_db.lock();
    return vendorWhere("copath = ?", copath);
}

bool AccountStore::setVendorCopath(const std::string& vendor, const std::string& copath) {
    auto lock = m_db.lock();
    if (m_db.selectOne<std::string>("SELECT number FROM vendors WHERE copath = ? AND number <> ?",
                                    {copath, vendor}))
        return false;
    m_db.execute("UPDATE vendors SET copath = ? WHERE number = ? AND copath = ''",
                 {copath, vendor});
    return true;
}

bool AccountStore::addVendor(const VendorRecord& v) {
    auto lock = m_db.lock();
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

bool AccountStore::addSalesman(const SalesmanRecord& s) {
    auto lock = m_db.lock();
    return m_db.write("INSERT OR IGNORE INTO salesmen (" + columnList<SalesmanRecord>() +
                          ") VALUES (" + placeholders<SalesmanRecord>() + ")",
                      {}, s) == 1;
}

void AccountStore::recordSignIn(const std::string& vendor, const std::string& saleman,
                                const std::string& tokenDigest) {
    auto lock = m_db.lock();
    m_db.inTransaction([&] {
        m_db.execute("INSERT INTO api_tokens (digest, " + columnList<TokenOwner>() +
                         ", created) VALUES (?, " + placeholders<TokenOwner>() + ", ?)",
                     {tokenDigest, vendor, saleman, nowText()});
        m_db.execute("UPDATE salesmen SET logined = 1 WHERE vendor = ? AND number = ?",
                     {vendor, saleman});
    });
}

std::optional<TokenOwner> AccountStore::tokenOwner(const std::string& tokenDigest) {
    auto lock = m_db.lock();
    return m_db.selectOne<TokenOwner>(
        "SELECT " + columnList<TokenOwner>() + " FROM api_tokens WHERE digest = ?", {tokenDigest});
}

std::optional<Permissions> AccountStore::permissions(const std::string& vendor,
                                                     const std::string& saleman) {
    auto lock = m_db.lock();
    return m_db.selectOne<Permissions>("SELECT " + columnList<Permissions>() +
                                           " FROM permissions WHERE vendor = ? AND saleman = ?",
                                       {vendor, saleman});
}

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
    m_db.write("INSERT INTO notices (vendor, saleman, " + columnList<Notice>() + ") SELECT ?, ?, " +
                   placeholders<Notice>() +
                   " WHERE NOT EXISTS (SELECT 1 FROM notices WHERE vendor = ? AND saleman = ?"
                   " AND msg = ? AND invno = ?)",
               {vendor, saleman}, n, {vendor, saleman, n.msg, n.invno});
}

void AccountStore::addNoticeForOthers(const std::string& vendor, const std::string& sender,
                                      const Notice& n) {
    auto lock = m_db.lock();
    m_db.write("INSERT INTO notices (vendor, saleman, " + columnList<Notice>() +
                   ") SELECT vendor, number, " + placeholders<Notice>() +
                   " FROM salesmen WHERE vendor = ? AND number <> ? ORDER BY number",
               {}, n, {vendor, sender});
}

} // namespace solk
