/*
 * Gives tests a real API server on a local port, with its own temporary directory and SQLite
 * database, and the client helpers to talk to it. The costly part is done once per process: a
 * template database is seeded with two vendors and signed in to, and each TestServer starts from a
 * copy of it. Tokens issued on the template therefore work on each copy. Requests made through
 * TestServer, Caller or the login helper end in sendOn, which sends one request and reads its
 * whole answer.
 */
#include "TestServer.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>

#include <gtest/gtest.h>

#include <Poco/JSON/Parser.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/StreamCopier.h>

#include "common/Credentials.h"
#include "pictures/PictureStore.h"

using solk::ApiServer;
using solk::applySeed;
using solk::Credentials;
using solk::Customer;
using solk::demoSeedData;
using solk::InvoiceLine;
using solk::ListenSettings;
using solk::PictureStore;
using solk::SeedData;
using solk::SeedInvoice;
using solk::StockItem;
using solk::Storage;
using solk::writeSeedPictures;

// Stock of the second vendor, chosen to upset searches. The names and numbers hold %, _ and a
// backslash, which have a meaning in SQL LIKE patterns: an unescaped search for X_ would match
// XB03 as well as X_01.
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
    // The last item differs from its neighbours in each grouping field, so its brand, colour or
    // unit turning up in the other vendor's answers is easy to recognise. The reference holds
    // because nothing is added to the vector afterwards.
    StockItem& secret = items.back();
    secret.band = "OtherBrand";
    secret.colour = "Mauve";
    secret.packing = "99 pcs/crate";
    secret.level = "Z";
    secret.unit = "JAR";
    secret.groupid = 9;
    return items;
}

