// The customers.

#include <algorithm>

#include "storage/Storage.h"
#include "storage/StorageRows.h"

namespace solk {

using rows::containsPattern;
using rows::integer;
using rows::real;
using rows::text;

namespace {

// Reads, searches, saves and deletes the customers of a vendor. The calls take m_mutex first and
// then use customerWhere or SQL of their own; customerWhere itself takes no lock. Where a call
// takes fixsalemen, an empty value covers the whole vendor and any other value narrows it to the
// customers with that fixsalemen. This column list serves both the SELECT, whose cells are read by
// position 0 to 21, and the INSERT, so a change in its order or length must be made in both
// places.
const char* const customerColumns =
    "number, name, area, address, street, pcode, attn, tel1, fax, email, url, currency, mobile, "
    "remark, picturename, customerid, fixsalemen, creditterm, creditltd, discount, balance, "
    "isactive";

// Column names come from this table only, never from a request.
const char* column(CustomerField field) {
    // The result is pasted into the SQL text, because a placeholder can stand for a value but not
    // for a column name.
    switch (field) {
    case CustomerField::Number:
        return "number";
    case CustomerField::Name:
        return "name";
    case CustomerField::Tel:
        return "tel1";
    case CustomerField::Mobile:
        return "mobile";
    case CustomerField::Area:
        return "area";
    case CustomerField::Attn:
        return "attn";
    }
    // Reached by a field value that no case names; the search then goes by number.
    return "number";
}

// The next record id: one above the highest all-digit id, seven digits at least.
std::string nextCustomerId(const std::vector<std::string>& ids) {
    // Starting from 0 makes the first id of a vendor without all-digit ids "0000001".
    long long highest = 0;
    // Ids that are empty or hold any other character are passed over. The limit of 18 digits keeps
    // std::stoll and the later + 1 within long long; a longer id would make std::stoll throw.
    for (const std::string& id : ids)
        if (!id.empty() && id.size() <= 18 &&
            std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
            highest = std::max(highest, std::stoll(id));
    std::string digits = std::to_string(highest + 1);
    // With "0000041" and "A7" stored, highest is 41 and the result is "0000042". From 10000000 on
    // nothing is padded and the id simply grows longer.
    return std::string(digits.size() < 7 ? 7 - digits.size() : 0, '0') + digits;
}

} // namespace

// The condition goes into the statement as it stands, so it must be fixed SQL text with one ? for
// each entry of params, in the same order. The caller must hold m_mutex.
std::vector<Customer> Storage::customerWhere(const std::string& condition,
                                             const std::vector<Param>& params) {
    std::vector<Customer> result;
    for (const auto& r : query(std::string("SELECT ") + customerColumns + " FROM customers WHERE " +
                                   condition + " ORDER BY number",
                               params)) {
        Customer c;
        c.number = text(r[0]);
        c.name = text(r[1]);
        c.area = text(r[2]);
        c.address = text(r[3]);
        c.street = text(r[4]);
        c.pcode = text(r[5]);
        c.attn = text(r[6]);
        c.tel1 = text(r[7]);
        c.fax = text(r[8]);
        c.email = text(r[9]);
        c.url = text(r[10]);
        c.currency = text(r[11]);
        c.mobile = text(r[12]);
        c.remark = text(r[13]);
        c.picturename = text(r[14]);
        c.customerid = text(r[15]);
        c.fixsalemen = text(r[16]);
        c.creditterm = integer(r[17]);
        c.creditltd = real(r[18]);
        c.discount = real(r[19]);
        c.balance = real(r[20]);
        c.isactive = integer(r[21]) != 0;
        result.push_back(std::move(c));
    }
    return result;
}

std::vector<Customer> Storage::customers(const std::string& vendor, const std::string& fixsalemen) {
    std::lock_guard lock(m_mutex);
    if (fixsalemen.empty())
        return customerWhere("vendor = ?", {vendor});
    return customerWhere("vendor = ? AND fixsalemen = ?", {vendor, fixsalemen});
}

std::vector<Customer> Storage::customersMatching(const std::string& vendor,
                                                 const std::string& fixsalemen, CustomerField field,
                                                 const std::string& value) {
    // The clause comes last in both conditions below, so its pattern must also be the last
    // parameter. ESCAPE makes the backslash the character that turns a wildcard in the pattern
    // into plain text.
    const std::string match = std::string(" AND ") + column(field) + " LIKE ? ESCAPE '\\'";
    std::lock_guard lock(m_mutex);
    if (fixsalemen.empty())
        return customerWhere("vendor = ?" + match, {vendor, containsPattern(value)});
    return customerWhere("vendor = ? AND fixsalemen = ?" + match,
                         {vendor, fixsalemen, containsPattern(value)});
}

// A customer that exists but has another fixsalemen gives nullopt, just like a number that does
// not exist.
std::optional<Customer> Storage::customer(const std::string& vendor, const std::string& number,
                                          const std::string& fixsalemen) {
    std::lock_guard lock(m_mutex);
    auto found = fixsalemen.empty() ? customerWhere("vendor = ? AND number = ?", {vendor, number})
                                    : customerWhere("vendor = ? AND number = ? AND fixsalemen = ?",
                                                    {vendor, number, fixsalemen});
    if (found.empty())
        return std::nullopt;
    return std::move(found.front());
}

// The fixsalemen test is part of the DELETE itself, so no separate lookup is needed; a missing
// customer and one with another fixsalemen both give false.
bool Storage::deleteCustomer(const std::string& vendor, const std::string& number,
                             const std::string& fixsalemen) {
    std::lock_guard lock(m_mutex);
    if (fixsalemen.empty())
        return change("DELETE FROM customers WHERE vendor = ? AND number = ?", {vendor, number}) ==
               1;
    return change("DELETE FROM customers WHERE vendor = ? AND number = ? AND fixsalemen = ?",
                  {vendor, number, fixsalemen}) == 1;
}

std::string Storage::maxCustomerNumber(const std::string& vendor) {
    std::lock_guard lock(m_mutex);
    // Numbers are text, so the longest comes first and text order decides only between equal
    // lengths: "1000" beats "999", which plain text order would put higher. A vendor without
    // customers gives an empty string.
    auto rows = query("SELECT number FROM customers WHERE vendor = ?"
                      " ORDER BY LENGTH(number) DESC, number DESC LIMIT 1",
                      {vendor});
    return rows.empty() ? std::string() : text(rows[0][0]);
}

SaveResult Storage::saveCustomer(const std::string& vendor, const Customer& c,
                                 const std::string& fixsalemen, SaveMode mode) {
    std::lock_guard lock(m_mutex);
    return inTransaction([&] {
        // The lookup leaves fixsalemen out on purpose: a number held under another fixsalemen must
        // be found here and refused below, not taken for a new customer.
        auto owner = query("SELECT fixsalemen FROM customers WHERE vendor = ? AND number = ?",
                           {vendor, c.number});
        const auto active = static_cast<std::int64_t>(c.isactive ? 1 : 0);
        // An unknown number is refused under UpdateOnly, a known one under InsertOnly; in any
        // other mode the row found or not found decides between insert and update.
        if (owner.empty() ? mode == SaveMode::UpdateOnly : mode == SaveMode::InsertOnly)
            return SaveResult::Refused;
        if (owner.empty()) {
            // The ids are read in the same transaction as the INSERT, so the new id is worked out
            // from the rows it joins. The customerid the caller put in c is not used.
            std::vector<std::string> ids;
            for (const auto& r :
                 query("SELECT customerid FROM customers WHERE vendor = ?", {vendor}))
                ids.push_back(text(r[0]));
            execute(std::string("INSERT INTO customers (vendor, ") + customerColumns +
                        ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                        " ?, ?)",
                    {vendor,
                     c.number,
                     c.name,
                     c.area,
                     c.address,
                     c.street,
                     c.pcode,
                     c.attn,
                     c.tel1,
                     c.fax,
                     c.email,
                     c.url,
                     c.currency,
                     c.mobile,
                     c.remark,
                     c.picturename,
                     nextCustomerId(ids),
                     c.fixsalemen,
                     c.creditterm,
                     c.creditltd,
                     c.discount,
                     c.balance,
                     active});
            return SaveResult::Inserted;
        }
        // An empty fixsalemen may update any customer of the vendor; otherwise the stored value
        // must be equal.
        if (!fixsalemen.empty() && text(owner[0][0]) != fixsalemen)
            return SaveResult::Refused;
        // customerid, fixsalemen and picturename are left out, so an update keeps the stored ones
        // whatever c holds. Vendor and number come last because they fill the WHERE clause.
        execute("UPDATE customers SET name = ?, area = ?, address = ?, street = ?, pcode = ?,"
                " attn = ?, tel1 = ?, fax = ?, email = ?, url = ?, currency = ?, mobile = ?,"
                " remark = ?, creditterm = ?, creditltd = ?, discount = ?, balance = ?,"
                " isactive = ? WHERE vendor = ? AND number = ?",
                {c.name,      c.area,     c.address, c.street,   c.pcode,  c.attn,   c.tel1,
                 c.fax,       c.email,    c.url,     c.currency, c.mobile, c.remark, c.creditterm,
                 c.creditltd, c.discount, c.balance, active,     vendor,   c.number});
        return SaveResult::Updated;
    });
}

} // namespace solk
