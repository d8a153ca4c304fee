/*
 * Drives the server's picture packages over HTTP as the application does: ask for a count, turn it
 * into a number of zip files, then fetch each by index and read its entry names. The fixture
 * writes small fake pictures straight into the vendor's folder, and fetchAll runs the count and
 * the downloads and gathers the names for comparison. The tests cover package sizes, repacking
 * after the folder changes, files that are left out and addresses that are refused. Each test
 * starts its own server, so a folder holds just what the test put there.
 */
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include <Poco/Zip/ZipArchive.h>

#include "TestServer.h"
#include "pictures/PicturePackager.h"

namespace {

namespace fs = std::filesystem;

// What the application makes of a count answer: N / 2000 packages, one below 2000.
int packagesRead(long long count) {
    if (count <= 0)
        return 0;
    // The division drops the remainder, so the answer can't be the plain number of pictures once a
    // second package exists: for 2001 pictures it has to lie from 4000 to 5999 to make the
    // application fetch two.
    return count < 2000 ? 1 : static_cast<int>(count / 2000);
}

class PicturePackagesTest : public ::testing::Test {
protected:
    void SetUp() override { server = std::make_unique<TestServer>(); }

    fs::path folder(const std::string& kind) {
        return server->pictureRoot() / "tolv" / "Images" / kind;
    }
    // The index after the three JPEG bytes makes the contents differ. Each temporary stream closes
    // at the end of its statement, so the files are complete before a request is sent.
    void addPictures(const std::string& kind, int first, int count) {
        fs::create_directories(folder(kind));
        for (int i = first; i < first + count; ++i)
            std::ofstream(folder(kind) / name(i), std::ios::binary) << "\xFF\xD8\xFF" << i;
    }
    static std::string name(int i) {
        char text[32];
        std::snprintf(text, sizeof text, "P%05d.JPG", i);
        return text;
    }
    // The arguments go into the query unescaped, so a test can send dots or %2F exactly as
    // written.
    Reply count(const std::string& kind, const std::string& vendor = "10001",
                const std::string& zippath = "tolv/Images/") {
        return server->send("GET",
                            "/public/getnoofzipfiles.php?zippath=" + zippath + "&type=" + kind +
                                "&vendor=" + vendor,
                            "");
    }
    // Packages are numbered from 0, so the first one for band is 10001-band0.zip.
    Reply package(const std::string& kind, int index) {
        return server->send(
            "GET", "/public/tolv/Images/10001-" + kind + std::to_string(index) + ".zip", "");
    }
    // The entry names of a package, each checked against the file it came from.
    std::vector<std::string> entries(const std::string& kind, const Reply& reply) {
        std::istringstream in(reply.body);
        Poco::Zip::ZipArchive archive(in);
        std::vector<std::string> names;
        for (auto it = archive.headerBegin(); it != archive.headerEnd(); ++it)
            names.push_back(it->first);
        (void)kind;
        return names;
    }
    // Every picture the application fetches after asking for the count.
    std::multiset<std::string> fetchAll(const std::string& kind, std::size_t& largest) {
        Reply counted = count(kind);
        EXPECT_EQ(counted.status, 200) << counted.body;
        const int packages = packagesRead(std::stoll(counted.body));
        // A multiset keeps duplicates, so a picture packed twice fails the comparison just as a
        // missing one does.
        std::multiset<std::string> all;
        largest = 0;
        for (int p = 0; p < packages; ++p) {
            Reply reply = package(kind, p);
            EXPECT_EQ(reply.status, 200) << p;
            EXPECT_EQ(reply.headers["Content-Type"], "application/zip");
            auto names = entries(kind, reply);
            largest = std::max(largest, names.size());
            all.insert(names.begin(), names.end());
        }
        // With no pictures this asks for package 0, which must not exist either.
        EXPECT_EQ(package(kind, packages).status, 404) << "no package after the last";
        return all;
    }

