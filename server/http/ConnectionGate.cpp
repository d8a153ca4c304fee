/*
 * Admits or refuses new connections by queue length and by open connections per address. An
 * admitted one is counted in m_open until closed() is called with the same address text; a refused
 * one gets a ready-made HTTP answer and is handed through m_closing to a background thread that
 * reads off its input before closing. m_mutex guards the counts and m_closingMutex the refused
 * sockets and the stop flag.
 */
#include "http/ConnectionGate.h"

#include <Poco/Net/SocketAddress.h>

namespace solk {

namespace {

constexpr std::size_t maxClosing = 512;

std::string refusal(int status) {
    const std::string body =
        status == 503 ? "server busy, try again\n" : "too many connections from this address\n";
    const std::string reason = status == 503 ? "Service Unavailable" : "Too Many Requests";
    return "HTTP/1.1 " + std::to_string(status) + " " + reason +
           "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nRetry-After: 1\r\nConnection: close\r\n\r\n" + body;
}

std::string addressOf(const Poco::Net::StreamSocket& socket) {
    try {
        return socket.peerAddress().host().toString();
    } catch (const Poco::Exception&) {
        return {};
    }
}

} // namespace

// m_closer is declared last in the class, so its thread starts only after the mutex, list and flag
// it uses have been built.
ConnectionGate::ConnectionGate(int maxQueued, int perClient)
    : m_maxQueued(maxQueued), m_perClient(perClient), m_closer([this] { drainRefused(); }) {}

ConnectionGate::~ConnectionGate() {
    stop();
}

bool ConnectionGate::accept(const Poco::Net::StreamSocket& socket) {
    if (m_server && m_server->queuedConnections() >= m_maxQueued) {
        refuse(socket, 503);
        return false;
    }
    const std::string address = addressOf(socket);
    // Only the decision is made under the lock; refuse() does network work and runs after it is
    // released. With a cap of 2, counts of 0 and 1 become 1 and 2, and a third connection gets 429
    // with the count left at 2.
    bool over = false;
    {
        std::lock_guard lock(m_mutex);
        int& open = m_open[address];
        if (m_perClient > 0 && open >= m_perClient)
            over = true;
        else
            ++open;
    }
    if (over) {
        refuse(socket, 429);
        return false;
    }
    return true;
}

void ConnectionGate::closed(const std::string& address) {
    std::lock_guard lock(m_mutex);
    auto it = m_open.find(address);
    if (it != m_open.end() && --it->second <= 0)
        m_open.erase(it);
}

void ConnectionGate::refuse(const Poco::Net::StreamSocket& socket, int status) {
    ++m_refused;
    Poco::Net::StreamSocket refused(socket);
    try {
        // Non-blocking, so a client that does not read cannot hold up the thread that accepts
        // connections. The copy shares the underlying socket with the const parameter.
        refused.setBlocking(false);
        const std::string answer = refusal(status);
        refused.sendBytes(answer.data(), static_cast<int>(answer.size()));
        refused.shutdownSend();
    } catch (const Poco::Exception&) {
        return;
    }
    std::lock_guard lock(m_closingMutex);
    // Once stopping, the closing thread no longer takes entries, so the socket is not queued.
    if (m_stopping || m_closing.size() >= maxClosing)
        return;
    m_closing.push_back({refused, std::chrono::steady_clock::now() + std::chrono::seconds(1)});
    m_closingWake.notify_one();
}

void ConnectionGate::drainRefused() {
    char discard[4096];
    std::unique_lock lock(m_closingMutex);
    while (!m_stopping) {
        if (m_closing.empty()) {
            m_closingWake.wait(lock, [this] { return m_stopping || !m_closing.empty(); });
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        // A negative count means nothing has arrived yet, and the socket stays for the next round.
        // 0 means the client has closed or the second is over; an exception ends it as well.
        for (auto it = m_closing.begin(); it != m_closing.end();) {
            bool done = now >= it->until;
            try {
                int got = 0;
                while (!done && (got = it->socket.receiveBytes(discard, sizeof discard)) > 0) {
                }
                if (got == 0)
                    done = true;
            } catch (const Poco::Exception&) {
                done = true;
            }
            it = done ? m_closing.erase(it) : std::next(it);
        }
        m_closingWake.wait_for(lock, std::chrono::milliseconds(50));
    }
    m_closing.clear();
}

void ConnectionGate::stop() {
    {
        // Set under the mutex, so the thread cannot miss it between testing the flag and starting
        // to wait. The joinable() test lets the destructor call stop() again.
        std::lock_guard lock(m_closingMutex);
        m_stopping = true;
    }
    m_closingWake.notify_all();
    if (m_closer.joinable())
        m_closer.join();
}

} // namespace solk
