#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Storage.h"

namespace solk {

struct SeedSalesman {
    std::string number;
    std::string name;
    // Names of the permissions switched on; no value means no permission record.
    std::optional<std::vector<std::string>> allowed;
    // The stored sales invoice number; no value means no number series.
    std::optional<std::string> saleInvoiceNo;
};

struct SeedData {
    VendorRecord vendor;
    std::vector<SeedSalesman> salesmen;
    std::vector<Advert> adverts;
};

// The demonstration vendor TOLV.
SeedData demoSeedData();

// Adds whatever of `data` is missing; rows already there are left as they are. Every salesman
// gets `password`, scrambled as the application sends it and then hashed.
void applySeed(Storage& storage, const SeedData& data, const std::string& password,
               unsigned lockpassMask);

} // namespace solk
