/*
 * Takes a new vendor from the first name check to a working administrator, and lets an
 * administrator who lost the password set a new one. A mailed code links the steps: sendCode keeps
 * it under purpose, account and address, and registerVendor or resetPassword must present the same
 * three with it. Registration then yields a token, which addAdmin and authenticate accept in place
 * of a sign-in. Account names are put in upper case and addresses in lower case at the start of
 * the handlers, so that limits, codes and lookups agree on the spelling.
 */
#include "commands/RegistrationCommands.h"

#include <sodium.h>

#include "commands/CommandHelpers.h"
#include "common/Credentials.h"
#include "http/JsonWriter.h"
#include "pictures/PictureStore.h"

namespace solk {

using commands::authError;
using commands::upper;

namespace {

// Changes the ASCII letters A to Z and leaves other bytes alone, so the result does not depend on
// the locale: 'A' is 65 and becomes 97, 'a'.
std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return text;
}

// The name goes into the mail, so it is one short line.
std::string accountField(const Form& form, std::string_view name) {
    // Length is counted in bytes, so a name with multi-byte characters reaches the limit of 100
    // with fewer characters.
    std::string account = upper(form.get(name));
    if (account.empty() || account.size() > 100 ||
        account.find_first_of("\t\r\n") != std::string::npos)
        throw FormError(std::string(name) + " must be one line of 1 to 100 bytes");
    return account;
}

std::string emailField(const Form& form, std::string_view name) {
    // Lower case comes first, so that the checked text is the same text used as limit key and code
    // key.
    std::string email = lower(form.get(name));
    if (!isMailAddress(email))
        throw FormError(std::string(name) + " must be a mail address");
    return email;
}

// Returns a reference into the form, so it is valid no longer than the form's own value. The
// password is not trimmed or changed in case.
const std::string& passwordField(const Form& form, std::string_view name) {
    const std::string& password = form.get(name);
    if (password.empty())
        throw FormError(std::string(name) + " must not be empty");
    return password;
}

// Six digits, each drawn evenly from 0 to 9 by libsodium. The code stays a string because leading
// zeros count: 004217 is not the same as 4217.
std::string newCode() {
    std::string code;
    for (int i = 0; i < 6; ++i)
        code += static_cast<char>('0' + randombytes_uniform(10));
    return code;
}

Answer count(std::int64_t n) {
    return Answer::text(std::to_string(n));
}

// The word is put between the quotes without escaping, so pass fixed words that need none, as the
// callers here do.
Answer refusal(const char* error) {
    return Answer::json(std::string(R"({"status":"0","error":")") + error + "\"}");
}

// Commands a registration token may be sent with, besides those that take it as a field.
bool takesRegistrationToken(std::string_view command) {
    return command == "requpdateadv" || command == "requpdatelogo";
}

} // namespace

// The limits run on the storage's clock, so both measure time alike. The mailer is kept as a
// pointer and must outlive this object unless it is null.
RegistrationCommands::RegistrationCommands(Storage& storage, Mailer* mailer)
    : m_storage(storage), m_mailer(mailer), m_limits(storage.clock()) {}

void RegistrationCommands::addTo(CommandTable& table) {
    using R = RegistrationCommands;
    // The handlers are bound to this object, so it must live as long as the table may call them.
    table.insert({
        {"checkcustomername", {false, {"name"}, handler(this, &R::checkName)}},
        {"checkcustomeremail", {false, {"email"}, handler(this, &R::checkEmail)}},
        {"checkvendornameandemail",
         {false, {"name", "email"}, handler(this, &R::checkNameAndEmail)}},
        // The code a client sends along (`verificode`) is never used: the server makes its own.
        {"sendregistermail",
         {false, {"mailto", "lang", "username"}, handler(this, &R::sendRegisterMail)}},
        {"sendgetpwdmail",
         {false, {"mailto", "lang", "username"}, handler(this, &R::sendResetMail)}},
        {"getmaxvendor", {false, {}, handler(this, &R::getMaxVendor)}},
        // The vendor number sent (`number`) is never used: the server assigns the next one.
        {"register",
         {false, {"name", "email", "password", "verificode"}, handler(this, &R::registerVendor)}},
        {"addcustsalemanadmin",
         {false, {"vendor", "password", "regtoken"}, handler(this, &R::addAdmin)}},
        {"resetpwd",
         {false, {"name", "pwd", "verificode", "email"}, handler(this, &R::resetPassword)}},
    });
}

