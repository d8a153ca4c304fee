#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <Poco/Net/HTTPServerRequest.h>

#include "http/Answer.h"
#include "http/RequestBody.h"
#include "pictures/PicturePackager.h"
#include "pictures/PictureStore.h"
#include "storage/Storage.h"

namespace solk {

// The picture addresses under /public/: downloads for anyone, uploads and deletes for a
// signed-in salesman of the vendor whose folder it is (Authorization: Bearer <api_token>).
class PictureServer {
public:
    static constexpr std::size_t maxPicture = 8 * 1024 * 1024;

    PictureServer(Storage& storage, const PictureStore& store);

    // The route name for the request log; never a file name.
    static std::string routeLabel(std::string_view target);
    // A request whose raw target begins with "/public/".
    Answer handle(Poco::Net::HTTPServerRequest& request, RequestBody& body);

private:
    Answer download(const Poco::Net::HTTPServerRequest& request, std::string_view path);
    Answer upload(Poco::Net::HTTPServerRequest& request, RequestBody& body);
    Answer remove(const Poco::Net::HTTPServerRequest& request, std::string_view query);
    // The number of a kind's pictures, as the application reads it into a package count.
    Answer packageCount(std::string_view query);
    Answer package(std::string_view path);

    std::optional<TokenOwner> bearer(const Poco::Net::HTTPServerRequest& request);
    // The new vendor's administrator, for a bearer that is a registration token.
    std::optional<TokenOwner> registrationBearer(const Poco::Net::HTTPServerRequest& request);
    // Why the caller may not change pictures of this folder, or empty when he may.
    std::string refusal(const TokenOwner& owner, const std::string& copath, std::string_view kind);
    // Whether another salesman holds the name this picture is named after.
    bool reservedByOther(const TokenOwner& owner, const std::string& kind, const std::string& name);

    Storage& m_storage;
    const PictureStore& m_store;
    PicturePackager m_packages;
};

} // namespace solk