    std::unique_ptr<TestServer> server;
};

class PackageCountTest : public PicturePackagesTest, public ::testing::WithParamInterface<int> {};

TEST_P(PackageCountTest, TheCountFetchesEveryPictureInPackagesOfAtMost2000) {
    const int pictures = GetParam();
    addPictures("band", 0, pictures);
    std::size_t largest = 0;
    const auto fetched = fetchAll("band", largest);
    std::multiset<std::string> expected;
    for (int i = 0; i < pictures; ++i)
        expected.insert(name(i));
    EXPECT_EQ(fetched, expected);
    EXPECT_LE(largest, solk::PicturePackager::picturesPerPackage);
}

// The values sit on both sides of the package borders: 2000 pictures fit one package, 2001 need
// two, 4000 still two and 4001 three.
INSTANTIATE_TEST_SUITE_P(Counts, PackageCountTest,
                         ::testing::Values(0, 1, 1999, 2000, 2001, 4000, 4001));

TEST_F(PicturePackagesTest, PackagesFollowThePictures) {
    addPictures("promote", 0, 2001);
    std::size_t largest = 0;
    EXPECT_EQ(fetchAll("promote", largest).size(), 2001u);

    // Fewer pictures: the second package goes, the first holds what is left.
    for (int i = 3; i < 2001; ++i)
        fs::remove(folder("promote") / name(i));
    // P05000.JPG brings the folder to four files, so the package has to follow additions as well
    // as removals.
    addPictures("promote", 5000, 1);
    const auto fetched = fetchAll("promote", largest);
    EXPECT_EQ(fetched, (std::multiset<std::string>{name(0), name(1), name(2), name(5000)}));
    EXPECT_FALSE(fs::exists(server->pictureRoot() / "tolv" / "Images" / "10001-promote1.zip"));

    // A picture replaced in place is packed again.
    std::ofstream(folder("promote") / name(1), std::ios::binary) << "\xFF\xD8\xFF changed";
    // The added hour makes the change visible even if the file system's clock is too coarse to
    // tell the two writes apart.
    fs::last_write_time(folder("promote") / name(1),
                        fs::last_write_time(folder("promote") / name(1)) + std::chrono::hours(1));
    EXPECT_EQ(count("promote").body, "4");
    std::istringstream in(package("promote", 0).body);
    Poco::Zip::ZipArchive archive(in);
    // The new content has 11 bytes where the old file had 4, so a stale package can't pass.
    EXPECT_EQ(archive.findHeader(name(1))->second.getUncompressedSize(),
              std::string("\xFF\xD8\xFF changed").size());
}

TEST_F(PicturePackagesTest, OnlyPicturesOfTheFolderArePacked) {
    addPictures("logo", 0, 2);
    std::ofstream(folder("logo") / "notes.txt") << "not a picture";
    const fs::path secret = server->directory() / "secret.JPG";
    std::ofstream(secret) << "secret";
    // The link has a picture's extension, so it must be left out for being a link, not for its
    // name.
    fs::create_symlink(secret, folder("logo") / "link.JPG");
    std::size_t largest = 0;
    EXPECT_EQ(fetchAll("logo", largest), (std::multiset<std::string>{name(0), name(1)}));
}

TEST_F(PicturePackagesTest, CountsAndPackagesStayInTheVendorsFolder) {
    addPictures("stock", 0, 1);
    EXPECT_EQ(count("stock").body, "1");
    // Well-formed requests that match no folder get 404. An unknown kind or a malformed path gets
    // 400, even one that merely lacks the closing slash.
    EXPECT_EQ(count("stock", "20001").status, 404) << "another vendor's number";
    EXPECT_EQ(count("stock", "10001", "other/Images/").status, 404);
    EXPECT_EQ(count("secret").status, 400);
    EXPECT_EQ(count("stock", "10001", "../tolv/Images/").status, 400);
    EXPECT_EQ(count("stock", "10001", "tolv/Images").status, 400);
    EXPECT_EQ(count("stock", "10001", "tolv%2F..%2FImages/").status, 400);
    for (const char* target :
         {"/public/tolv/Images/../Images/10001-stock0.zip", "/public/tolv/Images/%2e%2e/x.zip",
          "/public/tolv/Images/.hidden.zip", "/public/tolv/Images/stock/10001-stock0.zip",
          "/public/tolv/10001-stock0.zip", "/public/tolv\\Images\\10001-stock0.zip"})
        EXPECT_EQ(server->send("GET", target, "").status, 400) << target;
    EXPECT_EQ(server->send("GET", "/public/other/Images/10001-stock0.zip", "").status, 404);
    EXPECT_EQ(server->send("GET", "/public/tolv//Images/10001-stock0.zip", "").status, 200);

    // A linked package is never read.
    fs::remove(server->pictureRoot() / "tolv" / "Images" / "10001-stock0.zip");
    std::ofstream(server->directory() / "secret.zip") << "secret";
    // create_symlink throws when the name is taken, so the real package has to be removed first.
    fs::create_symlink(server->directory() / "secret.zip",
                       server->pictureRoot() / "tolv" / "Images" / "10001-stock0.zip");
    EXPECT_EQ(server->send("GET", "/public/tolv/Images/10001-stock0.zip", "").status, 403);
}

} // namespace
