#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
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

// Customer columns a caller may search by.
enum class CustomerField { Number, Name, Tel, Mobile, Area, Attn };

enum class SaveResult { Inserted, Updated, Refused };

// What a save may do: either, or only insert a new record, or only change an existing one.
enum class SaveMode { InsertOrUpdate, InsertOnly, UpdateOnly };

struct InvoiceHeader {
    std::string invno;
    std::string saleman; // the salesman the invoice belongs to
    std::string invdate; // YYYY-MM-DD when the server made it
    std::string arno;
    std::string arname; // as the application sent it, escapes and all
    std::string address;
    std::string remark;
    std::string currency;
    std::string customerid;
    double discount = 0;
    double discpct = 0;
    double addcharge = 0;
    double charpct = 0;
    double invamt = 0;
    int isCustomer = 0; // placed by the customer himself
    int deleted = 0;
    int settled = 0;
    bool isExpand = true;
};

struct InvoiceLine {
    std::string invno;
    std::int64_t itemno = 0;
    std::string inno;
    std::string inname;
    std::string image;
    std::string unit;
    double discount = 0;
    double dealerdisc = 0;
    double qty = 0;
    double price = 0;
    double amount = 0;
};

// One line of a salesman's cart: "HD" or "DT" + item number, the texts as sent.
struct InputLine {
    std::string saleman;
    std::string invno; // the first field of line1
    std::string linekey;
    std::string line1;
    std::string line2;
    std::string currency;
    double amount = 0;
};

// The invoices a request reaches: the vendor's, narrowed to one salesman's unless empty.
struct InvoiceScope {
    std::string vendor;
    std::string saleman;
};

// The list in which the caller saw an invoice. Settled invoices form one list whoever placed
// them; the other lists tell the customers' invoices from the salesmen's.
struct InvoiceList {
    int deleted = 0;
    int settled = 0;
    int isCustomer = 0;
};

enum class InvoiceMatch { None, Date, Number, Customer };

struct InvoiceQuery {
    InvoiceList list;
    std::string fromDate; // YYYY-MM-DD: invoices of that day or later; empty for all
    InvoiceMatch match = InvoiceMatch::None;
    std::string text; // found anywhere in the matched column, ASCII case ignored
};

struct InvoiceCount {
    std::int64_t lastItem = 0; // the highest item number, 0 without lines
    double amount = 0;         // the sum of the line amounts
};

// An invoice made from a cart; the header's number is the one wished for.
struct NewInvoice {
    InvoiceHeader header;
    std::vector<InvoiceLine> lines;
    std::string cartDigest;
};

struct SettledCart {
    std::string invno;
    bool created = false; // false: the same cart had been made into this invoice already
};

// All persistent data of the server. One schema, brought up to date in code; every statement
// binds its values. Calls are serialised on one session.
class Storage {
public:
    static std::unique_ptr<Storage> openSqlite(const std::string& path);
    Storage(const std::string& connector, const std::string& connectionString);

    // Applies the migration steps the database has not seen yet, up to schema `target`.
    void migrate(int target = latestSchemaVersion());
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

    // Customers, by number; `fixsalemen` narrows to the customers fixed to that salesman.
    std::vector<Customer> customers(const std::string& vendor, const std::string& fixsalemen);
    // Customers whose field holds `text` anywhere, ignoring ASCII case; wildcards are plain.
    std::vector<Customer> customersMatching(const std::string& vendor,
                                            const std::string& fixsalemen, CustomerField field,
                                            const std::string& text);
    std::optional<Customer> customer(const std::string& vendor, const std::string& number,
                                     const std::string& fixsalemen);
    bool deleteCustomer(const std::string& vendor, const std::string& number,
                        const std::string& fixsalemen);
    // The highest customer number of the vendor, longer numbers higher; empty for none.
    std::string maxCustomerNumber(const std::string& vendor);
    // Inserts the customer, or updates every field of the one with its number except its id,
    // picture and fixed salesman. Refused when that customer is outside `fixsalemen`'s scope, or
    // when `mode` forbids what the number calls for.
    SaveResult saveCustomer(const std::string& vendor, const Customer& customer,
                            const std::string& fixsalemen,
                            SaveMode mode = SaveMode::InsertOrUpdate);

    // The cart. A line replaces the salesman's line of the same key, whatever invoice number
    // either carries.
    void putInputLine(const std::string& vendor, const InputLine& line);
    // The header line first, then the item lines by item number.
    std::vector<InputLine> inputLines(const std::string& vendor, const std::string& saleman);
    std::size_t deleteInputLines(const std::string& vendor, const std::string& saleman,
                                 const std::string& linekey);
    void clearInputLines(const std::string& vendor, const std::string& saleman);
    // Makes one invoice of the salesman's cart in one transaction. `build` turns the cart into
    // the invoice and may throw to refuse it. The number wished for is taken when free, else the
    // next free one; the salesman's number series follows. A cart already made into an invoice
    // that still exists gives that invoice's number and nothing else.
    SettledCart settleCart(const std::string& vendor, const std::string& saleman,
                           const std::function<NewInvoice(const std::vector<InputLine>&)>& build);

