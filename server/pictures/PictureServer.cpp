/*
 * Answers the HTTP requests under /public/: picture uploads, deletes and downloads, and the zip
 * packages with their count. handle refuses targets with forbidden sequences, then chooses a
 * method by path and verb. Request text goes through parseFolder or parsePicturePath, or the
 * checks in package, before it names a file in the store. Uploads and deletes need a bearer token
 * and pass through refusal; downloads, counts and packages ask for no token. The count request is
 * the one that rebuilds packages, so a client has to send it before fetching a zip to get current
 * contents.
 */
#include "pictures/PictureServer.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <map>
#include <sstream>

#include <Poco/DateTimeFormat.h>
#include <Poco/DateTimeFormatter.h>
#include <Poco/DateTimeParser.h>
#include <Poco/Exception.h>
#include <Poco/Net/HTMLForm.h>
#include <Poco/Net/MessageHeader.h>
#include <Poco/Net/PartHandler.h>
#include <Poco/String.h>
#include <Poco/Timestamp.h>
#include <Poco/URI.h>

#include "common/Credentials.h"
#include "pictures/ImageFormat.h"

namespace solk {

namespace {

using Poco::Net::HTTPServerRequest;

const std::string publicPrefix = "/public/";
const std::string uploadRoute = "/public/uploadImage.php";
const std::string deleteRoute = "/public/deleteoneimage.php";
const std::string countRoute = "/public/getnoofzipfiles.php";

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Text that could step out of a folder or hide a separator: refused before anything is decoded.
bool hasForbiddenSequence(std::string_view text) {
    std::string lower(text);
    // Lower-casing lets one spelling of each escape cover both, %2F as well as %2f. The tests
    // below look for plain substrings, so a name such as a..jpg is refused too.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    if (lower.find('\0') != std::string::npos || lower.find('\\') != std::string::npos)
        return true;
    for (const char* bad : {"..", "%2f", "%5c", "%2e", "%00"})
        if (lower.find(bad) != std::string::npos)
            return true;
    return false;
}

std::optional<std::string> decode(std::string_view text) {
    try {
        std::string out;
        // Throws on a broken escape such as %zz, which becomes nullopt. A plus sign stays a plus.
        Poco::URI::decode(std::string(text), out);
        return out;
    } catch (const Poco::Exception&) {
        return std::nullopt;
    }
}

// The fields of a query, each decoded; nothing when a field is repeated or badly encoded.
std::optional<std::map<std::string, std::string>> queryFields(std::string_view query) {
    std::map<std::string, std::string> fields;
    while (!query.empty()) {
        const auto amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        // A trailing & leaves an empty rest and ends the loop without adding a field.
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        const auto eq = pair.find('=');
        auto key = decode(pair.substr(0, eq));
        auto value =
            decode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
        // emplace fails on a key already present, so no value silently wins over another. A field
        // without = has an empty value.
        if (!key || !value || !fields.emplace(std::move(*key), std::move(*value)).second)
            return std::nullopt;
    }
    return fields;
}

struct Folder {
    std::string copath;
    std::string kind;
};

// "<copath>/Images/<kind>", where the application may put one or two slashes after the copath.
std::optional<Folder> parseFolder(std::string_view text) {
    const auto slash = text.find('/');
    if (slash == std::string_view::npos || slash == 0)
        return std::nullopt;
    Folder folder{std::string(text.substr(0, slash)), {}};
    std::string_view rest = text.substr(slash + 1);
    if (!rest.empty() && rest.front() == '/')
        rest.remove_prefix(1);
    static constexpr std::string_view images = "Images/";
    if (rest.substr(0, images.size()) != images)
        return std::nullopt;
    // The kind is everything after Images/, further slashes included, and isPictureKind decides on
    // it. V//Images/stock gives copath V and kind stock, while a third slash fails the prefix test
    // above.
    folder.kind = std::string(rest.substr(images.size()));
    if (!isCopath(folder.copath) || !isPictureKind(folder.kind))
        return std::nullopt;
    return folder;
}

struct PicturePath {
    Folder folder;
    std::string name;
};

// "<copath>/Images/<kind>/<name>", the name percent-decoded when `encoded`.
std::optional<PicturePath> parsePicturePath(std::string_view text, bool encoded) {
    const auto slash = text.rfind('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    auto folder = parseFolder(text.substr(0, slash));
    if (!folder)
        return std::nullopt;
    // The split comes before the decoding, so an escape in the name cannot move the folder
    // boundary. The name is tested again once decoded: %252e passes the check on the raw target,
    // then turns into %2e here.
    std::optional<std::string> name = std::string(text.substr(slash + 1));
    if (encoded)
        name = decode(*name);
    if (!name || hasForbiddenSequence(*name) || !isPictureName(*name))
        return std::nullopt;
    return PicturePath{std::move(*folder), std::move(*name)};
}

Answer badPath() {
    return Answer::text("bad picture path", 400);
}

Answer fromResult(PictureStore::Result result) {
    switch (result) {
    case PictureStore::Result::Ok:
        return Answer::text("ok");
    case PictureStore::Result::NotFound:
        return Answer::text("no such picture", 404);
    case PictureStore::Result::Refused:
        return Answer::text("not allowed", 403);
    // Leaves the switch for the 500 below, as would a value outside the enumeration.
    case PictureStore::Result::Failed:
        break;
    }
    return Answer::text("picture store error", 500);
}

std::string entityTag(const struct stat& info) {
    // Three numbers of at most 16 hex digits, two dashes, two quotes and the terminator need 53
    // characters.
    char tag[80];
    // The time counts in nanoseconds, so a rewrite within the same second can still alter the tag.
    // The quotes belong to the tag, because clients send them back in If-None-Match.
    std::snprintf(tag, sizeof tag, "\"%llx-%llx-%llx\"",
                  static_cast<unsigned long long>(info.st_ino),
                  static_cast<unsigned long long>(info.st_size),
                  static_cast<unsigned long long>(info.st_mtim.tv_sec) * 1000000000ull +
                      static_cast<unsigned long long>(info.st_mtim.tv_nsec));
    return tag;
}

bool tagMatches(const std::string& header, const std::string& tag) {
    std::istringstream list(header);
    std::string item;
    // Splitting at commas works because the tags made by entityTag contain none.
    while (std::getline(list, item, ',')) {
        const auto first = item.find_first_not_of(" \t");
        const auto last = item.find_last_not_of(" \t");
        if (first == std::string::npos)
            continue;
        std::string_view candidate(item.data() + first, last - first + 1);
        if (candidate == "*")
            return true;
        // If-None-Match compares weakly: W/"10-ff-1" matches "10-ff-1".
        if (candidate.substr(0, 2) == "W/")
            candidate.remove_prefix(2);
        if (candidate == tag)
            return true;
    }
    return false;
}

bool notModifiedSince(const std::string& header, const struct stat& info) {
    Poco::DateTime since;
    int zone = 0;
    if (!Poco::DateTimeParser::tryParse(Poco::DateTimeFormat::HTTP_FORMAT, header, since, zone))
        return false;
    // The header carries whole seconds, so the nanoseconds are left out: a file changed at 100.7
    // counts as unchanged since 100. tryParse returns the zone offset without applying it, and
    // subtracting it gives UTC.
    return info.st_mtim.tv_sec <= since.timestamp().epochTime() - zone;
}

// Keeps the "source" part, at most one byte past the limit so that an oversized one shows.
class SourcePart : public Poco::Net::PartHandler {
public:
    // HTMLForm calls this for parts with a file name; those without one become ordinary fields. A
    // second source part replaces the bytes of the first but raises count, and upload then refuses
    // the request.
    void handlePart(const Poco::Net::MessageHeader& header, std::istream& stream) override {
        std::string disposition;
        Poco::Net::NameValueCollection params;
        if (header.has("Content-Disposition"))
            Poco::Net::MessageHeader::splitParameters(header.get("Content-Disposition"),
                                                      disposition, params);
        if (params.get("name", "") != "source") {
            ++ignored;
            return;
        }
        ++count;
        bytes.clear();
        char buffer[16384];
        // Whole blocks are read until bytes exceeds maxPicture, so the final size may pass the
        // limit by up to one block. upload only needs to see that it is greater.
        while (stream && bytes.size() <= PictureServer::maxPicture) {
            stream.read(buffer, sizeof buffer);
            bytes.append(buffer, static_cast<std::size_t>(stream.gcount()));
        }
    }

    int count = 0;
    int ignored = 0;
    std::string bytes;
};

} // namespace

// m_packages keeps a reference to the same store, so store must outlive this object. The requests
// handled here share that one packager, and so its mutex and its record of what was built.
PictureServer::PictureServer(Storage& storage, const PictureStore& store)
    : m_storage(storage), m_store(store), m_packages(store) {}

// Reduces a target to one of five fixed labels, whatever picture it names. The path tests mirror
// those in handle, so a new route has to be added in both.
std::string PictureServer::routeLabel(std::string_view target) {
    const std::string_view path = target.substr(0, target.find('?'));
    if (path == uploadRoute)
        return uploadRoute;
    if (path == deleteRoute || path == deleteRoute + "/")
        return deleteRoute;
    if (path == countRoute)
        return countRoute;
    if (endsWith(path, ".zip"))
        return "/public/package";
    return "/public/picture";
}

Answer PictureServer::handle(HTTPServerRequest& request, RequestBody& body) {
    const std::string& target = request.getURI();
    // This covers the query as well, so the slashes in a delete's path must be sent plain: %2F is
    // refused with 400.
    if (hasForbiddenSequence(target))
        return badPath();
    const auto question = target.find('?');
    const std::string_view path = std::string_view(target).substr(0, question);
    const std::string_view query = question == std::string::npos
                                       ? std::string_view()
                                       : std::string_view(target).substr(question + 1);
    const std::string& method = request.getMethod();

    if (path == uploadRoute) {
        if (method != Poco::Net::HTTPRequest::HTTP_POST)
            return Answer::text("uploads take POST", 405);
        return upload(request, body);
    }
    if (path == deleteRoute || path == deleteRoute + "/") {
        if (method != Poco::Net::HTTPRequest::HTTP_GET)
            return Answer::text("deletes take GET", 405);
        return remove(request, query);
    }
    if (method != Poco::Net::HTTPRequest::HTTP_GET)
        return Answer::text("pictures take GET", 405);
    if (path == countRoute)
        return packageCount(query);
    // From here on the prefix is cut off without being tested, so callers must pass only targets
    // under /public/; substr throws for a path shorter than its eight characters.
    if (endsWith(path, ".zip"))
        return package(path.substr(publicPrefix.size()));
    return download(request, path.substr(publicPrefix.size()));
}

namespace {

// The digest of the request's bearer token.
std::optional<std::string> bearerDigest(const HTTPServerRequest& request) {
    if (!request.hasCredentials())
        return std::nullopt;
    std::string scheme;
    std::string token;
    try {
        request.getCredentials(scheme, token);
    } catch (const Poco::Exception&) {
        return std::nullopt;
    }
    if (Poco::icompare(scheme, "Bearer") != 0 || token.empty())
        return std::nullopt;
    // The stores are searched by this digest; the token itself is not passed on to them.
    return Credentials::tokenDigest(token);
}

} // namespace

std::optional<TokenOwner> PictureServer::bearer(const HTTPServerRequest& request) {
    auto digest = bearerDigest(request);
    if (!digest)
        return std::nullopt;
    return m_storage.accounts().tokenOwner(*digest);
}

std::optional<TokenOwner> PictureServer::registrationBearer(const HTTPServerRequest& request) {
    auto digest = bearerDigest(request);
    if (!digest)
        return std::nullopt;
    auto vendor = m_storage.registrations().tokenVendor(*digest);
    if (!vendor)
        return std::nullopt;
    // A registration token names a vendor and no salesman, so adminSaleman fills that place.
    // upload limits the kinds such an owner may send.
    return TokenOwner{*vendor, RegistrationStore::adminSaleman};
}

// An empty string means allowed. An unknown copath and another vendor's copath get the same
// answer. After that, ADMIN passes for any kind; others need a permission record with a flag that
// belongs to the kind, and a kind not listed here stays refused.
std::string PictureServer::refusal(const TokenOwner& owner, const std::string& copath,
                                   std::string_view kind) {
    auto vendor = m_storage.accounts().vendorByCopath(copath);
    if (!vendor || vendor->number != owner.vendor)
        return "not your picture folder";
    if (owner.saleman == "ADMIN")
        return {};
    auto p = m_storage.accounts().permissions(owner.vendor, owner.saleman);
    bool allowed = false;
    if (p) {
        if (kind == "stock")
            allowed = p->has("modStock") || p->has("addStock");
        else if (kind == "band")
            allowed = p->has("chgBand");
        else if (kind == "logo")
            allowed = p->has("chgLogo");
        else if (kind == "promote")
            allowed = p->has("chgAdv");
    }
    return allowed ? std::string() : "no permission for these pictures";
}

// Stock pictures are held by their stock number: "<vendor>-<number>.JPG" or
// "<vendor>-<number>-<slot>.JPG"; a name that reads both ways is checked both ways.
bool PictureServer::reservedByOther(const TokenOwner& owner, const std::string& kind,
                                    const std::string& name) {
    const std::int64_t now = std::time(nullptr);
    // A name held by the same salesman is no obstacle, nor is one without a holder.
    auto heldByOther = [&](const std::string& key) {
        auto holder = m_storage.reservations().holder(owner.vendor, kind, key, now);
        return holder && *holder != owner.saleman;
    };
    // Other kinds are keyed by the full file name, extension included; stock is keyed by the part
    // between vendor and extension.
    if (kind != "stock")
        return heldByOther(name);
    const std::string prefix = owner.vendor + "-";
    const auto dot = name.rfind('.');
    // rfind at position 0 is a starts-with test. A stock name without the vendor prefix, without
    // an extension or with nothing between them matches no key and counts as free.
    if (name.rfind(prefix, 0) != 0 || dot == std::string::npos || dot <= prefix.size())
        return false;
    const std::string stem = name.substr(prefix.size(), dot - prefix.size());
    if (heldByOther(stem))
        return true;
    const auto dash = stem.rfind('-');
    // A slot is exactly one digit. For vendor V1, V1-100-2.JPG has the stem 100-2, which is tested
    // as it is and then as 100; V1-100-12.JPG is tested only as 100-12.
    return dash != std::string::npos && dash + 2 == stem.size() &&
           std::isdigit(static_cast<unsigned char>(stem.back())) &&
           heldByOther(stem.substr(0, dash));
}

Answer PictureServer::download(const HTTPServerRequest& request, std::string_view path) {
    auto picture = parsePicturePath(path, true);
    if (!picture)
        return badPath();
    // An unknown copath ends here, before the store is read, with the same answer as a missing
    // picture.
    if (!m_storage.accounts().vendorByCopath(picture->folder.copath))
        return Answer::text("no such picture", 404);
    PictureStore::File file =
        m_store.read(picture->folder.copath, picture->folder.kind, picture->name);
    if (file.result != PictureStore::Result::Ok)
        return fromResult(file.result);

    Answer answer;
    const std::string tag = entityTag(file.info);
    // Set before the 304 decision, because that answer carries the same headers.
    answer.headers = {
        {"ETag", tag},
        {"Last-Modified",
         Poco::DateTimeFormatter::format(Poco::Timestamp::fromEpochTime(file.info.st_mtim.tv_sec),
                                         Poco::DateTimeFormat::HTTP_FORMAT)},
        {"Cache-Control", "public, max-age=300"},
    };
    // If-Modified-Since counts only when If-None-Match is absent: its whole seconds can miss a
    // second change within one second, which the tag can show.
    const bool notModified =
        request.has("If-None-Match")
            ? tagMatches(request.get("If-None-Match"), tag)
            : request.has("If-Modified-Since") &&
                  notModifiedSince(request.get("If-Modified-Since"), file.info);
    if (notModified) {
        answer.status = 304;
        answer.contentType.clear();
        return answer;
    }
    const ImageType type = inspectImage(file.bytes).type;
    const std::string& name = picture->name;
    const bool png = name.size() >= 4 && Poco::icompare(name.substr(name.size() - 4), ".png") == 0;
    // The bytes decide before the name: a JPEG stored as x.png goes out as image/jpeg. The
    // extension serves only for bytes that inspectImage does not recognise.
    answer.contentType =
        type != ImageType::None ? contentType(type) : (png ? "image/png" : "image/jpeg");
    answer.body = std::move(file.bytes);
    return answer;
}

Answer PictureServer::upload(HTTPServerRequest& request, RequestBody& body) {
    auto owner = bearer(request);
    // A new vendor's application uploads its first advertisement and logo with its registration
    // token.
    const bool seeding = !owner && (owner = registrationBearer(request)).has_value();
    // owner may by now come from either token. The registration store is asked only when the
    // account lookup finds nobody, and seeding remembers that it supplied the owner.
    if (!owner) {
        Answer answer = Answer::text("sign-in token required", 401);
        answer.headers.emplace_back("WWW-Authenticate", "Bearer");
        return answer;
    }
    std::string mediaType;
    Poco::Net::NameValueCollection params;
    Poco::Net::MessageHeader::splitParameters(request.getContentType(), mediaType, params);
    if (Poco::icompare(mediaType, Poco::Net::HTMLForm::ENCODING_MULTIPART) != 0)
        return Answer::text("upload must be multipart/form-data", 400);

    // The extra 64 KiB leave room for the multipart boundaries, the part headers and the path
    // field. A picture slightly over maxPicture can therefore arrive in an accepted body, hence
    // the second size check below.
    Body raw = body.read(maxPicture + 64 * 1024);
    if (raw.tooLarge) {
        Answer answer = Answer::text("picture too large", 413);
        answer.closeConnection = raw.closeConnection;
        return answer;
    }
    Poco::Net::HTMLForm form;
    // Beyond these limits load throws, which ends in the 400 for a malformed upload.
    form.setFieldLimit(8);
    form.setValueLengthLimit(1024);
    SourcePart source;
    try {
        std::istringstream in(raw.text);
        form.load(request, in, source);
    } catch (const Poco::Exception&) {
        return Answer::text("malformed upload", 400);
    }
    std::size_t paths = 0;
    // The form keeps repeated fields side by side, so they have to be counted; form.get returns
    // just one of them.
    for (const auto& field : form)
        paths += field.first == "path";
    if (paths != 1 || source.count != 1)
        return Answer::text("upload needs one path and one source", 400);
    if (source.bytes.size() > maxPicture)
        return Answer::text("picture too large", 413);

    const std::string& pathField = form.get("path");
    if (hasForbiddenSequence(pathField))
        return badPath();
    // Multipart values are not percent-encoded, so the name is taken as it stands.
    auto picture = parsePicturePath(pathField, false);
    if (!picture)
        return badPath();
    if (std::string why = refusal(*owner, picture->folder.copath, picture->folder.kind);
        !why.empty())
        return Answer::text(why, 403);
    // refusal sees only the owner, not which token it came from, so this limit is applied here.
    if (seeding && picture->folder.kind != "promote" && picture->folder.kind != "logo")
        return Answer::text("a registration token uploads only advertisements and logos", 403);
    if (reservedByOther(*owner, picture->folder.kind, picture->name))
        return Answer::text("this picture name is held by another salesman", 409);
    // The content is judged whatever the extension says, and before write, so bytes of another
    // type do not reach the store.
    if (inspectImage(source.bytes).type == ImageType::None)
        return Answer::text("not a JPEG or PNG picture", 400);
    return fromResult(
        m_store.write(picture->folder.copath, picture->folder.kind, picture->name, source.bytes));
}

Answer PictureServer::remove(const HTTPServerRequest& request, std::string_view query) {
    auto owner = bearer(request);
    if (!owner) {
        Answer answer = Answer::text("sign-in token required", 401);
        answer.headers.emplace_back("WWW-Authenticate", "Bearer");
        return answer;
    }
    std::optional<std::string> folderText;
    std::optional<std::string> file;
    // Unlike queryFields, this loop skips unknown keys, even repeated ones, though a broken escape
    // in any value still gives 400. Keys are compared undecoded.
    while (!query.empty()) {
        const auto amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        const auto eq = pair.find('=');
        const std::string_view key = pair.substr(0, eq);
        auto value =
            decode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
        if (!value)
            return badPath();
        std::optional<std::string>* slot = key == "path"   ? &folderText
                                           : key == "file" ? &file
                                                           : nullptr;
        if (!slot)
            continue;
        if (slot->has_value())
            return Answer::text("path and file must be given once", 400);
        *slot = std::move(*value);
    }
    if (!folderText || !file)
        return Answer::text("delete needs path and file", 400);
    auto folder = parseFolder(*folderText);
    // The values are decoded by now, so this also catches escapes that were encoded twice.
    // parseFolder only examines text, so no file has been touched yet.
    if (!folder || hasForbiddenSequence(*folderText) || hasForbiddenSequence(*file) ||
        !isPictureName(*file))
        return badPath();
    if (std::string why = refusal(*owner, folder->copath, folder->kind); !why.empty())
        return Answer::text(why, 403);
    return fromResult(m_store.remove(folder->copath, folder->kind, *file));
}

Answer PictureServer::packageCount(std::string_view query) {
    auto fields = queryFields(query);
    if (!fields)
        return Answer::text("bad query", 400);
    // operator[] adds an empty string for a missing field, which then meets the same checks as a
    // given one. References into a std::map survive the insertions that follow.
    const std::string& zippath = (*fields)["zippath"];
    const std::string& kind = (*fields)["type"];
    const std::string& vendor = (*fields)["vendor"];
    if (zippath.size() < 2 || zippath.back() != '/' || hasForbiddenSequence(zippath))
        return badPath();
    // zippath V/Images/ and type stock are parsed as V/Images/stock. zippath V/ with type
    // Images/stock gives the same folder, which is why folder->kind and not kind is used from here
    // on.
    auto folder = parseFolder(zippath + kind);
    if (!folder)
        return badPath();
    auto owner = m_storage.accounts().vendorByCopath(folder->copath);
    // vendor is text from the query and has to equal the stored number before refresh puts it into
    // package names.
    if (!owner || owner->number != vendor)
        return Answer::text("no such picture folder", 404);
    // Runs before the answer is made, so the packages behind the count are already written when
    // the client reads it.
    auto pictures = m_packages.refresh(folder->copath, vendor, folder->kind);
    if (!pictures)
        return Answer::text("picture packages could not be made", 500);
    return Answer::text(std::to_string(PicturePackager::countAnswer(*pictures)));
}

Answer PictureServer::package(std::string_view path) {
    // "<copath>/Images/<vendor>-<kind><i>.zip", one or two slashes after the copath.
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return badPath();
    std::string_view folder = path.substr(0, slash);
    auto name = decode(path.substr(slash + 1));
    static constexpr std::string_view images = "/Images";
    if (!name || !isPackageName(*name) || !endsWith(folder, images))
        return badPath();
    // V//Images loses /Images, then the slash left over, and becomes V. Any further slash is left
    // for isCopath to judge.
    folder.remove_suffix(images.size());
    if (!folder.empty() && folder.back() == '/')
        folder.remove_suffix(1);
    if (!isCopath(folder))
        return badPath();
    if (!m_storage.accounts().vendorByCopath(std::string(folder)))
        return Answer::text("no such package", 404);
    // Serves the package as it was last written; nothing is rebuilt here.
    PictureStore::File file = m_store.readPackage(folder, *name);
    if (file.result != PictureStore::Result::Ok)
        return fromResult(file.result);
    Answer answer;
    answer.contentType = "application/zip";
    // A package keeps its name when its contents change, so a cache must ask again before reusing
    // its copy.
    answer.headers = {{"Cache-Control", "no-cache"}};
    answer.body = std::move(file.bytes);
    return answer;
}

} // namespace solk
