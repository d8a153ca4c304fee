#include "storage/Storage.h"

#include <algorithm>
#include <stdexcept>

#include "storage/StorageRows.h"

#include <Poco/Data/RecordSet.h>
#include <Poco/Data/SQLite/Connector.h>
#include <Poco/Data/Statement.h>
#include <Poco/DateTime.h>
#include <Poco/DateTimeFormat.h>
#include <Poco/DateTimeFormatter.h>

namespace solk {

using rows::containsPattern;
using rows::integer;
using rows::real;
using rows::text;

namespace {

// Ordered migration steps; step N brings the schema to version N. Never edit a step that has
// shipped: add a new one.
const std::vector<std::vector<std::string>>& migrationSteps() {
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
        {
            "ALTER TABLE vendors ADD COLUMN copath TEXT NOT NULL DEFAULT ''",
            "CREATE UNIQUE INDEX vendors_copath ON vendors (copath) WHERE copath <> ''",

            "CREATE TABLE stock ("
            " vendor TEXT NOT NULL,"
            " partno TEXT NOT NULL,"
            " partname TEXT NOT NULL DEFAULT '',"
            " desc1 TEXT NOT NULL DEFAULT '',"
            " desc2 TEXT NOT NULL DEFAULT '',"
            " band TEXT NOT NULL DEFAULT '',"
            " barcode TEXT NOT NULL DEFAULT '',"
            " packing TEXT NOT NULL DEFAULT '',"
            " unit TEXT NOT NULL DEFAULT '',"
            " colour TEXT NOT NULL DEFAULT '',"
            " level TEXT NOT NULL DEFAULT '',"
            " groupid INTEGER NOT NULL DEFAULT 0,"
            " type TEXT NOT NULL DEFAULT '',"
            " image TEXT NOT NULL DEFAULT '',"
            " price REAL NOT NULL DEFAULT 0,"
            " onhandqty REAL NOT NULL DEFAULT 0,"
            " discpercent REAL NOT NULL DEFAULT 0,"
            " dealerdisc REAL NOT NULL DEFAULT 0,"
            " PRIMARY KEY (vendor, partno))",
            "CREATE INDEX stock_group ON stock (vendor, groupid)",
            "CREATE INDEX stock_type ON stock (vendor, type)",
            "CREATE INDEX stock_band ON stock (vendor, band)",

            "CREATE TABLE type_groups ("
            " vendor TEXT NOT NULL,"
            " groupid INTEGER NOT NULL,"
            " groupname TEXT NOT NULL,"
            " PRIMARY KEY (vendor, groupid))",

            // A type belongs to one group.
            "CREATE TABLE group_types ("
            " vendor TEXT NOT NULL,"
            " type TEXT NOT NULL,"
            " groupid INTEGER NOT NULL,"
            " PRIMARY KEY (vendor, type))",

            "CREATE TABLE brand_pictures ("
            " vendor TEXT NOT NULL,"
            " imagename TEXT NOT NULL,"
            " PRIMARY KEY (vendor, imagename))",

            // A brand name is tied to at most one brand picture.
            "CREATE TABLE brand_names ("
            " vendor TEXT NOT NULL,"
            " band TEXT NOT NULL,"
            " imagename TEXT NOT NULL,"
            " PRIMARY KEY (vendor, band))",

            // A stock number is tied to at most one advertisement.
            "CREATE TABLE advert_stock ("
            " vendor TEXT NOT NULL,"
            " partno TEXT NOT NULL,"
            " imagename TEXT NOT NULL,"
            " PRIMARY KEY (vendor, partno))",
            "INSERT INTO advert_stock (vendor, partno, imagename)"
            " SELECT vendor, number, imagename FROM adverts WHERE number <> ''",
            "ALTER TABLE adverts DROP COLUMN number",

            "CREATE TABLE customers ("
            " vendor TEXT NOT NULL,"
            " number TEXT NOT NULL,"
            " name TEXT NOT NULL DEFAULT '',"
            " area TEXT NOT NULL DEFAULT '',"
            " address TEXT NOT NULL DEFAULT '',"
            " street TEXT NOT NULL DEFAULT '',"
            " pcode TEXT NOT NULL DEFAULT '',"
            " attn TEXT NOT NULL DEFAULT '',"
            " tel1 TEXT NOT NULL DEFAULT '',"
            " fax TEXT NOT NULL DEFAULT '',"
            " email TEXT NOT NULL DEFAULT '',"
            " url TEXT NOT NULL DEFAULT '',"
            " currency TEXT NOT NULL DEFAULT '',"
            " mobile TEXT NOT NULL DEFAULT '',"
            " remark TEXT NOT NULL DEFAULT '',"
            " picturename TEXT NOT NULL DEFAULT '',"
            " customerid TEXT NOT NULL DEFAULT '',"
            " fixsalemen TEXT NOT NULL DEFAULT '',"
            " creditterm INTEGER NOT NULL DEFAULT 0,"
            " creditltd REAL NOT NULL DEFAULT 0,"
            " discount REAL NOT NULL DEFAULT 0,"
            " balance REAL NOT NULL DEFAULT 0,"
            " isactive INTEGER NOT NULL DEFAULT 1,"
            " PRIMARY KEY (vendor, number))",
        },
        {
            // Invoice numbers are unique within a vendor, whichever salesman owns them.
            "CREATE TABLE invoices ("
            " vendor TEXT NOT NULL,"
            " invno TEXT NOT NULL,"
            " saleman TEXT NOT NULL,"
            " invdate TEXT NOT NULL DEFAULT '',"
            " arno TEXT NOT NULL DEFAULT '',"
            " arname TEXT NOT NULL DEFAULT '',"
            " address TEXT NOT NULL DEFAULT '',"
            " remark TEXT NOT NULL DEFAULT '',"
            " currency TEXT NOT NULL DEFAULT '',"
            " customerid TEXT NOT NULL DEFAULT '',"
            " discount REAL NOT NULL DEFAULT 0,"
            " discpct REAL NOT NULL DEFAULT 0,"
            " addcharge REAL NOT NULL DEFAULT 0,"
            " charpct REAL NOT NULL DEFAULT 0,"
            " invamt REAL NOT NULL DEFAULT 0,"
            " iscustomer INTEGER NOT NULL DEFAULT 0,"
            " deleted INTEGER NOT NULL DEFAULT 0,"
            " settled INTEGER NOT NULL DEFAULT 0,"
            " isexpand INTEGER NOT NULL DEFAULT 1,"
            " PRIMARY KEY (vendor, invno))",
            "CREATE INDEX invoices_owner ON invoices (vendor, saleman)",

            "CREATE TABLE invoice_lines ("
            " vendor TEXT NOT NULL,"
            " invno TEXT NOT NULL,"
            " itemno INTEGER NOT NULL,"
            " inno TEXT NOT NULL DEFAULT '',"
            " inname TEXT NOT NULL DEFAULT '',"
            " image TEXT NOT NULL DEFAULT '',"
            " unit TEXT NOT NULL DEFAULT '',"
            " discount REAL NOT NULL DEFAULT 0,"
            " dealerdisc REAL NOT NULL DEFAULT 0,"
            " qty REAL NOT NULL DEFAULT 0,"
            " price REAL NOT NULL DEFAULT 0,"
            " amount REAL NOT NULL DEFAULT 0,"
            " PRIMARY KEY (vendor, invno, itemno))",

            // The cart; seq orders the writes of one salesman.
            "CREATE TABLE input_data ("
            " vendor TEXT NOT NULL,"
            " saleman TEXT NOT NULL,"
            " invno TEXT NOT NULL,"
            " linekey TEXT NOT NULL,"
            " line1 TEXT NOT NULL,"
            " line2 TEXT NOT NULL,"
            " currency TEXT NOT NULL DEFAULT '',"
            " amount REAL NOT NULL DEFAULT 0,"
            " seq INTEGER NOT NULL,"
            " PRIMARY KEY (vendor, saleman, invno, linekey))",

            // The last cart each salesman made into an invoice, by the digest of its lines.
            "CREATE TABLE cart_invoices ("
            " vendor TEXT NOT NULL,"
            " saleman TEXT NOT NULL,"
            " digest TEXT NOT NULL,"
            " invno TEXT NOT NULL,"
            " PRIMARY KEY (vendor, saleman))",

            "CREATE TABLE server_settings ("
            " name TEXT PRIMARY KEY,"
            " value TEXT NOT NULL)",
        },
        {
            // One cart line per salesman and key, whatever invoice number it carries; of the
            // lines that shared a key under different numbers the last written stays.
            "CREATE TABLE input_data_by_key ("
            " vendor TEXT NOT NULL,"
            " saleman TEXT NOT NULL,"
            " invno TEXT NOT NULL,"
            " linekey TEXT NOT NULL,"
            " line1 TEXT NOT NULL,"
            " line2 TEXT NOT NULL,"
            " currency TEXT NOT NULL DEFAULT '',"
            " amount REAL NOT NULL DEFAULT 0,"
            " seq INTEGER NOT NULL,"
            " PRIMARY KEY (vendor, saleman, linekey))",
            "INSERT INTO input_data_by_key (vendor, saleman, invno, linekey, line1, line2,"
            " currency, amount, seq)"
            " SELECT vendor, saleman, invno, linekey, line1, line2, currency, amount, seq"
            " FROM input_data d WHERE NOT EXISTS (SELECT 1 FROM input_data n"
            " WHERE n.vendor = d.vendor AND n.saleman = d.saleman AND n.linekey = d.linekey"
            " AND (n.seq > d.seq OR (n.seq = d.seq AND n.invno > d.invno)))",
            "DROP TABLE input_data",
            "ALTER TABLE input_data_by_key RENAME TO input_data",
        },
    };
    return steps;
}

std::string permissionColumns() {
    std::string columns;
    for (auto name : Permissions::names) {
        columns += ", ";
        columns += name;
    }
    return columns;
}

std::string nowText() {
    return Poco::DateTimeFormatter::format(Poco::DateTime(), Poco::DateTimeFormat::ISO8601_FORMAT);
}

const char* const vendorColumns =
    "number, account, name, address, street, pcode, attn, tel1, fax, mobile, email, url, "
    "currency, logoname, discount, balance, viewstock, viewqty, copath";

const char* const stockColumns =
    "partno, partname, desc1, desc2, band, barcode, packing, unit, colour, level, groupid, type, "
    "image, price, onhandqty, discpercent, dealerdisc";

// Column names come from this table only, never from a request.
const char* column(StockField field) {
    switch (field) {
    case StockField::Number:
        return "partno";
    case StockField::Name:
        return "partname";
    case StockField::Type:
        return "type";
    case StockField::Band:
        return "band";
    case StockField::Level:
        return "level";
    case StockField::Colour:
        return "colour";
    case StockField::Packing:
        return "packing";
    case StockField::Unit:
        return "unit";
    }
    return "partno";
}

} // namespace

