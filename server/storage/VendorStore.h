#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/Database.h"
#include "storage/Records.h"

namespace solk {

// A vendor as a whole: its company record, everything it keeps, and closing it.
class VendorStore {
public:
    explicit VendorStore(Database& db) : m_db(db) {}

    // Every table that keeps rows of a vendor in its column `vendor`; closing a vendor empties
    // them of its rows. The vendors table itself keys the vendor by `number`.
    static const std::vector<std::string>& vendorTables();

    // Writes the company fields (name, address, street, pcode, tel1, fax, mobile, email, url,
    // attn, currency) of the vendor `vendor.number`; `logoname` only when it is one of the
    // vendor's logos. False for an unknown vendor.
    bool saveCompany(const VendorRecord& vendor);

    // When the token was handed out (Unix seconds), or nothing for an unknown token.
    std::optional<std::int64_t> tokenIssued(const std::string& tokenDigest);

    // Removes the vendor and every row of it, in one transaction; nothing when it throws.
    void closeVendor(const std::string& vendor);
    // How many rows the vendor keeps in all its tables (the vendors row included).
    std::size_t rowCount(const std::string& vendor);

    std::vector<InvoiceHeader> allInvoices(const std::string& vendor);
    std::vector<InvoiceLine> allInvoiceLines(const std::string& vendor);

private:
    Database& m_db;
};

} // namespace solk
