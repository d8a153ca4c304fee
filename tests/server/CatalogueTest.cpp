/*
 * Checks what the catalogue commands answer: full stock records, searches, pick lists, the stock
 * behind a brand or advertisement, and the removal of an item. A request passes through call,
 * which adds vendor and token, then list, which takes the named array out of the reply, and column
 * or numbers, which reduce it to one value per entry. Where the seed is large, the expected result
 * is worked out from getallstock and compared with the narrower command. A second vendor with five
 * oddly named items serves the search cases and shows that vendors are kept apart.
 */
#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include <Poco/JSON/Array.h>

#include "TestServer.h"
#include "seed/DemoSeed.h"

namespace {

using Poco::JSON::Array;
using Poco::JSON::Object;

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<TestServer>();
        // The tokens are fetched once for each test. They are looked up by these names, so the who
        // given to call has to be one of the three.
        for (const char* sale : {"ADMIN", "S02"})
            tokens[sale] = server->token(sale);
        tokens["OTHER"] = server->token("OTHER");
    }

    // The command as `who` ("ADMIN", "S02" of TOLV, or "OTHER"), with vendor and token last.
    Reply call(const std::string& command, Fields fields, const std::string& who = "S02") {
        fields.emplace_back("vendor", who == "OTHER" ? "20001" : "10001");
        fields.emplace_back("api_token", tokens[who]);
        return server->post(command, fields);
    }
    // A gtest ASSERT returns without a value and cannot stand in a function that returns one. A
    // wrong reply is therefore recorded with ADD_FAILURE, and an empty array is returned so that
    // callers still get something to walk.
    Array::Ptr list(const std::string& command, const std::string& key, Fields fields = {},
                    const std::string& who = "S02") {
        Reply reply = call(command, std::move(fields), who);
        EXPECT_EQ(reply.status, 200) << command << ": " << reply.body;
        auto answer = parseObject(reply.body);
        if (!answer || !answer->isArray(key)) {
            ADD_FAILURE() << command << " answered " << reply.body.substr(0, 200);
            return new Array;
        }
        return answer->getArray(key);
    }
    // Keeps the order of the reply, so comparisons made with it check sorting as well as content.
    std::vector<std::string> column(const Array::Ptr& items, const std::string& key) {
        std::vector<std::string> values;
        for (unsigned i = 0; i < items->size(); ++i)
            values.push_back(items->getObject(i)->getValue<std::string>(key));
        return values;
    }
    std::vector<std::string> numbers(const std::string& command, Fields fields,
                                     const std::string& who = "S02") {
        return column(list(command, "stock", std::move(fields), who), "partno");
    }

    std::unique_ptr<TestServer> server;
    std::map<std::string, std::string> tokens;
};

TEST_F(CatalogueTest, StockRecordsCarryEveryKeyWithItsType) {
    auto stock = list("getallstock", "stock");
    ASSERT_EQ(stock->size(), 300u);
    const std::set<std::string> texts = {"partno", "partname", "desc1",   "desc2",
                                         "band",   "barcode",  "packing", "unit",
                                         "colour", "level",    "type",    "image"};
    const std::set<std::string> numbers = {"price", "onhandqty", "discpercent", "dealerdisc"};
    bool fractionalPrice = false;
    bool emptyImage = false;
    std::string previous;
    for (unsigned i = 0; i < stock->size(); ++i) {
        auto item = stock->getObject(i);
        std::vector<std::string> names;
        item->getNames(names);
        // 12 texts, 4 numbers and groupid make 17 keys. The checks below look for each of them, so
        // a key too many fails here.
        EXPECT_EQ(names.size(), texts.size() + numbers.size() + 1) << i;
        for (const auto& key : texts)
            EXPECT_TRUE(item->get(key).isString()) << key;
        for (const auto& key : numbers)
            EXPECT_TRUE(item->get(key).isNumeric()) << key;
        EXPECT_TRUE(item->get("groupid").isInteger());
        const std::string partno = item->getValue<std::string>("partno");
        // The previous number starts empty, so the first record passes; the strict comparison also
        // refuses a repeated number.
        EXPECT_LT(previous, partno) << "ordered by stock number";
        previous = partno;
        const std::string image = item->getValue<std::string>("image");
        EXPECT_TRUE(image.empty() || image == partno + ".JPG") << "no vendor prefix: " << image;
        emptyImage = emptyImage || image.empty();
        const double price = item->getValue<double>("price");
        // The cast drops the fraction, so 12.5 differs from 12 while 12.0 does not. One such price
        // is enough to show that prices are not cut to whole numbers.
        fractionalPrice = fractionalPrice || price != static_cast<double>(static_cast<long>(price));
    }
    EXPECT_TRUE(fractionalPrice);
    // Some item must lack a picture, or the empty side of the image check would not have been
    // tried.
    EXPECT_TRUE(emptyImage);

    auto one = list("getonestock", "stock", {{"number", "A0005"}});
    ASSERT_EQ(one->size(), 1u);
    std::ostringstream a, b;
    one->getObject(0)->stringify(a);
    // The list is sorted and starts at A0001, so A0005 is at index 4. Both commands have to give
    // the same record, down to the text.
    stock->getObject(4)->stringify(b);
    EXPECT_EQ(a.str(), b.str());
    // An unknown number gives an empty list, not an error.
    EXPECT_EQ(call("getonestock", {{"number", "A9999"}}).body, R"({"stock":[]})");
}

