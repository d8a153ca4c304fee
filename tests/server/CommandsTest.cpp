/*
 * Drives a TestServer through its command interface as several salesmen and checks both the
 * answers and what reached the storage. The fixture signs the salesmen in first and keeps their
 * tokens; its helpers append vendor and token to a command's own fields, so a case states only
 * what it is about. Cases that need another vendor or a bad credential post to the server
 * directly. Where an answer alone would not prove the effect, the case asks again with a second
 * command or looks into the storage behind the server.
 */
#include <map>
#include <set>

#include <gtest/gtest.h>

#include <Poco/JSON/Array.h>

#include "TestServer.h"
#include "seed/DemoSeed.h"
#include "storage/Storage.h"

namespace {

// A refusal is this plain text, not a JSON object, and it comes with HTTP status 200.
const std::string authError = "Authentication error";
// Compared as exact text, so an added space or a status sent as a number would fail the cases.
const std::string ok = R"({"status":"1"})";

class CommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<TestServer>();
        // These three belong to vendor 10001, which the helpers below send. Signing in here means
        // a case can look up a token without a request of its own.
        for (const char* sale : {"ADMIN", "S01", "S02"})
            tokens[sale] = server->token(sale);
        // Goes with vendor 20001; the cases use it to show that one vendor's token does not open
        // another vendor's data.
        tokens["OTHER"] = server->token("OTHER");
    }

    // Posts a command of salesman `sale` of TOLV: its own fields, then vendor and api_token.
    Reply call(const std::string& command, const std::string& sale, Fields fields) {
        fields.emplace_back("vendor", "10001");
        // A name SetUp did not sign in yields an empty token here, because the map's operator[]
        // inserts one. A mistyped salesman therefore shows up as a refused command, not as a test
        // error.
        fields.emplace_back("api_token", tokens[sale]);
        return server->post(command, fields);
    }
    // Holds the vendor already, so these fields go out through sysCall; sending them through call
    // would put vendor into the request twice.
    Fields series(const std::string& sale) {
        return {{"sale", sale}, {"vendor", "10001"}, {"custid", "0000000"}};
    }
    // Takes the command's own fields by value and appends the shared ones to that copy, then the
    // token of the same salesman. With the default empty list it sends just the identification,
    // which is enough for getsysnumber.
    Reply sysCall(const std::string& command, const std::string& sale, Fields own = {}) {
        for (auto& f : series(sale))
            own.push_back(f);
        own.emplace_back("api_token", tokens[sale]);
        return server->post(command, own);
    }
    // Sends a value for every permission name, "1" for those in `on` and "0" for the rest, so the
    // command states the whole set and not a change to it. A name in `on` that Permissions::names
    // lacks is dropped without a word.
    Fields flags(const std::string& sale, const std::set<std::string>& on) {
        Fields fields{{"sale", sale}};
        for (auto name : solk::Permissions::names)
            fields.emplace_back(std::string(name), on.count(std::string(name)) ? "1" : "0");
        return fields;
    }
    // Asks with the salesman's own token. The result is null when the answer is not a JSON object
    // or has no "notice" array, for example when the command was refused.
    Poco::JSON::Array::Ptr notices(const std::string& sale) {
        Reply reply = call("getnotice", sale, {{"msg", "Reload"}, {"sale", sale}});
        auto answer = parseObject(reply.body);
        return answer ? answer->getArray("notice") : nullptr;
    }

    std::unique_ptr<TestServer> server;
    std::map<std::string, std::string> tokens;
};

TEST_F(CommandsTest, VendorRecordCarriesEveryKeyWithItsType) {
    Reply reply = call("custgetonevendorbyid", "S01", {});
    auto v = parseObject(reply.body);
    ASSERT_TRUE(v) << reply.body;
    // A missing key gives an empty value, which is not a string, so this loop checks presence as
    // well as type.
    for (const char* key : {"number", "name", "address", "street", "pcode", "attn", "tel1", "fax",
                            "mobile", "email", "URL", "currency", "picturename"})
        EXPECT_TRUE(v->get(key).isString()) << key;
    // A number sent in quotes would fail here, since a JSON string does not count as numeric.
    for (const char* key : {"discount", "balance"})
        EXPECT_TRUE(v->get(key).isNumeric()) << key;
    // getValue converts, so these two pin the value 1 but not the JSON type it is written in.
    for (const char* key : {"viewstock", "viewqty"})
        EXPECT_EQ(v->getValue<int>(key), 1) << key;
    EXPECT_EQ(v->getValue<std::string>("number"), "10001");
    EXPECT_EQ(v->getValue<std::string>("name"), "TOLV Trading Ltd.");
    EXPECT_EQ(v->getValue<std::string>("picturename"), "LOGO0108.JPG");
}

