#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Form.h"
#include "Storage.h"

namespace solk {

struct Answer {
    int status = 200;
    std::string contentType = "application/json; charset=utf-8";
    std::string body;

    static Answer json(std::string body) {
        return {200, "application/json; charset=utf-8", std::move(body)};
    }
    static Answer text(std::string body, int status = 200) {
        return {status, "text/plain; charset=utf-8", std::move(body)};
    }
};

// The API commands: authentication, access rights and the answers the application reads.
class ApiCommands {
public:
    static constexpr std::string_view authenticationError = "Authentication error";

    explicit ApiCommands(Storage& storage);

    bool knows(std::string_view command) const;
    // Throws FormError for a request it cannot take.
    Answer run(std::string_view command, const Form& form);

private:
    struct Caller {
        std::string vendor;
        std::string saleman;
        bool isAdmin() const { return saleman == "ADMIN"; }
    };
    using Handler = Answer (ApiCommands::*)(const Form&, const Caller&);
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

    Storage& m_storage;
    std::map<std::string, Command, std::less<>> m_commands;
};

} // namespace solk
