/*
 * Declares the request handlers that list, search, read, add and delete customers, and addTo,
 * which is given the command table; the handlers share one storage and one access object.
 */
#pragma once

#include <optional>

#include "commands/Access.h"
#include "commands/CommandTable.h"
#include "storage/Storage.h"

namespace solk {

// The customers. A salesman other than ADMIN reaches only the customers fixed to him.
class CustomerCommands {
public:
    CustomerCommands(Storage& storage, Access& access);
    void addTo(CommandTable& table);

private:
    Answer getAllCustomer(bool fixedOnly, const Form& form, const Caller& caller);
    Answer customerSearch(std::optional<CustomerField> kind, const Form& form,
                          const Caller& caller);
    Answer getOneCustomer(const Form& form, const Caller& caller);
    Answer deleteOneCustomer(const Form& form, const Caller& caller);
    Answer getMaxCustomerNo(const Form&, const Caller& caller);
    Answer addCustomer(const Form& form, const Caller& caller);
    Answer getCustomerArea(const Form&, const Caller& caller);

    // Held by reference and not owned: the storage and the access object must outlive this one.
    Storage& m_storage;
    Access& m_access;
};

} // namespace solk