std::unique_ptr<Storage> Storage::openSqlite(const std::string& path) {
    static std::once_flag registered;
    std::call_once(registered, [] { Poco::Data::SQLite::Connector::registerConnector(); });
    return std::make_unique<Storage>(Poco::Data::SQLite::Connector::KEY, path);
}

Storage::Storage(const std::string& connector, const std::string& connectionString)
    : m_session(connector, connectionString) {}

std::vector<Storage::Row> Storage::query(const std::string& sql, const std::vector<Param>& params) {
    Poco::Data::Statement statement(m_session);
    statement << sql;
    for (const auto& param : params)
        std::visit([&](const auto& v) { statement.addBind(Poco::Data::Keywords::bind(v)); }, param);
    statement.execute();
    Poco::Data::RecordSet records(statement);
    std::vector<Row> rows;
    rows.reserve(records.rowCount());
    for (std::size_t r = 0; r < records.rowCount(); ++r) {
        Row row;
        for (std::size_t c = 0; c < records.columnCount(); ++c)
            row.push_back(records.isNull(c, r) ? Poco::Dynamic::Var() : records.value(c, r));
        rows.push_back(std::move(row));
    }
    return rows;
}

void Storage::execute(const std::string& sql, const std::vector<Param>& params) {
    Poco::Data::Statement statement(m_session);
    statement << sql;
    for (const auto& param : params)
        std::visit([&](const auto& v) { statement.addBind(Poco::Data::Keywords::bind(v)); }, param);
    statement.execute();
}

