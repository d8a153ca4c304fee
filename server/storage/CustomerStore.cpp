/*
 * Builds the SQL for one vendor's customers and runs it on the shared database session. Methods
 * that query take the database lock themselves and hold it until they return, because the private
 * row query and the database helpers expect it held. The lock is a plain mutex, so one of these
 * methods must not call another. Whole customers are read through one shared query, which fixes
 * the column list and the order. Values travel as bound parameters; only fixed text and column
 * names are joined into the SQL.
 */
#include "storage/CustomerStore.h"

#include <algorithm>

#include "storage/SqlText.h"

namespace solk {

using mapping::columnList;
using mapping::overwrites;
using mapping::placeholders;

namespace {

// Column names come from this table only, never from a request.
const char* column(CustomerField field) {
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
    // A field outside the cases falls back to a real column, so the SQL built from it stays valid.
    return "number";
}

// The next record id: one above the highest all-digit id, seven digits at least.
std::string nextCustomerId(const std::vector<std::string>& ids) {
    // Ids with other characters or more than 18 digits are passed over; 18 digits always fit a
    // long long, so stoll cannot throw. The ids "0000041" and "A7" give 41 here and "0000042" as
    // the result; no ids at all give "0000001".
    long long highest = 0;
    for (const std::string& id : ids)
        if (!id.empty() && id.size() <= 18 &&
            std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
            highest = std::max(highest, std::stoll(id));
    std::string digits = std::to_string(highest + 1);
    // The length is tested first because the unsigned subtraction would wrap for longer numbers:
    // "42" gets five zeros, "12345678" none.
    return std::string(digits.size() < 7 ? 7 - digits.size() : 0, '0') + digits;
}

std::string insertSql(const char* verb) {
    // The vendor takes the first placeholder, so callers pass it as the leading value and the
    // record's members follow in column order.
    return std::string(verb) + " INTO customers (vendor, " + columnList<Customer>() +
           ") VALUES (?, " + placeholders<Customer>() + ")";
}

} // namespace

// The condition becomes part of the SQL text, so it must be built from fixed text, with one value
// for each of its question marks in the same order.
std::vector<Customer> CustomerStore::where(const std::string& condition,
                                           const Database::Values& values) {
    return m_db.select<Customer>("SELECT " + columnList<Customer>() + " FROM customers WHERE " +
                                     condition + " ORDER BY number",
                                 values);
}

std::vector<Customer> CustomerStore::all(const std::string& vendor, const std::string& fixsalemen) {
    auto lock = m_db.lock();
    if (fixsalemen.empty())
        return where("vendor = ?", {vendor});
    return where("vendor = ? AND fixsalemen = ?", {vendor, fixsalemen});
}

std::vector<Customer> CustomerStore::matching(const std::string& vendor,
                                              const std::string& fixsalemen, CustomerField field,
                                              const std::string& value) {
    // A placeholder can stand for a value but not for a column, so the name is joined in. With
    // ESCAPE, a backslash in the pattern makes a following % or _ a plain character.
    const std::string match = std::string(" AND ") + column(field) + " LIKE ? ESCAPE '\\'";
    auto lock = m_db.lock();
    if (fixsalemen.empty())
        return where("vendor = ?" + match, {vendor, sql::containsPattern(value)});
    return where("vendor = ? AND fixsalemen = ?" + match,
                 {vendor, fixsalemen, sql::containsPattern(value)});
}

std::optional<Customer> CustomerStore::find(const std::string& vendor, const std::string& number,
                                            const std::string& fixsalemen) {
    auto lock = m_db.lock();
    // The scope is part of the condition, so a customer fixed to another salesman looks the same
    // to the caller as a number that does not exist.
    auto found = fixsalemen.empty() ? where("vendor = ? AND number = ?", {vendor, number})
                                    : where("vendor = ? AND number = ? AND fixsalemen = ?",
                                            {vendor, number, fixsalemen});
    if (found.empty())
        return std::nullopt;
    return std::move(found.front());
}

bool CustomerStore::remove(const std::string& vendor, const std::string& number,
                           const std::string& fixsalemen) {
    auto lock = m_db.lock();
    if (fixsalemen.empty())
        return m_db.execute("DELETE FROM customers WHERE vendor = ? AND number = ?",
                            {vendor, number}) == 1;
    // A customer outside the salesman's scope matches no row, so it is kept and the answer is
    // false.
    return m_db.execute("DELETE FROM customers WHERE vendor = ? AND number = ? AND fixsalemen = ?",
                        {vendor, number, fixsalemen}) == 1;
}

std::string CustomerStore::maxNumber(const std::string& vendor) {
    auto lock = m_db.lock();
    // Length is compared first because text order alone would put "999" above "1000".
    return m_db
        .selectOne<std::string>("SELECT number FROM customers WHERE vendor = ?"
                                " ORDER BY LENGTH(number) DESC, number DESC LIMIT 1",
                                {vendor})
        .value_or(std::string());
}

SaveResult CustomerStore::save(const std::string& vendor, const Customer& c,
                               const std::string& fixsalemen, SaveMode mode) {
    auto lock = m_db.lock();
    // The lookup, the choice of a new id and the write share one transaction, so no other
    // connection can change the customers between them.
    return m_db.inTransaction([&] {
        // No value means that the number is free; an empty string means that the customer exists
        // and is fixed to nobody.
        auto owner = m_db.selectOne<std::string>(
            "SELECT fixsalemen FROM customers WHERE vendor = ? AND number = ?", {vendor, c.number});
        // A free number is refused for UpdateOnly and a taken one for InsertOnly; InsertOrUpdate
        // passes either way.
        if (!owner ? mode == SaveMode::UpdateOnly : mode == SaveMode::InsertOnly)
            return SaveResult::Refused;
        if (!owner) {
            // The copy gets a fresh account id, whatever id the caller's record carried.
            Customer added = c;
            added.customerid = nextCustomerId(m_db.select<std::string>(
                "SELECT customerid FROM customers WHERE vendor = ?", {vendor}));
            m_db.write(insertSql("INSERT"), {vendor}, added);
            return SaveResult::Inserted;
        }
        // A caller with a scope is also refused a customer fixed to nobody, since the empty owner
        // differs from the given salesman.
        if (!fixsalemen.empty() && *owner != fixsalemen)
            return SaveResult::Refused;
        // The row is known to exist, so the insert runs into its number and the update part does
        // the work. The columns named here keep their stored values.
        m_db.write(insertSql("INSERT") + " ON CONFLICT (vendor, number) DO UPDATE SET " +
                       overwrites<Customer>({"number", "picturename", "customerid", "fixsalemen"}),
                   {vendor}, c);
        return SaveResult::Updated;
    });
}

bool CustomerStore::add(const std::string& vendor, const Customer& c) {
    auto lock = m_db.lock();
    // OR IGNORE turns a taken number into zero changed rows instead of an error. Unlike save, this
    // keeps the record's own account id.
    return m_db.write(insertSql("INSERT OR IGNORE"), {vendor}, c) == 1;
}

std::vector<std::string> CustomerStore::areas(const std::string& vendor) {
    auto lock = m_db.lock();
    // TRIM only serves the test that drops areas made of spaces; the values come back as stored.
    return m_db.select<std::string>("SELECT DISTINCT area FROM customers WHERE vendor = ?"
                                    " AND TRIM(area) <> '' ORDER BY area",
                                    {vendor});
}

// Setup pages.

std::vector<Customer> CustomerStore::accounts(const std::string& vendor,
                                              const std::string& fixsalemen) {
    auto lock = m_db.lock();
    if (fixsalemen.empty())
        return where("vendor = ? AND customerid <> ''", {vendor});
    return where("vendor = ? AND customerid <> '' AND fixsalemen = ?", {vendor, fixsalemen});
}

std::optional<Customer> CustomerStore::byAccount(const std::string& vendor,
                                                 const std::string& customerid,
                                                 const std::string& fixsalemen) {
    // An empty id would match customers that have no account, so it is answered before any query.
    if (customerid.empty())
        return std::nullopt;
    auto lock = m_db.lock();
    auto found = fixsalemen.empty() ? where("vendor = ? AND customerid = ?", {vendor, customerid})
                                    : where("vendor = ? AND customerid = ? AND fixsalemen = ?",
                                            {vendor, customerid, fixsalemen});
    if (found.empty())
        return std::nullopt;
    // Should several customers share the id, the first by number is returned.
    return std::move(found.front());
}

bool CustomerStore::setFixedSalesman(const std::string& vendor, const std::string& customerid,
                                     const std::string& saleman) {
    // Without this test an empty id would fix all the vendor's customers that have an empty
    // account id to the salesman at once.
    if (customerid.empty())
        return false;
    auto lock = m_db.lock();
    // SQLite counts the rows the condition matches, so setting the same salesman again still
    // returns true.
    return m_db.execute("UPDATE customers SET fixsalemen = ? WHERE vendor = ? AND customerid = ?",
                        {saleman, vendor, customerid}) > 0;
}

} // namespace solk
