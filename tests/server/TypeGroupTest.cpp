#include <map>
#include <set>

#include <gtest/gtest.h>

#include "TestServer.h"

namespace {

// The type group editor's commands on TOLV, seeded with five groups: Kitchenware (1) holds Pots,
// Pans, Cups and Bowls, and its stock uses them; Garden (5) holds Planters and Watering Cans.
class TypeGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<TestServer>(true);
        // S01 may change type groups too; S02 may not.
        solk::Permissions groups;
        groups.saleman = "S01";
        groups.flags[12] = true;
        server->storage().accounts().putPermissions("10001", groups);
    }

    Reply call(const std::string& command, const Fields& fields, const std::string& who = "ADMIN") {
        return server->caller(who).call(command, fields);
    }
    std::map<std::string, std::string> groups() {
        auto rows = server->caller("S02").list("getallgroup", "stock", {});
        const auto numbers = column(rows, "GroupID");
        const auto names = column(rows, "GroupName");
        std::map<std::string, std::string> named;
        for (std::size_t i = 0; i < numbers.size(); ++i)
            named[numbers[i]] = names[i];
        return named;
    }
    std::vector<std::string> types(const std::string& groupid) {
        return column(
            server->caller("S02").list("getalltypeingroup", "stock", {{"groupid", groupid}}),
            "type");
    }
    // The groups of the stock of that type.
    std::set<std::string> stockGroups(const std::string& type) {
        std::set<std::string> found;
        for (const std::string& g :
             column(server->caller("S02").list("productfindtype", "stock", {{"type", type}}),
                    "groupid"))
            found.insert(g);
        return found;
    }

    std::unique_ptr<TestServer> server;
};

TEST_F(TypeGroupTest, ChangesNeedTheTypeGroupPermissionAndReadsAreOpen) {
    const std::vector<std::pair<std::string, Fields>> commands = {
        {"addgroup", {{"groupname", "Lamps"}}},
        {"addtypeingroup", {{"groupid", "5"}, {"type", "Cups"}}},
        {"deletegroup", {{"groupid", "1"}}},
        {"deletetypeingroup", {{"type", "Pots"}}},
    };
    const auto before = groups();
    for (const auto& [command, fields] : commands) {
        EXPECT_EQ(call(command, fields, "S02").body, "Authentication error") << command;
        EXPECT_EQ(server->otherCaller().call(command, fields).body, "Authentication error")
            << command << " for a salesman of another vendor without the permission";
    }
    EXPECT_EQ(groups(), before) << "nothing changed";
    EXPECT_EQ(types("1"), (std::vector<std::string>{"Bowls", "Cups", "Pans", "Pots"}));
    EXPECT_EQ(before.at("5"), "Garden");
    EXPECT_EQ(call("addgroup", {{"groupname", "Lamps"}}, "S01").body, R"({"status":"1"})");
}

// A new group is numbered past the highest, and the catalogue's type panel lists it.
TEST_F(TypeGroupTest, ANewGroupWithATypeReachesTheCatalogue) {
    EXPECT_EQ(call("addgroup", {{"groupname", "Lamps"}}).body, R"({"status":"1"})");
    EXPECT_EQ(groups().at("6"), "Lamps");
    EXPECT_EQ(call("addtypeingroup", {{"groupid", "6"}, {"type", "Desk lamps"}}).body,
              R"({"status":"1"})");
    EXPECT_EQ(types("6"), std::vector<std::string>{"Desk lamps"});

    auto panel = server->caller("S02").list("producttypename", "producttype", {});
    EXPECT_EQ(column(panel, "GroupName").back(), "Lamps");
    EXPECT_EQ(
        column(server->caller("S02").list("productsubtypename", "producttype", {{"groupid", "6"}}),
               "type"),
        std::vector<std::string>{"Desk lamps"});
}

