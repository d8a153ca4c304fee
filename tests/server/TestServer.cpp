#include "TestServer.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include <gtest/gtest.h>

#include <Poco/JSON/Parser.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/StreamCopier.h>

#include "Credentials.h"

using namespace solk;

TestServer::TestServer() {
    if (!Credentials::init())
        throw std::runtime_error("libsodium failed");
    std::string pattern = (std::filesystem::temp_directory_path() / "solk-server-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("no temp dir");
    m_dir = pattern;

    m_storage = Storage::openSqlite((m_dir / "solk.db").string());
    m_storage->migrate();
    applySeed(*m_storage, demoSeedData(), password, 7);

    SeedData other;
    other.vendor.number = "20001";
    other.vendor.account = "OTHER";
    other.vendor.name = "Other Vendor Ltd.";
    other.vendor.currency = "USD";
    other.salesmen = {{"S01", "Other Salesman", std::vector<std::string>{"chgpwd"}, "X-1"}};
    applySeed(*m_storage, other, password, 7);

    ListenSettings listen;
    listen.port = 0;
    listen.threads = 4;
    m_server = std::make_unique<ApiServer>(*m_storage, listen, [this](std::string_view line) {
        std::lock_guard lock(m_logMutex);
        m_log.append(line).append("\n");
    });
    m_server->start();
    m_session = std::make_unique<Poco::Net::HTTPClientSession>("127.0.0.1", m_server->port());
}

TestServer::~TestServer() {
    stop();
    m_storage.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

void TestServer::stop() {
    m_session.reset();
    if (m_server)
        m_server->stop();
}

std::string TestServer::logText() {
    std::lock_guard lock(m_logMutex);
    return m_log;
}

Reply TestServer::send(const std::string& method, const std::string& path,
                       const std::string& body) {
    Poco::Net::HTTPRequest request(method, path, Poco::Net::HTTPMessage::HTTP_1_1);
    request.setContentType("application/x-www-form-urlencoded");
    request.setContentLength(static_cast<std::streamsize>(body.size()));
    m_session->sendRequest(request) << body;
    Poco::Net::HTTPResponse response;
    std::istream& in = m_session->receiveResponse(response);
    Reply reply;
    reply.status = response.getStatus();
    Poco::StreamCopier::copyToString(in, reply.body);
    return reply;
}

Reply TestServer::post(const std::string& command, const Fields& fields) {
    return send(Poco::Net::HTTPRequest::HTTP_POST, "/api/" + command, formEncode(fields));
}

std::string TestServer::login(const std::string& vendorAccount, const std::string& vendorNumber,
                              const std::string& saleman) {
    Reply reply = post("custlogin", {{"auth_name", vendorAccount},
                                     {"custid", "0000000"},
                                     {"auth_sale", saleman},
                                     {"auth_password", sentPassword},
                                     {"vendor", vendorNumber}});
    EXPECT_EQ(reply.status, 200);
    auto answer = parseObject(reply.body);
    if (!answer || !answer->has("api_token")) {
        ADD_FAILURE() << "login refused for " << saleman << ": " << reply.body;
        return {};
    }
    return answer->getValue<std::string>("api_token");
}

std::string formEncode(const Fields& fields) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty())
            out += '&';
        for (const std::string* part : {&name, &value}) {
            for (char c : *part) {
                auto u = static_cast<unsigned char>(c);
                if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
                    out += c;
                } else {
                    out += '%';
                    out += hex[u >> 4];
                    out += hex[u & 0xF];
                }
            }
            if (part == &name)
                out += '=';
        }
    }
    return out;
}

Poco::JSON::Object::Ptr parseObject(const std::string& text) {
    try {
        Poco::JSON::Parser parser;
        return parser.parse(text).extract<Poco::JSON::Object::Ptr>();
    } catch (const std::exception&) {
        return nullptr;
    }
}
