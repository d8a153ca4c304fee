/*
 * Answers API commands, printable invoices and pictures over HTTP. For each request the Router
 * matches the target and returns a RequestHandler holding a responder; the handler runs it, sends
 * the Answer and writes one log line. A ConnectionGate admits connections, and GatedConnection
 * reports their end back to it. The serving threads use ApiServer's members by reference, so
 * stop() has to end those threads before the members are destroyed.
 */
#include "http/ApiServer.h"

#include "common/Credentials.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>

#include <Poco/Net/HTTPRequestHandler.h>
#include <Poco/Net/HTTPServerConnection.h>
#include <Poco/Net/HTTPServerParams.h>
#include <Poco/Net/HTTPServerRequest.h>
#include <Poco/Net/HTTPServerResponse.h>
#include <Poco/Net/IPAddress.h>
#include <Poco/Net/ServerSocket.h>
#include <Poco/Net/SocketAddress.h>
#include <Poco/Net/TCPServerConnectionFactory.h>
#include <Poco/URI.h>

namespace solk {

namespace {

using Poco::Net::HTTPRequestHandler;
using Poco::Net::HTTPServerRequest;
using Poco::Net::HTTPServerResponse;

class RequestHandler : public HTTPRequestHandler {
public:
    // Gives the answer, reading the body if it needs it; the route label goes to the log.
    using Responder = std::function<Answer(HTTPServerRequest& request, RequestBody& body)>;

    RequestHandler(RequestLog& log, std::string label, Responder responder)
        : m_log(log), m_label(std::move(label)), m_responder(std::move(responder)) {}

    void handleRequest(HTTPServerRequest& request, HTTPServerResponse& response) override {
        const auto started = std::chrono::steady_clock::now();
        Answer answer;
        std::string failure;
        // Declared outside the try, so that leftUnread() can still be asked after the responder
        // has thrown.
        RequestBody body(request);
        try {
            // FormError and Poco::Exception derive from std::exception, so they are caught before
            // it. A FormError's message goes to the caller with 400; the other messages go only to
            // the log.
            answer = m_responder(request, body);
        } catch (const FormError& e) {
            answer = Answer::text(e.what(), 400);
        } catch (const Poco::Exception& e) {
            answer = Answer::text("server error", 500);
            failure = e.displayText();
        } catch (const std::exception& e) {
            answer = Answer::text("server error", 500);
            failure = e.what();
        }

        // Status, headers and length have to be set before send(), which writes the header. The
        // exact length tells a keep-alive client where this answer ends.
        try {
            response.setStatusAndReason(
                static_cast<Poco::Net::HTTPResponse::HTTPStatus>(answer.status));
            if (!answer.contentType.empty())
                response.setContentType(answer.contentType);
            for (const auto& [name, value] : answer.headers)
                response.set(name, value);
            response.setContentLength(static_cast<std::streamsize>(answer.body.size()));
            // Unread body bytes on a kept connection would be taken for the start of the next
            // request.
            if (answer.closeConnection || body.leftUnread())
                response.setKeepAlive(false);
            response.send().write(answer.body.data(),
                                  static_cast<std::streamsize>(answer.body.size()));
        } catch (const std::exception&) {
            failure = "client went away";
        }

        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count();
        char timing[32];
        std::snprintf(timing, sizeof timing, "%.1f ms", ms);
        std::string line = request.getMethod() + " " + m_label + " " +
                           std::to_string(answer.status) + " " + timing;
        if (!failure.empty())
            line += " (" + failure + ")";
        m_log.write(line);
    }

private:
    RequestLog& m_log;
    std::string m_label;
    Responder m_responder;
};

// The address a request came from: the connection's, or for a connection from the trusted proxy
// the last address its X-Forwarded-For adds.
std::string clientAddress(const HTTPServerRequest& request, const std::string& trustedProxy) {
    std::string peer = request.clientAddress().host().toString();
    // Compared as text, so trustedProxy must be written the way POCO prints an address. From
    // another peer the header is ignored, since a client can put anything in it.
    if (trustedProxy.empty() || peer != trustedProxy)
        return peer;
    const std::string& forwarded = request.get("X-Forwarded-For", "");
    // Without a comma rfind gives npos, and npos + 1 wraps to 0, so the whole value is taken. "a,
    // b" leaves " b", which the trimming below turns into "b".
    std::string last = forwarded.substr(forwarded.rfind(',') + 1);
    const auto first = last.find_first_not_of(" \t");
    last = first == std::string::npos ? std::string() : last.substr(first);
    last.erase(last.find_last_not_of(" \t") + 1);
    Poco::Net::IPAddress address;
    return Poco::Net::IPAddress::tryParse(last, address) ? address.toString() : peer;
}

Answer notFound(HTTPServerRequest&, RequestBody&) {
    return Answer::text("not found", 404);
}

class Router : public Poco::Net::HTTPRequestHandlerFactory {
public:
    Router(ApiCommands& commands, InvoicePrinter& printer, PictureServer& pictures, RequestLog& log,
           std::string trustedProxy)
        : m_commands(commands), m_printer(printer), m_pictures(pictures), m_log(log),
          m_trustedProxy(std::move(trustedProxy)) {}

