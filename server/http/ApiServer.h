#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "commands/ApiCommands.h"
#include "http/ConnectionGate.h"
#include "http/RequestLog.h"
#include "mail/Mailer.h"
#include "pictures/PictureServer.h"
#include "pictures/PictureStore.h"
#include "printing/InvoicePrinter.h"
#include "printing/PrintTicket.h"

#include <Poco/Net/HTTPRequestHandlerFactory.h>
#include <Poco/Net/TCPServer.h>
#include <Poco/ThreadPool.h>

namespace solk {

struct ListenSettings {
    std::string host = "127.0.0.1";
    std::uint16_t port = 0;
    // Connections served at once; 0: as many as the machine suits (defaultThreads()).
    unsigned threads = 0;
    // How long a connection may stay silent: before its first request, within a request's
    // header and body, and between keep-alive requests.
    unsigned idleSeconds = 5;
    // Connections that may wait for a serving thread; more are answered 503 at once.
    unsigned maxQueued = 64;
    // Open connections one client address may hold; more are answered 429. 0: no cap (behind
    // a proxy every connection comes from the proxy's address).
    unsigned perClient = 64;
    std::string pictureRoot; // empty: no picture server
    // Key of the printable invoice tickets; empty: the one kept in the database.
    std::string printSecret;
    std::int64_t tokenIdleSeconds = AccountStore::defaultTokenIdleSeconds;
    // The reverse proxy whose X-Forwarded-For names the client; empty: none.
    std::string trustedProxy;
    // Where mails go, owned by the caller; null: no mail is sent.
    Mailer* mailer = nullptr;
};

// The HTTP side: /api/<command> form posts, the printable invoice pages and the pictures under
// /public/, keep-alive connections on a thread pool.
class ApiServer {
public:
    // Eight serving threads per processor, at least 32 and at most 256: a keep-alive
    // connection holds its thread while it is open.
    static unsigned defaultThreads();

    ApiServer(Storage& storage, const ListenSettings& settings, RequestLog::Sink log);
    ~ApiServer();
    ApiServer(const ApiServer&) = delete;
    ApiServer& operator=(const ApiServer&) = delete;

    // Binds and starts serving; throws when the address cannot be bound.
    void start();
    std::uint16_t port() const { return m_port; }
    std::string url() const;
    // Stops accepting and ends open connections.
    void stop();

private:
    ListenSettings m_settings;
    PictureStore m_store;
    PrintTicket m_tickets;
    ApiCommands m_commands;
    InvoicePrinter m_printer;
    PictureServer m_pictures;
    RequestLog m_log;
    std::unique_ptr<Poco::ThreadPool> m_pool;
    Poco::AutoPtr<ConnectionGate> m_gate;
    Poco::Net::HTTPRequestHandlerFactory::Ptr m_router;
    std::unique_ptr<Poco::Net::TCPServer> m_server;
    std::uint16_t m_port = 0;
};

} // namespace solk
