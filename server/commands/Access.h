#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "commands/CommandTable.h"
#include "storage/Storage.h"

namespace solk {

// Thrown by a handler for a request its caller may not make; answered as authentication errors
// are.
struct AccessRefused {};

// Who may reach what: the salesman a request names, the invoices he reaches and his permissions.
class Access {
public:
    explicit Access(Storage& storage) : m_storage(storage) {}

    // The salesman a `sale` field names, which must be the caller unless he is ADMIN.
    std::string salesmanFor(const Caller& caller, const std::string& sale);
    // One salesman's invoices; ADMIN's reach the whole vendor's.
    static InvoiceScope scopeOf(const Caller& caller, const std::string& saleman);
    // The customers a salesman reaches: ADMIN the whole vendor's (an empty filter), anyone else
    // the customers fixed to him.
    static std::string customerScopeOf(const Caller& caller);
    // The customer with that number, when the caller reaches him.
    std::optional<Customer> customer(const Caller& caller, const std::string& number);
    // Whether a record may name that customer number: an empty or unknown number, or a customer
    // the caller reaches.
    bool mayName(const Caller& caller, const std::string& number);
    bool may(const Caller& caller, std::string_view permission);
    // Throws AccessRefused without the permission.
    void require(const Caller& caller, std::string_view permission);

private:
    Storage& m_storage;
};

} // namespace solk
