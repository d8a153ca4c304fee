/*
 * Runs the real server binary as a child process, kills it with SIGKILL at awkward moments and
 * checks after a restart that no answered invoice is lost and none is made twice. ServerProcess
 * starts and kills the binary on one database file; Client signs in over HTTP, fills a cart and
 * settles it. Each cart carries its own remark, which comes back in the invoice list and so links
 * an invoice to the cart it came from. Only the first start seeds the database, so whatever later
 * starts find must have come from the file.
 */
#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <Poco/Net/HTTPClientSession.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/StreamCopier.h>

#include "TestServer.h"

namespace {

// solk-server as its own process on a database file, killed without warning.
class ServerProcess {
public:
    explicit ServerProcess(const std::filesystem::path& dir) : m_dir(dir) {}
    // Ends the child even when a failed assertion leaves the test early.
    ~ServerProcess() { kill(); }

    // Starts the server and waits for its listening line; the port, or 0 when it did not come.
    std::uint16_t start(bool seed) {
        // Port 0 lets the system pick a free port; the real one is read from the server's first
        // output line.
        std::vector<std::string> args = {SOLK_SERVER_BINARY, "--db", (m_dir / "solk.db").string(),
                                         "--port", "0"};
        if (seed)
            args.insert(args.end(), {"--seed", "demo", "--demo-password", TestServer::password});
        // The pointers lead into the strings of `args`, which must not change from here on. The
        // list is finished before fork, so the child has little left to do but redirect its output
        // and call execv.
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        const std::string log = (m_dir / "server.log").string();

        int out[2];
        if (pipe(out) != 0)
            return 0;
        m_pid = fork();
        if (m_pid == 0) {
            // Appends, so the log of one directory holds all the restarts of a test.
            const int err = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            dup2(out[1], 1);
            dup2(err, 2);
            close(out[0]);
            execv(argv[0], argv.data());
            // Reached only when execv failed. _exit skips the exit handlers inherited from the
            // test program, and the closing pipe lets the parent see the failure.
            _exit(127);
        }
        // The parent must give up its own write end, or the read below would never see the end of
        // the pipe when the child dies early.
        close(out[1]);
        std::string line;
        char c = 0;
        // Blocks until the first line is complete or the child has closed its output, which is how
        // the parent waits until the server is listening.
        while (read(out[0], &c, 1) == 1 && c != '\n')
            line += c;
        close(out[0]);
        const auto colon = line.rfind(':');
        if (line.find("listening on") == std::string::npos || colon == std::string::npos)
            return 0;
        // The port is what follows the last colon: a line ending in ":8123" gives 8123.
        return static_cast<std::uint16_t>(std::stoi(line.substr(colon + 1)));
    }

    // SIGKILL cannot be caught, so the server gets no chance to flush or close anything. waitpid
    // makes sure it is gone before the next start opens the same database. A second call does
    // nothing, as m_pid is then -1.
    void kill() {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    // Lets a test signal the server from another thread without reaping it. It is -1 once kill()
    // has run, and that value must not reach ::kill, where it stands for every process the user
    // may signal.
    pid_t pid() const { return m_pid; }

private:
    std::filesystem::path m_dir;
    pid_t m_pid = -1;
};

// One keep-alive connection as salesman S01; every failure (the server gone) throws.
class Client {
public:
    explicit Client(std::uint16_t port) : m_session("127.0.0.1", port) {
        m_session.setTimeout(Poco::Timespan(10, 0));
        // Uses post directly, since call would append a token that does not exist yet.
        auto answer = parseObject(post("custlogin", {{"auth_name", "TOLV"},
                                                     {"custid", "0000000"},
                                                     {"auth_sale", "S01"},
                                                     {"auth_password", TestServer::sentPassword},
                                                     {"vendor", "10001"}}));
        if (!answer || !answer->has("api_token"))
            throw std::runtime_error("sign-in refused");
        m_token = answer->getValue<std::string>("api_token");
    }

    // The answer text; a refusal (HTTP 400) is an empty text when `refusalIsEmpty`.
    std::string call(const std::string& command, Fields fields, bool refusalIsEmpty = false) {
        fields.emplace_back("vendor", "10001");
        fields.emplace_back("api_token", m_token);
        return post(command, fields, refusalIsEmpty);
    }

