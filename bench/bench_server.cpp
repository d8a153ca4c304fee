// solk-server on loopback beside its anchors, in one run: keep-alive POSTs of a cheap command
// beside a bare POCO HTTPServer echo, the 20,000-item getallstock under 50 connections beside
// nginx serving the same bytes as a file, and the lines of a 200-invoice list beside 200 and 1
// bare round trips.
#include "RatioReporter.h"
#include "common/Credentials.h"
#include "http/ApiServer.h"
#include "seed/DemoSeed.h"
#include "storage/Storage.h"

#include <Poco/Net/HTTPClientSession.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPRequestHandler.h>
#include <Poco/Net/HTTPRequestHandlerFactory.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/Net/HTTPServer.h>
#include <Poco/Net/HTTPServerParams.h>
#include <Poco/Net/HTTPServerRequest.h>
#include <Poco/Net/HTTPServerResponse.h>
#include <Poco/Net/ServerSocket.h>
#include <Poco/Net/StreamSocket.h>
#include <Poco/StreamCopier.h>
#include <Poco/URI.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// POSIX leaves this declaration to the program; posix_spawn below takes it to give nginx this
// process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Poco::Net::HTTPRequest;

// One iteration of underConnections() makes 50 * 2 = 100 requests.
constexpr int Connections = 50;
constexpr int RequestsPerConnection = 2;
constexpr int Invoices = 200;

// Builds a form body: {sale, S01} and {invnos, "A,B"} become sale=S01&invnos=A%2CB. Only the
// values are escaped, so names must be plain text.
std::string encoded(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty())
            body += '&';
        std::string v;
        // The extra characters are escaped as well, because a bare & or = in a value would be read
        // as a separator and a bare + as a space.
        Poco::URI::encode(value, "&=+,", v);
        body += name + '=' + v;
    }
    return body;
}

// One keep-alive connection.
class Client {
public:
    // Nothing is sent yet; POCO connects on the first request, so that request also carries the
    // cost of connecting. A session handles one exchange at a time, so each thread needs its own
    // Client.
    explicit Client(std::uint16_t port) : m_session("127.0.0.1", port) {
        m_session.setKeepAlive(true);
    }
    std::string post(const std::string& path, const std::string& body) {
        HTTPRequest request(HTTPRequest::HTTP_POST, path, HTTPRequest::HTTP_1_1);
        request.setContentType("application/x-www-form-urlencoded");
        // On a connection that stays open the length tells the server where the body ends.
        request.setContentLength(static_cast<std::streamsize>(body.size()));
        request.setKeepAlive(true);
        m_session.sendRequest(request) << body;
        return answer();
    }
    std::string get(const std::string& path) {
        HTTPRequest request(HTTPRequest::HTTP_GET, path, HTTPRequest::HTTP_1_1);
        request.setKeepAlive(true);
        m_session.sendRequest(request);
        return answer();
    }

private:
    // Finishes the exchange begun by post() or get(). Throws on any status but 200.
    std::string answer() {
        Poco::Net::HTTPResponse response;
        std::istream& in = m_session.receiveResponse(response);
        std::string text;
        // The body is read to its end before the status is checked, so that nothing of it is left
        // on the connection ahead of the next answer.
        Poco::StreamCopier::copyToString(in, text);
        if (response.getStatus() != Poco::Net::HTTPResponse::HTTP_OK)
            throw std::runtime_error("HTTP " + std::to_string(response.getStatus()));
        return text;
    }
    Poco::Net::HTTPClientSession m_session;
};

// The anchor: a bare POCO HTTPServer that answers every POST with its body.
class EchoHandler : public Poco::Net::HTTPRequestHandler {
public:
    // The path is ignored and the body is read whole before it is sent back, so the cost is that
    // of HTTP and the copying alone.
    void handleRequest(Poco::Net::HTTPServerRequest& request,
                       Poco::Net::HTTPServerResponse& response) override {
        std::string body;
        Poco::StreamCopier::copyToString(request.stream(), body);
        response.setContentType("text/plain");
        response.setContentLength(static_cast<std::streamsize>(body.size()));
        response.send() << body;
    }
};
class EchoFactory : public Poco::Net::HTTPRequestHandlerFactory {
public:
    Poco::Net::HTTPRequestHandler*
    createRequestHandler(const Poco::Net::HTTPServerRequest&) override {
        // POCO's server deletes the handler after the request.
        return new EchoHandler;
    }
};

