/*
 * Tests picture download, upload and delete against files on disk. SetUp starts a server that has
 * sample pictures, collects a bearer token for each salesman and plants two links that lead out of
 * the picture root. The tests send requests through get, remove and the server's upload call, then
 * compare status and body with what the folders hold. Malformed paths are expected to give 400, a
 * missing or unknown login 401, links and missing rights 403, and names held by another salesman
 * 409. The byte builders supply small PNG and JPEG pictures, which some tests damage or pad.
 */
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

#include <gtest/gtest.h>

#include <Poco/Checksum.h>

#include "TestServer.h"
#include "pictures/ImageFormat.h"
#include "pictures/PictureServer.h"

namespace {

namespace fs = std::filesystem;

// PNG stores integers with the highest byte first, so 13 becomes 00 00 00 0D. The shifts give this
// on machines of either byte order.
std::string bigEndian(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// A PNG whose signature and IHDR chunk are intact; the rest is not looked at by the server.
std::string pngBytes() {
    // Width 2, height 2, bit depth 8, colour type 2 and three zero bytes. The explicit length 5 is
    // needed because a plain conversion would stop at the first zero. 4 + 4 + 5 gives the 13
    // written below as the chunk length.
    const std::string ihdr =
        "IHDR" + bigEndian(2) + bigEndian(2) + std::string("\x08\x02\0\0\0", 5);
    // A PNG chunk's checksum covers the type and the data but not the length, which is why ihdr
    // begins with its type name.
    Poco::Checksum crc(Poco::Checksum::TYPE_CRC32);
    crc.update(ihdr.data(), static_cast<unsigned>(ihdr.size()));
    // IEND has no data, so its length is 0 and its checksum is a constant.
    return std::string("\x89PNG\r\n\x1A\n", 8) + bigEndian(13) + ihdr + bigEndian(crc.checksum()) +
           bigEndian(0) + "IEND" + bigEndian(0xAE426082);
}

// A plain grey square with three bytes per pixel; the default size of 16 hands 768 bytes to the
// encoder.
std::string jpegBytes(int size = 16) {
    return solk::encodeJpeg(
        std::vector<std::uint8_t>(static_cast<std::size_t>(size * size * 3), 200), size, size, 80);
}

class PictureServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests read pictures such as 10001-A0001.JPG without creating them, so they depend on
        // the set this flag brings.
        server = std::make_unique<TestServer>(true);
        for (const char* sale : {"ADMIN", "S01", "S02"})
            tokens[sale] = "Bearer " + server->token(sale);
        tokens["OTHER"] = "Bearer " + server->token("OTHER");

        // Outside the root: a secret, reached by a link in the root and by a linked folder.
        outside = server->directory() / "outside";
        fs::create_directories(outside / "Images" / "stock");
        std::ofstream(outside / "secret.JPG", std::ios::binary) << secret;
        // The folder mirrors a vendor's layout, so other/Images/stock/x.JPG is a well-formed
        // address and has to be refused for the link, not for its shape.
        std::ofstream(outside / "Images" / "stock" / "x.JPG", std::ios::binary) << secret;
        fs::create_symlink(outside / "secret.JPG", stockFolder() / "link.JPG");
        fs::create_directory_symlink(outside, server->pictureRoot() / "other");
    }

    fs::path stockFolder() { return server->pictureRoot() / "tolv" / "Images" / "stock"; }
    Reply get(const std::string& target, const Fields& headers = {}) {
        return server->send("GET", target, "", headers);
    }
    // Deleting is a GET too. An empty who sends no Authorization header; another name must be a
    // key of tokens, since operator[] would silently add an empty token for it.
    Reply remove(const std::string& query, const std::string& who) {
        Fields headers;
        if (!who.empty())
            headers.emplace_back("Authorization", tokens[who]);
        return get("/public/deleteoneimage.php/?" + query, headers);
    }