// Asking also counts the request when there is room, so call it once per request. With
// checksPerClient at 60 in 600 seconds, a client whose 60th latest request was 580 seconds ago is
// told to wait 20 seconds, in the text and in Retry-After alike.
std::optional<Answer> RegistrationCommands::limited(
    std::initializer_list<std::pair<const RequestRule*, std::string>> keys) {
    const std::int64_t wait = m_limits.take(keys);
    if (wait == 0)
        return std::nullopt;
    Answer answer =
        Answer::text("too many requests: try again in " + std::to_string(wait) + " seconds", 429);
    answer.headers.emplace_back("Retry-After", std::to_string(wait));
    return answer;
}

Answer RegistrationCommands::checkName(const Form& form, const Caller& caller) {
    const std::string account = upper(form.get("name"));
    if (auto answer = limited({{&checksPerClient, caller.address}}))
        return *answer;
    return count(m_storage.registrations().vendorsNamed(account));
}

Answer RegistrationCommands::checkEmail(const Form& form, const Caller& caller) {
    const std::string email = lower(form.get("email"));
    if (auto answer = limited({{&checksPerClient, caller.address}, {&checksPerAddress, email}}))
        return *answer;
    // An empty address is answered with 0 without a lookup. It was also left out of the
    // per-address count, so it used up the client's allowance alone.
    return count(email.empty() ? 0 : m_storage.registrations().vendorsWithEmail(email));
}

Answer RegistrationCommands::checkNameAndEmail(const Form& form, const Caller& caller) {
    const std::string account = upper(form.get("name"));
    const std::string email = lower(form.get("email"));
    if (auto answer = limited({{&checksPerClient, caller.address}, {&checksPerAddress, email}}))
        return *answer;
    return count(email.empty() ? 0 : m_storage.registrations().vendorsWithBoth(account, email));
}

// The caller must have checked the fields and taken the limits already, since nothing is counted
// here. The purpose is part of the key the code is kept under, so a code mailed for registering is
// not looked up when a password is reset.
Answer RegistrationCommands::sendCode(CodePurpose purpose, const Form& form,
                                      const std::string& account, const std::string& email) {
    if (!m_mailer)
        return Answer::text("mail is not set up on this server", 502);
    const std::string code = newCode();
    // Sent before anything is kept and without holding the storage: a slow mail server delays
    // nobody else, and a mail that failed leaves no code behind.
    try {
        m_mailer->send(verificationMail(purpose, form.get("lang"), email, account, code));
    } catch (const MailError&) {
        return Answer::text("the mail could not be sent", 502);
    }
    m_storage.registrations().keepCode({purpose, account, email}, code);
    return commands::statusOk();
}

Answer RegistrationCommands::sendRegisterMail(const Form& form, const Caller& caller) {
    const std::string account = accountField(form, "username");
    const std::string email = emailField(form, "mailto");
    // Comes after the field checks, so a malformed request uses up no mail allowance, and before
    // the lookup, so a refused request costs no query.
    if (auto answer = limited({{&mailsPerClient, caller.address}, {&mailsPerAddress, email}}))
        return *answer;
    RegistrationStore& store = m_storage.registrations();
    // Either match is enough to refuse. This is an early answer that spares a useless mail;
    // registerVendor can still report the name or address as taken if someone else registers
    // before the code is used.
    if (store.vendorsNamed(account) > 0 || store.vendorsWithEmail(email) > 0)
        return refusal("taken");
    return sendCode(CodePurpose::Register, form, account, email);
}

// Answered alike whether or not the name and address belong together, so that the answer tells
// nobody which accounts exist; only the owner of the address gets a code.
Answer RegistrationCommands::sendResetMail(const Form& form, const Caller& caller) {
    const std::string account = accountField(form, "username");
    const std::string email = emailField(form, "mailto");
    // Counted before the lookup, so a pair that matches no vendor uses up the allowance too.
    if (auto answer = limited({{&mailsPerClient, caller.address}, {&mailsPerAddress, email}}))
        return *answer;
    if (m_storage.registrations().vendorsWithBoth(account, email) == 0)
        return commands::statusOk();
    return sendCode(CodePurpose::Reset, form, account, email);
}