std::size_t Storage::change(const std::string& sql, const std::vector<Param>& params) {
    Poco::Data::Statement statement(m_session);
    statement << sql;
    for (const auto& param : params)
        std::visit([&](const auto& v) { statement.addBind(Poco::Data::Keywords::bind(v)); }, param);
    return statement.execute();
}

int Storage::latestSchemaVersion() {
    return static_cast<int>(migrationSteps().size());
}

int Storage::schemaVersion() {
    std::lock_guard lock(m_mutex);
    execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    std::int64_t version = 0;
    for (const auto& row : query("SELECT version FROM schema_version", {}))
        version = std::max(version, integer(row[0]));
    return static_cast<int>(version);
}

void Storage::migrate(int target) {
    const int current = schemaVersion();
    const auto& steps = migrationSteps();
    if (current > static_cast<int>(steps.size()))
        throw std::runtime_error("the database was written by a newer solk-server (schema " +
                                 std::to_string(current) + ")");
    const std::size_t last =
        static_cast<std::size_t>(std::clamp(target, 0, static_cast<int>(steps.size())));
    std::lock_guard lock(m_mutex);
    for (std::size_t step = static_cast<std::size_t>(current); step < last; ++step) {
        m_session.begin();
        try {
            for (const auto& sql : steps[step])
                execute(sql);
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
    v.copath = text(r[18]);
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

std::optional<VendorRecord> Storage::vendorByCopath(const std::string& copath) {
    if (copath.empty())
        return std::nullopt;
    std::lock_guard lock(m_mutex);
    return vendorWhere(std::string("SELECT ") + vendorColumns + " FROM vendors WHERE copath = ?",
                       copath);
}

bool Storage::setVendorCopath(const std::string& vendor, const std::string& copath) {
    std::lock_guard lock(m_mutex);
    if (!query("SELECT number FROM vendors WHERE copath = ? AND number <> ?", {copath, vendor})
             .empty())
        return false;
    execute("UPDATE vendors SET copath = ? WHERE number = ? AND copath = ''", {copath, vendor});
    return true;
}

bool Storage::addVendor(const VendorRecord& v) {
    std::lock_guard lock(m_mutex);
    if (!query("SELECT number FROM vendors WHERE number = ? OR account = ? OR"
               " (copath = ? AND copath <> '')",
               {v.number, v.account, v.copath})
             .empty())
        return false;
    execute(std::string("INSERT INTO vendors (") + vendorColumns +
                ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {v.number, v.account, v.name, v.address, v.street, v.pcode, v.attn, v.tel1, v.fax,
             v.mobile, v.email, v.url, v.currency, v.logoname, v.discount, v.balance,
             static_cast<std::int64_t>(v.viewstock), static_cast<std::int64_t>(v.viewqty),
             v.copath});
    return true;
}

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
    for (std::size_t i = 0; i < p.flags.size(); ++i)
        p.flags[i] = integer(rows[0][i + 1]) == 1;
    return p;
}

void Storage::putPermissions(const std::string& vendor, const Permissions& p) {
    std::string placeholders;
    std::string updates;
    std::vector<Param> params{vendor, p.saleman};
    for (std::size_t i = 0; i < p.flags.size(); ++i) {
        placeholders += ", ?";
        updates += i == 0 ? " " : ", ";
        updates += std::string(Permissions::names[i]) + " = excluded." +
                   std::string(Permissions::names[i]);
        params.emplace_back(static_cast<std::int64_t>(p.flags[i] ? 1 : 0));
    }
    std::lock_guard lock(m_mutex);
    execute("INSERT INTO permissions (vendor, saleman" + permissionColumns() + ") VALUES (?, ?" +
                placeholders + ") ON CONFLICT (vendor, saleman) DO UPDATE SET" + updates,
            params);
}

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

void Storage::addNotice(const std::string& vendor, const std::string& saleman, const Notice& n) {
    std::lock_guard lock(m_mutex);
    execute("INSERT INTO notices (vendor, saleman, msg, number, customerid, customername, invno)"
            " VALUES (?, ?, ?, ?, ?, ?, ?)",
            {vendor, saleman, n.msg, n.number, n.customerid, n.customername, n.invno});
}

void Storage::addNoticeForOthers(const std::string& vendor, const std::string& sender,
                                 const Notice& n) {
    std::lock_guard lock(m_mutex);
    execute("INSERT INTO notices (vendor, saleman, msg, number, customerid, customername, invno)"
            " SELECT vendor, number, ?, ?, ?, ?, ? FROM salesmen WHERE vendor = ? AND number <> ?"
            " ORDER BY number",
            {n.msg, n.number, n.customerid, n.customername, n.invno, vendor, sender});
}

std::vector<Advert> Storage::adverts(const std::string& vendor) {
    std::lock_guard lock(m_mutex);
    std::vector<Advert> result;
    for (const auto& r : query("SELECT a.imagename, (SELECT MIN(s.partno) FROM advert_stock s"
                               " WHERE s.vendor = a.vendor AND s.imagename = a.imagename)"
                               " FROM adverts a WHERE a.vendor = ? ORDER BY a.imagename",
                               {vendor}))
        result.push_back(Advert{text(r[0]), text(r[1])});
    return result;
}

bool Storage::addAdvert(const std::string& vendor, const std::string& imagename) {
    std::lock_guard lock(m_mutex);
    if (!query("SELECT imagename FROM adverts WHERE vendor = ? AND imagename = ?",
               {vendor, imagename})
             .empty())
        return false;
    execute("INSERT INTO adverts (vendor, imagename) VALUES (?, ?)", {vendor, imagename});
    return true;
}

void Storage::tieAdvertStock(const std::string& vendor, const std::string& imagename,
                             const std::string& partno) {
    std::lock_guard lock(m_mutex);
    execute("INSERT INTO advert_stock (vendor, partno, imagename) VALUES (?, ?, ?)"
            " ON CONFLICT (vendor, partno) DO UPDATE SET imagename = excluded.imagename",
            {vendor, partno, imagename});
}

std::vector<StockItem> Storage::stockWhere(const std::string& condition,
                                           const std::vector<Param>& params) {
    // Whole columns at once: a row at a time through Dynamic::Var is several times slower.
    std::vector<std::string> partno, partname, desc1, desc2, band, barcode, packing, unit, colour,
        level, type, image;
    std::vector<Poco::Int64> groupid;
    std::vector<double> price, onhandqty, discpercent, dealerdisc;

    using Poco::Data::Keywords::into;
    Poco::Data::Statement statement(m_session);
    statement << std::string("SELECT ") + stockColumns + " FROM stock WHERE " + condition +
                     " ORDER BY partno";
    for (auto* c :
         {&partno, &partname, &desc1, &desc2, &band, &barcode, &packing, &unit, &colour, &level})
        statement.addExtract(into(*c));
    statement.addExtract(into(groupid));
    statement.addExtract(into(type));
    statement.addExtract(into(image));
    for (auto* c : {&price, &onhandqty, &discpercent, &dealerdisc})
        statement.addExtract(into(*c));
    for (const auto& param : params)
        std::visit([&](const auto& v) { statement.addBind(Poco::Data::Keywords::bind(v)); }, param);
    statement.execute();

    std::vector<StockItem> items(partno.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        StockItem& s = items[i];
        s.partno = std::move(partno[i]);
        s.partname = std::move(partname[i]);
        s.desc1 = std::move(desc1[i]);
        s.desc2 = std::move(desc2[i]);
        s.band = std::move(band[i]);
        s.barcode = std::move(barcode[i]);
        s.packing = std::move(packing[i]);
        s.unit = std::move(unit[i]);
        s.colour = std::move(colour[i]);
        s.level = std::move(level[i]);
        s.groupid = groupid[i];
        s.type = std::move(type[i]);
        s.image = std::move(image[i]);
        s.price = price[i];
        s.onhandqty = onhandqty[i];
        s.discpercent = discpercent[i];
        s.dealerdisc = dealerdisc[i];
    }
    return items;
}

std::vector<std::string> Storage::textColumn(const std::string& sql,
                                             const std::vector<Param>& params) {
    std::vector<std::string> values;
    for (const auto& r : query(sql, params))
        values.push_back(text(r[0]));
    return values;
}

std::vector<StockItem> Storage::allStock(const std::string& vendor) {
    std::lock_guard lock(m_mutex);
    return stockWhere("vendor = ?", {vendor});
}

std::optional<StockItem> Storage::oneStock(const std::string& vendor, const std::string& partno) {
    std::lock_guard lock(m_mutex);
    auto items = stockWhere("vendor = ? AND partno = ?", {vendor, partno});
    if (items.empty())
        return std::nullopt;
    return std::move(items.front());
}

std::vector<StockItem> Storage::stockEqual(const std::string& vendor, StockField field,
                                           const std::string& value) {
    std::lock_guard lock(m_mutex);
    return stockWhere(std::string("vendor = ? AND ") + column(field) + " = ?", {vendor, value});
}

std::vector<StockItem> Storage::stockInGroup(const std::string& vendor, std::int64_t groupid) {
    std::lock_guard lock(m_mutex);
    return stockWhere("vendor = ? AND groupid = ?", {vendor, groupid});
}

std::vector<StockItem> Storage::stockMatching(const std::string& vendor, StockField field,
                                              const std::string& text) {
    std::lock_guard lock(m_mutex);
    return stockWhere(std::string("vendor = ? AND ") + column(field) + " LIKE ? ESCAPE '\\'",
                      {vendor, containsPattern(text)});
}

std::vector<StockItem> Storage::stockOfBrandPicture(const std::string& vendor,
                                                    const std::string& imagename) {
    std::lock_guard lock(m_mutex);
    return stockWhere("vendor = ? AND band IN (SELECT band FROM brand_names"
                      " WHERE vendor = ? AND imagename = ? AND imagename <> '')",
                      {vendor, vendor, imagename});
}

std::vector<StockItem> Storage::stockOfAdvert(const std::string& vendor,
                                              const std::string& imagename) {
    std::lock_guard lock(m_mutex);
    return stockWhere("vendor = ? AND partno IN (SELECT partno FROM advert_stock"
                      " WHERE vendor = ? AND imagename = ? AND imagename <> '')",
                      {vendor, vendor, imagename});
}

std::size_t Storage::addStock(const std::string& vendor, const std::vector<StockItem>& items) {
    std::lock_guard lock(m_mutex);
    std::size_t added = 0;
    m_session.begin();
    try {
        for (const StockItem& s : items) {
            Poco::Data::Statement statement(m_session);
            statement << std::string("INSERT OR IGNORE INTO stock (vendor, ") + stockColumns +
                             ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
            for (const Param& param : std::initializer_list<Param>{
                     vendor, s.partno, s.partname, s.desc1, s.desc2, s.band, s.barcode, s.packing,
                     s.unit, s.colour, s.level, s.groupid, s.type, s.image, s.price, s.onhandqty,
                     s.discpercent, s.dealerdisc})
                std::visit([&](const auto& v) { statement.addBind(Poco::Data::Keywords::bind(v)); },
                           param);
            added += statement.execute();
        }
        m_session.commit();
    } catch (...) {
        m_session.rollback();
        throw;
    }
    return added;
}

std::optional<StockItem> Storage::deleteStock(const std::string& vendor,
                                              const std::string& partno) {
    std::lock_guard lock(m_mutex);
    m_session.begin();
    try {
        auto items = stockWhere("vendor = ? AND partno = ?", {vendor, partno});
        if (items.empty()) {
            m_session.rollback();
            return std::nullopt;
        }
        execute("DELETE FROM stock WHERE vendor = ? AND partno = ?", {vendor, partno});
        execute("DELETE FROM advert_stock WHERE vendor = ? AND partno = ?", {vendor, partno});
        m_session.commit();
        return std::move(items.front());
    } catch (...) {
        m_session.rollback();
        throw;
    }
}

std::vector<std::string> Storage::stockValues(const std::string& vendor, StockField field) {
    const std::string c = column(field);
    std::lock_guard lock(m_mutex);
    return textColumn("SELECT DISTINCT " + c + " FROM stock WHERE vendor = ? AND TRIM(" + c +
                          ") <> '' ORDER BY " + c,
                      {vendor});
}

std::vector<StockType> Storage::stockTypes(const std::string& vendor) {
    std::lock_guard lock(m_mutex);
    std::vector<StockType> result;
    for (const auto& r : query("SELECT type, MIN(groupid) FROM stock WHERE vendor = ?"
                               " AND TRIM(type) <> '' GROUP BY type ORDER BY type",
                               {vendor}))
        result.push_back(StockType{text(r[0]), integer(r[1])});
    return result;
}

std::vector<TypeGroup> Storage::typeGroups(const std::string& vendor) {
    std::lock_guard lock(m_mutex);
    std::vector<TypeGroup> result;
    for (const auto& r : query("SELECT groupid, groupname FROM type_groups WHERE vendor = ?"
                               " ORDER BY groupid",
                               {vendor}))
        result.push_back(TypeGroup{integer(r[0]), text(r[1])});
    return result;
}

bool Storage::addTypeGroup(const std::string& vendor, const TypeGroup& g) {
    std::lock_guard lock(m_mutex);
    Poco::Data::Statement statement(m_session);
    statement << "INSERT OR IGNORE INTO type_groups (vendor, groupid, groupname) VALUES (?, ?, ?)";
    for (const Param& param : std::initializer_list<Param>{vendor, g.groupid, g.groupname})
        std::visit([&](const auto& v) { statement.addBind(Poco::Data::Keywords::bind(v)); }, param);
    return statement.execute() == 1;
}

std::vector<std::string> Storage::groupTypes(const std::string& vendor, std::int64_t groupid) {
    std::lock_guard lock(m_mutex);
    return textColumn("SELECT type FROM group_types WHERE vendor = ? AND groupid = ?"
                      " UNION SELECT type FROM stock WHERE vendor = ? AND groupid = ?"
                      " AND TRIM(type) <> '' ORDER BY 1",
                      {vendor, groupid, vendor, groupid});
}

void Storage::addGroupType(const std::string& vendor, std::int64_t groupid,
                           const std::string& type) {
    std::lock_guard lock(m_mutex);
    execute("INSERT OR IGNORE INTO group_types (vendor, type, groupid) VALUES (?, ?, ?)",
            {vendor, type, groupid});
}

std::vector<Brand> Storage::brands(const std::string& vendor) {
    std::lock_guard lock(m_mutex);
    std::vector<Brand> result;
    for (const auto& r : query("SELECT p.imagename, (SELECT MIN(n.band) FROM brand_names n"
                               " WHERE n.vendor = p.vendor AND n.imagename = p.imagename)"
                               " FROM brand_pictures p WHERE p.vendor = ? ORDER BY p.imagename",
                               {vendor}))
        result.push_back(Brand{text(r[0]), text(r[1])});
    return result;
}

bool Storage::addBrandPicture(const std::string& vendor, const std::string& imagename) {
    std::lock_guard lock(m_mutex);
    Poco::Data::Statement statement(m_session);
    statement << "INSERT OR IGNORE INTO brand_pictures (vendor, imagename) VALUES (?, ?)";
    statement.addBind(Poco::Data::Keywords::bind(vendor));
    statement.addBind(Poco::Data::Keywords::bind(imagename));
    return statement.execute() == 1;
}

void Storage::tieBrand(const std::string& vendor, const std::string& imagename,
                       const std::string& band) {
    std::lock_guard lock(m_mutex);
    execute("INSERT INTO brand_names (vendor, band, imagename) VALUES (?, ?, ?)"
            " ON CONFLICT (vendor, band) DO UPDATE SET imagename = excluded.imagename",
            {vendor, band, imagename});
}

bool Storage::addCustomer(const std::string& vendor, const Customer& c) {
    std::lock_guard lock(m_mutex);
    Poco::Data::Statement statement(m_session);
    statement << "INSERT OR IGNORE INTO customers (vendor, number, name, area, address, street,"
                 " pcode, attn, tel1, fax, email, url, currency, mobile, remark, picturename,"
                 " customerid, fixsalemen, creditterm, creditltd, discount, balance, isactive)"
                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    for (const Param& param :
         std::initializer_list<Param>{vendor,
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
                                      c.customerid,
                                      c.fixsalemen,
                                      c.creditterm,
                                      c.creditltd,
                                      c.discount,
                                      c.balance,
                                      static_cast<std::int64_t>(c.isactive ? 1 : 0)})
        std::visit([&](const auto& v) { statement.addBind(Poco::Data::Keywords::bind(v)); }, param);
    return statement.execute() == 1;
}

std::vector<std::string> Storage::customerAreas(const std::string& vendor) {
    std::lock_guard lock(m_mutex);
    return textColumn("SELECT DISTINCT area FROM customers WHERE vendor = ? AND TRIM(area) <> ''"
                      " ORDER BY area",
                      {vendor});
}

} // namespace solk
