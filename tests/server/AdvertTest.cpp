/*
 * Ties stock items to advertisement pictures, saves and deletes those pictures and asks for new
 * picture names, on a test server that SetUp makes anew for each test. A change goes in through
 * call under a chosen salesman's name. Its effect is then read back another way: tied and
 * advertised ask for a picture's stock, and advertFile points at the picture on disk. Expected
 * lists build on the calls before them in the same test, so the order of the calls matters.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "TestServer.h"

namespace {

namespace fs = std::filesystem;

// The advertisement editor's commands on TOLV, whose seeded advertisements are 10001-00001.JPG
// (A0001 to A0004), 10001-00002.JPG (A0010 to A0012) and 10001-00003.JPG (A0020 to A0024).
class AdvertTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<TestServer>(true);
        // S01 may change advertisements too; S02 may not.
        solk::Permissions adverts;
        adverts.saleman = "S01";
        // With this flag S01 can tie, save and delete below, while S02 is refused the same
        // commands.
        adverts.flags[10] = true;
        server->storage().accounts().putPermissions("10001", adverts);
    }

    Reply call(const std::string& command, const Fields& fields, const std::string& who = "ADMIN") {
        return server->caller(who).call(command, fields);
    }
    // Asks as ADMIN because showadvgroup itself needs the permission. Its key is PartNo, where
    // getadvstock answers partno.
    std::vector<std::string> tied(const std::string& picture) {
        return column(server->caller("ADMIN").list("showadvgroup", "stock", {{"advimg", picture}}),
                      "PartNo");
    }
    // Asks as S02, who lacks the permission, so a filled list also shows that reading a picture's
    // stock is open.
    std::vector<std::string> advertised(const std::string& picture) {
        return column(server->caller("S02").list("getadvstock", "stock", {{"advimg", picture}}),
                      "partno");
    }
    fs::path advertFile(const std::string& name) {
        return server->pictureRoot() / "tolv" / "Images" / "promote" / name;
    }

    std::unique_ptr<TestServer> server;
};

TEST_F(AdvertTest, EveryAdvertCommandNeedsTheAdvertPermission) {
    // Several entries name seeded pictures and stock, so a command that got past the permission
    // check would leave a trace for the checks after the loop.
    const std::vector<std::pair<std::string, Fields>> commands = {
        {"showadvgroup", {{"advimg", "10001-00001.JPG"}}},
        {"updateadv", {{"advimg", "10001-00001.JPG"}, {"partno", "A0010"}}},
        {"saveadvdb", {{"filename", "10001-00100.JPG"}}},
        {"deleteadv", {{"filename", "10001-00001.JPG"}}},
        {"getlastadvno", {}},
        {"requpdateadv", {{"filename", "10001-00101.JPG"}, {"custid", "0000000"}}},
    };
    for (const auto& [command, fields] : commands) {
        EXPECT_EQ(call(command, fields, "S02").body, "Authentication error") << command;
        EXPECT_EQ(server->otherCaller().call(command, fields).body, "Authentication error")
            << command << " for a salesman of another vendor without the permission";
    }
    EXPECT_EQ(tied("10001-00001.JPG"),
              (std::vector<std::string>{"A0001", "A0002", "A0003", "A0004"}))
        << "nothing changed";
    EXPECT_TRUE(fs::exists(advertFile("10001-00001.JPG")));
    // Still three: saveadvdb added no picture and deleteadv took none away.
    auto all = column(server->caller("S02").list("getalladv", "promote", {}), "ImageName");
    EXPECT_EQ(all.size(), 3u) << "the banner is for everyone";
    EXPECT_EQ(advertised("10001-00002.JPG").size(), 3u);
}

TEST_F(AdvertTest, TyingMovesAStockNumberAndUntyingTakesItOff) {
    EXPECT_EQ(call("updateadv", {{"advimg", "10001-00001.JPG"}, {"partno", "A0010"}}, "S01").status,
              200);
    // A0010 starts under 00002, so one call takes that picture from three items to two and this
    // one from four to five.
    EXPECT_EQ(tied("10001-00001.JPG"),
              (std::vector<std::string>{"A0001", "A0002", "A0003", "A0004", "A0010"}));
    EXPECT_EQ(tied("10001-00002.JPG"), (std::vector<std::string>{"A0011", "A0012"}))
        << "a stock number has one advertisement";
    EXPECT_EQ(advertised("10001-00001.JPG").size(), 5u) << "the banner's tap follows";

    // An empty advimg unties: A0001 leaves its picture and joins no other.
    EXPECT_EQ(call("updateadv", {{"advimg", ""}, {"partno", "A0001"}}).status, 200);
    EXPECT_EQ(tied("10001-00001.JPG"),
              (std::vector<std::string>{"A0002", "A0003", "A0004", "A0010"}));

    // Refused: no stock number, no such advertisement, no such stock item.
    EXPECT_EQ(call("updateadv", {{"advimg", "10001-00001.JPG"}, {"partno", ""}}).status, 400);
    EXPECT_EQ(call("updateadv", {{"advimg", "10001-00999.JPG"}, {"partno", "A0002"}}).status, 400);
    EXPECT_EQ(call("updateadv", {{"advimg", "10001-00001.JPG"}, {"partno", "NOPE"}}).status, 400);
    // A0002 is still listed although a refused call named it, so a refusal leaves the old tie in
    // place.
    EXPECT_EQ(tied("10001-00001.JPG"),
              (std::vector<std::string>{"A0002", "A0003", "A0004", "A0010"}));
}

TEST_F(AdvertTest, TwoSalesmenAskingForANameGetDifferentOnes) {
    // The answer is the last number taken, and the name held for the caller is the next one: told
    // 00003, S01 may save 00004; told 00004, ADMIN may save 00005.
    EXPECT_EQ(call("getlastadvno", {}, "S01").body, "10001-00003.JPG");
    EXPECT_EQ(call("getlastadvno", {}, "ADMIN").body, "10001-00004.JPG") << "00004 is S01's";
    EXPECT_EQ(call("saveadvdb", {{"filename", "10001-00004.JPG"}}, "ADMIN").status, 400);
    EXPECT_EQ(call("saveadvdb", {{"filename", "10001-00004.JPG"}}, "S01").body,
              R"({"status":"1"})");
    EXPECT_EQ(call("saveadvdb", {{"filename", "10001-00005.JPG"}}, "ADMIN").body,
              R"({"status":"1"})");
    auto all = column(server->caller("S02").list("getalladv", "promote", {}), "ImageName");
    EXPECT_EQ(all.back(), "10001-00005.JPG");
    EXPECT_EQ(call("saveadvdb", {{"filename", "../x.JPG"}}).status, 400);
}

TEST_F(AdvertTest, DeletingAnAdvertRemovesItsPictureAndItsTies) {
    // Without this, the check for a missing file below would also pass if the picture had never
    // been there.
    ASSERT_TRUE(fs::exists(advertFile("10001-00002.JPG")));
    EXPECT_EQ(call("deleteadv", {{"filename", "10001-00002.JPG"}}, "S01").body,
              R"({"status":"1"})");
    EXPECT_FALSE(fs::exists(advertFile("10001-00002.JPG")));
    EXPECT_TRUE(tied("10001-00002.JPG").empty());
    EXPECT_TRUE(advertised("10001-00002.JPG").empty());
    // The untied items may be tied again elsewhere; the other advertisements stay.
    EXPECT_EQ(call("updateadv", {{"advimg", "10001-00003.JPG"}, {"partno", "A0010"}}).status, 200);
    EXPECT_TRUE(fs::exists(advertFile("10001-00001.JPG")));
    auto all = column(server->caller("ADMIN").list("getalladv", "promote", {}), "ImageName");
    EXPECT_EQ(all, (std::vector<std::string>{"10001-00001.JPG", "10001-00003.JPG"}));
    // A second delete finds nothing and says so with status 0 in the body.
    EXPECT_EQ(call("deleteadv", {{"filename", "10001-00002.JPG"}}).body, R"({"status":"0"})");
}

} // namespace
