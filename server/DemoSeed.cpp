/*
 * Builds a fixed set of demonstration records and puts them into a database and a picture folder.
 * demoSeedData derives stock and customers from running numbers, with no randomness, so repeated
 * runs agree on part numbers and file names. applySeed adds the records to Storage, and
 * writeSeedPictures draws the image files that the same SeedData names, sharing the work among
 * threads. Salesmen and picture files that already exist are passed over, so the seed can be run
 * again.
 */
#include "DemoSeed.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <thread>

#include "Credentials.h"
#include "SeedPictures.h"

namespace solk {

namespace {

// Starting value for the four number series that a seeded salesman gets besides the sales invoice
// one.
const std::string zeros = "00000000";

struct GroupPlan {
    const char* name;
    std::vector<const char*> types;
    const char* material;
};

// A group's id is its position here plus 1, a rule that demoSeedData and makeItem both apply.
// Moving an entry changes its id, and adding one changes which group each n falls into.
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

// Drops a final s, so Pans gives Pan. Boxes has its own case because the plain rule would leave
// Boxe.
std::string singular(const std::string& type) {
    if (type == "Watering Cans")
        return "Watering Can";
    if (type == "Boxes")
        return "Box";
    return type.size() > 1 && type.back() == 's' ? type.substr(0, type.size() - 1) : type;
}

// The width is a minimum: padded(7, 4) gives 0007, while a longer number keeps all its digits.
// Without max, a negative count would wrap to a huge size_t.
std::string padded(int number, int width) {
    std::string digits = std::to_string(number);
    return std::string(
               static_cast<std::size_t>(std::max(0, width - static_cast<int>(digits.size()))),
               '0') +
           digits;
}

// EAN-13 with the Hong Kong prefix 489 and a valid check digit.
std::string barcode(int n) {
    // The product is worked out in int, so n must stay below about 271,000; the seed stops at
    // 19,999. The base of 100000000 keeps the number at nine digits, twelve with the prefix.
    std::string code = "489" + padded(100000000 + n * 7919 % 900000000, 9).substr(0, 9);
    int sum = 0;
    for (std::size_t i = 0; i < 12; ++i)
        sum += (code[i] - '0') * (i % 2 ? 3 : 1);
    // For n = 1 the twelve digits are 489100007919 with a weighted sum of 102, so the check digit
    // is 10 - 2 = 8. The outer remainder turns 10 into 0 when the sum is a multiple of ten, as for
    // n = 0 with a sum of 40.
    return code + static_cast<char>('0' + (10 - sum % 10) % 10);
}

// The n-th generated item (from 0); the same n always gives the same item.
StockItem makeItem(int n, const std::string& partno, bool withPicture) {
    const auto& plans = groupPlans();
    const std::size_t g = static_cast<std::size_t>(n) % plans.size();
    const GroupPlan& plan = plans[g];
    // n / 5 moves on after one round through the five groups. For n = 12 the group is 12 % 5 = 2,
    // Toys, and the type is 12 / 5 % 3 = 2, Cars.
    const std::string type = plan.types[static_cast<std::size_t>(n / 5) % plan.types.size()];
    StockItem s;
    s.partno = partno;
    // Without the added n / 10, the colour would depend on the last digit of n alone. Brand and
    // packing are shifted in the same way.
    s.colour = colourNames[static_cast<std::size_t>(n * 7 + n / 10) % colourNames.size()];
    s.band = brandNames[static_cast<std::size_t>(n * 3 + n / 7) % brandNames.size()];
    s.partname = s.colour + " " + s.band + " " + singular(type);
    s.desc1 = plan.material;
    s.desc2 = "Model " + std::to_string(100 + n % 900) + ", " + std::to_string(10 + n % 30) + " cm";
    s.barcode = barcode(n);
    s.packing = packings[static_cast<std::size_t>(n * 5 + n / 3) % packings.size()];
    s.unit = s.packing == std::string("1 set") ? "SET" : (n % 4 == 0 ? "BOX" : "PCS");
    s.level = levels[static_cast<std::size_t>(n * 11 / 3) % levels.size()];
    s.groupid = static_cast<std::int64_t>(g + 1);
    s.type = type;
    s.image = withPicture ? partno + ".JPG" : "";
    // Quarter steps with an occasional cent: 12.5, 38.25, 7.99 ...
    s.price = n % 9 == 0 ? 4.99 + (n % 50) : 5 + (n * 37 % 380) / 4.0;
    s.onhandqty = static_cast<double>(n * 53 % 480);
    // The products 0, 5, 10 and 15 modulo 15 give discounts of 0, 5, 10 and 0 for n % 4 from 0 to
    // 3.
    s.discpercent = static_cast<double>((n % 4) * 5 % 15);
    s.dealerdisc = n % 6 == 0 ? 5 : 0;
    return s;
}

} // namespace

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
    v.copath = "tolv";
    v.viewstock = 1;
    v.viewqty = 1;