namespace {

std::filesystem::path newDirectory() {
    // mkdtemp replaces the six X characters in place and creates the directory, so it needs a
    // writable string and gives each caller a different path.
    std::string pattern = (std::filesystem::temp_directory_path() / "solk-server-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("no temp dir");
    return pattern;
}

void seedTestVendors(Storage& storage) {
    // Both vendors get the same password, so a login can fail on the vendor alone.
    applySeed(storage, demoSeedData(), TestServer::password, 7);

    SeedData other;
    other.vendor.number = "20001";
    other.vendor.account = "OTHER";
    other.vendor.name = "Other Vendor Ltd.";
    other.vendor.currency = "USD";
    other.vendor.copath = "other";
    // Shares the number S01 with a salesman of the first vendor, which lets tests catch look-ups
    // that forget the vendor.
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
    // Differs from the name of customer M001 above, so this text can only have come from the
    // invoice.
    secret.header.arname = "Secret Customer";
    secret.header.settled = 1;
    InvoiceLine line;
    // The line carries the invoice number itself, so it must be the same as in the header.
    line.invno = "INV-00000101";
    line.itemno = 1;
    line.inno = "Z9";
    line.inname = "Secret Sauce";
    line.qty = 7;
    line.price = 1.5;
    secret.lines = {line};
    other.invoices = {secret};
    applySeed(storage, other, TestServer::password, 7);
}

Reply sendOn(Poco::Net::HTTPClientSession& session, const std::string& method,
             const std::string& target, const std::string& body, const Fields& headers,
             const std::string& contentType) {
    Poco::Net::HTTPRequest request(method, target, Poco::Net::HTTPMessage::HTTP_1_1);
    // A POST gets a length even when its body is empty; with no length the server could not tell
    // where the body ends.
    if (!body.empty() || method == Poco::Net::HTTPRequest::HTTP_POST) {
        request.setContentType(contentType);
        request.setContentLength(static_cast<std::streamsize>(body.size()));
    }
    // Applied after the content headers, so a test can replace those with its own values.
    for (const auto& [name, value] : headers)
        request.set(name, value);
    session.sendRequest(request) << body;
    Poco::Net::HTTPResponse response;
    std::istream& in = session.receiveResponse(response);
    Reply reply;
    reply.status = response.getStatus();
    // If a header comes more than once, the last value is kept.
    for (const auto& [name, value] : response)
        reply.headers[name] = value;
    // Reading to the end also leaves the connection ready for the next request on the same
    // session.
    Poco::StreamCopier::copyToString(in, reply.body);
    return reply;
}

// Signs in over the given session and returns the token, or records a test failure and returns an
// empty string. A refused login also has status 200, so the check that counts is whether the
// answer has an api_token.
std::string signIn(Poco::Net::HTTPClientSession& session, const std::string& vendorAccount,
                   const std::string& vendorNumber, const std::string& saleman) {
    Reply reply = sendOn(session, Poco::Net::HTTPRequest::HTTP_POST, "/api/custlogin",
                         formEncode({{"auth_name", vendorAccount},
                                     {"custid", "0000000"},
                                     {"auth_sale", saleman},
                                     {"auth_password", TestServer::sentPassword},
                                     {"vendor", vendorNumber}}),
                         {}, "application/x-www-form-urlencoded");
    EXPECT_EQ(reply.status, 200);
    auto answer = parseObject(reply.body);
    if (!answer || !answer->has("api_token")) {
        ADD_FAILURE() << "login refused for " << saleman << ": " << reply.body;
        return {};
    }
    return answer->getValue<std::string>("api_token");
}

// What every server starts from, made once: hashing the demo passwords, signing in and drawing
// pictures cost more than all the rest of a case.
class SeedTemplate {
public:
    // Migrates and seeds the database, then starts a short-lived server on it just to sign in. The
    // storage is local to the constructor, so the database is closed before anyone copies it; it
    // is declared before the server, which uses it and is destroyed first.
    SeedTemplate() : m_dir(newDirectory()) {
        auto storage = Storage::openSqlite(database().string());
        storage->migrate();
        seedTestVendors(*storage);
        // The log lines of this server are thrown away.
        ApiServer server(*storage, ListenSettings{}, [](std::string_view) {});
        server.start();
        Poco::Net::HTTPClientSession session("127.0.0.1", server.port());
        for (const char* saleman : {"ADMIN", "S01", "S02"})
            m_tokens[saleman] = signIn(session, "TOLV", "10001", saleman);
        // Kept under "OTHER" because this vendor's salesman is also S01, and that key is already
        // taken by the first vendor.
        m_tokens["OTHER"] = signIn(session, "OTHER", "20001", "S01");
        server.stop();
    }
    ~SeedTemplate() {
        // With an error code remove_all reports trouble without throwing, which a destructor must
        // not do.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    std::filesystem::path database() const { return m_dir / "solk.db"; }
    // The pictures of the demo data's first three items, brands, adverts and logo.
    std::filesystem::path pictures() {
        // Pictures are drawn only when a test first asks for them, and once only, even if several
        // threads ask together.
        std::call_once(m_drawn, [this] {
            SeedData drawn = demoSeedData();
            // Cuts the stock list down to three items to save drawing time.
            drawn.stock.resize(3);
            writeSeedPictures(PictureStore(m_dir / "pictures"), drawn);
        });
        return m_dir / "pictures";
    }
    // Throws for a name that was not signed in above.
    const std::string& token(const std::string& who) const { return m_tokens.at(who); }

private:
    std::filesystem::path m_dir;
    std::map<std::string, std::string> m_tokens;
    std::once_flag m_drawn;
};

SeedTemplate& seedTemplate() {
    // Built on first use and kept until the program ends, when its destructor removes the
    // directory.
    static SeedTemplate made;
    return made;
}

} // namespace

// Sets up in a fixed order: the crypto library, the directory with its copies, the storage, and
// then the server that uses both.
TestServer::TestServer(bool pictures, const std::string& trustedProxy, solk::Mailer* mailer) {
    // Must come before seedTemplate(), whose first call hashes the demo passwords.
    if (!Credentials::init())
        throw std::runtime_error("libsodium failed");
    SeedTemplate& seeded = seedTemplate();
    m_dir = newDirectory();
    std::filesystem::copy_file(seeded.database(), m_dir / "solk.db");
    if (pictures)
        std::filesystem::copy(seeded.pictures(), pictureRoot(),
                              std::filesystem::copy_options::recursive);

    m_storage = Storage::openSqlite((m_dir / "solk.db").string());
    // The copy was migrated in the template already, so this call has to accept a database that is
    // up to date.
    m_storage->migrate();

    ListenSettings listen;
    // Port 0 lets the system pick a free one, so several servers can run side by side; the real
    // port is read after start.
    listen.port = 0;
    listen.threads = 4;
    listen.pictureRoot = pictureRoot().string();
    listen.trustedProxy = trustedProxy;
    listen.mailer = mailer;
    // The callback may run on any of the server's threads, hence the lock. It keeps a pointer to
    // this object, so the server must be stopped before the object goes away.
    m_server = std::make_unique<ApiServer>(*m_storage, listen, [this](std::string_view line) {
        std::lock_guard lock(m_logMutex);
        m_log.append(line).append("\n");
    });
    m_server->start();
    // One session carries the requests of this server one after another, so it must not be used
    // from two threads at once.
    m_session = std::make_unique<Poco::Net::HTTPClientSession>("127.0.0.1", m_server->port());
}

std::string TestServer::token(const std::string& who) const {
    return seedTemplate().token(who);
}

// The order matters: the server works on the storage, so it stops first, then the storage is
// closed, and only then is the directory removed.
TestServer::~TestServer() {
    stop();
    m_storage.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

// A test may call this early to read files or log; the destructor then calls it again. No request
// can be sent afterwards, because the session is gone.
void TestServer::stop() {
    m_session.reset();
    if (m_server)
        m_server->stop();
}

std::string TestServer::logText() {
    // Server threads may still be adding lines, so the copy is made under the lock.
    std::lock_guard lock(m_logMutex);
    return m_log;
}

Reply TestServer::send(const std::string& method, const std::string& target,
                       const std::string& body, const Fields& headers,
                       const std::string& contentType) {
    return sendOn(*m_session, method, target, body, headers, contentType);
}

// Builds a multipart form by hand with two parts, the text field "path" and the file "source". An
// empty authorization leaves the header out altogether, so that case can be tested too.
Reply TestServer::upload(const std::string& pathField, const std::string& fileName,
                         const std::string& bytes, const std::string& authorization) {
    // Must not occur inside the uploaded bytes, or the server would see the file end there.
    const std::string boundary = "----solk-test-boundary-7d93";
    std::string body =
        "--" + boundary + "\r\nContent-Disposition: form-data; name=\"path\"\r\n\r\n" + pathField +
        "\r\n--" + boundary + "\r\nContent-Disposition: form-data; name=\"source\"; filename=\"" +
        fileName + "\"\r\nContent-Type: image/jpeg\r\n\r\n";
    body += bytes;
    // The two dashes after the boundary mark the end of the form.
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
    return signIn(*m_session, vendorAccount, vendorNumber, saleman);
}

// Appends vendor and token to a copy of the fields, so one list can serve several callers.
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
        // An empty array in place of null lets callers loop or ask for the size after the failure
        // has been recorded.
        return new Poco::JSON::Array;
    }
    return answer->getArray(key);
}

std::vector<std::string> column(const Poco::JSON::Array::Ptr& items, const std::string& key) {
    std::vector<std::string> values;
    // Values are turned into text, so a numeric field can be compared as a string as well.
    for (unsigned i = 0; i < items->size(); ++i)
        values.push_back(items->getObject(i)->get(key).toString());
    return values;
}

// Encodes names and values as name=value pairs joined by &. Letters, digits and - . _ ~ stay as
// they are and other bytes become % with two hex digits, so a space is sent as %20 and not as +. A
// & inside a value is byte 0x26: the high half gives 2 and the low half 6, hence %26.
std::string formEncode(const Fields& fields) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty())
            out += '&';
        for (const std::string* part : {&name, &value}) {
            for (char c : *part) {
                // A plain char may be negative, which isalnum does not accept and which would give
                // a wrong index into hex.
                auto u = static_cast<unsigned char>(c);
                if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
                    out += c;
                } else {
                    out += '%';
                    out += hex[u >> 4];
                    out += hex[u & 0xF];
                }
            }
            // Compares addresses, not text, so a field whose name equals its value still gets one
            // equals sign.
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

// Returns null for an empty body, for text that is not JSON and for JSON whose top level is not an
// object, since parse and extract throw in those cases. Callers must test the pointer before using
// it.
Poco::JSON::Object::Ptr parseObject(const std::string& text) {
    try {
        Poco::JSON::Parser parser;
        return parser.parse(text).extract<Poco::JSON::Object::Ptr>();
    } catch (const std::exception&) {
        return nullptr;
    }
}
