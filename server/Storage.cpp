/*
 * Keeps vendors, salesmen, sign-in tokens, permissions, number series, notices and adverts in an
 * SQLite database through one Poco session. openSqlite makes the object, and migrate has to run
 * before the record methods because it creates their tables. Those methods take m_mutex and then
 * go through query, execute or vendorWhere, which do not lock themselves. Values go in as bound
 * parameters and come back as rows of Poco Vars, which small helpers turn into plain types.
 */
#include "Storage.h"

#include <stdexcept>

#include <Poco/Data/RecordSet.h>
#include <Poco/Data/SQLite/Connector.h>
#include <Poco/Data/Statement.h>
#include <Poco/DateTime.h>
#include <Poco/DateTimeFormat.h>
#include <Poco/DateTimeFormatter.h>

namespace solk {

namespace {

// Ordered migration steps; step N brings the schema to version N. Never edit a step that has
// shipped: add a new one.
const std::vector<std::vector<std::string>>& migrationSteps() {
    // migrate runs each inner list as one transaction. The number of lists is the schema version
    // the program expects, so adding a list raises it.
    static const std::vector<std::vector<std::string>> steps = {
        {
            "CREATE TABLE vendors ("
            " number TEXT PRIMARY KEY,"
            " account TEXT NOT NULL UNIQUE,"
            " name TEXT NOT NULL DEFAULT '',"
            " address TEXT NOT NULL DEFAULT '',"
            " street TEXT NOT NULL DEFAULT '',"
            " pcode TEXT NOT NULL DEFAULT '',"
            " attn TEXT NOT NULL DEFAULT '',"
            " tel1 TEXT NOT NULL DEFAULT '',"
            " fax TEXT NOT NULL DEFAULT '',"
            " mobile TEXT NOT NULL DEFAULT '',"
            " email TEXT NOT NULL DEFAULT '',"
            " url TEXT NOT NULL DEFAULT '',"
            " currency TEXT NOT NULL DEFAULT '',"
            " logoname TEXT NOT NULL DEFAULT '',"
            " discount REAL NOT NULL DEFAULT 0,"
            " balance REAL NOT NULL DEFAULT 0,"
            " viewstock INTEGER NOT NULL DEFAULT 1,"
            " viewqty INTEGER NOT NULL DEFAULT 1)",

            "CREATE TABLE salesmen ("
            " vendor TEXT NOT NULL,"
            " number TEXT NOT NULL,"
            " name TEXT NOT NULL DEFAULT '',"
            " password_hash TEXT NOT NULL,"
            " logined INTEGER NOT NULL DEFAULT 0,"
            " PRIMARY KEY (vendor, number))",

            "CREATE TABLE api_tokens ("
            " digest TEXT PRIMARY KEY,"
            " vendor TEXT NOT NULL,"
            " saleman TEXT NOT NULL,"
            " created TEXT NOT NULL)",

            "CREATE TABLE permissions ("
            " vendor TEXT NOT NULL,"
            " saleman TEXT NOT NULL,"
            " chgpwd INTEGER NOT NULL DEFAULT 0,"
            " modCust INTEGER NOT NULL DEFAULT 0,"
            " delCust INTEGER NOT NULL DEFAULT 0,"
            " addCust INTEGER NOT NULL DEFAULT 0,"
            " delInv INTEGER NOT NULL DEFAULT 0,"
            " seeCost INTEGER NOT NULL DEFAULT 0,"
            " modStock INTEGER NOT NULL DEFAULT 0,"
            " addStock INTEGER NOT NULL DEFAULT 0,"
            " delStock INTEGER NOT NULL DEFAULT 0,"
            " chgLogo INTEGER NOT NULL DEFAULT 0,"
            " chgAdv INTEGER NOT NULL DEFAULT 0,"
            " chgBand INTEGER NOT NULL DEFAULT 0,"
            " chgTypeGroup INTEGER NOT NULL DEFAULT 0,"
            " chgCompInfo INTEGER NOT NULL DEFAULT 0,"
            " chgSysSetting INTEGER NOT NULL DEFAULT 0,"
            " PRIMARY KEY (vendor, saleman))",

            "CREATE TABLE number_series ("
            " vendor TEXT NOT NULL,"
            " saleman TEXT NOT NULL,"
            " saleinvoiceno TEXT NOT NULL,"
            " vendorinvoiceno TEXT NOT NULL,"
            " quotationno TEXT NOT NULL,"
            " saleorderno TEXT NOT NULL,"
            " purchaseorderno TEXT NOT NULL,"
            " PRIMARY KEY (vendor, saleman))",

            "CREATE TABLE notices ("
            " id INTEGER PRIMARY KEY AUTOINCREMENT,"
            " vendor TEXT NOT NULL,"
            " saleman TEXT NOT NULL,"
            " msg TEXT NOT NULL,"
            " number TEXT NOT NULL DEFAULT '',"
            " customerid TEXT NOT NULL DEFAULT '',"
            " customername TEXT NOT NULL DEFAULT '',"
            " invno TEXT NOT NULL DEFAULT '')",
            "CREATE INDEX notices_owner ON notices (vendor, saleman)",

            "CREATE TABLE adverts ("
            " vendor TEXT NOT NULL,"
            " imagename TEXT NOT NULL,"
            " number TEXT NOT NULL DEFAULT '',"
            " PRIMARY KEY (vendor, imagename))",
        },
    };
    return steps;
}

// Puts a comma before each name so that the result can follow a first column directly. Column
// names cannot be bound as parameters, so they become part of the SQL, and each must exist in the
// permissions table.
std::string permissionColumns() {
    std::string columns;
    for (auto name : Permissions::names) {
        columns += ", ";
        columns += name;
    }
    return columns;
}

// SQL NULL arrives as an empty Var and becomes an empty string, so callers cannot tell the two
// apart.
std::string text(const Poco::Dynamic::Var& v) {
    return v.isEmpty() ? std::string() : v.toString();
}

// NULL counts as 0. The test comes first because convert throws on an empty Var.
std::int64_t integer(const Poco::Dynamic::Var& v) {
    return v.isEmpty() ? 0 : v.convert<Poco::Int64>();
}

double real(const Poco::Dynamic::Var& v) {
    return v.isEmpty() ? 0.0 : v.convert<double>();
}

// A default Poco::DateTime holds the current time in UTC, so the stored text does not depend on
// the server's time zone.
std::string nowText() {
    return Poco::DateTimeFormatter::format(Poco::DateTime(), Poco::DateTimeFormat::ISO8601_FORMAT);
}

// The order matters: vendorWhere reads these columns by position, from 0 for number to 17 for
// viewqty, and addVendor binds its values in the same order. A new column needs a change in both,
// with one more question mark in the INSERT.
const char* const vendorColumns =
    "number, account, name, address, street, pcode, attn, tel1, fax, mobile, email, url, "
    "currency, logoname, discount, balance, viewstock, viewqty";

} // namespace

// The connector has to be registered before a session can be opened with its key. call_once does
// this a single time for the process, even if two threads open storages together.
std::unique_ptr<Storage> Storage::openSqlite(const std::string& path) {
    static std::once_flag registered;
    std::call_once(registered, [] { Poco::Data::SQLite::Connector::registerConnector(); });
    return std::make_unique<Storage>(Poco::Data::SQLite::Connector::KEY, path);
}

Storage::Storage(const std::string& connector, const std::string& connectionString)
    : m_session(connector, connectionString) {}

// Copies the whole result into plain rows, so callers do not depend on the statement after it is
// gone. No match gives an empty vector. The caller must hold m_mutex.
std::vector<Storage::Row> Storage::query(const std::string& sql, const std::vector<Param>& params) {
    Poco::Data::Statement statement(m_session);
    statement << sql;
    // Parameters fill the question marks in order. visit binds each value with the type it holds
    // in the variant, and bind copies it, where use would keep a reference.
    for (const auto& param : params)
        std::visit([&](const auto& v) { statement.addBind(Poco::Data::Keywords::bind(v)); }, param);
    statement.execute();
    Poco::Data::RecordSet records(statement);
    std::vector<Row> rows;
    rows.reserve(records.rowCount());
    for (std::size_t r = 0; r < records.rowCount(); ++r) {
        Row row;
        // Both calls take the column first and the row second. NULL is replaced by an empty Var,
        // which text, integer and real test for.
        for (std::size_t c = 0; c < records.columnCount(); ++c)
            row.push_back(records.isNull(c, r) ? Poco::Dynamic::Var() : records.value(c, r));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Binds as query does but returns no rows. Database errors, such as a duplicate key, reach the
// caller as exceptions.
void Storage::execute(const std::string& sql, const std::vector<Param>& params) {
    Poco::Data::Statement statement(m_session);
    statement << sql;
    for (const auto& param : params)
        std::visit([&](const auto& v) { statement.addBind(Poco::Data::Keywords::bind(v)); }, param);
    statement.execute();
}

int Storage::latestSchemaVersion() {
    return static_cast<int>(migrationSteps().size());
}

// Creates the version table if it is missing, so a new database can be asked as well and reports
// 0.
int Storage::schemaVersion() {
    std::lock_guard lock(m_mutex);
    execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    std::int64_t version = 0;
    for (const auto& row : query("SELECT version FROM schema_version", {}))
        version = std::max(version, integer(row[0]));
    return static_cast<int>(version);
}

void Storage::migrate() {
    // schemaVersion takes m_mutex itself, so it has to return before this method locks.
    const int current = schemaVersion();
    const auto& steps = migrationSteps();
    // The steps of a newer program are unknown here, so the tables may not be what this code
    // expects.
    if (current > static_cast<int>(steps.size()))
        throw std::runtime_error("the database was written by a newer solk-server (schema " +
                                 std::to_string(current) + ")");
    std::lock_guard lock(m_mutex);
    // The version counts finished steps and so is also the index of the next one. A new database
    // at 0 starts with steps[0] and records 1 after it; a database that is up to date skips the
    // loop.
    for (std::size_t step = static_cast<std::size_t>(current); step < steps.size(); ++step) {
        // SQLite can roll back CREATE TABLE, so a step's tables and its version number are stored
        // together or not at all. Otherwise a step that broke off halfway would fail on its own
        // tables at the next start.
        m_session.begin();
        try {
            for (const auto& sql : steps[step])
                execute(sql);
            // Clearing the table first keeps it to a single row.
            execute("DELETE FROM schema_version");
            execute("INSERT INTO schema_version (version) VALUES (?)",
                    {static_cast<std::int64_t>(step + 1)});
            m_session.commit();
        } catch (...) {
            m_session.rollback();
            throw;
        }
    }
}

// The SQL must select vendorColumns and have one question mark. number is the primary key and
// account is unique, so either lookup matches one row at most. The caller must hold m_mutex.
std::optional<VendorRecord> Storage::vendorWhere(const std::string& sql, const std::string& value) {
    auto rows = query(sql, {value});
    if (rows.empty())
        return std::nullopt;
    const Row& r = rows.front();
    VendorRecord v;
    v.number = text(r[0]);
    v.account = text(r[1]);
    v.name = text(r[2]);
    v.address = text(r[3]);
    v.street = text(r[4]);
    v.pcode = text(r[5]);
    v.attn = text(r[6]);
    v.tel1 = text(r[7]);
    v.fax = text(r[8]);
    v.mobile = text(r[9]);
    v.email = text(r[10]);
    v.url = text(r[11]);
    v.currency = text(r[12]);
    v.logoname = text(r[13]);
    v.discount = real(r[14]);
    v.balance = real(r[15]);
    v.viewstock = static_cast<int>(integer(r[16]));
    v.viewqty = static_cast<int>(integer(r[17]));
    return v;
}

std::optional<VendorRecord> Storage::vendorByAccount(const std::string& account) {
    std::lock_guard lock(m_mutex);
    return vendorWhere(std::string("SELECT ") + vendorColumns + " FROM vendors WHERE account = ?",
                       account);
}

std::optional<VendorRecord> Storage::vendorByNumber(const std::string& number) {
    std::lock_guard lock(m_mutex);
    return vendorWhere(std::string("SELECT ") + vendorColumns + " FROM vendors WHERE number = ?",
                       number);
}

bool Storage::addVendor(const VendorRecord& v) {
    std::lock_guard lock(m_mutex);
    // A taken number or account name gives false here instead of a constraint exception from the
    // INSERT. The lock covers both statements, so no other thread using this object can add the
    // same vendor between them.
    if (!query("SELECT number FROM vendors WHERE number = ? OR account = ?", {v.number, v.account})
             .empty())
        return false;
    execute(std::string("INSERT INTO vendors (") + vendorColumns +
                ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {v.number, v.account, v.name, v.address, v.street, v.pcode, v.attn, v.tel1, v.fax,
             v.mobile, v.email, v.url, v.currency, v.logoname, v.discount, v.balance,
             static_cast<std::int64_t>(v.viewstock), static_cast<std::int64_t>(v.viewqty)});
    return true;
}

// A salesman number is unique only within its vendor, so the lookup needs both. The password hash
// is returned as stored, and checking a password is left to the caller.
std::optional<SalesmanRecord> Storage::salesman(const std::string& vendor,
                                                const std::string& number) {
    std::lock_guard lock(m_mutex);
    auto rows = query("SELECT vendor, number, name, password_hash, logined FROM salesmen"
                      " WHERE vendor = ? AND number = ?",
                      {vendor, number});
    if (rows.empty())
        return std::nullopt;
    const Row& r = rows.front();
    return SalesmanRecord{text(r[0]), text(r[1]), text(r[2]), text(r[3]),
                          static_cast<int>(integer(r[4]))};
}

// Returns false if the salesman exists, leaving the stored name, hash and logined value as they
// are.
bool Storage::addSalesman(const SalesmanRecord& s) {
    std::lock_guard lock(m_mutex);
    if (!query("SELECT number FROM salesmen WHERE vendor = ? AND number = ?", {s.vendor, s.number})
             .empty())
        return false;
    execute("INSERT INTO salesmen (vendor, number, name, password_hash, logined)"
            " VALUES (?, ?, ?, ?, ?)",
            {s.vendor, s.number, s.name, s.passwordHash, static_cast<std::int64_t>(s.logined)});
    return true;
}

void Storage::recordSignIn(const std::string& vendor, const std::string& saleman,
                           const std::string& tokenDigest) {
    std::lock_guard lock(m_mutex);
    // The token and the logined mark belong together. digest is the primary key, so a repeated
    // digest makes the INSERT throw, and the rollback leaves logined unchanged.
    m_session.begin();
    try {
        execute("INSERT INTO api_tokens (digest, vendor, saleman, created) VALUES (?, ?, ?, ?)",
                {tokenDigest, vendor, saleman, nowText()});
        execute("UPDATE salesmen SET logined = 1 WHERE vendor = ? AND number = ?",
                {vendor, saleman});
        m_session.commit();
    } catch (...) {
        m_session.rollback();
        throw;
    }
}

std::optional<TokenOwner> Storage::tokenOwner(const std::string& tokenDigest) {
    std::lock_guard lock(m_mutex);
    auto rows = query("SELECT vendor, saleman FROM api_tokens WHERE digest = ?", {tokenDigest});
    if (rows.empty())
        return std::nullopt;
    return TokenOwner{text(rows[0][0]), text(rows[0][1])};
}

// nullopt means that no record is stored, which differs from a record with all flags off.
std::optional<Permissions> Storage::permissions(const std::string& vendor,
                                                const std::string& saleman) {
    std::lock_guard lock(m_mutex);
    auto rows = query("SELECT saleman" + permissionColumns() +
                          " FROM permissions WHERE vendor = ? AND saleman = ?",
                      {vendor, saleman});
    if (rows.empty())
        return std::nullopt;
    Permissions p;
    p.saleman = text(rows[0][0]);
    // Column 0 is saleman, so flag i sits in column i + 1. Only a stored 1 counts as on; NULL and
    // other numbers are off.
    for (std::size_t i = 0; i < p.flags.size(); ++i)
        p.flags[i] = integer(rows[0][i + 1]) == 1;
    return p;
}

// Inserts the record or, if the salesman has one, replaces all its flags, including those that are
// now off.
void Storage::putPermissions(const std::string& vendor, const Permissions& p) {
    std::string placeholders;
    std::string updates;
    // Values must follow the question marks: vendor and saleman first, then one value for each
    // flag, added in the same loop turn as its placeholder.
    std::vector<Param> params{vendor, p.saleman};
    for (std::size_t i = 0; i < p.flags.size(); ++i) {
        placeholders += ", ?";
        updates += i == 0 ? " " : ", ";
        // excluded is SQLite's name for the row whose insert hit the conflict, so chgpwd =
        // excluded.chgpwd takes over the new value.
        updates += std::string(Permissions::names[i]) + " = excluded." +
                   std::string(Permissions::names[i]);
        params.emplace_back(static_cast<std::int64_t>(p.flags[i] ? 1 : 0));
    }
    std::lock_guard lock(m_mutex);
    execute("INSERT INTO permissions (vendor, saleman" + permissionColumns() + ") VALUES (?, ?" +
                placeholders + ") ON CONFLICT (vendor, saleman) DO UPDATE SET" + updates,
            params);
}

// The numbers are kept as text, so a prefix and leading zeros, as in INV-00000120, come back
// unchanged.
std::optional<NumberSeries> Storage::numberSeries(const std::string& vendor,
                                                  const std::string& saleman) {
    std::lock_guard lock(m_mutex);
    auto rows = query("SELECT saleman, saleinvoiceno, vendorinvoiceno, quotationno, saleorderno,"
                      " purchaseorderno FROM number_series WHERE vendor = ? AND saleman = ?",
                      {vendor, saleman});
    if (rows.empty())
        return std::nullopt;
    const Row& r = rows.front();
    return NumberSeries{text(r[0]), text(r[1]), text(r[2]), text(r[3]), text(r[4]), text(r[5])};
}

// Writes all five numbers at once, so a caller that wants to change one must pass the other four
// with their current values.
void Storage::putNumberSeries(const std::string& vendor, const NumberSeries& s) {
    std::lock_guard lock(m_mutex);
    execute("INSERT INTO number_series (vendor, saleman, saleinvoiceno, vendorinvoiceno,"
            " quotationno, saleorderno, purchaseorderno) VALUES (?, ?, ?, ?, ?, ?, ?)"
            " ON CONFLICT (vendor, saleman) DO UPDATE SET saleinvoiceno = excluded.saleinvoiceno,"
            " vendorinvoiceno = excluded.vendorinvoiceno, quotationno = excluded.quotationno,"
            " saleorderno = excluded.saleorderno, purchaseorderno = excluded.purchaseorderno",
            {vendor, s.saleman, s.saleinvoiceno, s.vendorinvoiceno, s.quotationno, s.saleorderno,
             s.purchaseorderno});
}

// Ids come from AUTOINCREMENT, so this order puts the oldest notice first. Reading does not remove
// anything; deleteNotices does that.
std::vector<Notice> Storage::notices(const std::string& vendor, const std::string& saleman) {
    std::lock_guard lock(m_mutex);
    std::vector<Notice> result;
    for (const auto& r :
         query("SELECT id, msg, number, customerid, customername, invno FROM notices"
               " WHERE vendor = ? AND saleman = ? ORDER BY id",
               {vendor, saleman}))
        result.push_back(
            Notice{integer(r[0]), text(r[1]), text(r[2]), text(r[3]), text(r[4]), text(r[5])});
    return result;
}

void Storage::deleteNotices(const std::string& vendor, const std::string& saleman) {
    std::lock_guard lock(m_mutex);
    execute("DELETE FROM notices WHERE vendor = ? AND saleman = ?", {vendor, saleman});
}

// The id in n is ignored, as the database assigns its own.
void Storage::addNotice(const std::string& vendor, const std::string& saleman, const Notice& n) {
    std::lock_guard lock(m_mutex);
    execute("INSERT INTO notices (vendor, saleman, msg, number, customerid, customername, invno)"
            " VALUES (?, ?, ?, ?, ?, ?, ?)",
            {vendor, saleman, n.msg, n.number, n.customerid, n.customername, n.invno});
}

// A single statement writes one row for each salesman of the vendor except the sender, so either
// all of them get the notice or none does. With ADMIN, S01 and S02, a notice sent by S01 goes to
// ADMIN and S02.
void Storage::addNoticeForOthers(const std::string& vendor, const std::string& sender,
                                 const Notice& n) {
    std::lock_guard lock(m_mutex);
    // The five notice fields fill the question marks in the select list; vendor and sender come
    // last because their marks stand in the WHERE clause.
    execute("INSERT INTO notices (vendor, saleman, msg, number, customerid, customername, invno)"
            " SELECT vendor, number, ?, ?, ?, ?, ? FROM salesmen WHERE vendor = ? AND number <> ?"
            " ORDER BY number",
            {n.msg, n.number, n.customerid, n.customername, n.invno, vendor, sender});
}

// Sorting by image name makes the order independent of when the adverts were added.
std::vector<Advert> Storage::adverts(const std::string& vendor) {
    std::lock_guard lock(m_mutex);
    std::vector<Advert> result;
    for (const auto& r : query(
             "SELECT imagename, number FROM adverts WHERE vendor = ? ORDER BY imagename", {vendor}))
        result.push_back(Advert{text(r[0]), text(r[1])});
    return result;
}

// An image name is unique within its vendor. Adding it again returns false and keeps the stored
// number.
bool Storage::addAdvert(const std::string& vendor, const Advert& a) {
    std::lock_guard lock(m_mutex);
    if (!query("SELECT imagename FROM adverts WHERE vendor = ? AND imagename = ?",
               {vendor, a.imagename})
             .empty())
        return false;
    execute("INSERT INTO adverts (vendor, imagename, number) VALUES (?, ?, ?)",
            {vendor, a.imagename, a.number});
    return true;
}

} // namespace solk
