/*
 * Runs the logo commands against a test server and checks the replies together with what they
 * leave behind. Every fixture test gets a server of its own, so a test may delete or replace logos
 * without touching the next one. The helpers look from three sides: the list as a client gets it,
 * the vendor record in storage and the files on disk. The last test uses no server: it migrates a
 * database in two stages and puts vendors in between.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "TestServer.h"
#include "storage/Schema.h"

namespace {

namespace fs = std::filesystem;

// The logo editor's commands on TOLV, whose seeded logos are LOGO0108.JPG (in use),
// 10001-00001.JPG and 10001-00002.JPG.
class LogoTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<TestServer>(true);
        // S01 may change logos too; S02 may not.
        solk::Permissions logos;
        logos.saleman = "S01";
        // Index 9 is the flag the logo commands ask for. S02 gets no entry here, and the refusals
        // tested below depend on that.
        logos.flags[9] = true;
        server->storage().accounts().putPermissions("10001", logos);
    }

    Reply call(const std::string& command, const Fields& fields, const std::string& who = "ADMIN") {
        return server->caller(who).call(command, fields);
    }
    // Asks through the command and not through storage, so the tests compare the order a client
    // sees: 10001-00001.JPG comes before LOGO0108.JPG.
    std::vector<std::string> logos() {
        return column(server->caller("ADMIN").list("getalllogo", "logo", {}), "ImageName");
    }
    // Reads the saved record, so it shows what a command stored and not what it answered. Vendor
    // 10001 must exist.
    std::string logoInUse() {
        return server->storage().accounts().vendorByNumber("10001")->logoname;
    }
    // Only builds the path, so it also serves for files that should be gone.
    fs::path logoFile(const std::string& name) {
        return server->pictureRoot() / "tolv" / "Images" / "logo" / name;
    }

    std::unique_ptr<TestServer> server;
};

TEST_F(LogoTest, ChangingLogosNeedsTheLogoPermission) {
    const std::vector<std::pair<std::string, Fields>> commands = {
        {"updatelogo", {{"filename", "10001-00100.JPG"}}},
        {"setuserlogo", {{"filename", "10001-00001.JPG"}, {"custid", "0000000"}}},
        {"deletelogo", {{"filename", "10001-00001.JPG"}}},
        {"getlastlogono", {}},
    };
    for (const auto& [command, fields] : commands) {
        EXPECT_EQ(call(command, fields, "S02").body, "Authentication error") << command;
        EXPECT_EQ(server->otherCaller().call(command, fields).body, "Authentication error")
            << command << " for a salesman of another vendor without the permission";
    }
    // The refusal texts alone would not show that nothing was done, so the list, the logo in use
    // and the file are checked too.
    EXPECT_EQ(logos(),
              (std::vector<std::string>{"10001-00001.JPG", "10001-00002.JPG", "LOGO0108.JPG"}));
    EXPECT_EQ(logoInUse(), "LOGO0108.JPG");
    EXPECT_TRUE(fs::exists(logoFile("10001-00001.JPG")));
}

TEST_F(LogoTest, TwoSalesmenAskingForANameGetDifferentOnes) {
    // The reply is the last number taken, not the new one. S01 gets 00002 and so may use 00003;
    // that name is then held for S01, and ADMIN gets 00003 as the last one taken.
    EXPECT_EQ(call("getlastlogono", {}, "S01").body, "10001-00002.JPG");
    EXPECT_EQ(call("getlastlogono", {}, "ADMIN").body, "10001-00003.JPG") << "00003 is S01's";
    EXPECT_EQ(call("updatelogo", {{"filename", "10001-00003.JPG"}}, "ADMIN").status, 400);
    EXPECT_EQ(call("updatelogo", {{"filename", "10001-00003.JPG"}}, "S01").body,
              R"({"status":"1"})");
    // The three seeded logos and the new 00003 make four.
    EXPECT_EQ(logos().front(), "10001-00001.JPG");
    EXPECT_EQ(logos().size(), 4u);
    EXPECT_EQ(call("updatelogo", {{"filename", "../x.JPG"}}, "S01").status, 400);
}

TEST_F(LogoTest, TheChosenLogoBecomesTheVendors) {
    // The client sends custid twice; the logo is the vendor's either way.
    EXPECT_EQ(
        call("setuserlogo", {{"filename", "10001-00002.JPG"}, {"custid", "0000000"}}, "S01").status,
        200);
    EXPECT_EQ(logoInUse(), "10001-00002.JPG");
    // This name has the usual form but is not among the seeded logos. The refused call must leave
    // the earlier choice in place.
    EXPECT_EQ(call("setuserlogo", {{"filename", "10001-00999.JPG"}}, "S01").status, 400);
    EXPECT_EQ(logoInUse(), "10001-00002.JPG") << "a picture that is not a logo is refused";
}

TEST_F(LogoTest, DeletingALogoRemovesItsFileAndEmptiesTheNamesThatShowedIt) {
    solk::Customer customer;
    customer.number = "C0300";
    customer.name = "Logo Shop";
    // The customer shows the same picture as the vendor, so one deletion has two references to
    // empty.
    customer.picturename = "LOGO0108.JPG";
    ASSERT_TRUE(server->storage().customers().add("10001", customer));
    // Without the file there beforehand, its absence after the deletion would prove nothing.
    ASSERT_TRUE(fs::exists(logoFile("LOGO0108.JPG")));

    EXPECT_EQ(call("deletelogo", {{"filename", "LOGO0108.JPG"}}, "S01").body, "1");
    EXPECT_FALSE(fs::exists(logoFile("LOGO0108.JPG")));
    EXPECT_TRUE(fs::exists(logoFile("10001-00001.JPG")));
    EXPECT_EQ(logos(), (std::vector<std::string>{"10001-00001.JPG", "10001-00002.JPG"}));
    EXPECT_EQ(logoInUse(), "") << "the vendor shows no logo rather than a missing one";
    EXPECT_EQ(server->storage().customers().find("10001", "C0300", "")->picturename, "");
    // Deleting a logo that is already gone is answered 0.
    EXPECT_EQ(call("deletelogo", {{"filename", "LOGO0108.JPG"}}, "S01").body, "0");
}

// The registration token's way in is tested with the registration.
TEST_F(LogoTest, AVendorsFirstLogoIsRegisteredOnlyWithAToken) {
    const Fields first = {{"filename", "LOGO0108.JPG"}, {"custid", "0000000"}};
    EXPECT_EQ(call("requpdatelogo", first).body, "0") << "TOLV has logos already";
    // The loop walks the list as it was before the first deletion, so the deletions do not disturb
    // it.
    for (const std::string& name : logos())
        ASSERT_EQ(call("deletelogo", {{"filename", name}}).body, "1");
    Fields other = first;
    // Relies on filename being the first field of the form.
    other[0].second = "10001-00050.JPG";
    EXPECT_EQ(call("requpdatelogo", other).body, "0") << "only the first logo";
    Fields untokened = first;
    untokened.emplace_back("vendor", "10001");
    EXPECT_EQ(server->post("requpdatelogo", untokened).body, "Authentication error");
    EXPECT_EQ(call("requpdatelogo", first, "S02").body, "Authentication error")
        << "a salesman without the logo permission";
    // The refused attempts above must not have used up the vendor's first logo.
    EXPECT_EQ(call("requpdatelogo", first).body, "1");
    EXPECT_EQ(logos(), std::vector<std::string>{"LOGO0108.JPG"});
    EXPECT_EQ(logoInUse(), "LOGO0108.JPG");
    // LOGO0108.JPG carries no number of this series, so with the numbered logos deleted the count
    // is back at 00000.
    EXPECT_EQ(call("getlastlogono", {}).body, "10001-00000.JPG");
}

// A database from before logos were kept keeps each vendor's logo as its first logo.
TEST(LogoMigration, AVendorsLogoBecomesItsFirstLogo) {
    // mkdtemp replaces the X's in place, so dir holds the real path afterwards.
    std::string dir = (fs::temp_directory_path() / "solk-logo-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(dir.data()));
    // Declared before the storage and so destroyed after it, also when an ASSERT leaves the test
    // early.
    struct Removed {
        std::string dir;
        ~Removed() { fs::remove_all(dir); }
    } removed{dir};
    auto storage = solk::Storage::openSqlite(dir + "/solk.db");
    const auto& steps = solk::migrationSteps();
    // Finds the step by its SQL, so steps added before it do not break the test. The empty check
    // has to come before front().
    const auto logoStep = std::find_if(steps.begin(), steps.end(), [](const auto& step) {
        return !step.empty() && step.front().find("CREATE TABLE logos") != std::string::npos;
    });
    ASSERT_NE(logoStep, steps.end());
    // The step's index equals the number of steps before it: at index 5, steps 0 to 4 are run and
    // the logos table does not exist yet.
    storage->migrate(static_cast<int>(logoStep - steps.begin()));
    for (const auto& [number, logo] :
         {std::pair{"10001", "LOGO0108.JPG"}, std::pair{"10002", ""}}) {
        solk::VendorRecord vendor;
        vendor.number = number;
        vendor.account = std::string("V") + number;
        vendor.logoname = logo;
        ASSERT_TRUE(storage->accounts().addVendor(vendor));
    }
    storage->migrate();
    EXPECT_EQ(storage->catalogue().logos("10001"), std::vector<std::string>{"LOGO0108.JPG"});
    EXPECT_TRUE(storage->catalogue().logos("10002").empty());
}

} // namespace
