#pragma once

#include <string_view>

#include "commands/CommandTable.h"
#include "commands/RequestLimits.h"
#include "mail/MailTexts.h"
#include "mail/Mailer.h"
#include "storage/Storage.h"

namespace solk {

// Registering a vendor and recovering its password, before anyone signs in: the name and address
// checks, the mailed verification codes, the new vendor and its administrator, and the
// registration token with which the new vendor's application seeds the account.
class RegistrationCommands {
public:
    // Check requests per client address, and per e-mail address where they carry one.
    static constexpr RequestRule checksPerClient{60, 10 * 60};
    static constexpr RequestRule checksPerAddress{20, 10 * 60};
    // Mail requests per e-mail address and per client address.
    static constexpr RequestRule mailsPerAddress{5, 60 * 60};
    static constexpr RequestRule mailsPerClient{10, 60 * 60};
    // Requests that try a code (register, resetpwd) per client address.
    static constexpr RequestRule codeTriesPerClient{30, 10 * 60};

    // `mailer` may be null: the mail requests are then refused.
    RegistrationCommands(Storage& storage, Mailer* mailer);
    void addTo(CommandTable& table);

    // Whether `command` may be sent with a registration token, and when the form carries a
    // valid one for its `vendor`, fills `caller` as the new vendor's administrator.
    bool authenticate(std::string_view command, const Form& form, Caller& caller);

private:
    Answer checkName(const Form& form, const Caller& caller);
    Answer checkEmail(const Form& form, const Caller& caller);
    Answer checkNameAndEmail(const Form& form, const Caller& caller);
    Answer sendRegisterMail(const Form& form, const Caller& caller);
    Answer sendResetMail(const Form& form, const Caller& caller);
    Answer getMaxVendor(const Form& form, const Caller& caller);
    Answer registerVendor(const Form& form, const Caller& caller);
    Answer addAdmin(const Form& form, const Caller& caller);
    Answer resetPassword(const Form& form, const Caller& caller);

    // The answer to a request over a limit; none when the request may go on.
    std::optional<Answer>
    limited(std::initializer_list<std::pair<const RequestRule*, std::string>> keys);
    Answer sendCode(CodePurpose purpose, const Form& form, const std::string& account,
                    const std::string& email);
    // The vendor of the form's `regtoken` when it is valid for the form's `vendor`.
    std::optional<std::string> tokenVendor(const Form& form);

    Storage& m_storage;
    Mailer* m_mailer;
    RequestLimits m_limits;
};

} // namespace solk
