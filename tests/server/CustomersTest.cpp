/*
 * Drives the customer commands as ADMIN, S01, S02 and a caller of another vendor, and checks which
 * customers each may list, search, add, change and delete. Each test gets its own server, but the
 * steps inside a test build on one another, so their order matters. Refusals come in three forms
 * that the tests keep apart: the authentication error text, status "0" when no customer was
 * written or deleted, and HTTP status 400 for a malformed request. After most refusals the
 * customer is read back as ADMIN, whose view is not narrowed to one salesman.
 */
#include <set>

#include <gtest/gtest.h>

#include "TestServer.h"

namespace {

using Poco::JSON::Array;

const std::string authError = "Authentication error";
const std::string ok = R"({"status":"1"})";
const std::string none = R"({"status":"0"})";

class CustomersTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<TestServer>();
        for (const char* sale : {"ADMIN", "S01", "S02"})
            callers[sale] = server->caller(sale);
        callers["OTHER"] = server->otherCaller();
    }

    // Looks up with operator[], so a name that SetUp did not register yields a default Caller
    // instead of an error.
    const Caller& as(const std::string& who) { return callers[who]; }
    // Runs a list command and keeps only the customer numbers, in the order answered; the
    // comparisons with a fixed list therefore check the order as well.
    std::vector<std::string> numbers(const std::string& who, const std::string& command,
                                     Fields fields) {
        return column(as(who).list(command, "customer", std::move(fields)), "number");
    }
    // Every field of the editor's form, as the application sends it.
    Fields form(const std::string& number, const std::string& name, const std::string& fixsalemen) {
        return {{"number", number},       {"name", name},
                {"area", "Kowloon"},      {"address", "1/F"},
                {"street", "Main St"},    {"pcode", ""},
                {"tel1", "2345"},         {"fax", ""},
                {"email", "a@b.example"}, {"URL", ""},
                {"attn", "Mr Wong"},      {"currency", "HKD"},
                {"mobile", "9876"},       {"fixsalemen", fixsalemen},
                {"discount", ""},         {"creditterm", ""},
                {"creditltd", ""},        {"balance", ""},
                {"remark", "new"},        {"isactive", "1"}};
    }
    // Changes fields that are already there and adds none: a name missing from the form is
    // silently ignored, which is why the mode field is appended with emplace_back elsewhere.
    void set(Fields& fields, const std::string& name, const std::string& value) {
        for (auto& f : fields)
            if (f.first == name)
                f.second = value;
    }

    std::unique_ptr<TestServer> server;
    std::map<std::string, Caller> callers;
};

TEST_F(CustomersTest, ASalesmanReachesOnlyTheCustomersFixedToHim) {
    const std::vector<std::string> s01 = {"C0001", "C0003", "C0006", "C0008",
                                          "C0009", "C0011", "C0012"};
    EXPECT_EQ(numbers("S01", "getallcustomer80", {{"fixsalemen", "S01"}}), s01);
    EXPECT_EQ(numbers("S01", "getallcustomer", {{"fixsalemen", "S01"}}), s01)
        << "the whole list is ADMIN's";
    // ADMIN gets all 13 customers when he names himself, but only the customers of S02 when he
    // names S02.
    EXPECT_EQ(numbers("ADMIN", "getallcustomer", {{"fixsalemen", "ADMIN"}}).size(), 13u);
    EXPECT_EQ(numbers("ADMIN", "getallcustomer80", {{"fixsalemen", "S02"}}),
              std::vector<std::string>{"C0013"});
    // Asking for another salesman's customers is refused outright; it does not answer an empty
    // list.
    EXPECT_EQ(as("S01").call("getallcustomer80", {{"fixsalemen", "S02"}}).body, authError);
    // The other vendor's caller sends the same name S01 and still sees only his own vendor's M001.
    EXPECT_EQ(numbers("OTHER", "getallcustomer", {{"fixsalemen", "S01"}}),
              std::vector<std::string>{"M001"});

    EXPECT_EQ(numbers("S01", "getonecustomer", {{"number", "C0001"}, {"custid", "0000101"}}),
              std::vector<std::string>{"C0001"});
    // A single customer out of reach looks the same as one that does not exist: an empty list, not
    // an error.
    EXPECT_TRUE(numbers("S01", "getonecustomer", {{"number", "C0002"}}).empty());
    EXPECT_TRUE(numbers("OTHER", "getonecustomer", {{"number", "C0001"}}).empty());

    auto c = as("ADMIN").list("getonecustomer", "customer", {{"number", "C0003"}})->getObject(0);
    EXPECT_EQ(c->getValue<std::string>("name"), "New Territories Garden Centre");
    EXPECT_EQ(c->getValue<std::string>("URL"), "");
    EXPECT_EQ(c->getValue<std::string>("customerid"), "0000103");
    EXPECT_EQ(c->getValue<std::string>("isActive"), "1");
    // The type is checked as well as the value, because a number sent as JSON text would pass a
    // getValue conversion unnoticed.
    EXPECT_TRUE(c->get("creditterm").isInteger());
    for (const char* key : {"creditltd", "discount", "balance"})
        EXPECT_TRUE(c->get(key).isNumeric()) << key;
}

