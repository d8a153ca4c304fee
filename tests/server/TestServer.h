#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <Poco/JSON/Array.h>
#include <Poco/JSON/Object.h>
#include <Poco/Net/HTTPClientSession.h>

#include "http/ApiServer.h"
#include "seed/DemoSeed.h"
#include "storage/Storage.h"

using Fields = std::vector<std::pair<std::string, std::string>>;

struct Reply {
    int status = 0;
    std::string body;
    std::map<std::string, std::string> headers;
};

class TestServer;

// A signed-in salesman; his commands carry his vendor and token after their own fields.
struct Caller {
    TestServer* server = nullptr;
    std::string vendor;
    std::string token;

    Reply call(const std::string& command, Fields fields) const;
    // The array under `key` of a JSON answer; an empty one (and a failure) when there is none.
    Poco::JSON::Array::Ptr list(const std::string& command, const std::string& key,
                                Fields fields) const;
};

// A real solk-server on a loopback port with a fresh SQLite file and a picture root of its own,
// seeded with the demo vendor (no pictures unless asked) and a second vendor "OTHER" (number
// 20001, picture folder "other", salesman S01, the stock of otherStock(), customer M001 fixed to
// S01 and settled invoice INV-00000101 for "Secret Customer"). The seeded database, in which
// ADMIN, S01 and S02 of TOLV and S01 of OTHER have signed in once, and the drawn pictures are
// made once per test program and copied for every server.
class TestServer {
public:
    static constexpr const char* password = "solk2026";
    // The password as the application sends it with the default mask 7.
    static constexpr const char* sentPassword = "1575lkht";

    // With `pictures`, the pictures of the demo data's first three items, brands, adverts and
    // logo are drawn into the picture root. `trustedProxy` is the server's setting of that name.
    // `mailer` (the server's, kept by the caller) may be null: the server then sends no mail.
    explicit TestServer(bool pictures = false, const std::string& trustedProxy = {},
                        solk::Mailer* mailer = nullptr);
    ~TestServer();

    Reply post(const std::string& command, const Fields& fields);
    Reply send(const std::string& method, const std::string& target, const std::string& body,
               const Fields& headers = {},
               const std::string& contentType = "application/x-www-form-urlencoded");
    // A multipart upload as the application sends it, with `authorization` as the
    // Authorization header when not empty.
    Reply upload(const std::string& pathField, const std::string& fileName,
                 const std::string& bytes, const std::string& authorization);

    // Signs in and returns the token; fails the test when refused.
    std::string login(const std::string& vendorAccount, const std::string& vendorNumber,
                      const std::string& saleman);
    std::string login(const std::string& saleman) { return login("TOLV", "10001", saleman); }
    // The token of a sign-in kept in the seeded database: "ADMIN", "S01", "S02" of TOLV, or
    // "OTHER" for S01 of OTHER.
    std::string token(const std::string& who) const;
    Caller caller(const std::string& saleman) { return {this, "10001", token(saleman)}; }
    Caller otherCaller() { return {this, "20001", token("OTHER")}; }

    solk::Storage& storage() { return *m_storage; }
    std::uint16_t port() const { return m_server->port(); }
    const std::filesystem::path& directory() const { return m_dir; }
    std::filesystem::path pictureRoot() const { return m_dir / "pictures"; }
    std::string logText();
    void stop();

private:
    std::filesystem::path m_dir;
    std::unique_ptr<solk::Storage> m_storage;
    std::unique_ptr<solk::ApiServer> m_server;
    std::unique_ptr<Poco::Net::HTTPClientSession> m_session;
    std::mutex m_logMutex;
    std::string m_log;
};

// The stock of vendor OTHER: names with wildcard characters, a backslash and mixed case, and
// values TOLV does not use.
std::vector<solk::StockItem> otherStock();

// The values of `key` in the array's objects, as text.
std::vector<std::string> column(const Poco::JSON::Array::Ptr& items, const std::string& key);

std::string formEncode(const Fields& fields);
std::string fileText(const std::filesystem::path& path);
Poco::JSON::Object::Ptr parseObject(const std::string& text);