    // Invoices, newest first.
    std::vector<InvoiceHeader> invoices(const InvoiceScope& scope, const InvoiceQuery& query);
    std::optional<InvoiceHeader> invoice(const InvoiceScope& scope, const std::string& invno);
    std::vector<InvoiceLine> invoiceLines(const InvoiceScope& scope, const std::string& invno);
    InvoiceCount invoiceCount(const InvoiceScope& scope, const std::string& invno);
    // Adds the invoice with its lines when its number is free; for the seed.
    bool addInvoice(const std::string& vendor, const InvoiceHeader& header,
                    const std::vector<InvoiceLine>& lines);

    // The changes below apply only to an invoice in the scope, and where a list is given, only
    // while the invoice is in that list; false otherwise. Amounts follow the money rules.
    // Updates the header, keeping the stored address when none is sent and the stored date when
    // none is sent; a free number makes a new invoice of `header.saleman`.
    bool saveInvoiceHeader(const InvoiceScope& scope, const InvoiceList& list,
                           const InvoiceHeader& header);
    // Writes the line of that item number; `append` puts it after the last line when the number
    // is taken.
    bool saveInvoiceLine(const InvoiceScope& scope, const InvoiceList& list,
                         const InvoiceLine& line, bool append);
    bool deleteInvoiceLine(const InvoiceScope& scope, const InvoiceList& list,
                           const std::string& invno, std::int64_t itemno);
    // Numbers the lines 1, 2, 3 … in their order.
    bool rearrangeInvoice(const InvoiceScope& scope, const std::string& invno);
    bool settleInvoice(const InvoiceScope& scope, const InvoiceList& list,
                       const std::string& invno);
    bool unsettleInvoice(const InvoiceScope& scope, const std::string& invno);
    bool softDeleteInvoice(const InvoiceScope& scope, const std::string& invno);
    bool restoreInvoice(const InvoiceScope& scope, const std::string& invno);
    bool deleteInvoice(const InvoiceScope& scope, const InvoiceList& list,
                       const std::string& invno);
    bool setInvoiceExpand(const InvoiceScope& scope, const std::string& invno, bool expand);
    // A new open invoice of `saleman` with the settled invoice's customer, amounts and lines,
    // numbered after his number series; its number, or none when there is no such invoice.
    std::optional<std::string> copyInvoice(const InvoiceScope& scope, const std::string& invno,
                                           const std::string& saleman, const std::string& today);
    // The salesman's invoices not deleted, dated in the month (YYYY-MM).
    double monthSales(const std::string& vendor, const std::string& saleman,
                      const std::string& month);

    // The stored value of a server setting; `value` is stored first when there is none.
    std::string keepSetting(const std::string& name, const std::string& value);

private:
    using Param = std::variant<std::string, std::int64_t, double>;
    using Row = std::vector<Poco::Dynamic::Var>;

    std::vector<Row> query(const std::string& sql, const std::vector<Param>& params);
    void execute(const std::string& sql, const std::vector<Param>& params = {});
    // Runs a statement that changes rows; how many it changed.
    std::size_t change(const std::string& sql, const std::vector<Param>& params);
    // Runs `work` in a transaction, rolled back when it throws. The caller holds the lock.
    template <typename Work> auto inTransaction(Work&& work);

    std::vector<Customer> customerWhere(const std::string& condition,
                                        const std::vector<Param>& params);
    std::vector<InvoiceHeader> invoiceWhere(const std::string& condition,
                                            const std::vector<Param>& params);
    std::vector<InputLine> inputLinesLocked(const std::string& vendor, const std::string& saleman);
    bool invoiceNumberTaken(const std::string& vendor, const std::string& invno);
    std::string freeInvoiceNumber(const std::string& vendor, std::string wished);
    void advanceNumberSeries(const std::string& vendor, const std::string& saleman,
                             const std::string& used);
    void insertInvoice(const std::string& vendor, const InvoiceHeader& header,
                       const std::vector<InvoiceLine>& lines);
    void refreshInvoiceAmount(const std::string& vendor, const std::string& invno);
    std::optional<InvoiceHeader> invoiceInList(const InvoiceScope& scope, const std::string& invno,
                                               const InvoiceList* list);
    std::optional<VendorRecord> vendorWhere(const std::string& sql, const std::string& value);
    std::vector<StockItem> stockWhere(const std::string& condition,
                                      const std::vector<Param>& params);
    std::vector<std::string> textColumn(const std::string& sql, const std::vector<Param>& params);

    std::mutex m_mutex;
    Poco::Data::Session m_session;
};

template <typename Work> auto Storage::inTransaction(Work&& work) {
    m_session.begin();
    try {
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            m_session.commit();
        } else {
            auto result = work();
            m_session.commit();
            return result;
        }
    } catch (...) {
        m_session.rollback();
        throw;
    }
}

} // namespace solk