Answer RegistrationCommands::getMaxVendor(const Form&, const Caller&) {
    return Answer::text(m_storage.registrations().highestVendorNumber());
}

Answer RegistrationCommands::registerVendor(const Form& form, const Caller& caller) {
    const std::string account = accountField(form, "name");
    const std::string email = emailField(form, "email");
    // Tests just that a password was sent; its value is not kept here. The administrator's
    // password is the one later given to addAdmin.
    passwordField(form, "password");
    if (auto answer = limited({{&codeTriesPerClient, caller.address}}))
        return *answer;
    // Storage receives the digest alone. The token itself leaves in this answer and cannot be read
    // back afterwards, so a client that loses it cannot ask for it again.
    const std::string token = Credentials::newToken();
    const auto registered = m_storage.registrations().registerVendor(
        {CodePurpose::Register, account, email}, form.get("verificode"),
        Credentials::tokenDigest(token));
    // A wrong code and a taken name get different words, so the client can tell which field to ask
    // for again. Neither refusal carries a token.
    switch (registered.outcome) {
    case RegistrationStore::Outcome::BadCode:
        return refusal("verificode");
    case RegistrationStore::Outcome::Taken:
        return refusal("taken");
    case RegistrationStore::Outcome::Done:
        break;
    }
    JsonWriter json;
    json.beginObject();
    json.key("status").value("1");
    json.key("number").value(registered.number);
    json.key("regtoken").value(token);
    // The key is left out when the vendor has no valid path, so the client must cope without it.
    if (auto vendor = m_storage.accounts().vendorByNumber(registered.number);
        vendor && isCopath(vendor->copath))
        json.key("copath").value(vendor->copath + "/");
    json.endObject();
    return Answer::json(json.text());
}

// Looks the token up by its digest and then compares the owner with the vendor named in the form,
// so a token for one vendor does not open another. The fields are fetched with find because a
// request reaching authenticate may lack them, which means no vendor here and not an error.
std::optional<std::string> RegistrationCommands::tokenVendor(const Form& form) {
    const std::string* token = form.find("regtoken");
    const std::string* vendor = form.find("vendor");
    if (!token || !vendor || token->empty())
        return std::nullopt;
    auto owner = m_storage.registrations().tokenVendor(Credentials::tokenDigest(*token));
    if (!owner || *owner != *vendor)
        return std::nullopt;
    return owner;
}

// The caller is filled in after the last check, so a false result leaves it as it was. A command
// outside the short list is turned down even when its token is valid.
bool RegistrationCommands::authenticate(std::string_view command, const Form& form,
                                        Caller& caller) {
    if (!takesRegistrationToken(command))
        return false;
    auto vendor = tokenVendor(form);
    if (!vendor)
        return false;
    caller.vendor = *vendor;
    caller.saleman = RegistrationStore::adminSaleman;
    return true;
}

// The new vendor's administrator, once.
Answer RegistrationCommands::addAdmin(const Form& form, const Caller&) {
    // The token is checked here because authenticate does not accept it for this command. The
    // vendor used below is the token's owner, not a value of the caller.
    auto vendor = tokenVendor(form);
    if (!vendor)
        return authError();
    const std::string& password = passwordField(form, "password");
    return commands::status(
        m_storage.registrations().addAdmin(*vendor, Credentials::hashPassword(password)));
}

// The password is changed for the vendor's administrator, whose tokens all go.
Answer RegistrationCommands::resetPassword(const Form& form, const Caller& caller) {
    const std::string account = accountField(form, "name");
    const std::string email = emailField(form, "email");
    const std::string& password = passwordField(form, "pwd");
    // Stands ahead of the hashing below, which is done for each try let through, whether its code
    // is right or wrong. Successful tries count towards the limit as well.
    if (auto answer = limited({{&codeTriesPerClient, caller.address}}))
        return *answer;
    const auto outcome = m_storage.registrations().resetPassword(
        {CodePurpose::Reset, account, email}, form.get("verificode"),
        Credentials::hashPassword(password));
    // Whatever went wrong, the answer blames the code, so the client learns no more than that the
    // reset did not happen.
    if (outcome != RegistrationStore::Outcome::Done)
        return refusal("verificode");
    return Answer::text("1");
}

} // namespace solk