TEST_F(CustomersTest, SearchFindsTextAnywhereWithWildcardsTakenLiterally) {
    // The name holds one each of %, _ and backslash, the characters that have a special meaning in
    // an SQL LIKE pattern, so a search that failed to escape them would match other customers too.
    ASSERT_EQ(as("ADMIN").call("addcustomer", form("C0100", "100% Pure_Goods\\Ltd", "S01")).body,
              ok);
    struct Case {
        const char* who;
        std::string kind;
        std::string text;
        std::vector<std::string> expected;
    };
    // "%" must find C0100 alone, where a wildcard would find every customer. "0%P" must find
    // nothing, because the name has a space after the percent sign ("100% Pure"), while a wildcard
    // would match it. "e_g" finds "e_G", so letter case is ignored. "c001" matches C0010 to C0013
    // but not C0100.
    const std::vector<Case> cases = {
        {"ADMIN", "name", "%", {"C0100"}},
        {"ADMIN", "name", "_", {"C0100"}},
        {"ADMIN", "name", "\\", {"C0100"}},
        {"ADMIN", "name", "e_g", {"C0100"}},
        {"ADMIN", "name", "0%P", {}},
        {"ADMIN", "name", "home/office: \"sup", {"C0012"}},
        {"ADMIN", "number", "c001", {"C0010", "C0011", "C0012", "C0013"}},
        {"ADMIN", "area", "MACAU", {"C0009"}},
        {"ADMIN", "attn", "wong", {"C0001", "C0100"}},
        {"ADMIN", "tel", "2345", {"C0100"}},
        {"ADMIN", "mobile", "9876", {"C0100"}},
        {"S01", "area", "kowloon", {"C0001", "C0100"}},
        {"S01", "name", "pure", {"C0100"}},
        {"S02", "name", "pure", {}},
    };
    for (const Case& c : cases) {
        // ADMIN has a separate command for each kind of search, while a salesman has one command
        // that picks the field by searchtype. The searched text travels in a field named after the
        // kind, so one request shape fits both.
        const std::string command =
            std::string(c.who) == "ADMIN" ? "customersearch" + c.kind : "customermatch80";
        EXPECT_EQ(numbers(c.who, command,
                          {{"fixsalemen", c.who}, {"searchtype", c.kind}, {c.kind, c.text}}),
                  c.expected)
            << c.who << " " << c.kind << " " << c.text;
    }
    // A searchtype that the command does not offer is a bad request, not a search without results.
    EXPECT_EQ(as("S01")
                  .call("customermatch80",
                        {{"fixsalemen", "S01"}, {"searchtype", "pcode"}, {"pcode", "1"}})
                  .status,
              400);
    // Here the kind is valid but the field holding the text is left out.
    EXPECT_EQ(as("ADMIN")
                  .call("customersearchname", {{"fixsalemen", "ADMIN"}, {"searchtype", "name"}})
                  .status,
              400);
}

