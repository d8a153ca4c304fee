#pragma once

#include <cstddef>
#include <string>

#include <Poco/Net/HTTPServerRequest.h>

namespace solk {

struct Body {
    std::string text;
    bool tooLarge = false;
    bool closeConnection = false;
};

// Reads a request's body when a route asks for it, keeping at most `limit` bytes. A body past
// the drain limit is not read to its end; the connection is closed instead.
class RequestBody {
public:
    static constexpr std::size_t drainLimit = 16 * 1024 * 1024;

    explicit RequestBody(Poco::Net::HTTPServerRequest& request) : m_request(request) {}

    Body read(std::size_t limit);
    // True when the request carries a body that nobody read.
    bool leftUnread() const;

private:
    Poco::Net::HTTPServerRequest& m_request;
    bool m_read = false;
};

} // namespace solk