// Crosses 34 commands with 6 bad credentials, 204 requests in all. The commands carry otherwise
// complete fields, so that a refusal is owed to the credentials and not to a missing field. A new
// command should get a row here.
TEST_F(CommandsTest, BadTokensAreRefusedOnEveryCommand) {
    // Each command with all its fields but the token fields.
    const std::vector<std::pair<std::string, Fields>> commands = {
        {"custgetonevendorbyid", {}},
        {"getsysnumber", {{"sale", "ADMIN"}, {"custid", "0000000"}}},
        {"addsysnumber",
         {{"SaleInvoiceNo", "1"},
          {"SaleOrderNo", "1"},
          {"PurchaseOrderNo", "1"},
          {"QuotationNo", "1"},
          {"VendorInvoiceNo", "1"},
          {"sale", "ADMIN"},
          {"custid", "0000000"}}},
        {"getallowfunction", {{"sale", "S01"}}},
        {"setallowfunction", flags("S01", {})},
        {"getnotice", {{"msg", "Reload"}, {"sale", "ADMIN"}}},
        {"deletenotice", {{"msg", "Reload"}, {"sale", "ADMIN"}}},
        {"sendnotice", {{"msg", "Reload"}, {"invno", "logo"}, {"custid", "0000000"}}},
        {"getalladv", {}},
        {"getallstock", {}},
        {"getonestock", {{"number", "A0001"}}},
        {"productfindtype", {{"type", "Pots"}}},
        {"productfindgroupid", {{"groupid", "1"}}},
        {"productmatchnumber", {{"number", "A"}}},
        {"productmatchname", {{"name", "a"}}},
        {"productmatchtype", {{"type", "a"}}},
        {"productmatchpacking", {{"packing", "a"}}},
        {"productmatchcolour", {{"colour", "a"}}},
        {"productmatchlevel", {{"level", "a"}}},
        {"productmatchband", {{"band", "a"}}},
        {"getbandstock", {{"bandimg", "10001-B001.JPG"}}},
        {"getadvstock", {{"advimg", "10001-00001.JPG"}}},
        {"producttypename", {}},
        {"productsubtypename", {{"groupid", "1"}}},
        {"deletestock", {{"number", "A0001"}}},
        {"getallband", {}},
        {"getstocktype", {}},
        {"getstockband", {}},
        {"getstocklevel", {}},
        {"getstockcolour", {}},
        {"getstockpacking", {}},
        {"getstockunit", {}},
        {"getstockpartno", {}},
        {"getcustomerarea", {}},
    };
    // The last three rows use tokens that were really issued, with a vendor that does not match or
    // is absent. They fail only if the server ties a token to its vendor, not if it merely looks
    // the token up.
    const std::vector<std::pair<const char*, Fields>> credentials = {
        {"no token", {{"vendor", "10001"}}},
        {"empty token", {{"vendor", "10001"}, {"api_token", ""}}},
        {"unknown token", {{"vendor", "10001"}, {"api_token", std::string(64, 'a')}}},
        {"other vendor's token", {{"vendor", "10001"}, {"api_token", tokens["OTHER"]}}},
        {"token for another vendor number", {{"vendor", "20001"}, {"api_token", tokens["ADMIN"]}}},
        {"no vendor", {{"api_token", tokens["ADMIN"]}}},
    };
    for (const auto& [command, own] : commands) {
        for (const auto& [label, auth] : credentials) {
            // Copied for each credential, because the credential fields are appended and must not
            // pile up from one round to the next.
            Fields fields = own;
            fields.insert(fields.end(), auth.begin(), auth.end());
            Reply reply = server->post(command, fields);
            EXPECT_EQ(reply.status, 200) << command << ", " << label;
            EXPECT_EQ(reply.body, authError) << command << ", " << label;
        }
    }
    // Nothing the refused calls carried was stored or deleted.
    EXPECT_EQ(sysCall("getsysnumber", "ADMIN").body, "null");
    // A0001 is the item the refused deletestock requests named.
    EXPECT_TRUE(server->storage().catalogue().oneStock("10001", "A0001"));
    // "logo" is the invno the refused sendnotice requests carried, so finding it in a list would
    // mean one of them got through.
    for (const char* sale : {"ADMIN", "S02"})
        for (std::size_t i = 0; i < notices(sale)->size(); ++i)
            EXPECT_NE(
                notices(sale)->getObject(static_cast<unsigned>(i))->getValue<std::string>("invno"),
                "logo");
}