// nginx serving one file, started and stopped here; not running when nginx is missing.
class Nginx {
public:
    // Writes the file and a private configuration under dir, starts nginx and waits for its port
    // to open. If the binary is missing or cannot be spawned, m_pid stays 0 and running() is
    // false.
    Nginx(const fs::path& dir, const std::string& bytes) {
        const char* binary = "/usr/sbin/nginx";
        if (!fs::exists(binary))
            return;
        fs::create_directories(dir / "www");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // nginx starts.
        std::ofstream(dir / "www" / "stock.json", std::ios::binary) << bytes;
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
        {
            // Port 0 lets the system pick a free port. The block ends the probe's life, which
            // frees the port for nginx to bind.
            Poco::Net::ServerSocket probe(Poco::Net::SocketAddress("127.0.0.1", 0));
            m_port = probe.address().port();
        }
        std::ofstream conf(dir / "nginx.conf");
        // Started as root, nginx would hand its workers to an unprivileged user, who cannot enter
        // the folder mkdtemp made for its owner alone. Without root the workers run as the current
        // user and need no such line.
        if (geteuid() == 0)
            conf << "user root;\n";
        // With the daemon off, the spawned process remains the nginx master, so m_pid is the one
        // to signal and wait for. The pid, log and temporary paths all lie under dir, so that no
        // system folder has to be writable.
        conf << "daemon off;\nworker_processes auto;\npid " << (dir / "nginx.pid").string()
             << ";\nerror_log " << (dir / "error.log").string()
             << " warn;\nevents { worker_connections 4096; }\nhttp {\n access_log off;\n"
             << " sendfile on;\n tcp_nopush on;\n keepalive_requests 100000;\n"
             << " client_body_temp_path " << (dir / "body").string() << ";\n"
             << " proxy_temp_path " << (dir / "proxy").string() << ";\n"
             << " fastcgi_temp_path " << (dir / "fastcgi").string() << ";\n"
             << " uwsgi_temp_path " << (dir / "uwsgi").string() << ";\n"
             << " scgi_temp_path " << (dir / "scgi").string() << ";\n"
             << " server {\n  listen 127.0.0.1:" << m_port << ";\n  root " << (dir / "www").string()
             << ";\n }\n}\n";
        // Flushes the configuration to disk before nginx reads it.
        conf.close();
        // These strings need names: argv holds bare pointers into them, which must stay valid
        // until posix_spawn returns.
        const std::string prefix = dir.string() + "/";
        const std::string confPath = (dir / "nginx.conf").string();
        const std::string errorPath = (dir / "error.log").string();
        // The list must end in a null pointer. The -e option sets the error log before the
        // configuration is read.
        std::vector<char*> argv = {const_cast<char*>(binary),
                                   const_cast<char*>("-p"),
                                   const_cast<char*>(prefix.c_str()),
                                   const_cast<char*>("-c"),
                                   const_cast<char*>(confPath.c_str()),
                                   const_cast<char*>("-e"),
                                   const_cast<char*>(errorPath.c_str()),
                                   nullptr};
        // posix_spawn returns an error number and may leave the pid unspecified on failure, so it
        // is set back to 0 to keep the destructor from signalling some other process.
        if (posix_spawn(&m_pid, binary, nullptr, nullptr, argv.data(), environ) != 0) {
            m_pid = 0;
            return;
        }
        // Tries to connect up to 100 times, 50 ms apart, so it waits about 5 seconds at most. The
        // first connection that succeeds is closed at once.
        for (int i = 0; i < 100; ++i) {
            try {
                Poco::Net::StreamSocket socket(Poco::Net::SocketAddress("127.0.0.1", m_port));
                return;
            } catch (const Poco::Exception&) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
    }
    ~Nginx() {
        if (m_pid > 0) {
            // The wait reaps the child and makes sure the master has ended before the caller
            // deletes its folder.
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    // Tells that the process was spawned; it does not ask whether it still answers.
    bool running() const { return m_pid > 0; }
    std::uint16_t port() const { return m_port; }

private:
    pid_t m_pid = 0;
    std::uint16_t m_port = 0;
};

// The large seed with 200 more open invoices of S01, served on loopback, with the anchors.
struct Bench {
    fs::path dir;
    std::unique_ptr<solk::Storage> storage;
    std::unique_ptr<solk::ApiServer> server;
    std::unique_ptr<Poco::Net::HTTPServer> echo;
    std::unique_ptr<Nginx> nginx;
    // Taken from the sign-in answer; form() adds it to each body, so form() is of use only once
    // this is set.
    std::string token;
    // The server's own getallstock answer: nginx serves these bytes, and underConnections()
    // compares answer lengths with it.
    std::string stockBytes;
    std::vector<std::string> invnos;

    // The order matters: the data is stored before the server starts, the sign-in gives the token
    // that form() needs, and the stock must be fetched before nginx can serve it.
    Bench() {
        std::string made = (fs::temp_directory_path() / "solk-bench-XXXXXX").string();
        // mkdtemp replaces the six X in place, so the string must be writable and afterwards holds
        // the real folder name.
        if (!mkdtemp(made.data()))
            throw std::runtime_error("no temporary folder");
        dir = made;
        solk::Credentials::init();
        storage = solk::Storage::openSqlite((dir / "solk.db").string());
        storage->migrate();
        solk::applySeed(*storage, solk::demoSeedData(solk::SeedSize::Large), "solk2026", 7);
        // Numbers run from BEN-10001 to BEN-10200. Each invoice has three lines, with quantities
        // 1, 2 and 3 at price 10, hence amounts 10, 20 and 30.
        for (int i = 1; i <= Invoices; ++i) {
            solk::InvoiceHeader header;
            header.invno = "BEN-" + std::to_string(10000 + i);
            header.saleman = "S01";
            header.invdate = "2026-03-01";
            header.arno = "C0001";
            header.currency = "HKD";
            std::vector<solk::InvoiceLine> lines;
            for (int item = 1; item <= 3; ++item) {
                solk::InvoiceLine line;
                line.invno = header.invno;
                line.itemno = item;
                line.inno = "A000" + std::to_string(item);
                line.inname = "Item";
                line.unit = "PCS";
                line.qty = item;
                line.price = 10;
                line.amount = 10.0 * item;
                lines.push_back(line);
            }
            storage->orders().addInvoice("10001", header, lines);
        }
        solk::ListenSettings listen;
        listen.host = "127.0.0.1";
        // The system picks the port, which is read back through server->port() once the server has
        // started.
        listen.port = 0;
        listen.perClient = 0;
        server = std::make_unique<solk::ApiServer>(*storage, listen, [](std::string_view) {});
        server->start();

        // The params and the factory are handed to the POCO server, which frees them. The thread
        // limit is the default that ApiServer reports, so the anchor follows it when it changes.
        auto params = new Poco::Net::HTTPServerParams;
        params->setKeepAlive(true);
        params->setMaxThreads(static_cast<int>(solk::ApiServer::defaultThreads()));
        Poco::Net::ServerSocket socket(Poco::Net::SocketAddress("127.0.0.1", 0));
        echo = std::make_unique<Poco::Net::HTTPServer>(new EchoFactory, socket, params);
        echo->start();

        Client client(server->port());
        const std::string signIn =
            client.post("/api/custlogin", encoded({{"auth_name", "TOLV"},
                                                   {"custid", "0000000"},
                                                   {"auth_sale", "S01"},
                                                   {"auth_password", "1575lkht"},
                                                   {"vendor", "10001"}}));
        // The searched text is 13 characters long. If it is found at 0 in "api_token":"abc", the
        // value starts at 13, the closing quote is at 16, and 16 - 0 - 13 = 3 characters are
        // taken. The search expects no space after the colon.
        const auto at = signIn.find("\"api_token\":\"");
        if (at == std::string::npos)
            throw std::runtime_error("sign-in refused: " + signIn.substr(0, 200));
        token = signIn.substr(at + 13, signIn.find('"', at + 13) - at - 13);
        stockBytes = client.post("/api/getallstock", form({}));
        nginx = std::make_unique<Nginx>(dir / "nginx", stockBytes);

        const std::string headers = client.post("/api/invheaderapp", form({{"sale", "S01"},
                                                                           {"deleted", "0"},
                                                                           {"settled", "0"},
                                                                           {"normal", "1"},
                                                                           {"isCustomer", "0"}}));
        // Collects each invoice number from the answer, seeded invoices included, so the list can
        // exceed 200. The key with its opening quote is 9 characters, and the search resumes one
        // character past the last match.
        for (std::size_t at = headers.find("\"invno\":\""); at != std::string::npos;
             at = headers.find("\"invno\":\"", at + 1)) {
            const std::size_t start = at + 9;
            invnos.push_back(headers.substr(start, headers.find('"', start) - start));
        }
    }
    ~Bench() {
        // nginx goes first, while its files still exist. The API server was given a reference to
        // the storage, so it is stopped and destroyed before the storage, and the folder is
        // removed last.
        nginx.reset();
        echo->stopAll(true);
        server->stop();
        server.reset();
        storage.reset();
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    // Takes the fields by value because it appends the vendor and the token to its own copy.
    std::string form(std::vector<std::pair<std::string, std::string>> fields) const {
        fields.emplace_back("vendor", "10001");
        fields.emplace_back("api_token", token);
        return encoded(fields);
    }
    std::uint16_t echoPort() const { return echo->port(); }
};

// Built on the first call and destroyed at program exit. The benchmarks call it before their timed
// loops, so the seeding and sign-in are not measured.
Bench& bench() {
    static Bench instance;
    return instance;
}

// 200 keep-alive POSTs of a cheap command, one after the other.
void KeepAlivePost200(benchmark::State& state) {
    Client client(bench().server->port());
    const std::string body = bench().form({{"sale", "S01"}});
    for (auto _ : state)
        for (int i = 0; i < 200; ++i)
            benchmark::DoNotOptimize(client.post("/api/inputdatacount", body));
}
// MinTime also adds "/min_time:1.000" to the run name. The table in main() spells that out, so
// changing the value here means changing it there.
BENCHMARK(KeepAlivePost200)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Sends the same path and body as KeepAlivePost200, so the two differ in the server that answers.
void BareEchoPost200(benchmark::State& state) {
    Client client(bench().echoPort());
    const std::string body = bench().form({{"sale", "S01"}});
    for (auto _ : state)
        for (int i = 0; i < 200; ++i)
            benchmark::DoNotOptimize(client.post("/api/inputdatacount", body));
}
BENCHMARK(BareEchoPost200)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// One round trip per iteration: a ratio against this anchor reads as a number of round trips.
void BareEchoPost1(benchmark::State& state) {
    Client client(bench().echoPort());
    const std::string body = bench().form({{"sale", "S01"}});
    for (auto _ : state)
        benchmark::DoNotOptimize(client.post("/api/inputdatacount", body));
}
BENCHMARK(BareEchoPost1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Each of 50 keep-alive connections asks twice; requests_per_s is the rate over all of them.
void underConnections(benchmark::State& state, std::uint16_t port,
                      const std::function<std::string(Client&)>& ask) {
    // Set from many threads and read after they are joined. It is never cleared, so one bad answer
    // in any iteration marks the whole run.
    std::atomic<bool> wrong{false};
    for (auto _ : state) {
        // Threads and connections are new in each iteration, so starting them is part of the
        // measured time. The function given as ask runs on all the threads at once and must not
        // change shared state.
        std::vector<std::thread> threads;
        for (int c = 0; c < Connections; ++c)
            threads.emplace_back([&] {
                // An exception that left the thread's function would end the whole program.
                try {
                    Client client(port);
                    for (int i = 0; i < RequestsPerConnection; ++i)
                        if (ask(client).size() != bench().stockBytes.size())
                            wrong = true;
                } catch (const std::exception&) {
                    wrong = true;
                }
            });
        // Joining here ends the iteration with the slowest connection and keeps the captured
        // references valid.
        for (auto& thread : threads)
            thread.join();
    }
    if (wrong)
        state.SkipWithError("an answer was not the stock");
    // The library multiplies the 100 requests by the iterations and divides by the elapsed time:
    // 10 iterations in 2 s give 500 per second.
    state.counters["requests_per_s"] = benchmark::Counter(
        Connections * RequestsPerConnection, benchmark::Counter::kIsIterationInvariantRate);
}

void AllStock50Connections(benchmark::State& state) {
    const std::string body = bench().form({});
    underConnections(state, bench().server->port(),
                     [&](Client& client) { return client.post("/api/getallstock", body); });
}
// The work happens on other threads while this one mostly waits, so its CPU time would say little
// and inflate the rate. UseRealTime bases both on the wall clock and adds "/real_time" to the
// name.
BENCHMARK(AllStock50Connections)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void NginxFile50Connections(benchmark::State& state) {
    // Skipping does not leave the function by itself, hence the return. The nginx row then drops
    // out of the ratio table.
    if (!bench().nginx->running()) {
        state.SkipWithError("nginx is not installed");
        return;
    }
    underConnections(state, bench().nginx->port(),
                     [](Client& client) { return client.get("/stock.json"); });
}
BENCHMARK(NginxFile50Connections)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The open-invoice list of S01 (the 200 added and his seeded ones): headers, then the lines.
std::string invoiceHeadersBody() {
    // The same filter as in Bench's constructor, so that the headers listed are those whose
    // numbers are in invnos.
    return bench().form({{"sale", "S01"},
                         {"deleted", "0"},
                         {"settled", "0"},
                         {"normal", "1"},
                         {"isCustomer", "0"}});
}

// The headers alone, the part of the list before its lines.
void InvoiceHeaders(benchmark::State& state) {
    // This has no row in the ratio table. Subtract its time from that of InvoiceListBatched to get
    // the lines alone: 5 ms less 3 ms would leave 2 ms.
    Client client(bench().server->port());
    const std::string headers = invoiceHeadersBody();
    for (auto _ : state)
        benchmark::DoNotOptimize(client.post("/api/invheaderapp", headers));
}
BENCHMARK(InvoiceHeaders)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void InvoiceListBatched(benchmark::State& state) {
    Client client(bench().server->port());
    // Joins the numbers with commas, which encoded() turns into %2C.
    std::string all;
    for (const std::string& invno : bench().invnos)
        all += (all.empty() ? "" : ",") + invno;
    const std::string headers = invoiceHeadersBody();
    const std::string lines = bench().form({{"isCustomer", "0"}, {"sale", "S01"}, {"invnos", all}});
    // Two round trips per iteration, however many invoices there are.
    for (auto _ : state) {
        benchmark::DoNotOptimize(client.post("/api/invheaderapp", headers));
        benchmark::DoNotOptimize(client.post("/api/invdetailsapp", lines));
    }
    state.counters["invoices"] = static_cast<double>(bench().invnos.size());
}
BENCHMARK(InvoiceListBatched)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void InvoiceListPerInvoice(benchmark::State& state) {
    Client client(bench().server->port());
    const std::string headers = invoiceHeadersBody();
    // The bodies are built ahead, so that the loop times the requests and not the encoding.
    std::vector<std::string> bodies;
    for (const std::string& invno : bench().invnos)
        bodies.push_back(bench().form({{"isCustomer", "0"}, {"sale", "S01"}, {"invno", invno}}));
    // One round trip for the headers and one per invoice: 200 invoices would make 201.
    for (auto _ : state) {
        benchmark::DoNotOptimize(client.post("/api/invheaderapp", headers));
        for (const std::string& body : bodies)
            benchmark::DoNotOptimize(client.post("/api/invdetail", body));
    }
}
BENCHMARK(InvoiceListPerInvoice)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    // Takes the library's own options out of argv, a filter among them. Bench is not built until a
    // selected benchmark asks for it.
    benchmark::Initialize(&argc, argv);
    // An empty last field compares times, where lower is better for the figure; requests_per_s
    // compares rates, where higher is better.
    RatioReporter reporter({
        {"KeepAlivePost200/min_time:1.000", "BareEchoPost200/min_time:1.000", ""},
        {"AllStock50Connections/min_time:2.000/real_time",
         "NginxFile50Connections/min_time:2.000/real_time", "requests_per_s"},
        {"InvoiceListBatched/min_time:1.000", "BareEchoPost200/min_time:1.000", ""},
        {"InvoiceListBatched/min_time:1.000", "BareEchoPost1/min_time:1.000", ""},
        {"InvoiceListPerInvoice/min_time:1.000", "BareEchoPost200/min_time:1.000", ""},
        {"InvoiceListPerInvoice/min_time:1.000", "BareEchoPost1/min_time:1.000", ""},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The goals are printed for the reader to compare with the table. Nothing checks them, and the
    // exit code is 0 either way.
    std::printf("goals: keep-alive POST at most 2x the bare echo; getallstock at least 0.3 of "
                "nginx; the list's lines at most 3 bare round trips\n");
    return 0;
}
