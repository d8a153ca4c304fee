/*
 * Ties brand names to brand pictures, saves and deletes those pictures and asks for new picture
 * names, on a test server made anew for each test. Changes go in through call, as ADMIN unless
 * another salesman is named. They are read back through group, through the lists that other
 * salesmen see, and through brandFile, which points at the picture on disk. Later expectations in
 * a test rest on its earlier changes.
 */
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "TestServer.h"

namespace {

namespace fs = std::filesystem;

// The brand editor's commands on TOLV, whose seeded brand pictures are 10001-B001.JPG to
// 10001-B008.JPG, each tied to one brand name.
class BrandTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<TestServer>(true);
        // S01 may change brands too; S02 may not.
        solk::Permissions brands;
        brands.saleman = "S01";
        // The brand commands look for this flag: S01 passes with it and S02 is refused.
        brands.flags[11] = true;
        server->storage().accounts().putPermissions("10001", brands);
    }

    Reply call(const std::string& command, const Fields& fields, const std::string& who = "ADMIN") {
        return server->caller(who).call(command, fields);
    }
    // Reading a group needs the permission too, so it is done as ADMIN.
    std::vector<std::string> group(const std::string& picture) {
        return column(server->caller("ADMIN").list("showbandgroup", "band", {{"bandimg", picture}}),
                      "band");
    }
    fs::path brandFile(const std::string& name) {
        return server->pictureRoot() / "tolv" / "Images" / "band" / name;
    }

    std::unique_ptr<TestServer> server;
};

TEST_F(BrandTest, EveryBrandCommandNeedsTheBrandPermission) {
    const std::vector<std::pair<std::string, Fields>> commands = {
        {"showbandgroup", {{"bandimg", "10001-B001.JPG"}}},
        {"updateband", {{"bandimg", "10001-B001.JPG"}, {"band", "Bolt"}}},
        {"savebanddb", {{"filename", "10001-B100.JPG"}}},
        {"deleteband", {{"filename", "10001-B001.JPG"}}},
        {"getlastbandno", {}},
    };
    for (const auto& [command, fields] : commands) {
        Reply refused = call(command, fields, "S02");
        EXPECT_EQ(refused.body, "Authentication error") << command;
        EXPECT_EQ(server->otherCaller().call(command, fields).body, "Authentication error")
            << command << " for a salesman of another vendor without the permission";
    }
    // Had updateband gone through, Bolt would be listed here, and had deleteband, the picture file
    // would be gone.
    EXPECT_EQ(group("10001-B001.JPG"), std::vector<std::string>{"Acme"}) << "nothing changed";
    EXPECT_TRUE(fs::exists(brandFile("10001-B001.JPG")));
    EXPECT_EQ(call("getallband", {}, "S02").status, 200) << "the brand filter is for everyone";
}

TEST_F(BrandTest, TyingMovesABrandNameAndUntyingTakesItOff) {
    EXPECT_EQ(call("updateband", {{"bandimg", "10001-B001.JPG"}, {"band", "Bolt"}}).status, 200);
    EXPECT_EQ(group("10001-B001.JPG"), (std::vector<std::string>{"Acme", "Bolt"}));
    // Bolt was the only name under B002, so moving it leaves that picture with none.
    EXPECT_TRUE(group("10001-B002.JPG").empty()) << "a brand name has one picture";

    // The catalogue's brand filter follows.
    auto stock =
        server->caller("S02").list("getbandstock", "stock", {{"bandimg", "10001-B001.JPG"}});
    // The reply has one entry for each stock item, so a brand may come many times; the set leaves
    // each name once.
    std::set<std::string> brands;
    for (const std::string& band : column(stock, "band"))
        brands.insert(band);
    EXPECT_EQ(brands, (std::set<std::string>{"Acme", "Bolt"}));

    // An empty bandimg unties the name without giving it another picture.
    EXPECT_EQ(call("updateband", {{"bandimg", ""}, {"band", "Acme"}}).status, 200);
    EXPECT_EQ(group("10001-B001.JPG"), std::vector<std::string>{"Bolt"});

    // Refused: no brand name, a picture that is not a brand picture.
    EXPECT_EQ(call("updateband", {{"bandimg", "10001-B001.JPG"}, {"band", ""}}).status, 400);
    EXPECT_EQ(call("updateband", {{"bandimg", "10001-B999.JPG"}, {"band", "Bolt"}}).status, 400);
    EXPECT_EQ(group("10001-B001.JPG"), std::vector<std::string>{"Bolt"});
}

TEST_F(BrandTest, TwoSalesmenAskingForANameGetDifferentOnes) {
    // A reply names the last number taken, and the caller holds the one after it. S01 is told B008
    // and holds B009, then ADMIN holds B010. S01's second request is told B010 and does not give
    // up B009, which S01 still saves below.
    Reply first = call("getlastbandno", {}, "S01");
    Reply second = call("getlastbandno", {}, "ADMIN");
    EXPECT_EQ(first.body, "10001-B008.JPG");
    EXPECT_EQ(second.body, "10001-B009.JPG") << "B009 is held for S01";
    // Asking again moves on past both held names; S01's own name is refused to ADMIN.
    EXPECT_EQ(call("getlastbandno", {}, "S01").body, "10001-B010.JPG");
    EXPECT_EQ(call("savebanddb", {{"filename", "10001-B009.JPG"}}, "ADMIN").status, 400);
    EXPECT_EQ(call("savebanddb", {{"filename", "10001-B009.JPG"}}, "S01").body,
              R"({"status":"1"})");
    auto brands = column(server->caller("S02").list("getallband", "band", {}), "ImageName");
    EXPECT_EQ(brands.back(), "10001-B009.JPG");
    EXPECT_EQ(call("savebanddb", {{"filename", "../x.JPG"}}, "ADMIN").status, 400);
}

TEST_F(BrandTest, AVendorWithoutBrandPicturesStartsFromTheDefaultNumber) {
    // The names are read once, before the first delete, so the loop does not walk a list that
    // shrinks under it.
    for (const std::string& name :
         column(server->caller("ADMIN").list("getallband", "band", {}), "ImageName"))
        ASSERT_EQ(call("deleteband", {{"filename", name}}).status, 200);
    // With no picture left, the count starts at six zeros and without the letter B. ADMIN then
    // holds 000001, so S01 is told that number as the last one taken.
    EXPECT_EQ(call("getlastbandno", {}).body, "10001-000000.JPG");
    EXPECT_EQ(call("getlastbandno", {}, "S01").body, "10001-000001.JPG");
}

TEST_F(BrandTest, DeletingABrandRemovesItsPictureAndUntiesItsNames) {
    // Makes sure there is a file to lose, or the check after the delete would prove nothing.
    ASSERT_TRUE(fs::exists(brandFile("10001-B003.JPG")));
    EXPECT_EQ(call("deleteband", {{"filename", "10001-B003.JPG"}}).body, R"({"status":"1"})");
    EXPECT_FALSE(fs::exists(brandFile("10001-B003.JPG")));
    EXPECT_TRUE(group("10001-B003.JPG").empty());
    EXPECT_TRUE(fs::exists(brandFile("10001-B004.JPG")));
    auto names = column(server->caller("ADMIN").list("getallband", "band", {}), "ImageName");
    EXPECT_EQ(std::count(names.begin(), names.end(), "10001-B003.JPG"), 0);
    // Nothing is left to delete, which is answered by status 0 in the body.
    EXPECT_EQ(call("deleteband", {{"filename", "10001-B003.JPG"}}).body, R"({"status":"0"})");
}

} // namespace
