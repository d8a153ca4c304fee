#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <Poco/JSON/Object.h>
#include <Poco/Net/HTTPClientSession.h>

#include "ApiServer.h"
#include "DemoSeed.h"
#include "Storage.h"

using Fields = std::vector<std::pair<std::string, std::string>>;

struct Reply {
    int status = 0;
    std::string body;
};

// A real solk-server on a loopback port with a fresh SQLite file, seeded with the demo vendor
// and a second vendor "OTHER" (number 20001, salesman S01).
class TestServer {
public:
    static constexpr const char* password = "solk2026";
    // The password as the application sends it with the default mask 7.
    static constexpr const char* sentPassword = "1575lkht";

    TestServer();
    ~TestServer();

    Reply post(const std::string& command, const Fields& fields);
    Reply send(const std::string& method, const std::string& path, const std::string& body);

    // Signs in and returns the token; fails the test when refused.
    std::string login(const std::string& vendorAccount, const std::string& vendorNumber,
                      const std::string& saleman);
    std::string login(const std::string& saleman) { return login("TOLV", "10001", saleman); }

    solk::Storage& storage() { return *m_storage; }
    const std::filesystem::path& directory() const { return m_dir; }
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

std::string formEncode(const Fields& fields);
Poco::JSON::Object::Ptr parseObject(const std::string& text);
