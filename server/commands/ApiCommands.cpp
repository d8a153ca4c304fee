/*
 * Gathers the command groups into one table and runs one command per request. The constructor lets
 * each group add its entries to m_commands; run finds the entry, authenticates the caller if the
 * entry needs it, reads the listed fields and calls the handler. AccessRefused from a handler ends
 * here as the authentication error, while other exceptions, such as FormError, pass on to the code
 * that called run.
 */
#include "commands/ApiCommands.h"

#include "commands/CommandHelpers.h"
#include "common/Credentials.h"

namespace solk {

ApiCommands::ApiCommands(Storage& storage, const PictureStore* pictures, const PrintTicket& tickets,
                         Mailer* mailer)
    : m_storage(storage), m_access(storage), m_accounts(storage, m_access),
      m_catalogue(storage, m_access, pictures), m_brands(storage, m_access, pictures),
      m_adverts(storage, m_access, pictures), m_logos(storage, m_access, pictures),
      m_customers(storage, m_access), m_orders(storage, m_access, tickets),
      m_stock(storage, m_access), m_typeGroups(storage, m_access), m_registration(storage, mailer) {
    m_accounts.addTo(m_commands);
    m_catalogue.addTo(m_commands);
    m_brands.addTo(m_commands);
    m_adverts.addTo(m_commands);
    m_logos.addTo(m_commands);
    m_customers.addTo(m_commands);
    m_orders.addTo(m_commands);
    m_stock.addTo(m_commands);
    m_typeGroups.addTo(m_commands);
    m_registration.addTo(m_commands);
    // Made now, so that the first refused sign-in takes no longer than the others.
    Credentials::dummyHash();
}

bool ApiCommands::knows(std::string_view command) const {
    return m_commands.find(command) != m_commands.end();
}

// Fills in the caller only on success, so after a failure the registration's check starts from a
// caller that has just its address set.
bool ApiCommands::authenticate(const Form& form, Caller& caller) {
    const std::string* token = form.find("api_token");
    const std::string* vendor = form.find("vendor");
    if (!token || !vendor || token->empty())
        return false;
    const std::string digest = Credentials::tokenDigest(*token);
    auto owner = m_storage.accounts().tokenOwner(digest);
    // A known token counts only together with the vendor it was issued for.
    if (!owner || owner->vendor != *vendor)
        return false;
    caller.vendor = owner->vendor;
    caller.saleman = owner->saleman;
    caller.tokenDigest = digest;
    return true;
}

Answer ApiCommands::run(std::string_view command, const Form& form,
                        const std::string& clientAddress) {
    auto it = m_commands.find(command);
    if (it == m_commands.end())
        return Answer::text("unknown command", 404);
    const Command& cmd = it->second;
    Caller caller;
    caller.address = clientAddress;
    // The registration is asked only when the sign-in token fails, and it is given the command's
    // name as well.
    if (cmd.needsToken && !authenticate(form, caller) &&
        !m_registration.authenticate(command, form, caller)) {
        // Tells the application that it has to sign in again, unlike a refused right.
        Answer answer = commands::authError();
        answer.headers.emplace_back("WWW-Authenticate", R"(Bearer error="invalid_token")");
        return answer;
    }
    // Reading the fields first means that an exception get raises for one of them comes before the
    // handler has changed anything.
    for (auto field : cmd.fields)
        form.get(field);
    try {
        return cmd.handler(form, caller);
    } catch (const AccessRefused&) {
        return commands::authError();
    }
}

} // namespace solk