TEST_F(CustomersTest, AddCustomerInsertsThenUpdatesByNumber) {
    ASSERT_EQ(as("ADMIN").call("addcustomer", form("C0100", "Hundred Stores", "S01")).body, ok);
    // C0100 is now the highest number S01 can see, above his C0012; adding C0200 below moves it
    // on.
    EXPECT_EQ(as("S01").call("getmaxcustomerno", {}).body, "C0100");

    Fields fields = form("C0200", "First Name", "S01");
    ASSERT_EQ(as("S01").call("addcustomer", fields).body, ok);
    auto added = as("S01").list("getonecustomer", "customer", {{"number", "C0200"}});
    ASSERT_EQ(added->size(), 1u);
    auto c = added->getObject(0);
    EXPECT_EQ(c->getValue<std::string>("name"), "First Name");
    EXPECT_EQ(c->getValue<std::string>("fixsalemen"), "S01");
    // The form sends these four as empty text, and they must be stored as zero.
    for (const char* key : {"discount", "creditterm", "creditltd", "balance"})
        EXPECT_EQ(c->getValue<double>(key), 0) << key;
    // Remembered to prove further down that an update keeps the record id.
    const std::string id = c->getValue<std::string>("customerid");
    EXPECT_EQ(id.size(), 7u);
    // A set refuses a second insert of an equal value, so the message names the id that occurs
    // twice.
    std::set<std::string> ids;
    for (const auto& other :
         column(as("ADMIN").list("getallcustomer", "customer", {{"fixsalemen", "ADMIN"}}),
                "customerid"))
        EXPECT_TRUE(ids.insert(other).second) << "record ids are unique: " << other;
    EXPECT_EQ(as("S01").call("getmaxcustomerno", {}).body, "C0200");

    // The same number again: every field changes, the record id and the salesman stay.
    set(fields, "name", "Second Name");
    set(fields, "isactive", "0");
    set(fields, "creditterm", "45");
    set(fields, "creditltd", "950.5");
    set(fields, "URL", "https://c.example/");
    ASSERT_EQ(as("S01").call("addcustomer", fields).body, ok);
    c = as("S01").list("getonecustomer", "customer", {{"number", "C0200"}})->getObject(0);
    EXPECT_EQ(c->getValue<std::string>("name"), "Second Name");
    EXPECT_EQ(c->getValue<std::string>("isActive"), "0");
    EXPECT_EQ(c->getValue<int>("creditterm"), 45);
    EXPECT_EQ(c->getValue<double>("creditltd"), 950.5);
    EXPECT_EQ(c->getValue<std::string>("URL"), "https://c.example/");
    EXPECT_EQ(c->getValue<std::string>("customerid"), id);
    EXPECT_EQ(as("ADMIN")
                  .call("addcustomer",
                        [&] {
                            // Works on a copy, so `fields` keeps S01 as its salesman.
                            Fields admin = fields;
                            set(admin, "fixsalemen", "ADMIN");
                            return admin;
                        }())
                  .body,
              ok);
    EXPECT_EQ(numbers("S01", "getonecustomer", {{"number", "C0200"}}),
              std::vector<std::string>{"C0200"})
        << "ADMIN's edit keeps the customer with S01";

    // Someone else's customer, no permission, bad numbers: nothing changes.
    Fields foreign = form("C0013", "Taken Over", "S01");
    // C0013 belongs to S02. S01 names himself as salesman and may add customers, so the request is
    // well formed, and the answer is status "0", not the authentication error. The next two lines
    // get that error: one for a caller without the right, one for naming another salesman.
    EXPECT_EQ(as("S01").call("addcustomer", foreign).body, none);
    EXPECT_EQ(as("S02").call("addcustomer", form("C0300", "No Right", "S02")).body, authError);
    EXPECT_EQ(as("S01").call("addcustomer", form("C0301", "Not Mine", "S02")).body, authError);
    // Each round spoils one field of an otherwise good form, so the 400 can only come from that
    // field. A credit term of 1.5 is refused although a credit limit of 950.5 was taken above: the
    // term must be a whole number.
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"discount", "abc"}, {"creditterm", "1.5"}, {"isactive", "yes"}, {"number", ""}}) {
        Fields bad = form("C0302", "Bad", "S01");
        set(bad, name, value);
        EXPECT_EQ(as("S01").call("addcustomer", bad).status, 400) << name;
    }
    EXPECT_TRUE(numbers("ADMIN", "getonecustomer", {{"number", "C0302"}}).empty());
    EXPECT_EQ(as("ADMIN")
                  .list("getonecustomer", "customer", {{"number", "C0013"}})
                  ->getObject(0)
                  ->getValue<std::string>("name"),
              "Sai Kung Marine Stores");

    // C0200 is S01's own customer, so the refusal comes from the missing right and not from reach.
    EXPECT_EQ(as("S01").call("deleteonecustomer", {{"number", "C0200"}}).body, authError)
        << "S01 has no delCust";
    EXPECT_EQ(as("ADMIN").call("deleteonecustomer", {{"number", "C0200"}}).body, ok);
    // The second delete finds no customer left and answers "0".
    EXPECT_EQ(as("ADMIN").call("deleteonecustomer", {{"number", "C0200"}}).body, none);
    EXPECT_EQ(as("OTHER").call("getmaxcustomerno", {}).body, "M001");
}