    // Puts a one-line cart marked by its remark; throws when a line is refused.
    void fillCart(const std::string& mark) {
        // Clears first, so lines left by an interrupted fill do not end up in this cart. The mark
        // is the last field of the header's second line. Each step must be answered with the exact
        // success text before the next is sent.
        if (call("clearinputdata", {{"sale", "S01"}}) != R"({"status":"1"})" ||
            putLine("HD", "CR-1||C0001||Kowloon Kitchen||", "0||0||0||0||0||" + mark) !=
                R"({"status":"1"})" ||
            putLine("DT00001", "CR-1||1||A0001||Pot||", "2||10||0||0||PCS||20") !=
                R"({"status":"1"})")
            throw std::runtime_error("cart refused");
    }
    // The number of the invoice made, empty when the cart was refused.
    std::string settle(const std::string& settlekey = {}) {
        Fields fields{{"isCustomer", "0"}, {"invamt", "0"}, {"sale", "S01"}};
        // The field is left out altogether when there is no key, so both ways of settling can be
        // tested.
        if (!settlekey.empty())
            fields.emplace_back("settlekey", settlekey);
        // A refused cart is a normal outcome here and gives an empty text; any other status but
        // 200 still throws.
        return call("addnewinvoice", fields, true);
    }
    // Meant for comparing before and after. An answer without the list counts as 0.
    std::size_t openInvoices() {
        auto answer = parseObject(call("invheaderapp", {{"sale", "S01"},
                                                        {"deleted", "0"},
                                                        {"settled", "0"},
                                                        {"normal", "1"},
                                                        {"isCustomer", "0"}}));
        return answer && answer->isArray("invoiceheader")
                   ? answer->getArray("invoiceheader")->size()
                   : 0;
    }

private:
    std::string putLine(const std::string& key, const std::string& line1,
                        const std::string& line2) {
        return call("addinputdata", {{"linekey", key},
                                     {"line1", line1},
                                     {"line2", line2},
                                     {"sale", "S01"},
                                     {"currency", "HKD"},
                                     {"amount", "20"}});
    }
    std::string post(const std::string& command, const Fields& fields,
                     bool refusalIsEmpty = false) {
        const std::string body = formEncode(fields);
        Poco::Net::HTTPRequest request(Poco::Net::HTTPRequest::HTTP_POST, "/api/" + command,
                                       Poco::Net::HTTPMessage::HTTP_1_1);
        request.setContentType("application/x-www-form-urlencoded");
        // The length is that of the encoded body, so it has to be taken after formEncode.
        request.setContentLength(static_cast<std::streamsize>(body.size()));
        m_session.sendRequest(request) << body;
        Poco::Net::HTTPResponse response;
        std::istream& in = m_session.receiveResponse(response);
        std::string text;
        Poco::StreamCopier::copyToString(in, text);
        if (response.getStatus() == 400 && refusalIsEmpty)
            return {};
        // Together with the exceptions the session throws when the connection breaks, this makes
        // sure that a text returned by post is a real answer.
        if (response.getStatus() != 200)
            throw std::runtime_error(command + " answered " + std::to_string(response.getStatus()));
        return text;
    }

