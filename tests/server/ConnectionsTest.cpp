/*
 * Checks how the server treats connections rather than commands: silent ones, too many from one
 * address, and more than its threads and queue can take. Each connection case starts an ApiServer
 * with its own limits over an empty SQLite database, opens raw sockets to it and judges it by the
 * status line or the end of the connection. A separate test reads the SQLite settings that decide
 * whether a commit survives a power cut.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include <Poco/Data/SQLite/Connector.h>
#include <Poco/Net/NetException.h>
#include <Poco/Net/SocketAddress.h>
#include <Poco/Net/StreamSocket.h>

#include "TestServer.h"
#include "storage/Database.h"

namespace {

using Poco::Net::SocketAddress;
using Poco::Net::StreamSocket;

// Content-Length must match the body: "name=NOBODY&appno=1" is 19 bytes. With a larger number the
// server would wait for the rest. There is no "Connection: close", so under HTTP/1.1 the
// connection may stay open after the answer.
const std::string request = "POST /api/getuserid HTTP/1.1\r\nHost: solk\r\nContent-Type: "
                            "application/x-www-form-urlencoded\r\nContent-Length: 19\r\n\r\n"
                            "name=NOBODY&appno=1";

// A server over an empty database with its connection limits set by the case.
class ConnectionsTest : public ::testing::Test {
protected:
    // mkdtemp writes the final name over the X's, so the pattern has to be a writable string and
    // `dir` is set only afterwards. The server is not started here, since each case picks its own
    // limits.
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "solk-connections-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dir = pattern;
        storage = solk::Storage::openSqlite((dir / "solk.db").string());
        storage->migrate();
    }
    // The server works on a reference to the storage, so it must go first. The storage goes next,
    // before the files under it are removed.
    void TearDown() override {
        server.reset();
        storage.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void start(unsigned threads, unsigned idleSeconds, unsigned maxQueued, unsigned perClient) {
        solk::ListenSettings listen;
        listen.threads = threads;
        listen.idleSeconds = idleSeconds;
        listen.maxQueued = maxQueued;
        listen.perClient = perClient;
        server = std::make_unique<solk::ApiServer>(*storage, listen, [](std::string_view) {});
        server->start();
    }

    // A connection from `from` (any 127.x.x.x address); waits at most 10 s for an answer.
    StreamSocket connect(const std::string& from = "127.0.0.1") {
        StreamSocket socket;
        // Binding before connecting sets the address the server sees as the client's. Port 0 lets
        // the system choose a free one.
        socket.impl()->bind(SocketAddress(from, 0), false);
        socket.connect(SocketAddress("127.0.0.1", server->port()));
        socket.setReceiveTimeout(Poco::Timespan(10, 0));
        return socket;
    }

    // The status line of the next answer, or "closed" when the server closed the connection
    // and "silent" when nothing came.
    static std::string nextAnswer(StreamSocket& socket) {
        std::string got;
        char buffer[4096];
        try {
            // Reads to the blank line that ends the header, as the answer may come in several
            // pieces.
            while (got.find("\r\n\r\n") == std::string::npos) {
                const int n = socket.receiveBytes(buffer, sizeof buffer);
                // The server ended the connection. If part of an answer came before that, its
                // first line is returned, so "closed" means that not one byte arrived.
                if (n <= 0)
                    return got.empty() ? "closed" : got.substr(0, got.find("\r\n"));
                got.append(buffer, static_cast<std::size_t>(n));
            }
        } catch (const Poco::TimeoutException&) {
            return "silent";
        } catch (const Poco::Net::ConnectionResetException&) {
            // Kept apart from "closed", so a case that expects an orderly end fails on a reset.
            return "reset";
        }
        return got.substr(0, got.find("\r\n"));
    }
    static std::string ask(StreamSocket& socket) {
        socket.sendBytes(request.data(), static_cast<int>(request.size()));
        return nextAnswer(socket);
    }

    std::filesystem::path dir;
    std::unique_ptr<solk::Storage> storage;
    std::unique_ptr<solk::ApiServer> server;
};

struct Silence {
    const char* name;
    std::string sent; // before the connection falls silent
    // The server answers what was sent, and that answer has to be read before the silence begins.
    bool answeredFirst;
};

TEST_F(ConnectionsTest, ASilentConnectionIsClosedAfterTheIdleTime) {
    // The idle time is 1 s and the client waits up to 10 s, so a server that never closes shows up
    // as "silent" and fails the case.
    start(4, 1, 8, 0);
    const std::vector<Silence> cases = {
        {"nothing sent", "", false},
        {"half a header", "POST /api/getuserid HTTP/1.1\r\nHost: so", false},
        {"a body shorter than announced",
         "POST /api/getuserid HTTP/1.1\r\nContent-Length: 10\r\n\r\nvendor", false},
        {"idle after a keep-alive answer", request, true},
    };
    for (const Silence& silence : cases) {
        SCOPED_TRACE(silence.name);
        StreamSocket socket = connect();
        if (!silence.sent.empty())
            socket.sendBytes(silence.sent.data(), static_cast<int>(silence.sent.size()));
        if (silence.answeredFirst) {
            EXPECT_EQ(nextAnswer(socket), "HTTP/1.1 200 OK");
        }
        // A 400 answer is accepted as well as a plain close, because the server may complain about
        // the unfinished request first.
        const std::string after = nextAnswer(socket);
        EXPECT_TRUE(after == "closed" || after.rfind("HTTP/1.1 400", 0) == 0) << after;
    }
}

TEST_F(ConnectionsTest, OneAddressGetsOnlyItsShareOfConnections) {
    // Eight threads and eight queue places leave room for all connections here, so the share of 2
    // per address is the only limit reached.
    start(8, 30, 8, 2);
    StreamSocket first = connect();
    StreamSocket second = connect();
    EXPECT_EQ(ask(first), "HTTP/1.1 200 OK");
    EXPECT_EQ(ask(second), "HTTP/1.1 200 OK");

    StreamSocket third = connect();
    EXPECT_EQ(ask(third), "HTTP/1.1 429 Too Many Requests");
    StreamSocket elsewhere = connect("127.0.0.2");
    EXPECT_EQ(ask(elsewhere), "HTTP/1.1 200 OK") << "another address is not held back";

    // A closed connection gives its place back.
    first.close();
    std::string answer;
    // The server notices the close in its own time, so the case tries up to 100 times with 20 ms
    // between, about 2 s of pauses. Each refused socket closes at the end of its round and takes
    // no place from the next.
    for (int attempt = 0; attempt < 100 && answer != "HTTP/1.1 200 OK"; ++attempt) {
        StreamSocket again = connect();
        answer = ask(again);
        if (answer != "HTTP/1.1 200 OK")
            usleep(20000);
    }
    EXPECT_EQ(answer, "HTTP/1.1 200 OK");
}

TEST_F(ConnectionsTest, AFullQueueIsAnswered503InsteadOfHanging) {
    start(1, 30, 1, 0);
    // The only thread serves a keep-alive connection that stays open.
    StreamSocket holding = connect();
    // The answer proves that the single thread has taken this connection. Without that the next
    // one might get the thread instead of the queue place. The idle time of 30 s keeps it from
    // being dropped meanwhile.
    ASSERT_EQ(ask(holding), "HTTP/1.1 200 OK");
    // One connection may wait for it ...
    StreamSocket waiting = connect();
    // Only sent, not read: no answer can come until the thread is free.
    waiting.sendBytes(request.data(), static_cast<int>(request.size()));
    // ... the next is told at once.
    StreamSocket refused = connect();
    EXPECT_EQ(ask(refused), "HTTP/1.1 503 Service Unavailable");
    EXPECT_EQ(nextAnswer(refused), "closed");

    // Frees the thread, which then takes the queued connection and answers the request sent
    // earlier.
    holding.close();
    EXPECT_EQ(nextAnswer(waiting), "HTTP/1.1 200 OK") << "the waiting connection is served";
}

// The process id in the file name keeps runs at the same time apart. The inner block closes the
// storage and the database before their files are removed.
TEST(DurabilityTest, EveryCommitIsSyncedToTheWriteAheadLog) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("solk-durable-" + std::to_string(getpid()) + ".db");
    {
        auto storage = solk::Storage::openSqlite(file.string());
        solk::Database db(Poco::Data::SQLite::Connector::KEY, file.string());
        EXPECT_EQ(db.pragma("journal_mode"), "wal");
        // SQLite keeps the journal mode in the file but this setting per connection, so it must be
        // read on a connection opened through Database itself.
        EXPECT_EQ(db.pragma("synchronous"), "2") << "FULL";
    }
    // The two side files of the write-ahead log may already be gone; remove does not treat a
    // missing file as an error.
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(file.string() + suffix);
}

} // namespace