    // Refusals are searched for this text, so it must not occur in the server's own messages.
    static inline const std::string secret = "secret outside the picture root";
    std::unique_ptr<TestServer> server;
    std::map<std::string, std::string> tokens;
    fs::path outside;
};

TEST_F(PictureServerTest, PicturesDownloadWithOneOrTwoSlashesAndCacheHeaders) {
    const std::string onDisk = fileText(stockFolder() / "10001-A0001.JPG");
    ASSERT_FALSE(onDisk.empty());
    std::string tag;
    for (const char* target : {"/public/tolv//Images/stock/10001-A0001.JPG",
                               "/public/tolv/Images/stock/10001-A0001.JPG"}) {
        Reply reply = get(target);
        ASSERT_EQ(reply.status, 200) << target;
        EXPECT_EQ(reply.headers["Content-Type"], "image/jpeg");
        EXPECT_EQ(reply.body, onDisk);
        EXPECT_FALSE(reply.headers["Last-Modified"].empty());
        EXPECT_NE(reply.headers["Cache-Control"].find("max-age"), std::string::npos);
        // The tag left after the loop comes from the address with one slash, yet the request below
        // uses two, so both addresses have to give the same tag.
        tag = reply.headers["ETag"];
        EXPECT_FALSE(tag.empty());
    }
    Reply cached = get("/public/tolv//Images/stock/10001-A0001.JPG", {{"If-None-Match", tag}});
    EXPECT_EQ(cached.status, 304);
    EXPECT_TRUE(cached.body.empty());
    EXPECT_EQ(
        get("/public/tolv//Images/stock/10001-A0001.JPG", {{"If-None-Match", "\"old\""}}).status,
        200);

    // Every kind, in the size its editor uploads.
    const std::vector<std::tuple<std::string, int, int>> kinds = {
        {"stock/10001-A0002.JPG", 400, 400},    {"stock/10001-A0001-1.JPG", 400, 400},
        {"band/10001-B001.JPG", 430, 160},      {"logo/LOGO0108.JPG", 300, 300},
        {"promote/10001-00001.JPG", 1080, 384},
    };
    for (const auto& [path, width, height] : kinds) {
        Reply reply = get("/public/tolv//Images/" + path);
        ASSERT_EQ(reply.status, 200) << path;
        const solk::ImageInfo info = solk::inspectImage(reply.body);
        EXPECT_EQ(info.type, solk::ImageType::Jpeg) << path;
        EXPECT_EQ(info.width, width) << path;
        EXPECT_EQ(info.height, height) << path;
    }
    // Well-formed addresses that find nothing give 404, unlike the malformed ones in the next
    // test.
    EXPECT_EQ(get("/public/tolv//Images/stock/10001-A0999.JPG").status, 404);
    EXPECT_EQ(get("/public/nobody//Images/stock/10001-A0001.JPG").status, 404);
}

