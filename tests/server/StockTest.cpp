/*
 * Tests how a salesman adds, changes, numbers and deletes stock, with the answers checked over
 * HTTP and the resulting rows read from the storage. Three salesmen with different rights share
 * one server in each test, so what one call stores or reserves is seen by the next. The last test
 * also looks at the picture files that deleting an item removes.
 */
#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "TestServer.h"

namespace {

namespace fs = std::filesystem;

const std::string ok = R"({"status":"1"})";
const std::string authError = "Authentication error";

class StockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The argument asks for the seed pictures to be copied into this server's picture folder.
        server = std::make_unique<TestServer>(true);
        for (const char* sale : {"ADMIN", "S01", "S02"})
            tokens[sale] = server->token(sale);
    }

    // who must be one of the three salesmen loaded in SetUp: for another name tokens[who] quietly
    // makes an empty token, and the command would go out with that.
    Reply call(const std::string& command, Fields fields, const std::string& who) {
        fields.emplace_back("vendor", "10001");
        fields.emplace_back("api_token", tokens[who]);
        return server->post(command, fields);
    }
    // The fields of savestock as the application sends them.
    static Fields item(const std::string& number, const std::string& price, bool adding) {
        Fields fields = {{"number", number},
                         {"name", "Tea pot"},
                         {"type", "Pots"},
                         {"description1", "Blue"},
                         {"description2", "1 litre"},
                         {"onhandqty", "12"},
                         {"unit", "PCS"},
                         {"barcode", "4006381333931"},
                         {"price", price},
                         {"band", "Acme"},
                         {"groupid", "1"},
                         {"packing", "Box"},
                         {"colour", "Blue"},
                         {"discpercent", "0.00"},
                         {"dealerdiscpercent", "5"},
                         {"level", "A"},
                         {"picturename", number + ".JPG"}};
        // This field alone tells a new item from a change to an existing one, so it is left out
        // for a change, not sent as "0".
        if (adding)
            fields.emplace_back("adding", "1");
        return fields;
    }
    // Reads the row from the storage, so a check does not depend on the answer of the command
    // under test. The result is empty when the item does not exist.
    std::optional<solk::StockItem> stored(const std::string& number) {
        return server->storage().catalogue().oneStock("10001", number);
    }

    std::unique_ptr<TestServer> server;
    std::map<std::string, std::string> tokens;
};

// S01 may add and change stock, S02 may do neither, and only ADMIN may delete.
TEST_F(StockTest, EveryStockCommandChecksItsPermission) {
    struct Case {
        std::string who;
        std::string command;
        Fields fields;
        bool allowed;
    };
    // The order matters, as the cases run on one server. S02's refused N100 comes before S01 adds
    // it, and the refused deletions of A0002 come before ADMIN's. A0001 is set to 2 by S01 and
    // then to 3 by ADMIN, which is the price checked at the end.
    const std::vector<Case> cases = {
        {"S02", "getmaxstockno", {}, false},
        {"S02", "getlaststockno", {}, false},
        {"S02", "savestock", item("N100", "1", true), false},
        {"S02", "savestock", item("A0001", "1", false), false},
        {"S02", "deletestock", {{"number", "A0002"}}, false},
        {"S01", "getmaxstockno", {}, true},
        {"S01", "savestock", item("N100", "1", true), true},
        {"S01", "savestock", item("A0001", "2", false), true},
        {"S01", "deletestock", {{"number", "A0002"}}, false},
        {"ADMIN", "getlaststockno", {}, true},
        {"ADMIN", "savestock", item("N200", "1", true), true},
        {"ADMIN", "savestock", item("A0001", "3", false), true},
        {"ADMIN", "deletestock", {{"number", "A0002"}}, true},
    };
    for (const Case& c : cases) {
        const Reply reply = call(c.command, c.fields, c.who);
        EXPECT_EQ(reply.status, 200) << c.who << " " << c.command;
        // An allowed command is only known here not to be refused; the checks after the loop show
        // that the rows really changed.
        if (c.allowed)
            EXPECT_NE(reply.body, authError) << c.who << " " << c.command;
        else
            EXPECT_EQ(reply.body, authError) << c.who << " " << c.command;
    }
    EXPECT_TRUE(stored("N100"));
    EXPECT_TRUE(stored("N200"));
    EXPECT_EQ(stored("A0001")->price, 3);
    EXPECT_FALSE(stored("A0002"));
}

