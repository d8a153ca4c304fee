#include "TestServer.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

#include <Poco/JSON/Parser.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/StreamCopier.h>

#include "common/Credentials.h"
#include "pictures/PictureStore.h"

using namespace solk;

std::vector<StockItem> otherStock() {
    auto item = [](std::string partno, std::string name, std::string type) {
        StockItem s;
        s.partno = std::move(partno);
        s.partname = std::move(name);
        s.type = std::move(type);
        s.band = "Acme";
        s.colour = "Red";
        s.packing = "12 pcs/box";
        s.level = "A";
        s.unit = "PCS";
        s.groupid = 1;
        s.price = 1.5;
        return s;
    };
    std::vector<StockItem> items = {
        item("A0001", "50% Off Mug", "Pots"),       item("X_01", "Tea_Cup", "Cups"),
        item("X\\02", "Back\\slash Bowl", "Bowls"), item("XB03", "Plain mug", "Cups"),
        item("Z9", "Secret Sauce", "Secret"),
    };
    StockItem& secret = items.back();
    secret.band = "OtherBrand";
    secret.colour = "Mauve";
    secret.packing = "99 pcs/crate";
    secret.level = "Z";
    secret.unit = "JAR";
    secret.groupid = 9;
    return items;
}

TestServer::TestServer(bool pictures) {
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
    other.vendor.copath = "other";
    other.salesmen = {
        {"S01", "Other Salesman", std::vector<std::string>{"chgpwd", "modStock"}, "X-1"}};
    other.stock = otherStock();
    Customer macau;
    macau.number = "M001";
    macau.name = "Macau Imports";
    macau.area = "Macau";
    macau.fixsalemen = "S01";
    other.customers = {macau};
    SeedInvoice secret;
    secret.header.invno = "INV-00000101";
    secret.header.saleman = "S01";
    secret.header.invdate = "2020-01-01";
    secret.header.arno = "M001";
    secret.header.arname = "Secret Customer";
    secret.header.settled = 1;
    InvoiceLine line;
    line.invno = "INV-00000101";
    line.itemno = 1;
    line.inno = "Z9";
    line.inname = "Secret Sauce";
    line.qty = 7;
    line.price = 1.5;
    secret.lines = {line};
    other.invoices = {secret};
    applySeed(*m_storage, other, password, 7);

    if (pictures) {
        SeedData drawn = demoSeedData();
        drawn.stock.resize(3);
        writeSeedPictures(PictureStore(pictureRoot()), drawn);
    }

    ListenSettings listen;
    listen.port = 0;
    listen.threads = 4;
    listen.pictureRoot = pictureRoot().string();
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

Reply TestServer::send(const std::string& method, const std::string& target,
                       const std::string& body, const Fields& headers,
                       const std::string& contentType) {
    Poco::Net::HTTPRequest request(method, target, Poco::Net::HTTPMessage::HTTP_1_1);
    if (!body.empty() || method == Poco::Net::HTTPRequest::HTTP_POST) {
        request.setContentType(contentType);
        request.setContentLength(static_cast<std::streamsize>(body.size()));
    }
    for (const auto& [name, value] : headers)
        request.set(name, value);
    m_session->sendRequest(request) << body;
    Poco::Net::HTTPResponse response;
    std::istream& in = m_session->receiveResponse(response);
    Reply reply;
    reply.status = response.getStatus();
    for (const auto& [name, value] : response)
        reply.headers[name] = value;
    Poco::StreamCopier::copyToString(in, reply.body);
    return reply;
}

Reply TestServer::upload(const std::string& pathField, const std::string& fileName,
                         const std::string& bytes, const std::string& authorization) {
    const std::string boundary = "----solk-test-boundary-7d93";
    std::string body =
        "--" + boundary + "\r\nContent-Disposition: form-data; name=\"path\"\r\n\r\n" + pathField +
        "\r\n--" + boundary + "\r\nContent-Disposition: form-data; name=\"source\"; filename=\"" +
        fileName + "\"\r\nContent-Type: image/jpeg\r\n\r\n";
    body += bytes;
    body += "\r\n--" + boundary + "--\r\n";
    Fields headers;
    if (!authorization.empty())
        headers.emplace_back("Authorization", authorization);
    return send(Poco::Net::HTTPRequest::HTTP_POST, "/public/uploadImage.php", body, headers,
                "multipart/form-data; boundary=" + boundary);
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

Reply Caller::call(const std::string& command, Fields fields) const {
    fields.emplace_back("vendor", vendor);
    fields.emplace_back("api_token", token);
    return server->post(command, fields);
}

Poco::JSON::Array::Ptr Caller::list(const std::string& command, const std::string& key,
                                    Fields fields) const {
    Reply reply = call(command, std::move(fields));
    auto answer = parseObject(reply.body);
    if (reply.status != 200 || !answer || !answer->isArray(key)) {
        ADD_FAILURE() << command << " answered " << reply.status << " "
                      << reply.body.substr(0, 200);
        return new Poco::JSON::Array;
    }
    return answer->getArray(key);
}

std::vector<std::string> column(const Poco::JSON::Array::Ptr& items, const std::string& key) {
    std::vector<std::string> values;
    for (unsigned i = 0; i < items->size(); ++i)
        values.push_back(items->getObject(i)->get(key).toString());
    return values;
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

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Poco::JSON::Object::Ptr parseObject(const std::string& text) {
    try {
        Poco::JSON::Parser parser;
        return parser.parse(text).extract<Poco::JSON::Object::Ptr>();
    } catch (const std::exception&) {
        return nullptr;
    }
}