TEST_F(PictureServerTest, PathsLeavingTheVendorsFolderAreRefused) {
    // The values are used as indexes into names further down, so both must keep the same order.
    enum Address { Download, Upload, Delete };
    struct Case {
        const char* label;
        Address address;
        std::string text; // target, path field, or delete query
        std::string who;
        int status;
    };
    // 400 is for paths refused by their text, 403 for well-formed ones that meet a link or another
    // vendor's folder. Uploads and deletes through the linked folder log in as OTHER, because
    // ADMIN would already be refused for not owning it.
    const std::vector<Case> cases = {
        {"..", Download, "/public/tolv//Images/stock/../../../outside/secret.JPG", "", 400},
        {"%2e%2e", Download, "/public/tolv//Images/stock/%2e%2e/%2E%2E/secret.JPG", "", 400},
        {"%2F", Download, "/public/tolv%2FImages%2Fstock%2F10001-A0001.JPG", "", 400},
        {"%5C", Download, "/public/tolv//Images/stock/%5C10001-A0001.JPG", "", 400},
        {"%00", Download, "/public/tolv//Images/stock/10001-A0001.JPG%00.png", "", 400},
        {"absolute", Download, "/public//etc/passwd", "", 400},
        {"backslash", Download, "/public/tolv//Images/stock/..\\..\\secret.JPG", "", 400},
        {"three slashes", Download, "/public/tolv///Images/stock/10001-A0001.JPG", "", 400},
        {"unknown kind", Download, "/public/tolv//Images/secret/x.JPG", "", 400},
        {"linked file", Download, "/public/tolv//Images/stock/link.JPG", "", 403},
        {"linked folder", Download, "/public/other//Images/stock/x.JPG", "", 403},

        {"..", Upload, "tolv/Images/stock/../../../outside/evil.JPG", "ADMIN", 400},
        {"%2e%2e", Upload, "tolv/Images/stock/%2e%2e%2fevil.JPG", "ADMIN", 400},
        {"%2F", Upload, "tolv%2FImages%2Fstock%2Fevil.JPG", "ADMIN", 400},
        {"absolute", Upload, "/etc/Images/stock/evil.JPG", "ADMIN", 400},
        {"backslash", Upload, "tolv\\Images\\stock\\evil.JPG", "ADMIN", 400},
        {"unknown kind", Upload, "tolv/Images/secret/evil.JPG", "ADMIN", 400},
        {"name with a slash", Upload, "tolv/Images/stock/sub/evil.JPG", "ADMIN", 400},
        {"linked file", Upload, "tolv/Images/stock/link.JPG", "ADMIN", 403},
        {"linked folder", Upload, "other/Images/stock/evil.JPG", "OTHER", 403},
        {"another vendor's folder", Upload, "other/Images/stock/evil.JPG", "ADMIN", 403},

        {"..", Delete, "path=tolv//Images/stock&file=../../outside/secret.JPG", "ADMIN", 400},
        {"%2e%2e", Delete, "path=tolv//Images/stock&file=%2e%2e%2fsecret.JPG", "ADMIN", 400},
        {"%2F", Delete, "path=tolv%2F%2FImages%2Fstock&file=10001-A0002.JPG", "ADMIN", 400},
        {"absolute", Delete, "path=/etc&file=passwd.JPG", "ADMIN", 400},
        {"backslash", Delete, "path=tolv//Images/stock&file=..\\secret.JPG", "ADMIN", 400},
        {"unknown kind", Delete, "path=tolv//Images/secret&file=x.JPG", "ADMIN", 400},
        {"linked file", Delete, "path=tolv//Images/stock&file=link.JPG", "ADMIN", 403},
        {"linked folder", Delete, "path=other//Images/stock&file=x.JPG", "OTHER", 403},
    };
    const std::vector<const char*> names = {"download", "upload", "delete"};
    for (const Case& c : cases) {
        Reply reply;
        if (c.address == Download)
            reply = get(c.text);
        else if (c.address == Upload)
            reply = server->upload(c.text, "evil.JPG", jpegBytes(), tokens[c.who]);
        else
            reply = remove(c.text, c.who);
        EXPECT_EQ(reply.status, c.status) << names[c.address] << ", " << c.label;
        EXPECT_EQ(reply.body.find(secret), std::string::npos)
            << names[c.address] << ", " << c.label;
        // The limit also catches a leaked picture, which the text search would miss, as a JPEG
        // from the sample set is longer than this.
        EXPECT_LT(reply.body.size(), 100u) << names[c.address] << ", " << c.label;
    }

    // Nothing outside changed, nothing new appeared, the link and the pictures are still there.
    EXPECT_EQ(fileText(outside / "secret.JPG"), secret);
    EXPECT_EQ(fileText(outside / "Images" / "stock" / "x.JPG"), secret);
    EXPECT_TRUE(fs::is_symlink(stockFolder() / "link.JPG"));
    EXPECT_TRUE(fs::exists(stockFolder() / "10001-A0002.JPG"));
    // Each upload in the table has evil in its path or its client file name, so a stray file is
    // found by name. The iterator doesn't follow directory links, but outside lies under the same
    // directory and is walked directly.
    for (const auto& entry : fs::recursive_directory_iterator(server->directory()))
        EXPECT_EQ(entry.path().filename().string().find("evil"), std::string::npos) << entry.path();
}

