#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <Poco/Data/Session.h>
#include <Poco/Dynamic/Var.h>

namespace solk {

struct VendorRecord {
    std::string number;  // vendor number, e.g. "10001"
    std::string account; // account name typed at sign-in, upper case
    std::string name;
    std::string address;
    std::string street;
    std::string pcode;
    std::string attn;
    std::string tel1;
    std::string fax;
    std::string mobile;
    std::string email;
    std::string url;
    std::string currency;
    std::string logoname;
    double discount = 0;
    double balance = 0;
    int viewstock = 1;
    int viewqty = 1;
};

struct SalesmanRecord {
    std::string vendor;
    std::string number;
    std::string name;
    std::string passwordHash;
    int logined = 0;
};

struct TokenOwner {
    std::string vendor;
    std::string saleman;
};

struct Permissions {
    static constexpr std::array<std::string_view, 15> names = {
        "chgpwd",  "modCust",  "delCust",      "addCust",     "delInv",
        "seeCost", "modStock", "addStock",     "delStock",    "chgLogo",
        "chgAdv",  "chgBand",  "chgTypeGroup", "chgCompInfo", "chgSysSetting"};

    std::string saleman;
    std::array<bool, 15> flags{};
};

struct NumberSeries {
    std::string saleman;
    std::string saleinvoiceno;
    std::string vendorinvoiceno;
    std::string quotationno;
    std::string saleorderno;
    std::string purchaseorderno;
};

struct Notice {
    std::int64_t id = 0;
    std::string msg;
    std::string number;
    std::string customerid;
    std::string customername;
    std::string invno;
};

struct Advert {
    std::string imagename;
    std::string number; // the stock number the advertisement shows
};

// All persistent data of the server. One schema, brought up to date in code; every statement
// binds its values. Calls are serialised on one session.
class Storage {
public:
    static std::unique_ptr<Storage> openSqlite(const std::string& path);
    Storage(const std::string& connector, const std::string& connectionString);

    // Applies the migration steps the database has not seen yet.
    void migrate();
    int schemaVersion();
    static int latestSchemaVersion();

    std::optional<VendorRecord> vendorByAccount(const std::string& account);
    std::optional<VendorRecord> vendorByNumber(const std::string& number);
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
    // One copy of the notice for every salesman of the vendor except the sender.
    void addNoticeForOthers(const std::string& vendor, const std::string& sender,
                            const Notice& notice);

    std::vector<Advert> adverts(const std::string& vendor);
    bool addAdvert(const std::string& vendor, const Advert& advert);

private:
    using Param = std::variant<std::string, std::int64_t, double>;
    using Row = std::vector<Poco::Dynamic::Var>;

    std::vector<Row> query(const std::string& sql, const std::vector<Param>& params);
    void execute(const std::string& sql, const std::vector<Param>& params = {});
    std::optional<VendorRecord> vendorWhere(const std::string& sql, const std::string& value);

    std::mutex m_mutex;
    Poco::Data::Session m_session;
};

} // namespace solk