    // applySeed compares the allowed names with Permissions::names as exact text, so a misspelt
    // name leaves its flag off without an error. An empty list would store a record with all flags
    // off, whereas nullopt stores no record.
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
        data.stock.push_back(makeItem(n, partno, n % 37 != 36));
        // The count runs through 1, 2 and 3 in turn: A0001 gets 1, A0011 gets 2, A0021 gets 3 and
        // A0031 gets 1 again.
        if (n % 10 == 0)
            data.extraPictures[partno] = 1 + n / 10 % 3;
    }
    // n carries on from 300, so barcodes do not repeat, while part numbers run from B00001 to
    // B19700. These items have no image and add nothing to draw.
    if (size == SeedSize::Large)
        for (int n = 300; n < 20000; ++n)
            data.stock.push_back(makeItem(n, "B" + padded(n - 299, 5), false));

    for (std::size_t b = 0; b < brandNames.size(); ++b)
        data.brands.push_back(
            {v.number + "-B" + padded(static_cast<int>(b + 1), 3) + ".JPG", brandNames[b]});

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
    const Plan customers[] = {
        {"Kowloon Kitchen Supplies Ltd.", "Kowloon", "HKD", "S01", "Wong Ka Ho"},
        {"Harbour Stationers", "Hong Kong Island", "HKD", "", "Lam Mei Ling"},
        {"New Territories Garden Centre", "New Territories", "HKD", "S01", "Cheung Wai Kit"},
        {"Pacific Toys Trading", "Kowloon", "USD", "", "Peter Ho"},
        {"Shenzhen Hardware Co.", "New Territories", "CNY", "", "Li Wei"},
        {"Central Home Store", "Hong Kong Island", "USD", "S01", "Mary Chan"},
        {"Mong Kok Tools & Parts", "Kowloon", "CNY", "", "Tam Chi Keung"},
        {"Island Gift House", "Hong Kong Island", "HKD", "S01", "Yip Siu Fan"},
    };
    int i = 0;
    for (const Plan& p : customers) {
        // Raised before use, so the first customer is C0001 with a credit term of 30 * 2 = 60 and
        // a limit of 5000 * 2 + 950.5 = 10950.5.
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
        c.creditterm = 30 * (1 + i % 3);
        c.creditltd = 5000.0 * (1 + i % 4) + (i % 2 ? 950.5 : 0);
        c.discount = i % 3 == 0 ? 5 : 0;
        c.balance = i % 2 ? 1280.75 * i : 0;
        c.remark = i % 4 == 0 ? "Delivery after 2 pm" : "";
        data.customers.push_back(std::move(c));
    }
    return data;
}

void applySeed(Storage& storage, const SeedData& data, const std::string& password,
               unsigned lockpassMask) {
    const std::string& vendor = data.vendor.number;
    // A vendor that is already stored keeps its details; only an empty copath is filled in from
    // the seed.
    if (auto existing = storage.vendorByNumber(vendor)) {
        if (existing->copath.empty() && !data.vendor.copath.empty() &&
            !storage.setVendorCopath(vendor, data.vendor.copath))
            throw std::runtime_error("seed: the picture folder " + data.vendor.copath +
                                     " belongs to another vendor");
    } else if (!storage.addVendor(data.vendor)) {
        throw std::runtime_error("seed: the account name " + data.vendor.account +
                                 " or its picture folder belongs to another vendor");
    }

    const std::string sent = Credentials::lockPass(password, lockpassMask);
    for (const SeedSalesman& s : data.salesmen) {
        // putPermissions and putNumberSeries overwrite what is stored, so without this skip a
        // second run would reset changed permissions and wind the invoice number back.
        if (storage.salesman(vendor, s.number))
            continue;
        storage.addSalesman({vendor, s.number, s.name, Credentials::hashPassword(sent), 0});

        if (s.allowed) {
            Permissions p;
            p.saleman = s.number;
            for (std::size_t i = 0; i < p.flags.size(); ++i)
                p.flags[i] = std::find(s.allowed->begin(), s.allowed->end(),
                                       Permissions::names[i]) != s.allowed->end();
            storage.putPermissions(vendor, p);
        }
        if (s.saleInvoiceNo)
            storage.putNumberSeries(vendor,
                                    {s.number, *s.saleInvoiceNo, zeros, zeros, zeros, zeros});
    }

    for (const TypeGroup& g : data.groups)
        storage.addTypeGroup(vendor, g);
    for (const StockType& t : data.groupTypes)
        storage.addGroupType(vendor, t.groupid, t.type);
    storage.addStock(vendor, data.stock);
    // The brand is tied only if its picture was accepted, so a refused one keeps the tie it has.
    // Adverts below follow the same rule.
    for (const SeedBrand& b : data.brands)
        if (storage.addBrandPicture(vendor, b.imagename))
            storage.tieBrand(vendor, b.imagename, b.band);
    for (const SeedAdvert& a : data.adverts)
        if (storage.addAdvert(vendor, a.imagename))
            for (const std::string& partno : a.partnos)
                storage.tieAdvertStock(vendor, a.imagename, partno);
    for (const Customer& c : data.customers)
        storage.addCustomer(vendor, c);
}