TEST_F(CommandsTest, SalesmanFieldMustBeTheTokensOwn) {
    // S01's token is valid in all rows. The first five name S02 as the salesman; the last names
    // S01 himself but tries to switch on one of his own permissions, which setallowfunction must
    // refuse to anyone but ADMIN.
    const std::vector<std::pair<std::string, Fields>> cases = {
        {"getsysnumber", {{"sale", "S02"}, {"custid", "0000000"}}},
        {"addsysnumber",
         {{"SaleInvoiceNo", "9"},
          {"SaleOrderNo", "9"},
          {"PurchaseOrderNo", "9"},
          {"QuotationNo", "9"},
          {"VendorInvoiceNo", "9"},
          {"sale", "S02"},
          {"custid", "0000000"}}},
        {"getnotice", {{"msg", "Reload"}, {"sale", "S02"}}},
        {"deletenotice", {{"msg", "Reload"}, {"sale", "S02"}}},
        {"getallowfunction", {{"sale", "S02"}}},
        {"setallowfunction", flags("S01", {"chgSysSetting"})},
    };
    for (const auto& [command, fields] : cases)
        EXPECT_EQ(call(command, "S01", fields).body, authError) << command;

    // Read from the storage, because a refusal text alone would not show that nothing was written.
    // The index 14 is fixed by hand: if the order of the flags changes, it has to change too, or
    // another permission is checked.
    auto s01 = server->storage().accounts().permissions("10001", "S01");
    ASSERT_TRUE(s01);
    EXPECT_FALSE(s01->flags[14]) << "chgSysSetting must stay off";
}

TEST_F(CommandsTest, MissingNumberSeriesIsCreatedAndReadBack) {
    // A series that does not exist is answered with the JSON word null, not with an empty object
    // or an error.
    EXPECT_EQ(sysCall("getsysnumber", "S02").body, "null");
    Reply added = sysCall("addsysnumber", "S02",
                          {{"SaleInvoiceNo", "00000000"},
                           {"SaleOrderNo", "SO-1"},
                           {"PurchaseOrderNo", "PO-2"},
                           {"QuotationNo", "QU-3"},
                           {"VendorInvoiceNo", "VI-4"}});
    EXPECT_EQ(added.body, ok);

    auto s = parseObject(sysCall("getsysnumber", "S02").body);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getValue<std::string>("saleman"), "S02");
    // The leading zeros must survive, so the numbers have to be stored and sent as text; as a
    // number this would come back as 0. The keys also differ from those sent: SaleInvoiceNo goes
    // in, saleinvoiceno comes out.
    EXPECT_EQ(s->getValue<std::string>("saleinvoiceno"), "00000000");
    EXPECT_EQ(s->getValue<std::string>("saleorderno"), "SO-1");
    EXPECT_EQ(s->getValue<std::string>("purchaseorderno"), "PO-2");
    EXPECT_EQ(s->getValue<std::string>("quotationno"), "QU-3");
    EXPECT_EQ(s->getValue<std::string>("vendorinvoiceno"), "VI-4");

    // S01's series comes from the seed and must be untouched by the one just added for S02.
    auto seeded = parseObject(sysCall("getsysnumber", "S01").body);
    ASSERT_TRUE(seeded);
    EXPECT_EQ(seeded->getValue<std::string>("saleinvoiceno"), "INV-00000120");
    EXPECT_EQ(seeded->getValue<std::string>("quotationno"), "00000000");
}

TEST_F(CommandsTest, PermissionsAreReadAsNumbersAndSetOnlyByAdmin) {
    // Takes first the salesman whose token is used, then the one whose permissions are wanted, so
    // that ADMIN can be seen reading another's record. Gives null when the answer is not a JSON
    // object.
    auto read = [this](const std::string& asSale, const std::string& of) {
        Reply reply = call("getallowfunction", asSale, {{"sale", of}});
        auto answer = parseObject(reply.body);
        return answer ? answer->getArray("allow")->getObject(0) : nullptr;
    };
    auto s01 = read("S01", "S01");
    ASSERT_TRUE(s01);
    EXPECT_EQ(s01->getValue<std::string>("saleman"), "S01");
    const std::set<std::string> s01On = {"chgpwd",   "modCust",  "addCust",
                                         "modStock", "addStock", "chgAdv"};
    // Walks all names, so a permission missing from the answer fails as well; a value in quotes
    // would not pass as an integer.
    for (auto name : solk::Permissions::names) {
        const std::string key(name);
        ASSERT_TRUE(s01->get(key).isInteger()) << key;
        EXPECT_EQ(s01->getValue<int>(key), s01On.count(key) ? 1 : 0) << key;
    }

    // ADMIN has no record: his permissions are granted by the application.
    EXPECT_EQ(call("getallowfunction", "ADMIN", {{"sale", "ADMIN"}}).body, "");

    // flags sends "0" for the names not listed, so this command turns two permissions on and the
    // others off.
    EXPECT_EQ(call("setallowfunction", "ADMIN", flags("S02", {"delInv", "chgSysSetting"})).body,
              ok);
    auto s02 = read("S02", "S02");
    ASSERT_TRUE(s02);
    // Not in the list above, hence sent as "0" and stored as off.
    EXPECT_EQ(s02->getValue<int>("chgpwd"), 0);
    EXPECT_EQ(s02->getValue<int>("delInv"), 1);
    EXPECT_EQ(s02->getValue<int>("chgSysSetting"), 1);
    // ADMIN may read S02's record, which S01 is refused in SalesmanFieldMustBeTheTokensOwn.
    EXPECT_EQ(read("ADMIN", "S02")->getValue<int>("delInv"), 1);
}

