#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include <Poco/Net/StreamSocket.h>
#include <Poco/Net/TCPServer.h>

namespace solk {

// Decides at accept time whether a connection may wait for a serving thread. A full queue is
// answered 503 and a client address over its share of connections 429, at once and closed,
// rather than left hanging in the queue. Counts are kept from accept until the connection's
// serving ends (`closed`).
class ConnectionGate : public Poco::Net::TCPServerConnectionFilter {
public:
    // `maxQueued`: connections that may wait for a thread; `perClient`: open connections one
    // address may hold, 0 for no cap.
    ConnectionGate(int maxQueued, int perClient);
    ~ConnectionGate() override;

    // The server whose queue is watched; set before it starts.
    void watch(const Poco::Net::TCPServer* server) { m_server = server; }
    bool accept(const Poco::Net::StreamSocket& socket) override;
    void closed(const std::string& address);
    // Stops the thread that closes refused connections.
    void stop();

    int refused() const { return m_refused; }

private:
    void refuse(const Poco::Net::StreamSocket& socket, int status);
    void drainRefused();

    const int m_maxQueued;
    const int m_perClient;
    const Poco::Net::TCPServer* m_server = nullptr;
    std::mutex m_mutex;
    std::map<std::string, int> m_open;
    std::atomic<int> m_refused{0};

    // Refused sockets stay open a moment after their answer, so that a request the client
    // already sent does not turn the close into a reset that loses the answer.
    struct Closing {
        Poco::Net::StreamSocket socket;
        std::chrono::steady_clock::time_point until;
    };
    std::mutex m_closingMutex;
    std::condition_variable m_closingWake;
    std::deque<Closing> m_closing;
    bool m_stopping = false;
    std::thread m_closer;
};

} // namespace solk
