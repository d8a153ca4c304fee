#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "http/Answer.h"
#include "http/Form.h"

namespace solk {

// Who sends a command: the vendor and salesman of its token; empty for the commands that need
// none.
struct Caller {
    std::string vendor;
    std::string saleman;
    // The digest of the token the command came with.
    std::string tokenDigest{};
    // The client's address, empty when unknown.
    std::string address{};
    bool isAdmin() const { return saleman == "ADMIN"; }
};

using Handler = std::function<Answer(const Form&, const Caller&)>;

struct Command {
    bool needsToken;
    // Fields the command must carry besides the token fields.
    std::vector<std::string_view> fields;
    Handler handler;
    // The form names the vendor in a field of its own (or not at all), so the token alone
    // names him; the handler checks that field. A `vendor` field sent anyway must still match.
    bool vendorFromToken = false;
};

using CommandTable = std::map<std::string, Command, std::less<>>;

// A handler that calls `f` on `owner`.
template <typename Owner>
Handler handler(Owner* owner, Answer (Owner::*f)(const Form&, const Caller&)) {
    return [owner, f](const Form& form, const Caller& caller) { return (owner->*f)(form, caller); };
}

} // namespace solk
