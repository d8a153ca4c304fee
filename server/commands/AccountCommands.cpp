/*
 * Answers the account commands: the handlers read the form, check the caller, work through
 * m_storage.accounts() and answer JSON, plain text or a status. addTo puts them in the command
 * table, from which ApiCommands::run calls them, after authenticating the caller where the entry
 * asks for it. custLogin hands out a token and stores its digest; on later requests the digest
 * arrives in the Caller, where logout and setPassword use it to pick out the current sign-in.
 */
#include "commands/AccountCommands.h"

#include "commands/CommandHelpers.h"
#include "common/Credentials.h"
#include "common/OrderRules.h"
#include "http/JsonWriter.h"
#include "pictures/PictureStore.h"

namespace solk {

using commands::authError;
using commands::isInteger;
using commands::statusOk;
using commands::upper;

AccountCommands::AccountCommands(Storage& storage, Access& access)
    : m_storage(storage), m_access(access), m_throttle(storage.clock()) {}

// Each entry holds whether a token is needed, the form fields the command takes and its handler.
// getuserid and custlogin are the two that need no token, since they come before there is one.
void AccountCommands::addTo(CommandTable& table) {
    table.insert({
        {"getuserid", {false, {"name", "appno"}, handler(this, &AccountCommands::getUserId)}},
        {"custlogin",
         {false,
          {"auth_name", "custid", "auth_sale", "auth_password", "vendor"},
          handler(this, &AccountCommands::custLogin)}},
        {"logout", {true, {}, handler(this, &AccountCommands::logout)}},
        {"setpassword", {true, {"number", "pwd"}, handler(this, &AccountCommands::setPassword)}},
        {"custgetonevendorbyid", {true, {}, handler(this, &AccountCommands::getOneVendor)}},
        {"getsysnumber", {true, {"sale", "custid"}, handler(this, &AccountCommands::getSysNumber)}},
        {"addsysnumber",
         {true,
          {"SaleInvoiceNo", "SaleOrderNo", "PurchaseOrderNo", "QuotationNo", "VendorInvoiceNo",
           "sale", "custid"},
          handler(this, &AccountCommands::addSysNumber)}},
        {"getallowfunction", {true, {"sale"}, handler(this, &AccountCommands::getAllowFunction)}},
        {"setallowfunction", {true, {"sale"}, handler(this, &AccountCommands::setAllowFunction)}},
        {"getnotice", {true, {"msg", "sale"}, handler(this, &AccountCommands::getNotice)}},
        {"deletenotice", {true, {"msg", "sale"}, handler(this, &AccountCommands::deleteNotice)}},
        {"sendnotice",
         {true, {"msg", "invno", "custid"}, handler(this, &AccountCommands::sendNotice)}},
    });
    // setAllowFunction reads one field per permission name, so the fields come from the same array
    // and cannot drift from it. This has to follow the insert, which creates the entry.
    for (auto name : Permissions::names)
        table["setallowfunction"].fields.push_back(name);
}

// Runs before sign-in, so the vendor is found by account name alone. An unknown account is
// answered with empty text, a known one with a single object inside the userid array.
Answer AccountCommands::getUserId(const Form& form, const Caller&) {
    if (!isInteger(form.get("appno")))
        throw FormError("appno must be a whole number");
    auto vendor = m_storage.accounts().vendorByAccount(upper(form.get("name")));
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

// Signs a salesman in. The order matters: the throttle is asked first, then the password is
// verified, and only after that is the throttle told of the success and a token made and recorded.
Answer AccountCommands::custLogin(const Form& form, const Caller& caller) {
    const std::string account = upper(form.get("auth_name"));
    const std::string saleman = upper(form.get("auth_sale"));
    const std::string& password = form.get("auth_password");

    // Forms never carry NUL, so no two pairs share a key.
    const std::string throttleKey = account + '\0' + saleman;
    // A positive result is the number of seconds still to wait, and the request ends before any
    // lookup or password verification. A wait of 30 gives status 429, "try again in 30 seconds"
    // and a Retry-After header of 30.
    if (const std::int64_t wait = m_throttle.begin(throttleKey, caller.address); wait > 0) {
        Answer answer = Answer::text(
            "too many failed sign-ins: try again in " + std::to_string(wait) + " seconds", 429);
        answer.headers.emplace_back("Retry-After", std::to_string(wait));
        return answer;
    }

    // Every refusal costs one password verification, so timing tells nothing.
    std::optional<SalesmanRecord> salesman;
    // The vendor number in the form must belong to the account as well. A mismatch leaves salesman
    // empty, just as an unknown account or salesman does, so all three take the same path below.
    if (auto vendor = m_storage.accounts().vendorByAccount(account);
        vendor && vendor->number == form.get("vendor"))
        salesman = m_storage.accounts().salesman(vendor->number, saleman);
    // The verification must stay on the left of the &&: with salesman tested first, an unknown one
    // would skip the hashing and be answered sooner. The test on the right keeps a match with the
    // dummy hash from signing anyone in, and it makes salesman certain to be set in the code
    // below.
    const bool verified =
        Credentials::verifyPassword(salesman ? salesman->passwordHash : Credentials::dummyHash(),
                                    password) &&
        salesman;
    // The same empty object answers a wrong vendor, salesman or password, so the answer does not
    // tell which of them was wrong. It returns before succeeded is called.
    if (!verified)
        return Answer::json("{}");
    m_throttle.succeeded(throttleKey, caller.address);

    // The token itself goes only into the answer; storage gets the digest, which
    // ApiCommands::authenticate computes again from api_token on later requests.
    const std::string token = Credentials::newToken();
    m_storage.accounts().recordSignIn(salesman->vendor, salesman->number,
                                      Credentials::tokenDigest(token));
    // The copath key is the one that may be missing: a folder "tolv" goes out as "tolv/", while a
    // value that isCopath turns down is left out.
    JsonWriter json;
    json.beginObject();
    json.key("number").value(salesman->number);
    json.key("name").value(salesman->name);
    // The first seven characters of a date written YYYY-MM-DD are its year and month, which is the
    // period monthSales adds up.
    json.key("MTDSale").value(m_storage.orders().monthSales(salesman->vendor, salesman->number,
                                                            localDate(0).substr(0, 7)));
    json.key("api_token").value(token);
    json.key("Logined").value(1);
    // The vendor's picture folder, so that the application looks for its pictures there.
    if (auto vendor = m_storage.accounts().vendorByNumber(salesman->vendor);
        vendor && isCopath(vendor->copath))
        json.key("copath").value(vendor->copath + "/");
    json.endObject();
    return Answer::json(json.text());
}

// Works from the digest of the token this request came with, so it needs neither the token's text
// nor a form field.
Answer AccountCommands::logout(const Form&, const Caller& caller) {
    m_storage.accounts().revokeToken(caller.tokenDigest);
    return statusOk();
}

// Both checks apply: salesmanFor lets anyone but ADMIN name only himself, and chgpwd is then
// needed even for his own password. ADMIN passes both, provided the salesman exists.
Answer AccountCommands::setPassword(const Form& form, const Caller& caller) {
    const std::string target = m_access.salesmanFor(caller, form.get("number"));
    m_access.require(caller, "chgpwd");
    const std::string& password = form.get("pwd");
    if (password.empty())
        throw FormError("pwd must not be empty");
    // Whoever changes his own password stays signed in on this device; everywhere else the
    // salesman signs in again.
    const std::string kept = target == caller.saleman ? caller.tokenDigest : std::string();
    // salesmanFor does not look up a caller who names himself, and ADMIN's target was looked up in
    // a separate call, so a missing salesman still has to be answered here.
    if (!m_storage.accounts().changePassword(caller.vendor, target,
                                             Credentials::hashPassword(password), kept))
        throw FormError("unknown salesman");
    return statusOk();
}

// The vendor comes from the authenticated caller, so a request can read only its own vendor's
// record. Note that logoname goes out under the key picturename.
Answer AccountCommands::getOneVendor(const Form&, const Caller& caller) {
    auto v = m_storage.accounts().vendorByNumber(caller.vendor);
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

// ADMIN has no exception here: each salesman reads only his own series. A salesman without one
// gets the JSON value null, which differs from the authentication error for naming someone else.
Answer AccountCommands::getSysNumber(const Form& form, const Caller& caller) {
    if (upper(form.get("sale")) != caller.saleman)
        return authError();
    auto s = m_storage.accounts().numberSeries(caller.vendor, caller.saleman);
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

// Stores all five numbers together under the caller's own number, so a client that changes one has
// to send the other four as well. They are handled as text, which keeps leading zeros.
Answer AccountCommands::addSysNumber(const Form& form, const Caller& caller) {
    if (upper(form.get("sale")) != caller.saleman)
        return authError();
    NumberSeries s;
    s.saleman = caller.saleman;
    s.saleinvoiceno = form.get("SaleInvoiceNo");
    s.saleorderno = form.get("SaleOrderNo");
    s.purchaseorderno = form.get("PurchaseOrderNo");
    s.quotationno = form.get("QuotationNo");
    s.vendorinvoiceno = form.get("VendorInvoiceNo");
    m_storage.accounts().putNumberSeries(caller.vendor, s);
    return statusOk();
}

// ADMIN may read anyone's permissions, others only their own. Unlike salesmanFor, a name without a
// permissions record is answered with empty text, not with a form error.
Answer AccountCommands::getAllowFunction(const Form& form, const Caller& caller) {
    const std::string saleman = upper(form.get("sale"));
    if (saleman != caller.saleman && !caller.isAdmin())
        return authError();
    auto p = m_storage.accounts().permissions(caller.vendor, saleman);
    if (!p)
        return Answer::text("");
    JsonWriter json;
    json.beginObject().key("allow").beginArray().beginObject();
    json.key("saleman").value(p->saleman);
    // The position links the two arrays: flags[i] belongs to names[i]. Flags go out as 1 or 0, the
    // same values setAllowFunction takes in.
    for (std::size_t i = 0; i < p->flags.size(); ++i)
        json.key(Permissions::names[i]).value(p->flags[i] ? 1 : 0);
    json.endObject().endArray().endObject();
    return Answer::json(json.text());
}

// Replaces a salesman's whole set of flags; only ADMIN may. Nothing is stored until each flag and
// the salesman have been checked, so a bad request leaves the earlier permissions as they were.
Answer AccountCommands::setAllowFunction(const Form& form, const Caller& caller) {
    if (!caller.isAdmin())
        return authError();
    Permissions p;
    p.saleman = upper(form.get("sale"));
    for (std::size_t i = 0; i < p.flags.size(); ++i) {
        const std::string& flag = form.get(Permissions::names[i]);
        // Anything but these two texts is refused, so an empty or misspelt value is not quietly
        // taken as a withdrawn permission.
        if (flag != "1" && flag != "0")
            throw FormError(std::string(Permissions::names[i]) + " must be 1 or 0");
        p.flags[i] = flag == "1";
    }
    // Keeps permissions from being stored for a number that is no salesman of this vendor.
    if (!m_storage.accounts().salesman(caller.vendor, p.saleman))
        throw FormError("unknown salesman");
    m_storage.accounts().putPermissions(caller.vendor, p);
    return statusOk();
}

// Lists the caller's own notices and deletes none; the client clears them with deletenotice.
// Without notices the array is empty.
Answer AccountCommands::getNotice(const Form& form, const Caller& caller) {
    if (upper(form.get("sale")) != caller.saleman)
        return authError();
    JsonWriter json;
    json.beginObject().key("notice").beginArray();
    for (const Notice& n : m_storage.accounts().notices(caller.vendor, caller.saleman)) {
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

// Takes no notice id: it clears the caller's notices together.
Answer AccountCommands::deleteNotice(const Form& form, const Caller& caller) {
    if (upper(form.get("sale")) != caller.saleman)
        return authError();
    m_storage.accounts().deleteNotices(caller.vendor, caller.saleman);
    return statusOk();
}

// Tells the vendor's other salesmen to reload one kind of picture. The text is fixed and the kind
// checked, so a caller cannot send wording of his own.
Answer AccountCommands::sendNotice(const Form& form, const Caller& caller) {
    if (form.get("msg") != "Reload")
        throw FormError("msg must be Reload");
    const std::string& kind = form.get("invno");
    if (!isPictureKind(kind))
        throw FormError("invno must be a picture kind");
    Notice n;
    n.msg = "Reload";
    n.number = "ALL";
    // For this notice invno carries the picture kind, not an invoice number.
    n.invno = kind;
    m_storage.accounts().addNoticeForOthers(caller.vendor, caller.saleman, n);
    return statusOk();
}

} // namespace solk
