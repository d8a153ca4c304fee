#pragma once

#include <string>
#include <utility>
#include <vector>

namespace solk {

// What a route answers: status, type, extra headers and the body.
struct Answer {
    int status = 200;
    std::string contentType = "application/json; charset=utf-8";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // Set when the request's body was left unread, so the connection cannot be reused.
    bool closeConnection = false;

    static Answer json(std::string body) {
        return {200, "application/json; charset=utf-8", std::move(body), {}, false};
    }
    static Answer text(std::string body, int status = 200) {
        return {status, "text/plain; charset=utf-8", std::move(body), {}, false};
    }
};

} // namespace solk
