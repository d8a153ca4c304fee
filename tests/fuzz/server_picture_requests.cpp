// The picture addresses of the server: a whole request (request line, headers, body) handed to
// the picture server, so that the multipart reader of uploads, the path readers of downloads
// and deletes and the store behind them are reached as a client reaches them.
#include "FuzzInput.h"

#include "common/Credentials.h"
#include "pictures/PictureServer.h"
#include "pictures/PictureStore.h"
#include "storage/Storage.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <Poco/Exception.h>
#include <Poco/Net/HTTPServerParams.h>
#include <Poco/Net/HTTPServerRequest.h>
#include <Poco/Net/SocketAddress.h>

namespace fs = std::filesystem;

namespace {

class Request : public Poco::Net::HTTPServerRequest {
public:
    explicit Request(std::istream& body)
        : m_body(body), m_params(new Poco::Net::HTTPServerParams) {}

    std::istream& stream() override { return m_body; }
    const Poco::Net::SocketAddress& clientAddress() const override { return m_address; }
    const Poco::Net::SocketAddress& serverAddress() const override { return m_address; }
    const Poco::Net::HTTPServerParams& serverParams() const override { return *m_params; }
    Poco::Net::HTTPServerResponse& response() const override { std::abort(); }
    bool secure() const override { return false; }

private:
    std::istream& m_body;
    Poco::Net::SocketAddress m_address{"127.0.0.1", 8080};
    Poco::Net::HTTPServerParams::Ptr m_params;
};

struct Stage {
    fs::path base;
    std::unique_ptr<solk::Storage> storage;
    std::unique_ptr<solk::PictureStore> store;
    std::unique_ptr<solk::PictureServer> server;

    Stage() {
        std::string pattern = (fs::temp_directory_path() / "solk-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        base = pattern;
        storage = solk::Storage::openSqlite((base / "solk.db").string());
        storage->migrate();
        solk::VendorRecord vendor;
        vendor.number = "10001";
        vendor.account = "TOLV";
        vendor.copath = "tolv";
        storage->accounts().addVendor(vendor);
        storage->accounts().addSalesman({"10001", "S01", "Salesman", "-", 0});
        solk::Permissions allowed;
        allowed.saleman = "S01";
        allowed.flags[6] = true; // modStock
        storage->accounts().putPermissions("10001", allowed);
        // Tokens "admin" and "s01" for the requests to name.
        storage->accounts().recordSignIn("10001", "ADMIN", solk::Credentials::tokenDigest("admin"));
        storage->accounts().recordSignIn("10001", "S01", solk::Credentials::tokenDigest("s01"));
        fs::create_directories(base / "pictures" / "tolv" / "Images" / "stock");
        std::ofstream(base / "pictures" / "tolv" / "Images" / "stock" / "a.png") << "\x89PNG";
        store = std::make_unique<solk::PictureStore>(base / "pictures");
        server = std::make_unique<solk::PictureServer>(*storage, *store);
    }
    ~Stage() {
        server.reset();
        store.reset();
        storage.reset();
        std::error_code ignored;
        fs::remove_all(base, ignored);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Stage stage;
    std::istringstream in(std::string(fuzz::bytes(data, size)));
    Request request(in);
    try {
        request.read(in);
        // The server's own request object reads the length when it is made.
        if (request.hasContentLength())
            request.getContentLength64();
    } catch (const Poco::Exception&) {
        return 0; // not a request the HTTP layer would hand on
    }
    if (request.getURI().rfind("/public/", 0) != 0)
        return 0;
    solk::RequestBody body(request);
    const solk::Answer answer = stage.server->handle(request, body);
    if (answer.status < 200 || answer.status >= 500)
        std::abort(); // bad input never gets a server error
    return 0;
}
