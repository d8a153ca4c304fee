/*
 * Declares the class that takes a command name and a form and returns the answer to send. Callers
 * use knows() and run(); the handlers are private and reached through the command table. Storage
 * and the table are shared by all requests, while the identity of the caller is made anew for each
 * one and passed along, never kept in the object.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Answer.h"
#include "Form.h"
#include "PictureStore.h"
#include "Storage.h"

namespace solk {

// The API commands: authentication, access rights and the answers the application reads.
class ApiCommands {
public:
    // Also the answer to a signed-in salesman who lacks a right, so receiving it does not prove
    // that the token has expired.
    static constexpr std::string_view authenticationError = "Authentication error";

    // `pictures` may be null: deleting stock then leaves picture files alone.
    ApiCommands(Storage& storage, const PictureStore* pictures);

    // Names match exactly, in lower case as in the table.
    bool knows(std::string_view command) const;
    // Throws FormError for a request it cannot take.
    Answer run(std::string_view command, const Form& form);

private:
    // Who is asking, as proved by the token. Both texts are empty for commands that need none, so
    // isAdmin() is then false. Handlers compare `saleman` with upper-cased input, so it must be
    // held in upper case.
    struct Caller {
        std::string vendor;
        std::string saleman;
        bool isAdmin() const { return saleman == "ADMIN"; }
    };
    using Handler = std::function<Answer(const Form&, const Caller&)>;
    // The table fills this by position, so the order of the members matters. `fields` holds views
    // and needs names that outlive the table, such as literals.
    struct Command {
        bool needsToken;
        std::vector<std::string_view> fields;
        Handler handler;
    };

    bool authenticate(const Form& form, Caller& caller);

    Answer getUserId(const Form& form, const Caller& caller);
    Answer custLogin(const Form& form, const Caller& caller);
    Answer getOneVendor(const Form& form, const Caller& caller);
    Answer getSysNumber(const Form& form, const Caller& caller);
    Answer addSysNumber(const Form& form, const Caller& caller);
    Answer getAllowFunction(const Form& form, const Caller& caller);
    Answer setAllowFunction(const Form& form, const Caller& caller);
    Answer getNotice(const Form& form, const Caller& caller);
    Answer deleteNotice(const Form& form, const Caller& caller);
    Answer sendNotice(const Form& form, const Caller& caller);
    Answer getAllAdv(const Form& form, const Caller& caller);

    Answer getAllStock(const Form& form, const Caller& caller);
    Answer getOneStock(const Form& form, const Caller& caller);
    Answer productFindType(const Form& form, const Caller& caller);
    Answer productFindGroupId(const Form& form, const Caller& caller);
    Answer productMatch(StockField field, const std::string& text, const Caller& caller);
    Answer getBandStock(const Form& form, const Caller& caller);
    Answer getAdvStock(const Form& form, const Caller& caller);
    Answer productTypeName(const Form& form, const Caller& caller);
    Answer productSubTypeName(const Form& form, const Caller& caller);
    Answer deleteStock(const Form& form, const Caller& caller);
    Answer getAllBand(const Form& form, const Caller& caller);
    Answer getStockValues(StockField field, std::string_view key, const Caller& caller);
    Answer getStockTypes(const Form& form, const Caller& caller);
    Answer getCustomerArea(const Form& form, const Caller& caller);

    bool may(const Caller& caller, std::string_view permission);

    // Held by reference, so the storage must outlive this object.
    Storage& m_storage;
    // Not owned, and possibly null: test it before use.
    const PictureStore* m_pictures;
    // std::less<> lets find() take a string_view without building a string.
    std::map<std::string, Command, std::less<>> m_commands;
};

} // namespace solk