    Poco::Net::HTTPClientSession m_session;
    std::string m_token;
};

// A settle key is kept in the database: after a kill and a restart the same key still answers
// the invoice it made, and makes no second one.
TEST(CrashRestartTest, SettleKeyHoldsAcrossARestart) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("solk-settlekey-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    ServerProcess server(dir);
    std::uint16_t port = server.start(true);
    ASSERT_NE(port, 0) << "solk-server did not start; see " << (dir / "server.log");
    std::string number;
    std::size_t made = 0;
    {
        Client client(port);
        client.fillCart("settlekey");
        number = client.settle("restart-key");
        // An empty number would make the comparison after the restart pass without proving
        // anything.
        ASSERT_FALSE(number.empty());
        made = client.openInvoices();
    }
    // Nothing is shut down in order; what the next start knows about the key must already be in
    // the file.
    server.kill();
    port = server.start(false);
    ASSERT_NE(port, 0);
    Client client(port);
    // No cart is filled after the restart, so the number can only come from the key kept in the
    // database.
    EXPECT_EQ(client.settle("restart-key"), number);
    EXPECT_EQ(client.openInvoices(), made);
    server.kill();
    // Not reached when an assertion ended the test early, so server.log is still there to read
    // after a failed start.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// Twenty rounds of start, settle and kill, then one last start to compare. An invoice whose number
// reached the client must be stored with the right remark, and a cart whose answer was lost may
// have made one invoice at most.
TEST(CrashRestartTest, EveryAcknowledgedSettleSurvivesKillsExactlyOnce) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("solk-crash-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::map<std::string, std::string> acknowledged; // invoice number -> remark
    // A fixed seed repeats the same delays in each run; which request a kill hits still depends on
    // the machine.
    std::mt19937 random(20261224);
    std::string pending; // the remark of a cart whose settle got no answer
    int marks = 0;

    ServerProcess server(dir);
    for (int trial = 0; trial < 20; ++trial) {
        const std::uint16_t port = server.start(trial == 0);
        ASSERT_NE(port, 0) << "solk-server did not start; see " << (dir / "server.log");
        // Declared outside the try block so that it can be joined after an exception. Destroying a
        // thread that is still joinable would end the whole test program.
        std::thread killer;
        try {
            Client client(port);
            // The cart left by the last kill is settled again: it makes its invoice once.
            if (!pending.empty()) {
                // The last kill came either before the invoice was stored, and then this settle
                // makes it, or after, and then the cart is refused and the number stays empty.
                // Both leave one invoice, which the count per remark checks at the end. The killer
                // is not running yet, so this request is not cut off.
                if (const std::string number = client.settle(); !number.empty())
                    acknowledged[number] = pending;
                pending.clear();
            }
            const auto delay =
                std::chrono::milliseconds(std::uniform_int_distribution<int>(20, 300)(random));
            // Started before the loop, so the kill falls 20 to 300 ms later, anywhere among
            // clearing, filling and settling.
            killer = std::thread([&server, delay] {
                std::this_thread::sleep_for(delay);
                ::kill(server.pid(), SIGKILL);
            });
            // Normally left by the exception that the first request after the kill throws.
            for (bool going = true; going;) {
                const std::string mark = "crash-" + std::to_string(++marks);
                client.fillCart(mark);
                // Set only when the cart is complete and before it is settled. If the kill hits
                // during filling, nothing is pending and the next fillCart clears the remains; if
                // it hits during settling, the remark tells the next round which cart is open.
                pending = mark;
                const std::string number = client.settle();
                // A number already acknowledged would mean that two carts were given the same
                // invoice.
                if (number.empty() || acknowledged.count(number)) {
                    ADD_FAILURE() << "the cart " << mark << " was answered '" << number << "'";
                    going = false;
                }
                acknowledged[number] = mark;
                pending.clear();
            }
        } catch (const std::exception&) {
            // The server is gone: whatever was not answered is not acknowledged.
        }
        // The thread must be joined before server.kill(), which reaps the child and sets the pid
        // to -1. Until then the killed child keeps its pid, so the signal cannot hit another
        // process.
        if (killer.joinable())
            killer.join();
        server.kill();
    }

    // Started without a kill to follow, so the list is read from what the twenty kills left
    // behind.
    const std::uint16_t port = server.start(false);
    ASSERT_NE(port, 0);
    Client client(port);
    auto answer = parseObject(client.call("invheaderapp", {{"sale", "S01"},
                                                           {"deleted", "0"},
                                                           {"settled", "0"},
                                                           {"normal", "1"},
                                                           {"isCustomer", "0"}}));
    ASSERT_TRUE(answer && answer->isArray("invoiceheader"));
    auto headers = answer->getArray("invoiceheader");
    std::map<std::string, std::string> stored; // invoice number -> remark
    std::map<std::string, int> madeOfCart;     // remark -> invoices
    for (unsigned i = 0; i < headers->size(); ++i) {
        auto header = headers->getObject(i);
        const std::string remark = header->getValue<std::string>("remark");
        stored[header->getValue<std::string>("invno")] = remark;
        // Counts only invoices made from this test's carts and passes over others in the database.
        if (remark.rfind("crash-", 0) == 0)
            ++madeOfCart[remark];
    }
    // With nothing acknowledged the loop below would check nothing and the test would pass without
    // proof.
    EXPECT_FALSE(acknowledged.empty());
    // Goes into the test report only. The stored count may be the higher one, since an invoice can
    // be stored while its answer is lost.
    RecordProperty("acknowledged", static_cast<int>(acknowledged.size()));
    RecordProperty("stored", static_cast<int>(madeOfCart.size()));
    for (const auto& [number, remark] : acknowledged) {
        // Looked up with count, because operator[] would insert an empty entry for a lost invoice;
        // the next line may use it only after this has passed.
        ASSERT_EQ(stored.count(number), 1u) << number << " was acknowledged but is gone";
        EXPECT_EQ(stored[number], remark) << number << " holds another cart";
    }
    // Covers the carts that were settled again as well: the same remark on two invoices means that
    // the retry made a second one.
    for (const auto& [remark, count] : madeOfCart)
        EXPECT_EQ(count, 1) << "the cart " << remark << " made " << count << " invoices";
    server.kill();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

} // namespace
