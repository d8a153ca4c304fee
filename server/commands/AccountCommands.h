/*
 * Declares the account handlers, which addTo registers bound to this object, so the object must
 * outlive the use of the table. It refers to the Storage and Access given to it without owning
 * them, and they must outlive it too.
 */
#pragma once

#include "commands/Access.h"
#include "commands/CommandTable.h"
#include "commands/SignInThrottle.h"
#include "storage/Storage.h"

namespace solk {

// Sign-in, sign-out, passwords, the vendor record, number series, permissions and notices.
class AccountCommands {
public:
    AccountCommands(Storage& storage, Access& access);
    void addTo(CommandTable& table);

private:
    Answer getUserId(const Form& form, const Caller&);
    Answer custLogin(const Form& form, const Caller& caller);
    Answer logout(const Form&, const Caller& caller);
    Answer setPassword(const Form& form, const Caller& caller);
    Answer getOneVendor(const Form&, const Caller& caller);
    Answer getSysNumber(const Form& form, const Caller& caller);
    Answer addSysNumber(const Form& form, const Caller& caller);
    Answer getAllowFunction(const Form& form, const Caller& caller);
    Answer setAllowFunction(const Form& form, const Caller& caller);
    Answer getNotice(const Form& form, const Caller& caller);
    Answer deleteNotice(const Form& form, const Caller& caller);
    Answer sendNotice(const Form& form, const Caller& caller);

    Storage& m_storage;
    Access& m_access;
    // Lives as long as the object, so that failed sign-ins carry over from one request to the
    // next; custLogin alone uses it.
    SignInThrottle m_throttle;
};

} // namespace solk