// The editor says whether it adds or changes: an add never overwrites, a change never inserts,
// and a form without the field keeps the number-decides behaviour.
TEST_F(CustomersTest, SaveModeDecidesBetweenAddingAndChanging) {
    struct Case {
        const char* who;
        std::string mode; // empty: no mode field
        std::string number;
        std::string name;
        std::string answer;
        std::string nameAfter; // empty: no such customer afterwards
    };
    // The rows run in order on one server and lean on each other: C0400 is added, survives a
    // second add, is changed, and is then overwritten by a form without a mode. Moving a row
    // changes what the later ones find.
    const std::vector<Case> cases = {
        {"S01", "add", "C0400", "Added", ok, "Added"},
        {"S01", "add", "C0400", "Taken Again", none, "Added"},
        {"ADMIN", "add", "C0001", "Same Next Number", none, "Kowloon Kitchen Supplies Ltd."},
        {"S01", "modify", "C0400", "Changed", ok, "Changed"},
        {"S01", "modify", "C0401", "Never Added", none, ""},
        {"S01", "modify", "C0013", "Not His", none, "Sai Kung Marine Stores"},
        {"S01", "", "C0400", "Old Client", ok, "Old Client"},
        {"S01", "", "C0402", "Old Client Adds", ok, "Old Client Adds"},
    };
    for (const Case& c : cases) {
        Fields fields = form(c.number, c.name, c.who);
        if (!c.mode.empty())
            fields.emplace_back("mode", c.mode);
        EXPECT_EQ(as(c.who).call("addcustomer", fields).body, c.answer)
            << c.who << " " << c.mode << " " << c.number;
        // Read as ADMIN, so that an empty result means the customer is absent and not merely out
        // of the caller's reach.
        auto found = as("ADMIN").list("getonecustomer", "customer", {{"number", c.number}});
        EXPECT_EQ(found->size(), c.nameAfter.empty() ? 0u : 1u) << c.number;
        if (!c.nameAfter.empty()) {
            EXPECT_EQ(found->getObject(0)->getValue<std::string>("name"), c.nameAfter)
                << c.who << " " << c.mode << " " << c.number;
        }
    }
    Fields unknown = form("C0403", "Unknown Mode", "S01");
    // An unknown mode must not fall back to the behaviour of a form without one.
    unknown.emplace_back("mode", "replace");
    EXPECT_EQ(as("S01").call("addcustomer", unknown).status, 400);
    EXPECT_TRUE(numbers("ADMIN", "getonecustomer", {{"number", "C0403"}}).empty());
}

} // namespace
