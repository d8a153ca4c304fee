/*
 * Lists, searches, saves and deletes the customers of the caller's vendor. Lists and searches turn
 * the fixsalemen field into a salesman through Access, pass him to storage, where an empty name
 * stands for the whole vendor, and send the result through customersAnswer. Deleting and saving
 * instead require a permission and hand storage the caller's customer scope, so storage can still
 * turn the change down. The search commands grow out of the kinds table, which also decodes
 * searchtype.
 */
#include "commands/CustomerCommands.h"

#include "commands/CommandHelpers.h"
#include "common/OrderRules.h"
#include "http/JsonWriter.h"

namespace solk {

using commands::flag;
using commands::isInteger;
using commands::status;

namespace {

struct Kind {
    std::string_view name;
    CustomerField field;
};

// Each entry yields a customersearch command and a valid searchtype. Its name is also the form
// field that holds the search text. The refusal text in customerSearch lists the names by hand, so
// a new entry must be added there too.
constexpr Kind kinds[] = {
    {"number", CustomerField::Number}, {"name", CustomerField::Name}, {"tel", CustomerField::Tel},
    {"mobile", CustomerField::Mobile}, {"area", CustomerField::Area}, {"attn", CustomerField::Attn},
};

// The reverse look-up of the table; the fallback is reached only by a field that has no entry in
// kinds.
std::string_view kindName(CustomerField field) {
    for (const Kind& k : kinds)
        if (k.field == field)
            return k.name;
    return "number";
}

Answer customersAnswer(const std::vector<Customer>& customers) {
    JsonWriter json;
    json.beginObject().key("customer").beginArray();
    for (const Customer& c : customers) {
        json.beginObject();
        json.key("number").value(c.number);
        json.key("name").value(c.name);
        json.key("area").value(c.area);
        json.key("address").value(c.address);
        json.key("street").value(c.street);
        json.key("pcode").value(c.pcode);
        json.key("attn").value(c.attn);
        json.key("tel1").value(c.tel1);
        json.key("fax").value(c.fax);
        json.key("email").value(c.email);
        json.key("URL").value(c.url);
        json.key("currency").value(c.currency);
        json.key("mobile").value(c.mobile);
        json.key("remark").value(c.remark);
        json.key("creditterm").value(c.creditterm);
        json.key("creditltd").value(c.creditltd);
        json.key("discount").value(c.discount);
        json.key("balance").value(c.balance);
        // Sent as text, "1" or "0". The two keys after it are constants that do not come from the
        // customer record.
        json.key("isActive").value(c.isactive ? "1" : "0");
        json.key("isChecked").value("0");
        json.key("isExpand").value("0");
        json.key("customerid").value(c.customerid);
        json.key("fixsalemen").value(c.fixsalemen);
        json.endObject();
    }
    json.endArray().endObject();
    return Answer::json(json.take());
}

// The name both picks the field and appears in the refusal, so the client learns which amount was
// wrong.
double amount(const Form& form, std::string_view name) {
    return commands::number(form.get(name), name);
}

SaveMode saveMode(const Form& form) {
    // The mode is not among the required fields of addcustomer, so a missing one is normal and
    // counts the same as an empty one. The comparison is exact: "Add" is refused.
    const std::string* mode = form.find("mode");
    if (!mode || mode->empty())
        return SaveMode::InsertOrUpdate;
    if (*mode == "add")
        return SaveMode::InsertOnly;
    if (*mode == "modify")
        return SaveMode::UpdateOnly;
    throw FormError("mode must be add or modify");
}

} // namespace

CustomerCommands::CustomerCommands(Storage& storage, Access& access)
    : m_storage(storage), m_access(access) {}

void CustomerCommands::addTo(CommandTable& table) {
    auto all = [this](bool fixedOnly) -> Handler {
        return [this, fixedOnly](const Form& form, const Caller& caller) {
            return getAllCustomer(fixedOnly, form, caller);
        };
    };
    // An empty kind means that the search field is not known at registration and has to be read
    // from searchtype with each request.
    auto search = [this](std::optional<CustomerField> kind) -> Handler {
        return [this, kind](const Form& form, const Caller& caller) {
            return customerSearch(kind, form, caller);
        };
    };
    table.insert({
        {"getallcustomer", {true, {"fixsalemen"}, all(false)}},
        {"getallcustomer80", {true, {"fixsalemen"}, all(true)}},
        {"customermatch80", {true, {"fixsalemen", "searchtype"}, search(std::nullopt)}},
        {"getonecustomer", {true, {"number"}, handler(this, &CustomerCommands::getOneCustomer)}},
        {"deleteonecustomer",
         {true, {"number"}, handler(this, &CustomerCommands::deleteOneCustomer)}},
        {"getmaxcustomerno", {true, {}, handler(this, &CustomerCommands::getMaxCustomerNo)}},
        {"addcustomer",
         {true,
          {"number",   "name",       "area",      "address", "street",   "pcode",   "tel1",
           "fax",      "email",      "URL",       "attn",    "currency", "mobile",  "fixsalemen",
           "discount", "creditterm", "creditltd", "balance", "remark",   "isactive"},
          handler(this, &CustomerCommands::addCustomer)}},
        {"getcustomerarea", {true, {}, handler(this, &CustomerCommands::getCustomerArea)}},
    });
    // The entry for tel becomes customersearchtel and requires a tel field. These commands must
    // carry searchtype as well, though their kind is already fixed and the handler does not read
    // it.
    for (const Kind& k : kinds)
        table.insert({"customersearch" + std::string(k.name),
                      Command{true, {"fixsalemen", "searchtype", k.name}, search(k.field)}});
}

// When the salesman resolves to ADMIN, getallcustomer passes an empty name and gets the whole
// vendor, while getallcustomer80 passes "ADMIN" itself. Any other salesman is passed on by name in
// both.
Answer CustomerCommands::getAllCustomer(bool fixedOnly, const Form& form, const Caller& caller) {
    const std::string saleman = m_access.salesmanFor(caller, form.get("fixsalemen"));
    // ADMIN's list is the vendor's; the "80" lists are the customers fixed to the one named.
    return customersAnswer(
        m_storage.customers().all(caller.vendor, !fixedOnly && saleman == "ADMIN" ? "" : saleman));
}

Answer CustomerCommands::customerSearch(std::optional<CustomerField> kind, const Form& form,
                                        const Caller& caller) {
    const std::string saleman = m_access.salesmanFor(caller, form.get("fixsalemen"));
    // Must be taken before kind is filled in below; afterwards kind is always set and the "80"
    // search would lose its restriction.
    const bool fixedOnly = !kind;
    if (!kind) {
        const std::string& type = form.get("searchtype");
        for (const Kind& k : kinds)
            if (k.name == type)
                kind = k.field;
        if (!kind)
            throw FormError("searchtype must be number, name, tel, mobile, area or attn");
    }
    const std::string& text = form.get(kindName(*kind));
    return customersAnswer(m_storage.customers().matching(
        caller.vendor, !fixedOnly && saleman == "ADMIN" ? "" : saleman, *kind, text));
}

Answer CustomerCommands::getOneCustomer(const Form& form, const Caller& caller) {
    std::vector<Customer> found;
    // The look-up goes through Access and not straight to storage, so it is made for this caller
    // and not just for his vendor. No match gives an empty list.
    if (auto c = m_access.customer(caller, form.get("number")))
        found.push_back(std::move(*c));
    return customersAnswer(found);
}

Answer CustomerCommands::deleteOneCustomer(const Form& form, const Caller& caller) {
    m_access.require(caller, "delCust");
    return status(m_storage.customers().remove(caller.vendor, form.get("number"),
                                               Access::customerScopeOf(caller)));
}

Answer CustomerCommands::getMaxCustomerNo(const Form&, const Caller& caller) {
    return Answer::text(m_storage.customers().maxNumber(caller.vendor));
}

Answer CustomerCommands::addCustomer(const Form& form, const Caller& caller) {
    // The whole form is read and checked before the permission check and the save, so a bad field
    // throws with nothing written.
    Customer c;
    c.number = form.get("number");
    if (c.number.empty())
        throw FormError("number must not be empty");
    c.name = form.get("name");
    c.area = form.get("area");
    c.address = form.get("address");
    c.street = form.get("street");
    c.pcode = form.get("pcode");
    c.tel1 = form.get("tel1");
    c.fax = form.get("fax");
    c.email = form.get("email");
    c.url = form.get("URL");
    c.attn = form.get("attn");
    c.currency = form.get("currency");
    c.mobile = form.get("mobile");
    c.remark = form.get("remark");
    c.discount = amount(form, "discount");
    c.creditltd = amount(form, "creditltd");
    c.balance = amount(form, "balance");
    // Unlike the amounts, this may be empty and then counts as 0. Otherwise isInteger allows at
    // most nine digits, so stoll cannot overflow: "30" gives 30 and "30.5" is refused.
    const std::string& term = form.get("creditterm");
    if (!term.empty() && !isInteger(term))
        throw FormError("creditterm must be a whole number");
    c.creditterm = term.empty() ? 0 : std::stoll(term);
    c.isactive = flag(form, "isactive") == 1;
    // ADMIN may leave a customer unfixed; anyone else fixes new customers to himself.
    const std::string& fixed = form.get("fixsalemen");
    // An empty field skips salesmanFor only for ADMIN. From anyone else even an empty field goes
    // through it.
    c.fixsalemen = fixed.empty() && caller.isAdmin() ? "" : m_access.salesmanFor(caller, fixed);

    // "add" never overwrites and "modify" never inserts; without a mode the number decides.
    const SaveMode mode = saveMode(form);
    // Decides which permission applies. The look-up is made with an empty salesman, so a number
    // already used for another salesman's customer counts as a change and needs modCust. With an
    // explicit mode no look-up is made.
    const bool adding = mode == SaveMode::InsertOrUpdate
                            ? !m_storage.customers().find(caller.vendor, c.number, "").has_value()
                            : mode == SaveMode::InsertOnly;
    m_access.require(caller, adding ? "addCust" : "modCust");
    // The scope and mode go along because storage has the last word: a refused save answers status
    // 0, and any other result answers status 1.
    const SaveResult saved =
        m_storage.customers().save(caller.vendor, c, Access::customerScopeOf(caller), mode);
    return status(saved != SaveResult::Refused);
}

Answer CustomerCommands::getCustomerArea(const Form&, const Caller& caller) {
    JsonWriter json;
    json.beginObject().key("customer").beginArray();
    for (const std::string& area : m_storage.customers().areas(caller.vendor))
        json.beginObject().key("area").value(area).endObject();
    json.endArray().endObject();
    return Answer::json(json.take());
}

} // namespace solk
