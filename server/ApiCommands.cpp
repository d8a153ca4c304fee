/*
 * Answers the application's named commands from a table that gives, for each, whether a token is
 * needed, which form fields it must carry and which method handles it. run() looks the command up,
 * settles who is calling, reads the required fields and only then hands over. custLogin issues the
 * token that later requests present, and authenticate turns it back into a vendor and a salesman.
 * Handlers behind the token take the vendor from that Caller and not from the form, which keeps a
 * request within its own vendor's data. Records come from and go to Storage, and answers are
 * mostly JSON.
 */
#include "ApiCommands.h"

#include <algorithm>
#include <array>

#include "Credentials.h"
#include "JsonWriter.h"

namespace solk {

namespace {

// Changes ASCII letters only and ignores the locale, so the bytes of other UTF-8 characters pass
// through unchanged. Account names and salesman numbers go through here before a lookup or
// comparison, which makes them independent of case as typed.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    return text;
}

// Accepts an optional minus and one to nine digits, a length that fits a 32-bit integer. Empty
// text, a lone "-" and a leading "+" are refused.
bool isInteger(const std::string& text) {
    std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    return text.size() > start && text.size() - start <= 9 &&
           std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// Used both for a token that does not hold and for a signed-in salesman who asks for something not
// his to see or change.
Answer authError() {
    return Answer::text(std::string(ApiCommands::authenticationError));
}

Answer statusOk() {
    return Answer::json(R"({"status":"1"})");
}

// The values sendNotice accepts in its `invno` field.
const std::array<std::string_view, 4> pictureKinds = {"stock", "promote", "band", "logo"};

} // namespace

ApiCommands::ApiCommands(Storage& storage) : m_storage(storage) {
    // Fields each command must carry besides the token fields.
    m_commands = {
        {"getuserid", {false, {"name", "appno"}, &ApiCommands::getUserId}},
        {"custlogin",
         {false,
          {"auth_name", "custid", "auth_sale", "auth_password", "vendor"},
          &ApiCommands::custLogin}},
        {"custgetonevendorbyid", {true, {}, &ApiCommands::getOneVendor}},
        {"getsysnumber", {true, {"sale", "custid"}, &ApiCommands::getSysNumber}},
        {"addsysnumber",
         {true,
          {"SaleInvoiceNo", "SaleOrderNo", "PurchaseOrderNo", "QuotationNo", "VendorInvoiceNo",
           "sale", "custid"},
          &ApiCommands::addSysNumber}},
        {"getallowfunction", {true, {"sale"}, &ApiCommands::getAllowFunction}},
        {"setallowfunction", {true, {"sale"}, &ApiCommands::setAllowFunction}},
        {"getnotice", {true, {"msg", "sale"}, &ApiCommands::getNotice}},
        {"deletenotice", {true, {"msg", "sale"}, &ApiCommands::deleteNotice}},
        {"sendnotice", {true, {"msg", "invno", "custid"}, &ApiCommands::sendNotice}},
        {"getalladv", {true, {}, &ApiCommands::getAllAdv}},
    };
    // The permission fields come from the same list that setAllowFunction reads, so a name added
    // there becomes required here too. The key must match the entry above: operator[] would
    // otherwise quietly create a new command.
    for (auto name : Permissions::names)
        m_commands["setallowfunction"].fields.push_back(name);
    // Made now, so that the first refused sign-in takes no longer than the others.
    Credentials::dummyHash();
}

bool ApiCommands::knows(std::string_view command) const {
    return m_commands.find(command) != m_commands.end();
}

// Storage is searched by the digest of the token, as custLogin records it. The caller is filled
// from the stored owner and only on success; on failure it stays as it was.
bool ApiCommands::authenticate(const Form& form, Caller& caller) {
    const std::string* token = form.find("api_token");
    const std::string* vendor = form.find("vendor");
    if (!token || !vendor || token->empty())
        return false;
    auto owner = m_storage.tokenOwner(Credentials::tokenDigest(*token));
    // A valid token is not enough: the vendor named in the form must be the one it was issued for.
    if (!owner || owner->vendor != *vendor)
        return false;
    caller.vendor = owner->vendor;
    caller.saleman = owner->saleman;
    return true;
}

Answer ApiCommands::run(std::string_view command, const Form& form) {
    auto it = m_commands.find(command);
    if (it == m_commands.end())
        return Answer::text("unknown command", 404);
    const Command& cmd = it->second;
    Caller caller;
    // The token comes before the field checks, so a caller without a valid one learns nothing
    // about which fields are lacking. Commands that need no token run with an empty Caller.
    if (cmd.needsToken && !authenticate(form, caller))
        return authError();
    // The values are dropped here; the reads serve to stop an incomplete request before its
    // handler has changed anything.
    for (auto field : cmd.fields)
        form.get(field);
    return (this->*cmd.handler)(form, caller);
}

// Finds a vendor by its account name before any sign-in, so there is no Caller to rely on. An
// unknown account gives an empty text and not an empty JSON list.
Answer ApiCommands::getUserId(const Form& form, const Caller&) {
    if (!isInteger(form.get("appno")))
        throw FormError("appno must be a whole number");
    auto vendor = m_storage.vendorByAccount(upper(form.get("name")));
    if (!vendor)
        return Answer::text("");
    JsonWriter json;
    json.beginObject().key("userid").beginArray().beginObject();
    json.key("number").value(vendor->number);
    json.key("logoname").value(vendor->logoname);
    json.key("currency").value(vendor->currency);
    json.endObject().endArray().endObject();
    return Answer::json(json.text());
}

// Signs a salesman in and hands out a new token. An unknown account, a vendor number that does not
// match it, an unknown salesman and a wrong password all end in the same "{}", so the answer does
// not tell which part was wrong.
Answer ApiCommands::custLogin(const Form& form, const Caller&) {
    const std::string saleman = upper(form.get("auth_sale"));
    const std::string& password = form.get("auth_password");

    // Every refusal costs one password verification, so timing tells nothing.
    std::optional<SalesmanRecord> salesman;
    if (auto vendor = m_storage.vendorByAccount(upper(form.get("auth_name")));
        vendor && vendor->number == form.get("vendor"))
        salesman = m_storage.salesman(vendor->number, saleman);
    // verifyPassword must stay on the left of &&: with the salesman tested first, the check would
    // be skipped for unknown ones. The test on the right also refuses a password that happens to
    // match the dummy hash, and it guarantees that `salesman` is set below.
    const bool verified =
        Credentials::verifyPassword(salesman ? salesman->passwordHash : Credentials::dummyHash(),
                                    password) &&
        salesman;
    if (!verified)
        return Answer::json("{}");

    const std::string token = Credentials::newToken();
    // Storage gets the digest, while the token itself goes into the answer. Recording comes first,
    // so that the token already works when the application receives it.
    m_storage.recordSignIn(salesman->vendor, salesman->number, Credentials::tokenDigest(token));
    JsonWriter json;
    json.beginObject();
    json.key("number").value(salesman->number);
    json.key("name").value(salesman->name);
    json.key("MTDSale").value(0.0); // no invoices are kept yet
    json.key("api_token").value(token);
    json.key("Logined").value(1);
    json.endObject();
    return Answer::json(json.text());
}

// Describes the vendor the token belongs to; the form is not consulted. The stored logoname goes
// out under the key "picturename".
Answer ApiCommands::getOneVendor(const Form&, const Caller& caller) {
    auto v = m_storage.vendorByNumber(caller.vendor);
    if (!v)
        return Answer::text("");
    JsonWriter json;
    json.beginObject();
    json.key("number").value(v->number);
    json.key("name").value(v->name);
    json.key("address").value(v->address);
    json.key("street").value(v->street);
    json.key("pcode").value(v->pcode);
    json.key("attn").value(v->attn);
    json.key("tel1").value(v->tel1);
    json.key("fax").value(v->fax);
    json.key("mobile").value(v->mobile);
    json.key("email").value(v->email);
    json.key("URL").value(v->url);
    json.key("discount").value(v->discount);
    json.key("balance").value(v->balance);
    json.key("viewstock").value(v->viewstock);
    json.key("viewqty").value(v->viewqty);
    json.key("currency").value(v->currency);
    json.key("picturename").value(v->logoname);
    json.endObject();
    return Answer::json(json.text());
}

Answer ApiCommands::getSysNumber(const Form& form, const Caller& caller) {
    // A salesman reads only his own series. ADMIN has no exception here, unlike in
    // getAllowFunction.
    if (upper(form.get("sale")) != caller.saleman)
        return authError();
    auto s = m_storage.numberSeries(caller.vendor, caller.saleman);
    // No series yet is answered with a JSON null, so the application still gets something it can
    // parse.
    if (!s)
        return Answer::json("null");
    JsonWriter json;
    json.beginObject();
    json.key("saleman").value(s->saleman);
    json.key("saleinvoiceno").value(s->saleinvoiceno);
    json.key("vendorinvoiceno").value(s->vendorinvoiceno);
    json.key("quotationno").value(s->quotationno);
    json.key("saleorderno").value(s->saleorderno);
    json.key("purchaseorderno").value(s->purchaseorderno);
    json.endObject();
    return Answer::json(json.text());
}

// Stores the five document numbers as one record, as the texts that were sent. They are not
// checked for being numeric or for running upwards.
Answer ApiCommands::addSysNumber(const Form& form, const Caller& caller) {
    if (upper(form.get("sale")) != caller.saleman)
        return authError();
    NumberSeries s;
    s.saleman = caller.saleman;
    s.saleinvoiceno = form.get("SaleInvoiceNo");
    s.saleorderno = form.get("SaleOrderNo");
    s.purchaseorderno = form.get("PurchaseOrderNo");
    s.quotationno = form.get("QuotationNo");
    s.vendorinvoiceno = form.get("VendorInvoiceNo");
    m_storage.putNumberSeries(caller.vendor, s);
    return statusOk();
}

Answer ApiCommands::getAllowFunction(const Form& form, const Caller& caller) {
    const std::string saleman = upper(form.get("sale"));
    // A salesman may read his own permissions, and ADMIN those of any salesman of the same vendor.
    if (saleman != caller.saleman && !caller.isAdmin())
        return authError();
    auto p = m_storage.permissions(caller.vendor, saleman);
    if (!p)
        return Answer::text("");
    JsonWriter json;
    json.beginObject().key("allow").beginArray().beginObject();
    json.key("saleman").value(p->saleman);
    // Flags and names are paired by position, here and in setAllowFunction. Reordering the names
    // without the stored flags would give permissions a different meaning.
    for (std::size_t i = 0; i < p->flags.size(); ++i)
        json.key(Permissions::names[i]).value(p->flags[i] ? 1 : 0);
    json.endObject().endArray().endObject();
    return Answer::json(json.text());
}

// Replaces a salesman's whole set of flags, for ADMIN only. Everything is checked before the one
// write at the end, so a refused request leaves the stored permissions as they were.
Answer ApiCommands::setAllowFunction(const Form& form, const Caller& caller) {
    if (!caller.isAdmin())
        return authError();
    Permissions p;
    p.saleman = upper(form.get("sale"));
    for (std::size_t i = 0; i < p.flags.size(); ++i) {
        const std::string& flag = form.get(Permissions::names[i]);
        // Only the exact texts "1" and "0" pass; "true" or an empty value is an error and not
        // taken as off.
        if (flag != "1" && flag != "0")
            throw FormError(std::string(Permissions::names[i]) + " must be 1 or 0");
        p.flags[i] = flag == "1";
    }
    // The lookup is limited to the caller's vendor, so a salesman of another vendor counts as
    // unknown.
    if (!m_storage.salesman(caller.vendor, p.saleman))
        throw FormError("unknown salesman");
    m_storage.putPermissions(caller.vendor, p);
    return statusOk();
}

Answer ApiCommands::getNotice(const Form& form, const Caller& caller) {
    if (upper(form.get("sale")) != caller.saleman)
        return authError();
    JsonWriter json;
    json.beginObject().key("notice").beginArray();
    // With no notices the loop adds nothing, and the answer is an object with an empty "notice"
    // list.
    for (const Notice& n : m_storage.notices(caller.vendor, caller.saleman)) {
        json.beginObject();
        json.key("id").value(n.id);
        json.key("msg").value(n.msg);
        json.key("number").value(n.number);
        json.key("customerid").value(n.customerid);
        json.key("customername").value(n.customername);
        json.key("invno").value(n.invno);
        json.endObject();
    }
    json.endArray().endObject();
    return Answer::json(json.text());
}

Answer ApiCommands::deleteNotice(const Form& form, const Caller& caller) {
    if (upper(form.get("sale")) != caller.saleman)
        return authError();
    // No notice id is involved: the vendor and the salesman alone say what to delete.
    m_storage.deleteNotices(caller.vendor, caller.saleman);
    return statusOk();
}

// Tells the vendor's other salesmen to reload one kind of picture. The kind travels in `invno`,
// and the sender is passed to storage along with the notice.
Answer ApiCommands::sendNotice(const Form& form, const Caller& caller) {
    if (form.get("msg") != "Reload")
        throw FormError("msg must be Reload");
    const std::string& kind = form.get("invno");
    if (std::find(pictureKinds.begin(), pictureKinds.end(), kind) == pictureKinds.end())
        throw FormError("invno must be a picture kind");
    Notice n;
    n.msg = "Reload";
    n.number = "ALL";
    n.invno = kind;
    m_storage.addNoticeForOthers(caller.vendor, caller.saleman, n);
    return statusOk();
}

// Lists the vendor's adverts. VendorID is the same in each entry, as it comes from the caller and
// not from the advert.
Answer ApiCommands::getAllAdv(const Form&, const Caller& caller) {
    JsonWriter json;
    json.beginObject().key("promote").beginArray();
    for (const Advert& a : m_storage.adverts(caller.vendor)) {
        json.beginObject();
        json.key("ImageName").value(a.imagename);
        json.key("number").value(a.number);
        json.key("VendorID").value(caller.vendor);
        json.endObject();
    }
    json.endArray().endObject();
    return Answer::json(json.text());
}

} // namespace solk