TEST_F(CommandsTest, ReloadNoticeReachesEveryOtherSalesman) {
    EXPECT_EQ(
        call("sendnotice", "S01", {{"msg", "Reload"}, {"invno", "band"}, {"custid", "0000000"}})
            .body,
        ok);
    // Picks out the notices this case sent, since a list may hold others too. A missing list
    // counts as no notices.
    auto bandNotices = [this](const std::string& sale) {
        std::vector<Poco::JSON::Object::Ptr> found;
        auto list = notices(sale);
        for (unsigned i = 0; list && i < list->size(); ++i)
            if (list->getObject(i)->getValue<std::string>("invno") == "band")
                found.push_back(list->getObject(i));
        return found;
    };
    // The sender gets no copy of his own notice.
    EXPECT_TRUE(bandNotices("S01").empty());
    for (const char* sale : {"ADMIN", "S02"}) {
        auto found = bandNotices(sale);
        ASSERT_EQ(found.size(), 1u) << sale;
        EXPECT_TRUE(found[0]->get("id").isInteger());
        EXPECT_EQ(found[0]->getValue<std::string>("msg"), "Reload");
        EXPECT_EQ(found[0]->getValue<std::string>("number"), "ALL");
        for (const char* key : {"customerid", "customername"})
            EXPECT_TRUE(found[0]->get(key).isString()) << key;
    }
    // The other vendor's salesman hears nothing.
    Reply other = server->post(
        "getnotice",
        {{"msg", "Reload"}, {"sale", "S01"}, {"vendor", "20001"}, {"api_token", tokens["OTHER"]}});
    // No notices still means an array, empty but present, and the text is compared exactly.
    EXPECT_EQ(other.body, R"({"notice":[]})");

    EXPECT_EQ(call("deletenotice", "S02", {{"msg", "Reload"}, {"sale", "S02"}}).body, ok);
    EXPECT_EQ(notices("S02")->size(), 0u);
    // S02's deletion leaves ADMIN's copy in place, so each receiver has his own. ADMIN's list was
    // read before, which shows that reading does not remove a notice.
    EXPECT_EQ(bandNotices("ADMIN").size(), 1u);
}

TEST_F(CommandsTest, AdvertisementsListUnderPromote) {
    auto answer = parseObject(call("getalladv", "S02", {}).body);
    ASSERT_TRUE(answer);
    auto list = answer->getArray("promote");
    // An assertion that stops the case, because the loop below indexes three entries.
    ASSERT_EQ(list->size(), 3u);
    for (unsigned i = 0; i < 3; ++i) {
        auto a = list->getObject(i);
        // Fixes the order too: entry 0 must be 10001-00001.JPG, entry 2 must be 10001-00003.JPG.
        EXPECT_EQ(a->getValue<std::string>("ImageName"),
                  "10001-0000" + std::to_string(i + 1) + ".JPG");
        EXPECT_FALSE(a->getValue<std::string>("number").empty());
        EXPECT_EQ(a->getValue<std::string>("VendorID"), "10001");
    }
}

TEST_F(CommandsTest, SeedingAgainAddsNothingAndChangesNothing) {
    // Chosen to differ from the seed both ways: chgBand is off in the seeded set and on here,
    // modCust is on there and off here. A second seeding that wrote its own flags again would flip
    // both.
    EXPECT_EQ(call("setallowfunction", "ADMIN", flags("S01", {"chgpwd", "chgBand"})).body, ok);
    solk::applySeed(server->storage(), solk::demoSeedData(), "another password", 7);

    EXPECT_EQ(server->storage().catalogue().adverts("10001").size(), 3u);
    auto s01 = server->storage().accounts().permissions("10001", "S01");
    ASSERT_TRUE(s01);
    EXPECT_TRUE(s01->flags[11]) << "chgBand kept";
    EXPECT_FALSE(s01->flags[1]) << "modCust not reset";
    // The second seeding was given another password, yet S01 must still be able to sign in.
    EXPECT_FALSE(server->login("S01").empty());

    // Back to the seeded state for the other cases.
    EXPECT_EQ(call("setallowfunction", "ADMIN",
                   flags("S01", {"chgpwd", "modCust", "addCust", "modStock", "addStock", "chgAdv"}))
                  .body,
              ok);
}

} // namespace
