#pragma once

#include "commands/Access.h"
#include "commands/CommandTable.h"
#include "storage/Storage.h"

namespace solk {

// The setup pages: salesmen and customer accounts, the salesman a customer account is fixed to,
// the vendor's currency and what customers may see, and a salesman's sign-in state.
class SetupCommands {
public:
    SetupCommands(Storage& storage, Access& access);
    void addTo(CommandTable& table);

private:
    Answer getAllSaleman(const Form&, const Caller& caller);
    Answer getAllUser(const Form&, const Caller& caller);
    Answer getCustomerFixSaleman(const Form& form, const Caller& caller);
    Answer updateCustomerSaleman(const Form& form, const Caller& caller);
    Answer updateUserCurrency(const Form& form, const Caller& caller);
    Answer setVendorViewPermission(const Form& form, const Caller& caller);
    Answer getSaleLoginState(const Form& form, const Caller& caller);

    Storage& m_storage;
    Access& m_access;
};

} // namespace solk
