/*
 * Handles a vendor's data as one unit in the database: saves its company fields, tells when a
 * token was issued, counts and lists its rows, and deletes them. The methods that touch the
 * database take its lock first and hold it until they return, and the two that write run inside a
 * transaction. Deleting and counting walk the same table list, so a table added there is covered
 * by both.
 */
#include "storage/VendorStore.h"

#include <Poco/DateTimeParser.h>
#include <Poco/Exception.h>

namespace solk {

using mapping::columnList;

const std::vector<std::string>& VendorStore::vendorTables() {
    static const std::vector<std::string> tables = {
        "salesmen",    "api_tokens",    "permissions",       "number_series", "notices",
        "adverts",     "stock",         "type_groups",       "group_types",   "brand_pictures",
        "brand_names", "advert_stock",  "customers",         "invoices",      "invoice_lines",
        "input_data",  "cart_invoices", "name_reservations", "logos",         "registration_tokens",
        "settle_keys"};
    return tables;
}

bool VendorStore::saveCompany(const VendorRecord& v) {
    auto lock = m_db.lock();
    return m_db.inTransaction([&] {
        // The count of changed rows tells whether the vendor exists; zero ends the save before the
        // logo step.
        const std::size_t changed = m_db.execute(
            "UPDATE vendors SET name = ?, address = ?, street = ?, pcode = ?, tel1 = ?, fax = ?,"
            " mobile = ?, email = ?, url = ?, attn = ?, currency = ? WHERE number = ?",
            {v.name, v.address, v.street, v.pcode, v.tel1, v.fax, v.mobile, v.email, v.url, v.attn,
             v.currency, v.number});
        if (changed == 0)
            return false;
        // An empty name clears the logo without a lookup. A name missing from the vendor's logos
        // leaves the stored logo as it was, and the save still returns true.
        if (v.logoname.empty() ||
            m_db.selectOne<std::string>(
                "SELECT imagename FROM logos WHERE vendor = ? AND imagename = ?",
                {v.number, v.logoname}))
            m_db.execute("UPDATE vendors SET logoname = ? WHERE number = ?",
                         {v.logoname, v.number});
        return true;
    });
}

std::optional<std::int64_t> VendorStore::tokenIssued(const std::string& tokenDigest) {
    auto lock = m_db.lock();
    const auto created = m_db.selectOne<std::string>(
        "SELECT created FROM api_tokens WHERE digest = ?", {tokenDigest});
    if (!created)
        return std::nullopt;
    try {
        int zone = 0;
        const Poco::DateTime when = Poco::DateTimeParser::parse(*created, zone);
        // The parsed time is local to its own offset, so the offset in seconds comes off: 10:00 at
        // +02:00 gives a zone of 7200 and the Unix time of 08:00 UTC.
        return static_cast<std::int64_t>(when.timestamp().epochTime()) - zone;
    } catch (const Poco::Exception&) {
        // A stored text that does not parse as a date is answered like an unknown token.
        return std::nullopt;
    }
}

void VendorStore::closeVendor(const std::string& vendor) {
    auto lock = m_db.lock();
    m_db.inTransaction([&] {
        // Table names are the program's own, never outside input.
        for (const std::string& table : vendorTables())
            m_db.execute("DELETE FROM " + table + " WHERE vendor = ?", {vendor});
        m_db.execute("DELETE FROM vendors WHERE number = ?", {vendor});
    });
}

std::size_t VendorStore::rowCount(const std::string& vendor) {
    auto lock = m_db.lock();
    // Starts at one for a known vendor and zero otherwise; with three stock rows and two invoices
    // the total is 1 + 3 + 2 = 6.
    std::int64_t rows =
        m_db.selectOne<std::int64_t>("SELECT COUNT(*) FROM vendors WHERE number = ?", {vendor})
            .value_or(0);
    for (const std::string& table : vendorTables())
        rows += m_db.selectOne<std::int64_t>("SELECT COUNT(*) FROM " + table + " WHERE vendor = ?",
                                             {vendor})
                    .value_or(0);
    return static_cast<std::size_t>(rows);
}

std::vector<InvoiceHeader> VendorStore::allInvoices(const std::string& vendor) {
    auto lock = m_db.lock();
    return m_db.select<InvoiceHeader>("SELECT " + columnList<InvoiceHeader>() +
                                          " FROM invoices WHERE vendor = ? ORDER BY invno",
                                      {vendor});
}

std::vector<InvoiceLine> VendorStore::allInvoiceLines(const std::string& vendor) {
    auto lock = m_db.lock();
    // Sorted by invoice first, as in allInvoices(), so the two results can be walked side by side.
    return m_db.select<InvoiceLine>("SELECT " + columnList<InvoiceLine>() +
                                        " FROM invoice_lines WHERE vendor = ?"
                                        " ORDER BY invno, itemno",
                                    {vendor});
}

} // namespace solk