// Returns the number of files written by this call, not the number present. The job list is
// finished before the workers start and is only read after that, so they share it without a lock.
std::size_t writeSeedPictures(const PictureStore& store, const SeedData& data) {
    const std::string& copath = data.vendor.copath;
    const std::string& vendor = data.vendor.number;
    if (!store.enabled() || copath.empty())
        return 0;

    struct Job {
        std::string kind;
        std::string name;
        std::function<std::string()> draw;
    };
    std::vector<Job> jobs;
    auto add = [&](std::string kind, std::string name, std::function<std::string()> draw) {
        // Files that exist are not queued, so a rerun neither redraws nor replaces them.
        if (!store.exists(copath, kind, name))
            jobs.push_back({std::move(kind), std::move(name), std::move(draw)});
    };

    for (const StockItem& item : data.stock) {
        if (item.image.empty())
            continue;
        // item refers to an element of data.stock, so the captured reference outlives this turn of
        // the loop. slot changes as its loop runs and has to be captured by value.
        add("stock", vendor + "-" + item.image, [&item] { return stockPicture(item, 0); });
        const auto extra = data.extraPictures.find(item.partno);
        const std::string stem = item.image.substr(0, item.image.rfind('.'));
        for (int slot = 1; extra != data.extraPictures.end() && slot <= extra->second; ++slot)
            add("stock", vendor + "-" + stem + "-" + std::to_string(slot) + ".JPG",
                [&item, slot] { return stockPicture(item, slot); });
    }
    for (std::size_t b = 0; b < data.brands.size(); ++b)
        add("band", data.brands[b].imagename,
            [&data, b] { return brandPicture(data.brands[b].band, static_cast<int>(b)); });
    for (std::size_t a = 0; a < data.adverts.size(); ++a) {
        // Parts are looked up in the advert's own order, and a part number without a stock row is
        // left out of the picture.
        add("promote", data.adverts[a].imagename, [&data, a] {
            std::vector<StockItem> items;
            for (const std::string& partno : data.adverts[a].partnos)
                for (const StockItem& s : data.stock)
                    if (s.partno == partno)
                        items.push_back(s);
            return advertPicture(static_cast<int>(a), data.adverts[a].title,
                                 data.adverts[a].subtitle, items);
        });
    }
    if (!data.vendor.logoname.empty())
        add("logo", data.vendor.logoname, [&data] { return logoPicture(data.vendor.account); });

    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> written{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        // next++ hands each index to one worker only. Once failed is set, workers finish the
        // picture in hand and take no more.
        for (std::size_t i = next++; i < jobs.size() && !failed; i = next++) {
            // An exception that left a thread's function would end the whole process, so it
            // becomes a flag that the calling thread turns into an error.
            try {
                if (store.write(copath, jobs[i].kind, jobs[i].name, jobs[i].draw()) ==
                    PictureStore::Result::Ok)
                    ++written;
                else
                    failed = true;
            } catch (const std::exception&) {
                failed = true;
            }
        }
    };
    // hardware_concurrency may return 0, which the clamp raises to 1. The calling thread works
    // too, so a value of 4 starts three more threads.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    // The workers use jobs and the counters by reference, so they must end before the result is
    // read and these locals go away.
    for (auto& t : pool)
        t.join();
    if (failed)
        throw std::runtime_error("seed: could not write the pictures under the picture root");
    return written;
}

} // namespace solk
