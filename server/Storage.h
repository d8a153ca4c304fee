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
    std::string copath; // folder of the vendor's pictures, e.g. "tolv"; empty for none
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

    bool has(std::string_view name) const {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name)
                return flags[i];
        return false;
    }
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
    std::string number; // the first stock number tied to the advertisement, or empty
};

struct StockItem {
    std::string partno;
    std::string partname;
    std::string desc1;
    std::string desc2;
    std::string band;
    std::string barcode;
    std::string packing;
    std::string unit;
    std::string colour;
    std::string level;
    std::int64_t groupid = 0;
    std::string type;
    std::string image; // picture name without the vendor prefix, e.g. "A0001.JPG"
    double price = 0;
    double onhandqty = 0;
    double discpercent = 0;
    double dealerdisc = 0;
};

// Stock columns a caller may search or list by name.
enum class StockField { Number, Name, Type, Band, Level, Colour, Packing, Unit };

struct TypeGroup {
    std::int64_t groupid = 0;
    std::string groupname;
};

struct StockType {
    std::string type;
    std::int64_t groupid = 0;
};

struct Brand {
    std::string imagename;
    std::string band; // the first brand name tied to the picture, or empty
};

struct Customer {
    std::string number;
    std::string name;
    std::string area;
    std::string address;
    std::string street;
    std::string pcode;
    std::string attn;
    std::string tel1;
    std::string fax;
    std::string email;
    std::string url;
    std::string currency;
    std::string mobile;
    std::string remark;
    std::string picturename;
    std::string customerid;
    std::string fixsalemen; // the salesman the customer is fixed to, or empty
    std::int64_t creditterm = 0;
    double creditltd = 0;
    double discount = 0;
    double balance = 0;
    bool isactive = true;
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
    // One copy of the notice for every salesman of the vendor except the sender.
    void addNoticeForOthers(const std::string& vendor, const std::string& sender,
                            const Notice& notice);

    std::vector<Advert> adverts(const std::string& vendor);
    bool addAdvert(const std::string& vendor, const std::string& imagename);
    // Ties the stock number to the advertisement (a stock number has at most one).
    void tieAdvertStock(const std::string& vendor, const std::string& imagename,
                        const std::string& partno);

    // Stock lists are ordered by stock number.
    std::vector<StockItem> allStock(const std::string& vendor);
    std::optional<StockItem> oneStock(const std::string& vendor, const std::string& partno);
    std::vector<StockItem> stockEqual(const std::string& vendor, StockField field,
                                      const std::string& value);
    std::vector<StockItem> stockInGroup(const std::string& vendor, std::int64_t groupid);
    // Items whose field holds `text` anywhere, ignoring ASCII case; wildcards are plain text.
    std::vector<StockItem> stockMatching(const std::string& vendor, StockField field,
                                         const std::string& text);
    std::vector<StockItem> stockOfBrandPicture(const std::string& vendor,
                                               const std::string& imagename);
    std::vector<StockItem> stockOfAdvert(const std::string& vendor, const std::string& imagename);
    // Adds the items whose numbers are not there yet, in one transaction; returns how many.
    std::size_t addStock(const std::string& vendor, const std::vector<StockItem>& items);
    // The deleted item, or none when there was no such item.
    std::optional<StockItem> deleteStock(const std::string& vendor, const std::string& partno);

    // Distinct non-empty values in use, sorted.
    std::vector<std::string> stockValues(const std::string& vendor, StockField field);
    std::vector<StockType> stockTypes(const std::string& vendor);

    std::vector<TypeGroup> typeGroups(const std::string& vendor);
    bool addTypeGroup(const std::string& vendor, const TypeGroup& group);
    // The group's types: those given to it and those its stock uses, sorted.
    std::vector<std::string> groupTypes(const std::string& vendor, std::int64_t groupid);
    void addGroupType(const std::string& vendor, std::int64_t groupid, const std::string& type);

    std::vector<Brand> brands(const std::string& vendor);
    bool addBrandPicture(const std::string& vendor, const std::string& imagename);
    // Ties the brand name to the picture (a brand name has at most one).
    void tieBrand(const std::string& vendor, const std::string& imagename, const std::string& band);

    bool addCustomer(const std::string& vendor, const Customer& customer);
    std::vector<std::string> customerAreas(const std::string& vendor);

private:
    using Param = std::variant<std::string, std::int64_t, double>;
    using Row = std::vector<Poco::Dynamic::Var>;

    std::vector<Row> query(const std::string& sql, const std::vector<Param>& params);
    void execute(const std::string& sql, const std::vector<Param>& params = {});
    std::optional<VendorRecord> vendorWhere(const std::string& sql, const std::string& value);
    std::vector<StockItem> stockWhere(const std::string& condition,
                                      const std::vector<Param>& params);
    std::vector<std::string> textColumn(const std::string& sql, const std::vector<Param>& params);

    std::mutex m_mutex;
    Poco::Data::Session m_session;
};

} // namespace solk
