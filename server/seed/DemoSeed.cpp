/*
 * Builds the data of a demo vendor in memory, then puts it into storage and draws its pictures.
 * demoSeedData fills a SeedData, computing stock items from a running index so that they come out
 * the same on each run. applySeed copies such data into Storage and leaves existing salesmen as
 * they are, and writeSeedPictures draws the pictures that the store lacks, on several threads. The
 * demo invoices refer to customers and stock by position, so both lists must be complete before
 * the invoices are made.
 */
#include "seed/DemoSeed.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <thread>

#include "common/Credentials.h"
#include "common/OrderRules.h"
#include "seed/SeedPictures.h"

namespace solk {

namespace {

// Start value for the four number series that applySeed writes after the sale invoice number.
const std::string zeros = "00000000";

// One type group of the demo catalogue. demoSeedData turns its name and types into catalogue rows,
// while makeItem picks one of the types for an item and uses the material as its first
// description.
struct GroupPlan {
    const char* name;
    std::vector<const char*> types;
    const char* material;
};

// A group's id is its position in this list plus 1, both in makeItem and in demoSeedData, so
// reordering the plans moves the ids.
const std::vector<GroupPlan>& groupPlans() {
    static const std::vector<GroupPlan> plans = {
        {"Kitchenware", {"Pots", "Pans", "Cups", "Bowls"}, "Stainless steel"},
        {"Stationery", {"Pens", "Notebooks", "Folders"}, "Recycled paper"},
        {"Toys", {"Balls", "Blocks", "Cars"}, "Child-safe plastic"},
        {"Tools", {"Hammers", "Screwdrivers", "Wrenches"}, "Forged steel"},
        {"Garden", {"Planters", "Watering Cans"}, "Weatherproof resin"},
    };
    return plans;
}

const std::array<const char*, 8> brandNames = {"Acme",      "Bolt", "Cosmo", "Dyna",
                                               "Evergreen", "Fuji", "Glow",  "Hearth"};
const std::array<const char*, 10> colourNames = {"Red",    "Blue", "Green", "Yellow", "Orange",
                                                 "Purple", "Pink", "Teal",  "Black",  "White"};
const std::array<const char*, 5> packings = {"12 pcs/box", "6 pcs/box", "24 pcs/carton", "1 set",
                                             "10 pcs/pack"};
const std::array<const char*, 3> levels = {"A", "B", "C"};

std::string singular(const std::string& type) {
    if (type == "Watering Cans")
        return "Watering Can";
    if (type == "Boxes")
        return "Box";
    return type.size() > 1 && type.back() == 's' ? type.substr(0, type.size() - 1) : type;
}

// The width is a minimum: padded(7, 4) gives "0007", but padded(12345, 4) keeps all five digits.
// The max with 0 stops a longer number from becoming a huge count of zeros in the unsigned cast.
std::string padded(int number, int width) {
    std::string digits = std::to_string(number);
    return std::string(
               static_cast<std::size_t>(std::max(0, width - static_cast<int>(digits.size()))),
               '0') +
           digits;
}

// EAN-13 with the Hong Kong prefix 489 and a valid check digit.
std::string barcode(int n) {
    // The remainder is below 900000000, so the sum has exactly nine digits and the code twelve.
    // For n = 7 the sum is 100055433 and the code "489100055433".
    std::string code = "489" + padded(100000000 + n * 7919 % 900000000, 9).substr(0, 9);
    int sum = 0;
    // The weights run 1, 3, 1, 3 from the left. For n = 7 the even positions add up to 21 and the
    // odd ones to 21 times 3, which makes 84.
    for (std::size_t i = 0; i < 12; ++i)
        sum += (code[i] - '0') * (i % 2 ? 3 : 1);
    // A sum of 84 gives the check digit 6. The outer % 10 is for sums ending in 0, as with n = 0,
    // where the inner result is 10 and the digit must be 0.
    return code + static_cast<char>('0' + (10 - sum % 10) % 10);
}

// The n-th generated item (from 0); the same n always gives the same item.
StockItem makeItem(int n, const std::string& partno, bool withPicture) {
    const auto& plans = groupPlans();
    // Neighbouring items fall into different groups, and n / 5 moves on by one type after each
    // round of the five groups. n = 7 gives index 2, Toys, and type index 1, Blocks.
    const std::size_t g = static_cast<std::size_t>(n) % plans.size();
    const GroupPlan& plan = plans[g];
    const std::string type = plan.types[static_cast<std::size_t>(n / 5) % plan.types.size()];
    StockItem s;
    s.partno = partno;
    // n * 7 alone would repeat the same run of colours every ten items; adding n / 10 shifts it by
    // one each time, so item 0 is Red and item 10 Blue. The brand is mixed in the same way.
    s.colour = colourNames[static_cast<std::size_t>(n * 7 + n / 10) % colourNames.size()];
    s.band = brandNames[static_cast<std::size_t>(n * 3 + n / 7) % brandNames.size()];
    // Needs the colour and band set just above; item 7 becomes "White Glow Block".
    s.partname = s.colour + " " + s.band + " " + singular(type);
    s.desc1 = plan.material;
    s.desc2 = "Model " + std::to_string(100 + n % 900) + ", " + std::to_string(10 + n % 30) + " cm";
    s.barcode = barcode(n);
    // n * 5 is a multiple of the number of packings, so n / 3 alone decides: items 0 to 2 get "12
    // pcs/box" and items 9 to 11 "1 set".
    s.packing = packings[static_cast<std::size_t>(n * 5 + n / 3) % packings.size()];
    // The packing is asked first: 24 is divisible by 4, but that item is packed as "1 set", so its
    // unit is SET and not BOX.
    s.unit = s.packing == std::string("1 set") ? "SET" : (n % 4 == 0 ? "BOX" : "PCS");
    s.level = levels[static_cast<std::size_t>(n * 11 / 3) % levels.size()];
    s.groupid = static_cast<std::int64_t>(g + 1);
    s.type = type;
    // Holds the name without the vendor number, which addDemoInvoices and writeSeedPictures put in
    // front.
    s.image = withPicture ? partno + ".JPG" : "";
    // Quarter steps with an occasional cent: 12.5, 38.25, 7.99 ...
    s.price = n % 9 == 0 ? 4.99 + (n % 50) : 5 + (n * 37 % 380) / 4.0;
    s.onhandqty = static_cast<double>(n * 53 % 480);
    // Runs through 0, 5, 10 and 0 again, because the 15 for n % 4 == 3 leaves no remainder.
    s.discpercent = static_cast<double>((n % 4) * 5 % 15);
    s.dealerdisc = n % 6 == 0 ? 5 : 0;
    return s;
}

// Invoices of S01 and ADMIN in every list: open, placed by customers, deleted, settled lately
// and settled long ago (the history). Names are stored as the application sends them.
void addDemoInvoices(SeedData& data) {
    struct Line {
        int stock; // index into the demo stock
        double qty;
        double discount;
    };
    struct Plan {
        const char* invno;
        const char* saleman;
        int daysAgo;
        int customer; // index into the demo customers
        int isCustomer, deleted, settled;
        double discount, discpct, addcharge, charpct;
        const char* remark;
        std::vector<Line> lines;
    };
    // The values are positional. INV-00000118 reads: 0 days ago, customer 0, three flags at 0,
    // discount 0, discpct 5, addcharge 0, charpct 0. The INV numbers stay below INV-00000120,
    // which demoSeedData gives S01 as his number series value.
    const Plan plans[] = {
        // S01: open
        {"INV-00000119", "S01", 0, 8, 0, 0, 0, 0, 0, 0, 0, "", {{40, 12, 0}}},
        {"INV-00000118",
         "S01",
         0,
         0,
         0,
         0,
         0,
         0,
         5,
         0,
         0,
         "Extra 5% off for the opening",
         {{0, 24, 0}, {6, 6, 10}, {12, 12, 0}}},
        {"INV-00000117",
         "S01",
         1,
         11,
         0,
         0,
         0,
         0,
         0,
         50,
         0,
         "Deliver to the back door",
         {{3, 10, 0}, {18, 4, 5}}},
        {"INV-00000116",
         "S01",
         4,
         5,
         0,
         0,
         0,
         20,
         0,
         0,
         2,
         "",
         {{7, 3, 0}, {9, 2, 0}, {21, 8, 0}, {33, 1, 15}}},
        // S01: placed by customers
        {"W-000001", "S01", 0, 7, 1, 0, 0, 0, 0, 0, 0, "Ordered online", {{2, 5, 0}, {5, 5, 0}}},
        {"W-000002",
         "S01",
         2,
         10,
         1,
         0,
         0,
         0,
         10,
         0,
         0,
         "",
         {{14, 20, 0}, {15, 20, 0}, {16, 10, 5}}},
        // S01: deleted, restorable
        {"INV-00000115", "S01", 3, 0, 0, 1, 0, 0, 0, 0, 0, "Customer cancelled", {{8, 2, 0}}},
        // S01: settled lately, then the history
        {"INV-00000114", "S01", 1, 2, 0, 0, 1, 0, 0, 30, 0, "", {{25, 6, 0}, {26, 6, 0}}},
        {"INV-00000113", "S01", 2, 9, 0, 0, 1, 15, 0, 0, 0, "", {{30, 40, 0}}},
        {"INV-00000110", "S01", 10, 0, 0, 0, 1, 0, 3, 0, 0, "", {{1, 12, 0}, {11, 24, 5}}},
        {"INV-00000107", "S01", 20, 5, 0, 0, 1, 0, 0, 0, 5, "", {{44, 2, 0}, {45, 2, 0}}},
        {"INV-00000104", "S01", 45, 11, 0, 0, 1, 0, 0, 0, 0, "Paid by cheque", {{50, 30, 10}}},
        {"INV-00000101",
         "S01",
         90,
         2,
         0,
         0,
         1,
         10,
         0,
         25,
         0,
         "",
         {{60, 5, 0}, {61, 5, 0}, {62, 5, 0}}},
        // ADMIN
        {"ADM-0012", "ADMIN", 0, 1, 0, 0, 0, 0, 0, 0, 0, "", {{70, 10, 0}, {71, 10, 0}}},
        {"ADM-0011", "ADMIN", 2, 3, 0, 0, 0, 0, 8, 0, 0, "Samples included", {{80, 50, 0}}},
        {"W-000003", "ADMIN", 1, 4, 1, 0, 0, 0, 0, 0, 0, "", {{90, 6, 0}, {91, 6, 0}}},
        {"ADM-0010", "ADMIN", 5, 6, 0, 1, 0, 0, 0, 0, 0, "Duplicate order", {{100, 1, 0}}},
        {"ADM-0009", "ADMIN", 1, 1, 0, 0, 1, 0, 0, 12.5, 0, "", {{110, 4, 0}, {111, 4, 0}}},
        {"ADM-0008", "ADMIN", 3, 3, 0, 0, 1, 0, 0, 0, 0, "", {{120, 16, 5}}},
        {"ADM-0004", "ADMIN", 15, 12, 0, 0, 1, 0, 5, 0, 0, "", {{130, 8, 0}, {131, 8, 0}}},
        {"ADM-0001", "ADMIN", 60, 6, 0, 0, 1, 40, 0, 0, 0, "First order", {{140, 100, 0}}},
    };
    for (const Plan& p : plans) {
        // This index and the stock index below are used unchecked. The plans reach customer 12 and
        // stock 140, so the lists need at least 13 and 141 entries by now.
        const Customer& c = data.customers[static_cast<std::size_t>(p.customer)];
        SeedInvoice invoice;
        InvoiceHeader& h = invoice.header;
        h.invno = p.invno;
        h.saleman = p.saleman;
        h.invdate = localDate(p.daysAgo);
        h.arno = c.number;
        // The invoice gets its own copy of the name and address in storedName form, while the
        // customer record keeps the plain text.
        h.arname = storedName(c.name);
        h.address = storedName(c.address + ", " + c.street);
        h.remark = p.remark;
        h.currency = c.currency;
        h.customerid = c.customerid;
        h.discount = p.discount;
        h.discpct = p.discpct;
        h.addcharge = p.addcharge;
        h.charpct = p.charpct;
        h.isCustomer = p.isCustomer;
        h.deleted = p.deleted;
        h.settled = p.settled;
        // Set for invoices less than 30 days old: the one from 20 days ago has it, the one from 45
        // days ago does not.
        h.isExpand = p.daysAgo < 30;
        std::int64_t itemno = 0;
        for (const Line& line : p.lines) {
            // Item 110 has no picture, so the first line of ADM-0009 ends up with an empty image
            // and no vendor prefix.
            const StockItem& s = data.stock[static_cast<std::size_t>(line.stock)];
            InvoiceLine l;
            l.invno = h.invno;
            l.itemno = ++itemno;
            l.inno = storedName(s.partno);
            l.inname = storedName(s.partname);
            // Invoice lines carry the whole picture name, as the application stores them.
            l.image = s.image.empty() ? "" : data.vendor.number + "-" + s.image;
            l.unit = storedName(s.unit);
            l.qty = line.qty;
            // Price and dealer discount come from the item; the plan supplies just the quantity
            // and the line discount.
            l.price = s.price;
            l.dealerdisc = s.dealerdisc;
            l.discount = line.discount;
            invoice.lines.push_back(std::move(l));
        }
        data.invoices.push_back(std::move(invoice));
    }
}

// Notices waiting for S02 (the salesmen whom the demo signs in see none): customers' invoices
// and reloads asked for by other devices.
void addDemoNotices(SeedData& data) {
    // Two orders that S02's customer placed online, announced but not in the demo's lists.
    for (const Customer& c : data.customers) {
        // The first customer tied to S02 is enough: the break below ends the search once both
        // notices are added.
        if (c.fixsalemen != "S02")
            continue;
        for (const char* invno : {"W-000101", "W-000102"}) {
            Notice n;
            n.msg = "Invoice Sent";
            n.customerid = c.customerid;
            n.customername = storedName(c.name);
            n.invno = invno;
            data.notices.emplace_back("S02", n);
        }
        break;
    }
    const std::string prefix = data.vendor.number + "-";
    // The second value is "ALL", one picture name, or two names joined by "...", each with the
    // vendor number in front.
    for (const auto& [kind, number] : {std::pair<std::string, std::string>{"promote", "ALL"},
                                       {"stock", prefix + "A0001.JPG..." + prefix + "A0005.JPG"},
                                       {"stock", prefix + "A0010.JPG"}}) {
        Notice n;
        n.msg = "Reload";
        n.number = number;
        // A Reload notice concerns no invoice, so this field carries the kind of data to reload
        // instead.
        n.invno = kind;
        data.notices.emplace_back("S02", n);
    }
}

} // namespace

// The vendor number, customers and stock must be filled before the two calls at the end, which
// read them. The size affects the stock alone; everything else is the same for both sizes.
SeedData demoSeedData(SeedSize size) {
    SeedData data;
    VendorRecord& v = data.vendor;
    v.number = "10001";
    v.account = "TOLV";
    v.name = "TOLV Trading Ltd.";
    v.address = "Unit 1203, 12/F, Harbour Centre";
    v.street = "25 Harbour Road, Wan Chai, Hong Kong";
    v.pcode = "999077";
    v.attn = "Chan Tai Man";
    v.tel1 = "+852 2511 0108";
    v.fax = "+852 2511 0109";
    v.mobile = "+852 9123 4567";
    v.email = "sales@tolv.example";
    v.url = "https://www.tolv.example/";
    v.currency = "HKD";
    v.logoname = "LOGO0108.JPG";
    // The first name is the logo in use. The other two are also names of adverts;
    // writeSeedPictures keeps them apart by passing a different kind.
    data.logos = {v.logoname, v.number + "-00001.JPG", v.number + "-00002.JPG"};
    v.copath = "tolv";
    v.viewstock = 1;
    v.viewqty = 1;

    // std::nullopt makes applySeed write no permissions or no number series for the salesman. An
    // empty permission list would be different: it would store every flag as false.
    data.salesmen = {
        {"ADMIN", "Administrator", std::nullopt, std::nullopt},
        {"S01", "Chan Tai Man",
         std::vector<std::string>{"chgpwd", "modCust", "addCust", "modStock", "addStock", "chgAdv"},
         "INV-00000120"},
        {"S02", "Lee Siu Ming", std::vector<std::string>{"chgpwd"}, std::nullopt},
    };

    const auto& plans = groupPlans();
    for (std::size_t g = 0; g < plans.size(); ++g) {
        data.groups.push_back({static_cast<std::int64_t>(g + 1), plans[g].name});
        for (const char* type : plans[g].types)
            data.groupTypes.push_back({type, static_cast<std::int64_t>(g + 1)});
    }

    for (int n = 0; n < 300; ++n) {
        const std::string partno = "A" + padded(n + 1, 4);
        // Items with n % 37 == 36 go without a picture, A0037 being the first.
        data.stock.push_back(makeItem(n, partno, n % 37 != 36));
        // Every tenth item gets one, two or three further pictures in turn: A0001 one, A0011 two,
        // A0021 three, A0031 one again.
        if (n % 10 == 0)
            data.extraPictures[partno] = 1 + n / 10 % 3;
    }
    // Adds B00001 to B19700. n runs on from 300, so the generated values carry on instead of
    // starting over.
    if (size == SeedSize::Large)
        for (int n = 300; n < 20000; ++n)
            data.stock.push_back(makeItem(n, "B" + padded(n - 299, 5), false));

    for (std::size_t b = 0; b < brandNames.size(); ++b)
        data.brands.push_back(
            {v.number + "-B" + padded(static_cast<int>(b + 1), 3) + ".JPG", brandNames[b]});

    // The picture names spell out the vendor number, so they have to change together with
    // v.number. The part numbers refer to the stock generated above.
    data.adverts = {
        {"10001-00001.JPG", {"A0001", "A0002", "A0003", "A0004"}, "SPRING SALE", "UP TO 30% OFF"},
        {"10001-00002.JPG", {"A0010", "A0011", "A0012"}, "NEW ARRIVALS", "FRESH FOR THE SEASON"},
        {"10001-00003.JPG",
         {"A0020", "A0021", "A0022", "A0023", "A0024"},
         "BEST SELLERS",
         "TOP PICKS FROM TOLV"},
    };

    struct Plan {
        const char* name;
        const char* area;
        const char* currency;
        const char* fixsalemen;
        const char* attn;
    };
    // addDemoInvoices refers to these entries by position, so a new customer belongs at the end;
    // inserting one earlier would move existing invoices to other customers.
    const Plan customers[] = {
        {"Kowloon Kitchen Supplies Ltd.", "Kowloon", "HKD", "S01", "Wong Ka Ho"},
        {"Harbour Stationers", "Hong Kong Island", "HKD", "", "Lam Mei Ling"},
        {"New Territories Garden Centre", "New Territories", "HKD", "S01", "Cheung Wai Kit"},
        {"Pacific Toys Trading", "Kowloon", "USD", "", "Peter Ho"},
        {"Shenzhen Hardware Co.", "New Territories", "CNY", "", "Li Wei"},
        {"Central Home Store", "Hong Kong Island", "USD", "S01", "Mary Chan"},
        {"Mong Kok Tools & Parts", "Kowloon", "CNY", "", "Tam Chi Keung"},
        {"Island Gift House", "Hong Kong Island", "HKD", "S01", "Yip Siu Fan"},
        {"Macau Household Mart", "Macau", "MOP", "S01", "Leong Ka Man"},
        {"Taipei Home & Garden", "Taiwan", "TWD", "", "Chen Mei Hua"},
        {"Lion City Office Supplies", "Singapore", "SGD", "S01", "Tan Wei Ming"},
        {"Tsuen Wan Home/Office: \"Supplies\"", "New Territories", "HKD", "S01", "Ho Siu Wai"},
        {"Sai Kung Marine Stores", "New Territories", "HKD", "S02", "Lau Chun"},
    };
    int i = 0;
    for (const Plan& p : customers) {
        // Counts from 1, so the entry at position 0 becomes C0001.
        ++i;
        Customer c;
        c.number = "C" + padded(i, 4);
        c.name = p.name;
        c.area = p.area;
        c.address = "Shop " + std::to_string(i) + ", G/F";
        c.street = std::to_string(10 + i * 7) + " Nathan Road";
        c.attn = p.attn;
        c.tel1 = "+852 2" + padded(300 + i * 111, 3) + " " + padded(1000 + i * 37, 4);
        c.mobile = "+852 9" + padded(100 + i * 17, 3) + " " + padded(2000 + i * 53, 4);
        c.email = "orders" + std::to_string(i) + "@customer.example";
        c.currency = p.currency;
        c.customerid = padded(100 + i, 7);
        c.fixsalemen = p.fixsalemen;
        // Customer 3, for example, gets a creditterm of 30, a creditltd of 5000 * 4 + 950.5 =
        // 20950.5, a discount of 5 and a balance of 3842.25.
        c.creditterm = 30 * (1 + i % 3);
        c.creditltd = 5000.0 * (1 + i % 4) + (i % 2 ? 950.5 : 0);
        c.discount = i % 3 == 0 ? 5 : 0;
        c.balance = i % 2 ? 1280.75 * i : 0;
        c.remark = i % 4 == 0 ? "Delivery after 2 pm" : "";
        data.customers.push_back(std::move(c));
    }
    addDemoInvoices(data);
    addDemoNotices(data);
    return data;
}

void applySeed(Storage& storage, const SeedData& data, const std::string& password,
               unsigned lockpassMask) {
    const std::string& vendor = data.vendor.number;
    // A vendor already in storage keeps its record; just an empty picture folder is filled in.
    // Both failures here throw before any salesman or catalogue row is written.
    if (auto existing = storage.accounts().vendorByNumber(vendor)) {
        if (existing->copath.empty() && !data.vendor.copath.empty() &&
            !storage.accounts().setVendorCopath(vendor, data.vendor.copath))
            throw std::runtime_error("seed: the picture folder " + data.vendor.copath +
                                     " belongs to another vendor");
    } else if (!storage.accounts().addVendor(data.vendor)) {
        throw std::runtime_error("seed: the account name " + data.vendor.account +
                                 " or its picture folder belongs to another vendor");
    }

    // The stored hash covers the result of lockPass, not the password as given. The salesmen added
    // below all get this same password, hashed separately for each.
    const std::string sent = Credentials::lockPass(password, lockpassMask);
    // Remembers who is new in this run. The notices at the end go to these salesmen only, so
    // seeding again does not repeat them.
    std::vector<std::string> added;
    for (const SeedSalesman& s : data.salesmen) {
        // An existing salesman keeps his password, permissions and number series.
        if (storage.accounts().salesman(vendor, s.number))
            continue;
        added.push_back(s.number);
        storage.accounts().addSalesman(
            {vendor, s.number, s.name, Credentials::hashPassword(sent), 0});

        if (s.allowed) {
            Permissions p;
            p.saleman = s.number;
            // The loop goes over the known permission names, so a name in allowed that is not
            // among them sets no flag and raises no error.
            for (std::size_t i = 0; i < p.flags.size(); ++i)
                p.flags[i] = std::find(s.allowed->begin(), s.allowed->end(),
                                       Permissions::names[i]) != s.allowed->end();
            storage.accounts().putPermissions(vendor, p);
        }
        if (s.saleInvoiceNo)
            storage.accounts().putNumberSeries(
                vendor, {s.number, *s.saleInvoiceNo, zeros, zeros, zeros, zeros});
    }

    // Groups go in before the types that carry their ids, and stock before the adverts that are
    // tied to it.
    for (const TypeGroup& g : data.groups)
        storage.catalogue().addTypeGroup(vendor, g);
    for (const StockType& t : data.groupTypes)
        storage.catalogue().addGroupType(vendor, t.groupid, t.type);
    storage.catalogue().addStock(vendor, data.stock);
    // The tie to the brand is made only when addBrandPicture returns true; the adverts below
    // follow the same rule.
    for (const SeedBrand& b : data.brands)
        if (storage.catalogue().addBrandPicture(vendor, b.imagename))
            storage.catalogue().tieBrand(vendor, b.imagename, b.band);
    for (const SeedAdvert& a : data.adverts)
        if (storage.catalogue().addAdvert(vendor, a.imagename))
            for (const std::string& partno : a.partnos)
                storage.catalogue().tieAdvertStock(vendor, a.imagename, partno);
    for (const std::string& logo : data.logos)
        storage.catalogue().addLogo(vendor, logo);
    for (const Customer& c : data.customers)
        storage.customers().add(vendor, c);
    for (const SeedInvoice& invoice : data.invoices)
        storage.orders().addInvoice(vendor, invoice.header, invoice.lines);
    for (const auto& [saleman, notice] : data.notices)
        if (std::find(added.begin(), added.end(), saleman) != added.end())
            storage.accounts().addNotice(vendor, saleman, notice);
}

// Returns how many pictures this call wrote, which is 0 when the store is off or the vendor has no
// folder. It first lists a job for each picture not yet there, then works through the list in
// parallel. A failure ends in an exception, but pictures written before it are not removed.
std::size_t writeSeedPictures(const PictureStore& store, const SeedData& data) {
    const std::string& copath = data.vendor.copath;
    const std::string& vendor = data.vendor.number;
    if (!store.enabled() || copath.empty())
        return 0;

    // draw is a function so that the drawing happens on a worker and not while the list is built.
    // The lambdas keep references into data and logoWords, which stay alive because the threads
    // are joined before the function returns.
    struct Job {
        std::string kind;
        std::string name;
        std::function<std::string()> draw;
    };
    std::vector<Job> jobs;
    // Existing pictures are left alone, so a run after a failed one draws just what is still
    // absent.
    auto add = [&](std::string kind, std::string name, std::function<std::string()> draw) {
        if (!store.exists(copath, kind, name))
            jobs.push_back({std::move(kind), std::move(name), std::move(draw)});
    };

    for (const StockItem& item : data.stock) {
        // This skips the extra pictures as well: A0111 has an entry in extraPictures but no image,
        // so nothing is drawn for it.
        if (item.image.empty())
            continue;
        add("stock", vendor + "-" + item.image, [&item] { return stockPicture(item, 0); });
        const auto extra = data.extraPictures.find(item.partno);
        // For A0011.JPG, with two extras, the names are 10001-A0011-1.JPG and 10001-A0011-2.JPG;
        // slot 0 is the main picture above. The loop checks for end first, since an item may have
        // no entry.
        const std::string stem = item.image.substr(0, item.image.rfind('.'));
        for (int slot = 1; extra != data.extraPictures.end() && slot <= extra->second; ++slot)
            add("stock", vendor + "-" + stem + "-" + std::to_string(slot) + ".JPG",
                [&item, slot] { return stockPicture(item, slot); });
    }
    // b is captured by value, because the loop variable has moved on by the time the picture is
    // drawn.
    for (std::size_t b = 0; b < data.brands.size(); ++b)
        add("band", data.brands[b].imagename,
            [&data, b] { return brandPicture(data.brands[b].band, static_cast<int>(b)); });
    for (std::size_t a = 0; a < data.adverts.size(); ++a) {
        add("promote", data.adverts[a].imagename, [&data, a] {
            // Keeps the order of the advert's part numbers, not that of the stock; a number
            // without a stock item is left out.
            std::vector<StockItem> items;
            for (const std::string& partno : data.adverts[a].partnos)
                for (const StockItem& s : data.stock)
                    if (s.partno == partno)
                        items.push_back(s);
            return advertPicture(static_cast<int>(a), data.adverts[a].title,
                                 data.adverts[a].subtitle, items);
        });
    }
    // The logo in use shows the account; the others a word of their own.
    const std::vector<std::string> logoWords = {"SOLK", "STAR"};
    // With the demo data, index 0 is the logo in use and shows "TOLV", index 1 shows "STAR", and
    // index 2 wraps round to "SOLK".
    for (std::size_t l = 0; l < data.logos.size(); ++l)
        add("logo", data.logos[l], [&data, &logoWords, l] {
            return logoPicture(data.logos[l] == data.vendor.logoname
                                   ? data.vendor.account
                                   : logoWords[l % logoWords.size()]);
        });

    // Each next++ hands an index to a single worker, so no job is done twice. The list itself
    // needs no lock, as it does not change from here on.
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> written{0};
    std::atomic<bool> failed{false};
    // Runs on several threads at once, so the draw functions and store.write must allow parallel
    // calls.
    auto work = [&] {
        // After a failure the workers take no further jobs, though those already under way still
        // finish.
        for (std::size_t i = next++; i < jobs.size() && !failed; i = next++) {
            try {
                if (store.write(copath, jobs[i].kind, jobs[i].name, jobs[i].draw()) ==
                    PictureStore::Result::Ok)
                    ++written;
                else
                    failed = true;
            } catch (const std::exception&) {
                // An exception that left a thread's function would end the whole program, so it is
                // reduced to the flag and reported after the joins.
                failed = true;
            }
        }
    };
    // hardware_concurrency may return 0 when the number is not known, hence the lower bound of 1.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread takes its share as well: with four cores, three
    // threads are started.
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    // The workers must be finished before failed and written are read for the result, and before
    // jobs goes out of scope.
    for (auto& t : pool)
        t.join();
    if (failed)
        throw std::runtime_error("seed: could not write the pictures under the picture root");
    return written;
}

} // namespace solk