TEST_F(PictureServerTest, UploadsNeedTheFolderOwnersTokenAndPermission) {
    const std::string path = "tolv/Images/stock/10001-A0100.JPG";
    const std::string picture = jpegBytes(24);
    // 401 means that the login is not accepted, 403 that a known salesman lacks the right. The
    // Basic case cuts the seven characters of "Bearer " off a valid header, so a good token under
    // the wrong scheme must fail too.
    const std::vector<std::pair<std::string, int>> refused = {
        {"", 401},
        {"Bearer " + std::string(64, 'a'), 401},
        {"Basic " + tokens["ADMIN"].substr(7), 401},
        {tokens["OTHER"], 403}, // another vendor's salesman
        {tokens["S02"], 403},   // no stock permission
    };
    for (const auto& [authorization, status] : refused) {
        Reply reply = server->upload(path, "10001-A0100.JPG", picture, authorization);
        EXPECT_EQ(reply.status, status) << authorization;
    }
    // This has to run before the first accepted upload, as it shows that none of the refusals
    // stored a file.
    EXPECT_EQ(get("/public/tolv//Images/stock/10001-A0100.JPG").status, 404);
    // Rights go by kind: S01 is refused for a brand picture, though his stock upload below
    // succeeds.
    EXPECT_EQ(
        server->upload("tolv/Images/band/10001-B100.JPG", "10001-B100.JPG", picture, tokens["S01"])
            .status,
        403)
        << "S01 may not change brands";

    Reply stored = server->upload(path, "10001-A0100.JPG", picture, tokens["S01"]);
    EXPECT_EQ(stored.status, 200);
    EXPECT_EQ(stored.body, "ok");
    EXPECT_EQ(get("/public/tolv//Images/stock/10001-A0100.JPG").body, picture);

    // A second upload replaces it; PNG pictures are served as PNG.
    const std::string png = pngBytes();
    EXPECT_EQ(server->upload(path, "10001-A0100.JPG", png, tokens["ADMIN"]).status, 200);
    Reply replaced = get("/public/tolv/Images/stock/10001-A0100.JPG");
    EXPECT_EQ(replaced.body, png);
    // The name still ends in .JPG, so the content type has to follow the stored bytes and not the
    // extension.
    EXPECT_EQ(replaced.headers["Content-Type"], "image/png");
    for (const auto& entry : fs::directory_iterator(stockFolder()))
        EXPECT_NE(entry.path().filename().string().front(), '.') << "temporary file left";
}

TEST_F(PictureServerTest, NamesHeldByAnotherSalesmanAreNotOverwritten) {
    const std::int64_t now = std::time(nullptr);
    solk::ReservationStore& reservations = server->storage().reservations();
    // A stock reservation holds the item number and so covers both 10001-A0200.JPG and
    // 10001-A0200-3.JPG. A brand reservation holds the whole file name.
    ASSERT_TRUE(reservations.reserve("10001", "stock", "A0200", "S01", now, now + 600));
    ASSERT_TRUE(reservations.reserve("10001", "band", "10001-000007.JPG", "S01", now, now + 600));
    EXPECT_FALSE(reservations.reserve("10001", "stock", "A0200", "ADMIN", now, now + 600));
    // Taken 700 seconds ago and over for 100, so it must no longer block ADMIN below.
    ASSERT_TRUE(reservations.reserve("10001", "stock", "A0300", "S01", now - 700, now - 100));

    const std::string picture = jpegBytes();
    // A02001 begins with the held A0200 but is another item, so comparing prefixes alone would
    // refuse it by mistake.
    const std::vector<std::tuple<std::string, std::string, int>> cases = {
        {"stock/10001-A0200.JPG", "ADMIN", 409},
        {"stock/10001-A0200-3.JPG", "ADMIN", 409},
        {"band/10001-000007.JPG", "ADMIN", 409},
        {"stock/10001-A0200.JPG", "S01", 200},
        {"stock/10001-A0200-3.JPG", "S01", 200},
        {"stock/10001-A0300.JPG", "ADMIN", 200}, // run out
        {"stock/10001-A02001.JPG", "ADMIN", 200},
    };
    for (const auto& [path, who, status] : cases) {
        const std::string name = path.substr(path.find('/') + 1);
        EXPECT_EQ(server->upload("tolv/Images/" + path, name, picture, tokens[who]).status, status)
            << path << " by " << who;
    }
}

