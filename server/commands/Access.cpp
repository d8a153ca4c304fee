/*
 * Decides what a signed-in caller may reach, by comparing his salesman number and ADMIN status
 * with the request and by looking up customers and permissions under his own vendor. A refusal
 * leaves as AccessRefused, which ApiCommands::run turns into the authentication error.
 */
#include "commands/Access.h"

#include "commands/CommandHelpers.h"

namespace solk {

std::string Access::salesmanFor(const Caller& caller, const std::string& sale) {
    const std::string saleman = commands::upper(sale);
    if (saleman == caller.saleman)
        return saleman;
    if (!caller.isAdmin())
        throw AccessRefused{};
    // Only ADMIN gets this far, so anyone else meets the same refusal whether or not the salesman
    // exists.
    if (!m_storage.accounts().salesman(caller.vendor, saleman))
        throw FormError("unknown salesman");
    return saleman;
}

InvoiceScope Access::scopeOf(const Caller& caller, const std::string& saleman) {
    return {caller.vendor, saleman == "ADMIN" ? std::string() : saleman};
}

std::string Access::customerScopeOf(const Caller& caller) {
    return caller.isAdmin() ? std::string() : caller.saleman;
}

std::optional<Customer> Access::customer(const Caller& caller, const std::string& number) {
    return m_storage.customers().find(caller.vendor, number, customerScopeOf(caller));
}

bool Access::mayName(const Caller& caller, const std::string& number) {
    // The second lookup has an empty filter: it tells an unknown number, which may be named, from
    // a customer of the vendor outside the caller's reach, which may not.
    return number.empty() || customer(caller, number) ||
           !m_storage.customers().find(caller.vendor, number, "");
}

bool Access::may(const Caller& caller, std::string_view permission) {
    if (caller.isAdmin())
        return true;
    // A salesman without a permissions record has no permission at all.
    auto p = m_storage.accounts().permissions(caller.vendor, caller.saleman);
    return p && p->has(permission);
}

void Access::require(const Caller& caller, std::string_view permission) {
    if (!may(caller, permission))
        throw AccessRefused{};
}

} // namespace solk
