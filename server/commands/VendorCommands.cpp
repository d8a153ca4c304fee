/*
 * Reads and saves the signed-in vendor's company record, exports the vendor's data as a zip, and
 * closes the account. The vendor number comes from the caller, not from the form, so a request
 * works on the caller's own vendor. Saving and exporting need chgCompInfo, while closing needs an
 * administrator, a recent sign-in and a typed confirmation. The export builds four CSV texts in
 * memory through CsvWriter and then packs them into one archive.
 */
#include "commands/VendorCommands.h"

#include <algorithm>
#include <sstream>

#include <Poco/DateTime.h>
#include <Poco/Path.h>
#include <Poco/Zip/Compress.h>

#include "commands/CommandHelpers.h"
#include "common/OrderRules.h"
#include "http/JsonWriter.h"

namespace solk {

using commands::authError;
using commands::statusOk;
using commands::upper;

namespace {

std::string lower(std::string text) {
    // ASCII letters only; the bytes of other UTF-8 characters pass through unchanged.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return text;
}

// The accounts that are never closed: the application's own vendor and the provider's.
bool isReservedAccount(const std::string& account) {
    // An exact comparison, so it relies on the stored account being in upper case, as the name
    // check in deleteVendorInfo does.
    return account == "TOLV" || account == "VARN";
}

bool isCurrencyCode(const std::string& code) {
    // Lower case does not pass: "EUR" is accepted, "eur" and "EURO" are not.
    return code.size() == 3 &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The reason is pasted into the JSON without escaping, so it must be a plain literal without
// quotes or backslashes.
Answer refusal(const char* reason) {
    return Answer::json(std::string(R"({"status":"0","error":")") + reason + "\"}");
}

// CSV rows: fields joined by commas, lines ended by CRLF.
class CsvWriter {
public:
    CsvWriter& text(const std::string& value) { return field(VendorCommands::csvText(value)); }
    // Numbers bypass csvText, so -5 stays a number in a spreadsheet; the same characters sent
    // through text() would get an apostrophe in front.
    CsvWriter& number(double value) { return field(numberText(value)); }
    CsvWriter& whole(std::int64_t value) { return field(std::to_string(value)); }
    void endRow() {
        m_out += "\r\n";
        m_first = true;
    }
    const std::string& content() const { return m_out; }

private:
    // The comma goes before a field, not after it, so a row has no trailing comma. endRow sets
    // m_first again for the next row.
    CsvWriter& field(const std::string& value) {
        if (!m_first)
            m_out += ',';
        m_out += value;
        m_first = false;
        return *this;
    }
    std::string m_out;
    bool m_first = true;
};

// The names must stand in the same order and number as the fields written for each row below it;
// nothing checks this.
void header(CsvWriter& csv, std::initializer_list<const char*> names) {
    for (const char* name : names)
        csv.text(name);
    csv.endRow();
}

} // namespace

VendorCommands::VendorCommands(Storage& storage, Access& access, const PictureStore* pictures)
    : m_storage(storage), m_access(access), m_pictures(pictures) {}

void VendorCommands::addTo(CommandTable& table) {
    // The field list of savevendor matches what saveVendor reads from the form, so the two have to
    // change together.
    table.insert({
        {"getonevendor", {true, {}, handler(this, &VendorCommands::getOneVendor)}},
        {"savevendor",
         {true,
          {"number", "name", "address", "street", "pcode", "tel1", "fax", "email", "URL", "attn",
           "currency", "mobile", "picturename"},
          handler(this, &VendorCommands::saveVendor)}},
        {"deletevendorinfo",
         {true, {"name", "email"}, handler(this, &VendorCommands::deleteVendorInfo)}},
        {"exportvendordata", {true, {}, handler(this, &VendorCommands::exportVendorData)}},
    });
}

std::string VendorCommands::csvText(const std::string& text) {
    std::string value = text;
    // This comes before the quoting so that the apostrophe lands inside the quotes: =1,2 becomes
    // "'=1,2".
    if (!value.empty() && (value[0] == '=' || value[0] == '+' || value[0] == '-' ||
                           value[0] == '@' || value[0] == '\t' || value[0] == '\r'))
        value.insert(value.begin(), '\'');
    if (value.find_first_of(",\"\r\n") == std::string::npos)
        return value;
    std::string quoted = "\"";
    for (char c : value) {
        // A quote inside a quoted field is doubled: a"b becomes "a""b".
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

Answer VendorCommands::getOneVendor(const Form&, const Caller& caller) {
    auto v = m_storage.accounts().vendorByNumber(caller.vendor);
    if (!v)
        return Answer::text("");
    JsonWriter json;
    // The single record is wrapped in an array under "vendorid", so a reader takes its first
    // element.
    json.beginObject().key("vendorid").beginArray().beginObject();
    json.key("number").value(v->number);
    json.key("name").value(v->name);
    json.key("address").value(v->address);
    json.key("street").value(v->street);
    json.key("pcode").value(v->pcode);
    json.key("attn").value(v->attn);
    json.key("tel1").value(v->tel1);
    json.key("fax").value(v->fax);
    // The mobile number leaves as "phone" but comes back to saveVendor as "mobile".
    json.key("phone").value(v->mobile);
    json.key("currency").value(v->currency);
    json.key("email").value(v->email);
    json.key("URL").value(v->url);
    json.key("discount").value(v->discount);
    json.key("balance").value(v->balance);
    json.key("isRegistered").value("1");
    json.key("isChecked").value("0");
    json.key("isExpand").value("0");
    json.endObject().endArray().endObject();
    return Answer::json(json.take());
}

Answer VendorCommands::saveVendor(const Form& form, const Caller& caller) {
    m_access.require(caller, "chgCompInfo");
    // The form's number serves only as a check; the record is saved under caller.vendor.
    if (form.get("number") != caller.vendor)
        return authError();
    // Discount and balance are not taken from the form, although getOneVendor shows them.
    VendorRecord v;
    v.number = caller.vendor;
    v.name = form.get("name");
    v.address = form.get("address");
    v.street = form.get("street");
    v.pcode = form.get("pcode");
    v.tel1 = form.get("tel1");
    v.fax = form.get("fax");
    v.mobile = form.get("mobile");
    v.email = form.get("email");
    v.url = form.get("URL");
    v.attn = form.get("attn");
    v.currency = form.get("currency");
    v.logoname = form.get("picturename");
    // Checked before saveCompany, so a bad code changes nothing in storage.
    if (!isCurrencyCode(v.currency))
        throw FormError("currency must be a three-letter code");
    if (!m_storage.vendors().saveCompany(v))
        return authError();
    return statusOk();
}

// Closing cannot be undone here, so the checks run before anything is removed. The first two
// answer authError; the later ones name their reason, so the application can tell an old sign-in
// from a wrong confirmation.
Answer VendorCommands::deleteVendorInfo(const Form& form, const Caller& caller) {
    if (!caller.isAdmin())
        return authError();
    auto vendor = m_storage.accounts().vendorByNumber(caller.vendor);
    if (!vendor)
        return authError();
    // The closing check signs in again just before it asks.
    const auto issued = m_storage.vendors().tokenIssued(caller.tokenDigest);
    // The age is that of the token used for this request. With the limit of 300, an age of 300
    // still passes and 301 is refused, as is a token with no recorded time.
    if (!issued || m_storage.clock().now() - *issued > closingSignInSeconds)
        return refusal("signin");
    if (isReservedAccount(vendor->account))
        return refusal("reserved");
    // The form's "name" is compared with the account, not with the company name. A vendor without
    // an e-mail address is refused outright, otherwise an empty field would match an empty record.
    if (upper(form.get("name")) != vendor->account || vendor->email.empty() ||
        lower(form.get("email")) != lower(vendor->email))
        return refusal("mismatch");

    m_storage.vendors().closeVendor(vendor->number);
    // Only once the rows are gone: a failed closing keeps every picture.
    if (m_pictures && isCopath(vendor->copath))
        m_pictures->removeVendorFolder(vendor->copath);
    return statusOk();
}

// Makes no access check itself; exportVendorData does that before calling. The four tables and the
// finished archive are in memory at the same time, so the cost grows with the vendor's data.
std::string VendorCommands::exportZip(const std::string& vendor) {
    CsvWriter customers;
    header(customers,
           {"number",     "name",       "area",      "address",  "street",  "pcode",    "attn",
            "tel1",       "fax",        "mobile",    "email",    "URL",     "currency", "remark",
            "fixsalemen", "creditterm", "creditltd", "discount", "balance", "isactive"});
    // Each row writes its fields in the order of the header above, twenty here. A field added to
    // one must be added to the other at the same place.
    for (const Customer& c : m_storage.customers().all(vendor, "")) {
        customers.text(c.number).text(c.name).text(c.area).text(c.address).text(c.street);
        customers.text(c.pcode).text(c.attn).text(c.tel1).text(c.fax).text(c.mobile);
        customers.text(c.email).text(c.url).text(c.currency).text(c.remark).text(c.fixsalemen);
        customers.whole(c.creditterm).number(c.creditltd).number(c.discount).number(c.balance);
        customers.whole(c.isactive ? 1 : 0).endRow();
    }

    CsvWriter stock;
    header(stock,
           {"partno", "partname", "desc1", "desc2", "type", "groupid", "band", "barcode", "packing",
            "unit", "colour", "level", "image", "price", "onhandqty", "discpercent", "dealerdisc"});
    for (const StockItem& s : m_storage.catalogue().allStock(vendor)) {
        stock.text(s.partno).text(s.partname).text(s.desc1).text(s.desc2).text(s.type);
        stock.whole(s.groupid).text(s.band).text(s.barcode).text(s.packing).text(s.unit);
        stock.text(s.colour).text(s.level).text(s.image).number(s.price).number(s.onhandqty);
        stock.number(s.discpercent).number(s.dealerdisc).endRow();
    }

    CsvWriter invoices;
    header(invoices, {"invno", "saleman", "invdate", "arno", "arname", "address", "currency",
                      "remark", "discount", "discpct", "addcharge", "charpct", "invamt",
                      "isCustomer", "deleted", "settled"});
    for (const InvoiceHeader& h : m_storage.vendors().allInvoices(vendor)) {
        invoices.text(h.invno).text(h.saleman).text(h.invdate).text(h.arno);
        // Invoice names are stored with codes such as $2F for a slash, and readableName turns them
        // back for the reader.
        invoices.text(readableName(h.arname)).text(h.address).text(h.currency).text(h.remark);
        invoices.number(h.discount).number(h.discpct).number(h.addcharge).number(h.charpct);
        invoices.number(h.invamt).whole(h.isCustomer).whole(h.deleted).whole(h.settled).endRow();
    }

    CsvWriter lines;
    header(lines, {"invno", "itemno", "inno", "inname", "unit", "qty", "price", "discount",
                   "dealerdisc", "amount"});
    for (const InvoiceLine& l : m_storage.vendors().allInvoiceLines(vendor)) {
        // Item numbers on invoice lines need readableStockText, which also turns ".." into a
        // slash.
        lines.text(l.invno).whole(l.itemno).text(readableStockText(l.inno));
        lines.text(readableName(l.inname)).text(l.unit).number(l.qty).number(l.price);
        lines.number(l.discount).number(l.dealerdisc).number(l.amount).endRow();
    }

    std::ostringstream out;
    // The flag tells Poco that the output can seek, which a string stream can.
    Poco::Zip::Compress zip(out, true);
    const Poco::DateTime now;
    // The pairs hold pointers, so the loop does not copy the CSV texts. A single time stamp is
    // used for the four entries.
    for (const auto& [name, csv] :
         {std::pair{"customers.csv", &customers}, std::pair{"stock.csv", &stock},
          std::pair{"invoices.csv", &invoices}, std::pair{"invoice_lines.csv", &lines}}) {
        std::istringstream content(csv->content());
        zip.addFile(content, now, Poco::Path(name, Poco::Path::PATH_UNIX));
    }
    // Writes the zip's central directory; without it the text returned below would not be a
    // complete archive.
    zip.close();
    return out.str();
}

Answer VendorCommands::exportVendorData(const Form&, const Caller& caller) {
    m_access.require(caller, "chgCompInfo");
    auto vendor = m_storage.accounts().vendorByNumber(caller.vendor);
    if (!vendor)
        return authError();
    Answer answer{200, "application/zip", exportZip(vendor->number), {}, false};
    // Makes a browser save the answer as a file: vendor 12 gets "12-data.zip".
    answer.headers.emplace_back("Content-Disposition",
                                "attachment; filename=\"" + vendor->number + "-data.zip\"");
    // Tells browsers and proxies to keep no copy of the customer and invoice data.
    answer.headers.emplace_back("Cache-Control", "no-store");
    return answer;
}

} // namespace solk