// A type is in one group: adding it to another moves it there, and its stock with it.
TEST_F(TypeGroupTest, AddingATypeToAnotherGroupMovesItWithItsStock) {
    EXPECT_EQ(stockGroups("Cups"), std::set<std::string>{"1"});
    EXPECT_EQ(call("addtypeingroup", {{"groupid", "5"}, {"type", "Cups"}}).body,
              R"({"status":"1"})");
    EXPECT_EQ(types("1"), (std::vector<std::string>{"Bowls", "Pans", "Pots"}));
    EXPECT_EQ(types("5"), (std::vector<std::string>{"Cups", "Planters", "Watering Cans"}));
    EXPECT_EQ(stockGroups("Cups"), std::set<std::string>{"5"});
}

// Deleting a group takes its types; its stock stays, with its types, in no group.
TEST_F(TypeGroupTest, DeletingAGroupLeavesNoTypeOrStockInIt) {
    const std::size_t stock = server->caller("S02").list("getallstock", "stock", {})->size();
    EXPECT_EQ(call("deletegroup", {{"groupid", "1"}}).body, R"({"status":"1"})");
    EXPECT_EQ(groups().count("1"), 0u);
    EXPECT_TRUE(types("1").empty());
    EXPECT_EQ(server->caller("S02").list("productfindgroupid", "stock", {{"groupid", "1"}})->size(),
              0u);
    EXPECT_EQ(server->caller("S02").list("getallstock", "stock", {})->size(), stock);
    for (const char* type : {"Pots", "Pans", "Cups", "Bowls"})
        EXPECT_EQ(stockGroups(type), std::set<std::string>{"0"}) << type;
}

// Taking a type out of its group, whichever group the editor shows: its stock keeps the type.
TEST_F(TypeGroupTest, RemovingATypeLeavesItsStockInNoGroup) {
    const std::size_t cups =
        server->caller("S02").list("productfindtype", "stock", {{"type", "Cups"}})->size();
    ASSERT_GT(cups, 0u);
    EXPECT_EQ(call("deletetypeingroup", {{"type", "Cups"}}).body, R"({"status":"1"})");
    EXPECT_EQ(types("1"), (std::vector<std::string>{"Bowls", "Pans", "Pots"}));
    EXPECT_EQ(stockGroups("Cups"), std::set<std::string>{"0"});
    EXPECT_EQ(server->caller("S02").list("productfindtype", "stock", {{"type", "Cups"}})->size(),
              cups);
}

// Requests that change nothing: the answer says so and every group and type stays.
TEST_F(TypeGroupTest, RefusedChangesLeaveEverythingAsItWas) {
    struct Case {
        const char* what;
        std::string command;
        Fields fields;
        int status;
        std::string body;
    };
    const std::string none = R"({"status":"0"})";
    const std::vector<Case> cases = {
        {"a group without a name", "addgroup", {{"groupname", "  "}}, 400, ""},
        {"a type for no group", "addtypeingroup", {{"groupid", "9"}, {"type", "Mugs"}}, 200, none},
        {"a group number that is none",
         "addtypeingroup",
         {{"groupid", "x"}, {"type", "Mugs"}},
         400,
         ""},
        {"a type without a name", "addtypeingroup", {{"groupid", "1"}, {"type", ""}}, 400, ""},
        {"deleting no group", "deletegroup", {{"groupid", "9"}}, 200, none},
        {"deleting a group by a bad number", "deletegroup", {{"groupid", "1;"}}, 400, ""},
        {"removing a type in no group", "deletetypeingroup", {{"type", "Mugs"}}, 200, none},
    };
    const auto before = groups();
    for (const Case& c : cases) {
        Reply reply = call(c.command, c.fields);
        EXPECT_EQ(reply.status, c.status) << c.what;
        if (!c.body.empty()) {
            EXPECT_EQ(reply.body, c.body) << c.what;
        }
    }
    EXPECT_EQ(groups(), before);
    EXPECT_EQ(types("1"), (std::vector<std::string>{"Bowls", "Cups", "Pans", "Pots"}));
    EXPECT_EQ(stockGroups("Cups"), std::set<std::string>{"1"});
}

} // namespace