TEST_F(CatalogueTest, MatchingIsCaseInsensitiveContainsWithWildcardsTakenLiterally) {
    struct Case {
        const char* command;
        const char* field;
        std::string text;
        std::vector<std::string> expected;
    };
    // These run against the other vendor's five items. Were % and _ wildcards, x_ would also find
    // XB03 and X\02, and X%0 would find three items instead of none. The doubled backslashes are
    // single ones in the text sent. The productfind commands want the whole value in its exact
    // case, so cups and Cup find nothing where Cups finds two.
    const std::vector<Case> cases = {
        {"productmatchname", "name", "MUG", {"A0001", "XB03"}},
        {"productmatchname", "name", "50%", {"A0001"}},
        {"productmatchname", "name", "%", {"A0001"}},
        {"productmatchname", "name", "mug%", {}},
        {"productmatchname", "name", "_", {"X_01"}},
        {"productmatchname", "name", "k\\s", {"X\\02"}},
        {"productmatchname", "name", "\\", {"X\\02"}},
        {"productmatchnumber", "number", "x_", {"X_01"}},
        {"productmatchnumber", "number", "X%0", {}},
        {"productmatchtype", "type", "cup", {"XB03", "X_01"}},
        {"productmatchband", "band", "OTHERb", {"Z9"}},
        {"productmatchcolour", "colour", "auv", {"Z9"}},
        {"productmatchpacking", "packing", "/crate", {"Z9"}},
        {"productmatchlevel", "level", "z", {"Z9"}},
        // Exact matches.
        {"productfindtype", "type", "Cups", {"XB03", "X_01"}},
        {"productfindtype", "type", "cups", {}},
        {"productfindtype", "type", "Cup", {}},
        {"productfindgroupid", "groupid", "9", {"Z9"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numbers(c.command, {{c.field, c.text}}, "OTHER"), c.expected)
            << c.command << " " << c.text;

    // On the demo catalogue: every item of the group, and a number part in any case.
    auto group = list("productfindgroupid", "stock", {{"groupid", "2"}});
    EXPECT_EQ(group->size(), 60u);
    for (unsigned i = 0; i < group->size(); ++i)
        EXPECT_EQ(group->getObject(i)->getValue<int>("groupid"), 2);
    // The ten are A0290 to A0299.
    EXPECT_EQ(numbers("productmatchnumber", {{"number", "a029"}}).size(), 10u);
}

TEST_F(CatalogueTest, AVendorSeesOnlyItsOwnCatalogue) {
    // The order is that of the character codes: B comes before the backslash, and that before the
    // underscore.
    EXPECT_EQ(numbers("getallstock", {}, "OTHER"),
              (std::vector<std::string>{"A0001", "XB03", "X\\02", "X_01", "Z9"}));
    // Both vendors have an A0001; the name tells whose record came back.
    auto tolv = list("getonestock", "stock", {{"number", "A0001"}});
    ASSERT_EQ(tolv->size(), 1u);
    EXPECT_EQ(tolv->getObject(0)->getValue<std::string>("partname"), "Red Acme Pot");

    // The other vendor has two items with mug in the name, so a search across vendors would not be
    // empty.
    EXPECT_TRUE(numbers("productmatchname", {{"name", "mug"}}).empty());
    EXPECT_TRUE(numbers("getonestock", {{"number", "Z9"}}).empty());
    EXPECT_EQ(list("producttypename", "producttype", {}, "OTHER")->size(), 0u);
    EXPECT_EQ(list("getallband", "band", {}, "OTHER")->size(), 0u);
    EXPECT_TRUE(numbers("getbandstock", {{"bandimg", "10001-B001.JPG"}}, "OTHER").empty());
    EXPECT_TRUE(numbers("getadvstock", {{"advimg", "10001-00001.JPG"}}, "OTHER").empty());
    for (const auto& [command, key] : std::vector<std::pair<std::string, std::string>>{
             {"getstockband", "band"}, {"getstocklevel", "level"}, {"getstockunit", "unit"}}) {
        auto values = column(list(command, "stock"), key);
        for (const char* foreign : {"OtherBrand", "Z", "JAR"})
            EXPECT_EQ(std::count(values.begin(), values.end(), foreign), 0) << command;
    }
    EXPECT_EQ(column(list("getcustomerarea", "customer", {}, "OTHER"), "area"),
              std::vector<std::string>{"Macau"});

    // A delete names only the caller's own stock.
    EXPECT_EQ(call("deletestock", {{"number", "Z9"}}, "ADMIN").body, R"({"status":"0"})");
    // ADMIN may delete stock, so the status 0 above comes from the vendor and not from a missing
    // permission, and the owner still finds the item.
    EXPECT_EQ(numbers("getonestock", {{"number", "Z9"}}, "OTHER").size(), 1u);
}

TEST_F(CatalogueTest, TypesBrandsAndAdvertisementsLeadToTheirStock) {
    // The full list is the yardstick: the expected types and stock numbers below are worked out
    // from it.
    auto all = list("getallstock", "stock");

    auto groups = list("producttypename", "producttype");
    ASSERT_EQ(groups->size(), 5u);
    for (unsigned i = 0; i < groups->size(); ++i) {
        auto g = groups->getObject(i);
        ASSERT_TRUE(g->get("GroupID").isInteger());
        EXPECT_EQ(g->getValue<int>("GroupID"), static_cast<int>(i + 1));
        EXPECT_FALSE(g->getValue<std::string>("GroupName").empty());

        // A set drops repeats and sorts, so the comparison also requires the subtypes to be
        // distinct and in order.
        std::set<std::string> used;
        for (unsigned k = 0; k < all->size(); ++k)
            if (all->getObject(k)->getValue<int>("groupid") == static_cast<int>(i + 1))
                used.insert(all->getObject(k)->getValue<std::string>("type"));
        auto sub =
            column(list("productsubtypename", "producttype", {{"groupid", std::to_string(i + 1)}}),
                   "type");
        EXPECT_EQ(sub, std::vector<std::string>(used.begin(), used.end())) << "group " << i + 1;
        EXPECT_GE(sub.size(), 2u);
        EXPECT_LE(sub.size(), 5u);
    }
    EXPECT_EQ(groups->getObject(0)->getValue<std::string>("GroupName"), "Kitchenware");

    auto brands = list("getallband", "band");
    ASSERT_EQ(brands->size(), 8u);
    for (unsigned i = 0; i < brands->size(); ++i) {
        auto b = brands->getObject(i);
        EXPECT_EQ(b->getValue<std::string>("ImageName"),
                  "10001-B00" + std::to_string(i + 1) + ".JPG");
        EXPECT_EQ(b->getValue<std::string>("VendorID"), "10001");
        const std::string band = b->getValue<std::string>("band");
        // Filled in the order of getallstock, so getbandstock has to sort by stock number too.
        std::vector<std::string> expected;
        for (unsigned k = 0; k < all->size(); ++k)
            if (all->getObject(k)->getValue<std::string>("band") == band)
                expected.push_back(all->getObject(k)->getValue<std::string>("partno"));
        // Otherwise a brand without stock would match an empty reply and prove nothing.
        EXPECT_FALSE(expected.empty()) << band;
        EXPECT_EQ(numbers("getbandstock", {{"bandimg", b->getValue<std::string>("ImageName")}}),
                  expected)
            << band;
    }

    EXPECT_EQ(numbers("getadvstock", {{"advimg", "10001-00001.JPG"}}),
              (std::vector<std::string>{"A0001", "A0002", "A0003", "A0004"}));
    // An empty picture name must select no stock at all.
    EXPECT_TRUE(numbers("getadvstock", {{"advimg", ""}}).empty());
    EXPECT_TRUE(numbers("getbandstock", {{"bandimg", ""}}).empty());
}

TEST_F(CatalogueTest, PickListsHoldTheDistinctValuesInUseSorted) {
    auto all = list("getallstock", "stock");
    for (const char* kind : {"type", "band", "level", "colour", "packing", "unit", "partno"}) {
        // The map's key order is the order expected of the reply. The group is used for type
        // alone, whose entries also carry a groupid.
        std::map<std::string, int> inUse; // value → group
        for (unsigned k = 0; k < all->size(); ++k) {
            auto item = all->getObject(k);
            inUse[item->getValue<std::string>(kind)] = item->getValue<int>("groupid");
        }
        auto values = list(std::string("getstock") + kind, "stock");
        // Has to stop the test on a difference: the iterator moves in step with the index, and
        // equal sizes keep it from running past the end.
        ASSERT_EQ(values->size(), inUse.size()) << kind;
        auto expected = inUse.begin();
        for (unsigned i = 0; i < values->size(); ++i, ++expected) {
            auto element = values->getObject(i);
            EXPECT_EQ(element->getValue<std::string>(kind), expected->first) << kind;
            if (std::string(kind) == "type") {
                EXPECT_EQ(element->getValue<int>("groupid"), expected->second) << expected->first;
            }
        }
    }
    EXPECT_EQ(column(list("getstocklevel", "stock"), "level"),
              (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(column(list("getcustomerarea", "customer"), "area"),
              (std::vector<std::string>{"Hong Kong Island", "Kowloon", "Macau", "New Territories",
                                        "Singapore", "Taiwan"}));
}

TEST_F(CatalogueTest, DeletingAnItemRemovesItAndItsPictures) {
    // Picture files are named by vendor number and stock number, with a further picture marked -1.
    // The one for A0298 is there to show that the delete does not reach a neighbour.
    const auto folder = server->pictureRoot() / "tolv" / "Images" / "stock";
    std::filesystem::create_directories(folder);
    // Each stream is a temporary that closes at the end of the statement, so the files are
    // complete before the delete.
    for (const char* name : {"10001-A0299.JPG", "10001-A0299-1.JPG", "10001-A0298.JPG"})
        std::ofstream(folder / name) << "picture";

    EXPECT_EQ(call("deletestock", {{"number", "A0299"}}, "S02").body, "Authentication error")
        << "S02 may not delete stock";
    EXPECT_EQ(numbers("getonestock", {{"number", "A0299"}}).size(), 1u);

    EXPECT_EQ(call("deletestock", {{"number", "A0299"}}, "ADMIN").body, R"({"status":"1"})");
    EXPECT_TRUE(numbers("getonestock", {{"number", "A0299"}}).empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "10001-A0299.JPG"));
    EXPECT_FALSE(std::filesystem::exists(folder / "10001-A0299-1.JPG"));
    EXPECT_TRUE(std::filesystem::exists(folder / "10001-A0298.JPG"));
    EXPECT_EQ(call("deletestock", {{"number", "A0299"}}, "ADMIN").body, R"({"status":"0"})");

    // Back as seeded for the other cases.
    auto seed = solk::demoSeedData();
    // Index 298 is A0299, as the seed starts with A0001 at index 0.
    server->storage().catalogue().addStock("10001", {seed.stock[298]});
}

} // namespace