    // The order matters: picture and invoice targets are matched on the raw text, and only what is
    // left is decoded by Poco::URI. The responders capture this, so the Router has to outlive the
    // handlers it makes.
    HTTPRequestHandler* createRequestHandler(const HTTPServerRequest& request) override {
        // Picture files and picture scripts are served under /public/; their checks need the
        // target as it was sent, before any decoding.
        static const std::string pictures = "/public/";
        const std::string& target = request.getURI();
        if (target.compare(0, pictures.size(), pictures) == 0)
            return new RequestHandler(m_log, PictureServer::routeLabel(target),
                                      [this](HTTPServerRequest& r, RequestBody& body) {
                                          return m_pictures.handle(r, body);
                                      });

        // The page's path segments are decoded one by one, and its ticket stays out of the log.
        if (target.compare(0, std::string(InvoicePrinter::prefix).size(), InvoicePrinter::prefix) ==
            0)
            return new RequestHandler(m_log, "/api/printinvoice",
                                      [this](HTTPServerRequest& r, RequestBody&) {
                                          if (r.getMethod() != Poco::Net::HTTPRequest::HTTP_GET)
                                              return Answer::text("the page takes GET", 405);
                                          return m_printer.handle(r.getURI());
                                      });

        std::string path;
        try {
            // getPath() returns the decoded path without the query, so /api/x?y=1 asks for the
            // command x. An address POCO cannot parse gets 400.
            path = Poco::URI(target).getPath();
        } catch (const Poco::Exception&) {
            return new RequestHandler(m_log, "?", [](HTTPServerRequest&, RequestBody&) {
                return Answer::text("bad request address", 400);
            });
        }

        static const std::string api = "/api/";
        if (path.compare(0, api.size(), api) == 0) {
            std::string command = path.substr(api.size());
            if (!m_commands.knows(command))
                return new RequestHandler(m_log, "/api/?", [](HTTPServerRequest&, RequestBody&) {
                    return Answer::text("unknown command", 404);
                });
            // command is captured by value because the responder runs after this function has
            // returned.
            return new RequestHandler(
                m_log, api + command, [this, command](HTTPServerRequest& r, RequestBody& body) {
                    if (r.getMethod() != Poco::Net::HTTPRequest::HTTP_POST)
                        return Answer::text("commands take POST", 405);
                    // The method is checked first, so a request that is not a POST is refused
                    // without reading its body. A body over the limit ends with 400 before any
                    // command runs.
                    Body form = body.read(FormLimits{}.maxBody);
                    if (form.tooLarge) {
                        Answer answer = Answer::text("request body too large", 400);
                        answer.closeConnection = form.closeConnection;
                        return answer;
                    }
                    return m_commands.run(command, Form::parse(form.text),
                                          clientAddress(r, m_trustedProxy));
                });
        }

        return new RequestHandler(m_log, "?", notFound);
    }

    // Ends every open connection, idle keep-alive ones too.
    void closeConnections() {
        // HTTPServerConnection subscribes to this event of its factory and, when told to abort,
        // shuts its socket down, which wakes a thread waiting for the next request. The plain
        // TCPServer used here does not raise it, so stop() calls this method.
        const bool abortCurrent = true;
        serverStopped(this, abortCurrent);
    }

private:
    ApiCommands& m_commands;
    InvoicePrinter& m_printer;
    PictureServer& m_pictures;
    RequestLog& m_log;
    std::string m_trustedProxy;
};

// A served connection: TCP_NODELAY set before it serves, whatever the POCO version does by
// default (small answers on a keep-alive connection must not wait for Nagle), and its client's
// count given back to the gate when it ends.
class GatedConnection : public Poco::Net::HTTPServerConnection {
public:
    GatedConnection(const Poco::Net::StreamSocket& socket, Poco::Net::HTTPServerParams::Ptr params,
                    Poco::Net::HTTPRequestHandlerFactory::Ptr router, ConnectionGate& gate)
        : HTTPServerConnection(socket, std::move(params), std::move(router)), m_gate(gate) {
        try {
            m_address = socket.peerAddress().host().toString();
            this->socket().setNoDelay(true);
        } catch (const Poco::Exception&) {
        }
    }
    ~GatedConnection() override { m_gate.closed(m_address); }

private:
    ConnectionGate& m_gate;
    std::string m_address;
};

class GatedConnectionFactory : public Poco::Net::TCPServerConnectionFactory {
public:
    GatedConnectionFactory(Poco::Net::HTTPServerParams::Ptr params,
                           Poco::Net::HTTPRequestHandlerFactory::Ptr router, ConnectionGate& gate)
        : m_params(std::move(params)), m_router(std::move(router)), m_gate(gate) {}