TEST_F(StockTest, AddingNeverOverwritesAndChangingNeverAdds) {
    // A copy taken before the calls, so it keeps the old price and name for the comparison.
    const solk::StockItem before = *stored("A0001");
    const Reply taken = call("savestock", item("A0001", "99", true), "S01");
    // The answer holds a reason beside the status, so the test searches the text instead of
    // comparing the whole body.
    EXPECT_NE(taken.body.find(R"("status":"0")"), std::string::npos) << taken.body;
    EXPECT_NE(taken.body.find("already in use"), std::string::npos) << taken.body;
    EXPECT_EQ(stored("A0001")->price, before.price);
    EXPECT_EQ(stored("A0001")->partname, before.partname);

    // Without the adding field an unknown number is an error and creates no row.
    const Reply unknown = call("savestock", item("Z0001", "1", false), "S01");
    EXPECT_NE(unknown.body.find(R"("status":"0")"), std::string::npos) << unknown.body;
    EXPECT_FALSE(stored("Z0001"));

    EXPECT_EQ(call("savestock", item("Z0001", "7.5", true), "S01").body, ok);
    const auto added = stored("Z0001");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->image, "Z0001.JPG");
    // 7.5 has an exact binary form, so comparing with EXPECT_EQ does not suffer from rounding.
    EXPECT_EQ(added->price, 7.5);
    EXPECT_EQ(added->dealerdisc, 5);
    EXPECT_EQ(added->barcode, "4006381333931");
    EXPECT_EQ(call("savestock", item("Z0001", "8", false), "S01").body, ok);
    EXPECT_EQ(stored("Z0001")->price, 8);

    // A scanned barcode finds the item.
    auto found = column(
        server->caller("S02").list("productmatchbarcode", "stock", {{"barcode", "4006381333931"}}),
        "partno");
    // The item was saved twice with this barcode, once as new and once as a change, and still
    // appears once. S02 may not change stock but may look it up.
    EXPECT_EQ(found, std::vector<std::string>{"Z0001"});
}

TEST_F(StockTest, TwoSalesmenAskingForANumberGetDifferentOnes) {
    // The demo stock runs to A0300: the application adds one to the answer.
    EXPECT_EQ(call("getmaxstockno", {}, "ADMIN").body, "A0300");
    EXPECT_EQ(call("getmaxstockno", {}, "S01").body, "A0301");
    // Asking for the last number repeats ADMIN's own answer although S01 has moved the maximum on
    // since.
    EXPECT_EQ(call("getlaststockno", {}, "ADMIN").body, "A0300") << "his own stays his";

    // A0301 is held for ADMIN: S01 may not add it, ADMIN may.
    const Reply held = call("savestock", item("A0301", "1", true), "S01");
    EXPECT_NE(held.body.find("held by another salesman"), std::string::npos) << held.body;
    EXPECT_FALSE(stored("A0301"));
    EXPECT_EQ(call("savestock", item("A0301", "1", true), "ADMIN").body, ok);
    EXPECT_EQ(call("savestock", item("A0302", "1", true), "S01").body, ok);
    // Both held numbers are now real items, so the highest is A0302.
    EXPECT_EQ(call("getmaxstockno", {}, "ADMIN").body, "A0302");
}

TEST_F(StockTest, DeletingAnItemDeletesThePicturesOfAllTenSlots) {
    ASSERT_EQ(call("savestock", item("P7", "1", true), "S01").body, ok);
    // The folder is the vendor's own under the picture root; create_directories does not mind if
    // it is already there.
    const fs::path folder = server->pictureRoot() / "tolv" / "Images" / "stock";
    fs::create_directories(folder);
    // File names are vendor number, dash and item number. The first slot has no suffix and the
    // other nine end in -1 to -9, which makes ten.
    std::vector<fs::path> slots = {folder / "10001-P7.JPG"};
    for (int slot = 1; slot <= 9; ++slot)
        slots.push_back(folder / ("10001-P7-" + std::to_string(slot) + ".JPG"));
    for (const fs::path& path : slots)
        std::ofstream(path) << "picture";
    // P70 begins with the same letters as P7, so this file would be lost if pictures were deleted
    // by a bare name prefix.
    std::ofstream(folder / "10001-P70.JPG") << "picture";

    EXPECT_EQ(call("deletestock", {{"number", "P7"}}, "ADMIN").body, ok);
    EXPECT_FALSE(stored("P7"));
    for (const fs::path& path : slots)
        EXPECT_FALSE(fs::exists(path)) << path;
    EXPECT_TRUE(fs::exists(folder / "10001-P70.JPG"));
}

} // namespace
