/*
 * Collects a request body in pieces of up to 16 KiB under two bounds: the caller's limit decides
 * what is kept, the drain limit how much is consumed before the connection is given up.
 */
#include "http/RequestBody.h"

#include <algorithm>
#include <istream>

namespace solk {

Body RequestBody::read(std::size_t limit) {
    m_read = true;
    Body body;
    const std::streamsize declared = m_request.getContentLength();
    if (declared > static_cast<std::streamsize>(drainLimit)) {
        body.tooLarge = body.closeConnection = true;
        return body;
    }
    if (declared > 0)
        body.text.reserve(std::min(static_cast<std::size_t>(declared), limit));
    std::istream& in = m_request.stream();
    char buffer[16384];
    std::size_t total = 0;
    while (in) {
        in.read(buffer, sizeof buffer);
        const auto n = static_cast<std::size_t>(in.gcount());
        if (n == 0)
            break;
        total += n;
        // The first piece that does not fit sets tooLarge, and later ones are only counted, so a
        // smaller piece cannot be appended after a gap.
        if (!body.tooLarge && body.text.size() + n <= limit)
            body.text.append(buffer, n);
        else
            body.tooLarge = true;
        if (total > drainLimit) {
            body.closeConnection = true;
            break;
        }
    }
    if (body.tooLarge)
        body.text.clear();
    return body;
}

bool RequestBody::leftUnread() const {
    return !m_read && (m_request.getContentLength() > 0 || m_request.getChunkedTransferEncoding());
}

} // namespace solk
