#pragma once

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
    bool may(const Caller& caller, std::string_view permission);
    // Throws AccessRefused without the permission.
    void require(const Caller& caller, std::string_view permission);

private:
    Storage& m_storage;
};

} // namespace solk