TEST_F(PictureServerTest, OnlyJpegAndPngUpToEightMebibytesAreStored) {
    std::string brokenPng = pngBytes();
    // Byte 20 lies in the IHDR data, behind 8 bytes of signature, 4 of length and 4 of type, so
    // the stored checksum no longer fits.
    brokenPng[20] ^= 0x01; // width changed under the checksum
    std::string exact = jpegBytes();
    // Zeros behind the picture bring it to the limit exactly. The JPEG at the front stays intact,
    // and the padded file is expected to be accepted.
    exact.resize(solk::PictureServer::maxPicture, '\0');
    std::string oversized = exact + '\0';

    // Each case has its own file name, so a file stored by one can't distort the exists check of
    // another.
    const std::vector<std::tuple<const char*, std::string, std::string, int>> cases = {
        {"text", "10001-T1.JPG", "this is not a picture", 400},
        {"JPEG signature only", "10001-T2.JPG", std::string("\xFF\xD8\xFF\xE0garbage", 10), 400},
        {"PNG with a broken header", "10001-T3.JPG", brokenPng, 400},
        {"not a picture name", "10001-T4.txt", jpegBytes(), 400},
        {"one byte too large", "10001-T5.JPG", oversized, 413},
        {"exactly the limit", "10001-T6.JPG", exact, 200},
    };
    for (const auto& [label, name, bytes, status] : cases) {
        Reply reply = server->upload("tolv/Images/stock/" + name, name, bytes, tokens["ADMIN"]);
        EXPECT_EQ(reply.status, status) << label;
        EXPECT_EQ(fs::exists(stockFolder() / name), status == 200) << label;
    }
    // The connection closed or drained after a refusal still serves.
    EXPECT_EQ(get("/public/tolv//Images/stock/10001-A0001.JPG").status, 200);
}

TEST_F(PictureServerTest, DeleteRemovesThePicture) {
    const fs::path file = stockFolder() / "10001-A0003.JPG";
    ASSERT_TRUE(fs::exists(file));
    // The refusals come first because the successful delete removes the file they are tried on.
    EXPECT_EQ(remove("path=tolv//Images/stock&file=10001-A0003.JPG", "").status, 401);
    EXPECT_EQ(remove("path=tolv//Images/stock&file=10001-A0003.JPG", "S02").status, 403);
    EXPECT_TRUE(fs::exists(file));

    Reply deleted = remove("path=tolv//Images/stock&file=10001-A0003.JPG", "S01");
    EXPECT_EQ(deleted.status, 200);
    EXPECT_EQ(deleted.body, "ok");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(get("/public/tolv//Images/stock/10001-A0003.JPG").status, 404);
    EXPECT_EQ(remove("path=tolv//Images/stock&file=10001-A0003.JPG", "S01").status, 404);

    // Without the slash after the script name, and with one slash after the folder.
    EXPECT_EQ(server
                  ->send("GET",
                         "/public/deleteoneimage.php?path=tolv/Images/band&file=10001-B002.JPG", "",
                         {{"Authorization", tokens["ADMIN"]}})
                  .status,
              200);
    EXPECT_FALSE(fs::exists(server->pictureRoot() / "tolv" / "Images" / "band" / "10001-B002.JPG"));
}

} // namespace
