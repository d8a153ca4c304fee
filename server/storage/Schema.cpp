/*
 * Holds the whole database layout as lists of SQL statements, one list per schema version, which
 * Storage runs in order to bring a database up to date. Apart from vendors, server_settings and
 * verification_codes, the tables carry a vendor column that holds vendors.number, and it leads
 * most of their primary keys, so equal numbers or names of different vendors do not collide. No
 * foreign keys are declared, so the code that deletes or renames a row must look after the rows
 * that refer to it. Later steps build on tables and data left by earlier ones.
 */
#include "storage/Schema.h"

namespace solk {

// Ordered migration steps; step N brings the schema to version N. Never edit a step that has
// shipped: add a new one.
const std::vector<std::vector<std::string>>& migrationSteps() {
    // Statement order inside a step matters. Step 2 copies adverts.number into advert_stock before
    // dropping that column, and its copath index skips empty values because existing vendors all
    // start with one. Step 4 must thin the cart before the narrower primary key accepts it: of two
    // lines with the same key and seq 4 and 9, the one with 9 is copied, and on equal seq the
    // greater invno wins. Step 6 sets last_used to 0 where created cannot be read as a time, since
    // the column refuses NULL. Step 7 seeds logos from the logos in use.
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
        {
            // Names handed out to one salesman until a time (seconds since the epoch).
            "CREATE TABLE name_reservations ("
            " vendor TEXT NOT NULL,"
            " kind TEXT NOT NULL,"
            " name TEXT NOT NULL,"
            " saleman TEXT NOT NULL,"
            " expires INTEGER NOT NULL,"
            " PRIMARY KEY (vendor, kind, name))",
        },
        {
            // Tokens expire after a time without use; a token kept from before counts as last
            // used when it was made.
            "ALTER TABLE api_tokens ADD COLUMN last_used INTEGER NOT NULL DEFAULT 0",
            "UPDATE api_tokens SET last_used = COALESCE(CAST(strftime('%s', created) AS INTEGER),"
            " 0)",
            "CREATE INDEX api_tokens_last_used ON api_tokens (last_used)",
            "CREATE INDEX api_tokens_owner ON api_tokens (vendor, saleman)",
        },
        {
            // The vendor's logo pictures; the logo in use stays in vendors.logoname.
            "CREATE TABLE logos ("
            " vendor TEXT NOT NULL,"
            " imagename TEXT NOT NULL,"
            " PRIMARY KEY (vendor, imagename))",
            "INSERT INTO logos (vendor, imagename)"
            " SELECT number, logoname FROM vendors WHERE logoname <> ''",
        },
        {
            // Mailed verification codes, kept as a digest of the code with the row's salt.
            "CREATE TABLE verification_codes ("
            " purpose TEXT NOT NULL,"
            " account TEXT NOT NULL,"
            " email TEXT NOT NULL,"
            " salt TEXT NOT NULL,"
            " digest TEXT NOT NULL,"
            " expires INTEGER NOT NULL,"
            " tries INTEGER NOT NULL DEFAULT 0,"
            " PRIMARY KEY (purpose, account, email))",

            // What a new vendor's application may do before anyone signs in, by token digest.
            "CREATE TABLE registration_tokens ("
            " digest TEXT PRIMARY KEY,"
            " vendor TEXT NOT NULL,"
            " expires INTEGER NOT NULL)",
        },
    };
    // The list is built once, on the first call, and the reference stays good for the rest of the
    // program. A step's version is its position plus one, so the 8 entries give versions 1 to 8,
    // and a database at version 5 continues with the entry at index 5. Inserting or removing an
    // entry in the middle would shift the later ones, and existing databases would then skip a
    // step or run one twice. A changed old step would reach new databases only, leaving them
    // different from those that had already passed it.
    return steps;
}

} // namespace solk
