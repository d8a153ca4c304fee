#include "DemoSeed.h"

#include <algorithm>
#include <stdexcept>

#include "Credentials.h"

namespace solk {

namespace {

const std::string zeros = "00000000";

} // namespace

SeedData demoSeedData() {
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
    v.viewstock = 1;
    v.viewqty = 1;

    data.salesmen = {
        {"ADMIN", "Administrator", std::nullopt, std::nullopt},
        {"S01", "Chan Tai Man",
         std::vector<std::string>{"chgpwd", "modCust", "addCust", "modStock", "addStock", "chgAdv"},
         "INV-00000120"},
        {"S02", "Lee Siu Ming", std::vector<std::string>{"chgpwd"}, std::nullopt},
    };

    data.adverts = {
        {"10001-00001.JPG", "A0001"},
        {"10001-00002.JPG", "A0002"},
        {"10001-00003.JPG", "A0003"},
    };
    return data;
}

void applySeed(Storage& storage, const SeedData& data, const std::string& password,
               unsigned lockpassMask) {
    const std::string& vendor = data.vendor.number;
    if (!storage.vendorByNumber(vendor) && !storage.addVendor(data.vendor))
        throw std::runtime_error("seed: the account name " + data.vendor.account +
                                 " belongs to another vendor");

    const std::string sent = Credentials::lockPass(password, lockpassMask);
    for (const SeedSalesman& s : data.salesmen) {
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

    for (const Advert& a : data.adverts)
        storage.addAdvert(vendor, a);
}

} // namespace solk
