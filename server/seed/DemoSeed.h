#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pictures/PictureStore.h"
#include "storage/Storage.h"

namespace solk {

struct SeedSalesman {
    std::string number;
    std::string name;
    // Names of the permissions switched on; no value means no permission record.
    std::optional<std::vector<std::string>> allowed;
    // The stored sales invoice number; no value means no number series.
    std::optional<std::string> saleInvoiceNo;
};

struct SeedBrand {
    std::string imagename;
    std::string band;
};

struct SeedAdvert {
    std::string imagename;
    std::vector<std::string> partnos;
    std::string title;
    std::string subtitle;
};

struct SeedInvoice {
    InvoiceHeader header;
    std::vector<InvoiceLine> lines;
};

struct SeedData {
    VendorRecord vendor;
    std::vector<SeedSalesman> salesmen;
    std::vector<TypeGroup> groups;
    std::vector<StockType> groupTypes;
    std::vector<StockItem> stock;
    // Stock number → how many extra picture slots (1 to 3) it has.
    std::map<std::string, int> extraPictures;
    std::vector<SeedBrand> brands;
    std::vector<SeedAdvert> adverts;
    // Logo pictures; the vendor's logoname is among them.
    std::vector<std::string> logos;
    std::vector<Customer> customers;
    // Amounts are left to the storage's money rules.
    std::vector<SeedInvoice> invoices;
    // Notices waiting for a salesman, added with him.
    std::vector<std::pair<std::string, Notice>> notices;
};

enum class SeedSize {
    Demo,  // 300 stock items with pictures
    Large, // the same and more items without pictures, 20,000 in all
};

// The demonstration vendor TOLV. Invoices are dated back from today.
SeedData demoSeedData(SeedSize size = SeedSize::Demo);

// Adds whatever of `data` is missing; rows already there are left as they are. Every salesman
// gets `password`, scrambled as the application sends it and then hashed.
void applySeed(Storage& storage, const SeedData& data, const std::string& password,
               unsigned lockpassMask);

// Draws the pictures of `data` that the store lacks; returns how many it wrote.
std::size_t writeSeedPictures(const PictureStore& store, const SeedData& data);

} // namespace solk
