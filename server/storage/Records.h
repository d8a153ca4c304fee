#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
enum class StockField { Number, Name, Type, Band, Level, Colour, Packing, Unit, Barcode };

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

struct InvoiceWithLines {
    InvoiceHeader header;
    std::vector<InvoiceLine> lines;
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

} // namespace solk