    Poco::Net::TCPServerConnection*
    createConnection(const Poco::Net::StreamSocket& socket) override {
        return new GatedConnection(socket, m_params, m_router, m_gate);
    }

private:
    Poco::Net::HTTPServerParams::Ptr m_params;
    Poco::Net::HTTPRequestHandlerFactory::Ptr m_router;
    ConnectionGate& m_gate;
};

} // namespace

// Members are built in the order the header declares them, and the order matters: m_commands and
// m_printer take the same m_tickets and so work with one key, and m_commands and m_pictures refer
// to m_store. With the store disabled the commands get a null pointer for it.
ApiServer::ApiServer(Storage& storage, const ListenSettings& settings, RequestLog::Sink log)
    : m_settings(settings), m_store(settings.pictureRoot),
      m_tickets(settings.printSecret.empty()
                    ? storage.keepSetting("print_ticket_key", Credentials::newToken())
                    : settings.printSecret),
      m_commands(storage, m_store.enabled() ? &m_store : nullptr, m_tickets, settings.mailer),
      m_printer(storage, m_tickets, m_store.enabled()), m_pictures(storage, m_store),
      m_log(std::move(log)) {
    storage.accounts().setTokenIdleSeconds(settings.tokenIdleSeconds);
}

// Runs while the members still exist, because serving threads use them until stop() has joined
// those threads.
ApiServer::~ApiServer() {
    stop();
}

// 2 processors give 16, raised to 32; 8 give 64; 40 give 320, cut to 256. hardware_concurrency()
// returns 0 when the number is unknown, which also ends at 32.
unsigned ApiServer::defaultThreads() {
    return std::clamp(8 * std::thread::hardware_concurrency(), 32u, 256u);
}

void ApiServer::start() {
    const int threads =
        static_cast<int>(m_settings.threads > 0 ? m_settings.threads : defaultThreads());
    const int queued = static_cast<int>(std::max(1u, m_settings.maxQueued));
    const Poco::Timespan idle(static_cast<long>(std::max(1u, m_settings.idleSeconds)), 0);
    // Binding comes before the server is created, so when a first start throws here, m_server is
    // still null and stop() has nothing to do. Port 0 lets the system choose, and m_port takes the
    // real number.
    Poco::Net::ServerSocket socket;
    socket.bind(Poco::Net::SocketAddress(m_settings.host, m_settings.port), true);
    socket.listen(256);
    m_port = socket.address().port();

    Poco::Net::HTTPServerParams::Ptr params = new Poco::Net::HTTPServerParams;
    params->setMaxThreads(threads);
    // The gate answers a full queue before POCO would drop the connection unanswered.
    params->setMaxQueued(queued + 16);
    params->setKeepAlive(true);
    params->setMaxKeepAliveRequests(0);
    params->setKeepAliveTimeout(idle);
    params->setTimeout(idle);

    // With the default of 64 the gate refuses once 64 connections wait, while POCO's own limit is
    // 80, so the gate's check is reached first.
    m_gate = new ConnectionGate(queued, static_cast<int>(m_settings.perClient));
    // The pool's minimum may not exceed its maximum, hence min(2, threads) for a setting of 1.
    m_pool = std::make_unique<Poco::ThreadPool>(std::min(2, threads), threads);
    m_router = new Router(m_commands, m_printer, m_pictures, m_log, m_settings.trustedProxy);
    m_server = std::make_unique<Poco::Net::TCPServer>(
        new GatedConnectionFactory(params, m_router, *m_gate), *m_pool, socket, params);
    // accept() reads the watched server without a lock, so it has to be set before start(). POCO
    // also takes a filter only while the server is not running.
    m_gate->watch(m_server.get());
    m_server->setConnectionFilter(m_gate);
    m_server->start();
}

// A colon in the host marks an IPv6 address, which needs brackets so that its colons are not
// confused with the one before the port. With port 0 in the settings the result is useful only
// after start().
std::string ApiServer::url() const {
    const std::string& host = m_settings.host;
    const bool v6 = host.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(m_port) + "/";
}

// Returns at once without a server, so it may be called before start() or twice. Accepting ends
// first; then open connections are shut down, or joinAll() would wait for idle keep-alive clients
// to time out. The server goes before the pool it uses, and the gate stops last because ending
// connections still report to it.
void ApiServer::stop() {
    if (!m_server)
        return;
    m_server->stop();
    m_router.cast<Router>()->closeConnections();
    m_pool->joinAll();
    m_server.reset();
    m_pool.reset();
    m_gate->stop();
}

} // namespace solk
