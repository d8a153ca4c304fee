/*
 * Answers the setup requests of a signed-in caller, reading and writing accounts and customers
 * through the shared storage. Lookups are confined to the caller's own vendor, and customer
 * lookups further to the caller's customer scope. The handlers that write check rights and values
 * first and store last, so a refusal leaves the data unchanged.
 */
#include "commands/SetupCommands.h"

#include "commands/CommandHelpers.h"
#include "http/JsonWriter.h"

namespace solk {

using commands::authError;
using commands::flag;
using commands::statusNone;
using commands::statusOk;
using commands::upper;

SetupCommands::SetupCommands(Storage& storage, Access& access)
    : m_storage(storage), m_access(access) {}

void SetupCommands::addTo(CommandTable& table) {
    table.insert({
        {"getallsaleman", {true, {"custid"}, handler(this, &SetupCommands::getAllSaleman)}},
        {"getalluser", {true, {}, handler(this, &SetupCommands::getAllUser)}},
        {"getcustomerfixsaleman",
         {true, {"custid"}, handler(this, &SetupCommands::getCustomerFixSaleman)}},
        {"updatecustomersaleman",
         {true, {"fixsalemen", "custid"}, handler(this, &SetupCommands::updateCustomerSaleman)}},
        {"updateusercurrency",
         {true, {"currency", "name"}, handler(this, &SetupCommands::updateUserCurrency), true}},
        {"setvendorviewpermission",
         {true,
          {"number", "viewstock", "viewqty"},
          handler(this, &SetupCommands::setVendorViewPermission),
          true}},
        {"getsaleloginstate", {true, {"number"}, handler(this, &SetupCommands::getSaleLoginState)}},
    });
}

// Any caller gets the full list of salesmen, but another salesman's sign-in state reads 0 unless
// the caller is ADMIN. A 0 therefore does not prove that the salesman is signed out.
Answer SetupCommands::getAllSaleman(const Form&, const Caller& caller) {
    JsonWriter json;
    json.beginObject().key("sale").beginArray();
    for (const SalesmanRecord& s : m_storage.accounts().salesmen(caller.vendor)) {
        json.beginObject();
        json.key("number").value(s.number);
        json.key("name").value(s.name);
        // Who else is signed in is for ADMIN only, as with getsaleloginstate.
        json.key("Logined").value(caller.isAdmin() || s.number == caller.saleman ? s.logined : 0);
        json.endObject();
    }
    json.endArray().endObject();
    return Answer::json(json.text());
}

Answer SetupCommands::getAllUser(const Form&, const Caller& caller) {
    JsonWriter json;
    json.beginObject().key("user").beginArray();
    // The scope is applied in the query, so customers outside it are left out of the list without
    // notice.
    for (const Customer& c :
         m_storage.customers().accounts(caller.vendor, Access::customerScopeOf(caller))) {
        json.beginObject();
        json.key("number").value(c.number);
        json.key("customerid").value(c.customerid);
        json.key("name").value(c.name);
        json.endObject();
    }
    json.endArray().endObject();
    return Answer::json(json.text());
}

// An unknown account, one outside the caller's scope and one with no fixed salesman all give the
// same empty text.
Answer SetupCommands::getCustomerFixSaleman(const Form& form, const Caller& caller) {
    auto customer = m_storage.customers().byAccount(caller.vendor, form.get("custid"),
                                                    Access::customerScopeOf(caller));
    return Answer::text(customer ? customer->fixsalemen : std::string());
}

Answer SetupCommands::updateCustomerSaleman(const Form& form, const Caller& caller) {
    // Removing the salesman names nobody, which only ADMIN may do; anyone else may name only
    // himself.
    const std::string& named = form.get("fixsalemen");
    if (named.empty() && !caller.isAdmin())
        throw AccessRefused{};
    const std::string saleman = named.empty() ? std::string() : m_access.salesmanFor(caller, named);
    const std::string& account = form.get("custid");
    // This lookup applies the caller's scope, which setFixedSalesman is not given. Without it, a
    // salesman could change a customer he may not see.
    if (!m_storage.customers().byAccount(caller.vendor, account, Access::customerScopeOf(caller)))
        return statusNone();
    return commands::status(
        m_storage.customers().setFixedSalesman(caller.vendor, account, saleman));
}

// Needs the right to change settings and also the vendor's own account name. The name sent is put
// in upper case before comparing, so its case does not matter.
Answer SetupCommands::updateUserCurrency(const Form& form, const Caller& caller) {
    m_access.require(caller, "chgSysSetting");
    auto vendor = m_storage.accounts().vendorByNumber(caller.vendor);
    if (!vendor || upper(form.get("name")) != vendor->account)
        throw AccessRefused{};
    // Unlike the name, the code is not converted: EUR passes, while eur and EURO are refused.
    const std::string& code = form.get("currency");
    if (code.size() != 3 ||
        !std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        throw FormError("currency must be a three-letter code");
    m_storage.accounts().setVendorCurrency(caller.vendor, code);
    return statusOk();
}

Answer SetupCommands::setVendorViewPermission(const Form& form, const Caller& caller) {
    m_access.require(caller, "chgSysSetting");
    // The number is a cross-check; the write below uses the caller's vendor.
    if (form.get("number") != caller.vendor)
        throw AccessRefused{};
    // Both flags are read before the write, so one call stores the two together.
    const int viewstock = flag(form, "viewstock");
    const int viewqty = flag(form, "viewqty");
    m_storage.accounts().setVendorView(caller.vendor, viewstock, viewqty);
    return Answer::text("1");
}

// Anyone but ADMIN gets the authentication error before the number is looked at, even when asking
// about himself.
Answer SetupCommands::getSaleLoginState(const Form& form, const Caller& caller) {
    if (!caller.isAdmin())
        return authError();
    return Answer::text(
        m_storage.accounts().signedIn(caller.vendor, upper(form.get("number"))) ? "1" : "0");
}

} // namespace solk
