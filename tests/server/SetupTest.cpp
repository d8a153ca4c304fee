/*
 * Runs the setup commands over HTTP against a server built afresh for each test: the salesman
 * list, sign-in state, customer accounts with their fixed salesman, the vendor's currency and the
 * customer view. Accepted changes are read back through another command or straight from the
 * storage. Refusals come from a table whose rows may prepare state, then send one request; the
 * test compares the answer and a snapshot of the stored rows taken before and after. Requests go
 * out with vendor and token through Caller, or with the token alone through tokenOnly.
 */
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "TestServer.h"

namespace {

// The refusal text comes with status 200, so tests must compare the body. These strings stand
// above the refusals table because that table copies them during start-up, and within one source
// file such objects are initialised in order of definition.
const std::string authError = "Authentication error";
const std::string ok = R"({"status":"1"})";
const std::string none = R"({"status":"0"})";

// The members are public because as() and the lambdas of the refusals table reach them from
// outside through a SetupTest reference.
class SetupTest : public ::testing::Test {
public:
    void SetUp() override { server = std::make_unique<TestServer>(); }

    // A command that carries the token but no vendor field.
    Reply tokenOnly(const std::string& who, const std::string& command, Fields fields) {
        // The token comes from the sign-ins made once for the seed template, so no login request
        // is sent here. The fields are a copy, so the caller's list stays as it was.
        fields.emplace_back("api_token", server->token(who));
        return server->post(command, fields);
    }
    // Sends each known permission name, "1" if it is in the set and "0" if not, so one call states
    // the whole set of rights. For example flags("S02", {}) sends S02 with every right at "0". A
    // name that is not in Permissions::names is dropped without notice, so a misspelt right grants
    // nothing.
    Fields flags(const std::string& sale, const std::set<std::string>& on) {
        Fields fields{{"sale", sale}};
        for (auto name : solk::Permissions::names)
            fields.emplace_back(std::string(name), on.count(std::string(name)) ? "1" : "0");
        return fields;
    }
    // Asks as ADMIN and returns the bare body, which is the salesman's number and not JSON. The
    // tests expect an empty body both for a customer without a fixed salesman and for an unknown
    // customer.
    std::string fixedSalesman(const std::string& customerid) {
        return server->caller("ADMIN").call("getcustomerfixsaleman", {{"custid", customerid}}).body;
    }
    // Everything the setup commands may change, of both vendors.
    std::string rows() {
        // Reads the storage directly, so taking a snapshot sends no request of its own. A setup
        // command that changes some other column needs that column added here, or the refusal
        // tests will not notice it.
        std::ostringstream out;
        auto& accounts = server->storage().accounts();
        for (const char* vendor : {"10001", "20001"}) {
            auto v = accounts.vendorByNumber(vendor);
            // Both vendors must be in the seed, as the result is used without a check.
            out << vendor << ' ' << v->currency << ' ' << v->viewstock << v->viewqty << '\n';
            for (const auto& c : server->storage().customers().all(vendor, ""))
                out << c.number << '=' << c.fixsalemen << ' ';
            out << '\n';
        }
        // Only the salesmen of vendor 10001 are covered. The password hash stands in for the
        // password, and the permission flags are written as a row of digits in their stored order.
        for (const char* saleman : {"ADMIN", "S01", "S02"}) {
            out << saleman << ' ' << accounts.salesman("10001", saleman)->passwordHash;
            if (auto p = accounts.permissions("10001", saleman))
                for (bool on : p->flags)
                    out << on;
            out << '\n';
        }
        return out.str();
    }

    std::unique_ptr<TestServer> server;
};

// ADMIN sees who is signed in, while S01 sees only himself as signed in: ADMIN holds a live token,
// yet shows as 0 in S01's list. The logout ends S02's token in this server's own copy of the
// database, so other tests keep theirs.
TEST_F(SetupTest, SalesmenListSaysWhoIsSignedInToAdminOnly) {
    ASSERT_EQ(server->caller("S02").call("logout", {}).body, ok);
    auto logined = [this](const std::string& who) {
        std::map<std::string, int> found;
        auto list = server->caller(who).list("getallsaleman", "sale", {{"custid", "0000000"}});
        // A failed request has already been recorded by list(), which then returns an empty array,
        // so this loop simply does not run.
        for (unsigned i = 0; i < list->size(); ++i) {
            auto s = list->getObject(i);
            EXPECT_TRUE(s->get("name").isString());
            found[s->getValue<std::string>("number")] = s->getValue<int>("Logined");
        }
        return found;
    };
    EXPECT_EQ(logined("ADMIN"), (std::map<std::string, int>{{"ADMIN", 1}, {"S01", 1}, {"S02", 0}}));
    EXPECT_EQ(logined("S01"), (std::map<std::string, int>{{"ADMIN", 0}, {"S01", 1}, {"S02", 0}}));
    // Another vendor's salesmen are not listed.
    auto other = server->otherCaller().list("getallsaleman", "sale", {{"custid", "0000000"}});
    // Both vendors number a salesman S01, so it is the single entry, instead of three, that shows
    // the lists are kept apart.
    EXPECT_EQ(column(other, "number"), std::vector<std::string>{"S01"});
}

TEST_F(SetupTest, SignInStateFollowsTheLiveTokens) {
    Caller admin = server->caller("ADMIN");
    // Captures admin by reference, so the new token assigned further down is used by the later
    // calls.
    auto state = [&](const std::string& number) {
        return admin.call("getsaleloginstate", {{"number", number}}).body;
    };
    // The number is matched whatever its case, and an unknown one answers "0" like a salesman who
    // is signed out.
    EXPECT_EQ(state("s01"), "1");
    EXPECT_EQ(state("S77"), "0");
    ASSERT_EQ(server->caller("S01").call("logout", {}).body, ok);
    EXPECT_EQ(state("S01"), "0");
    server->storage().clock().stop();
    server->login("S01");
    EXPECT_EQ(state("S01"), "1");
    // Moves the time 60 seconds past the idle limit, so S01's new token lapses without a real
    // wait.
    server->storage().clock().advance(solk::AccountStore::defaultTokenIdleSeconds + 60);
    // ADMIN's earlier token has been idle as long, so he must sign in again before he can ask.
    admin = {server.get(), "10001", server->login("ADMIN")};
    EXPECT_EQ(state("S01"), "0");
    EXPECT_EQ(state("ADMIN"), "1");
}

TEST_F(SetupTest, AccountsAndTheirFixedSalesman) {
    const Caller admin = server->caller("ADMIN");
    auto all = admin.list("getalluser", "user", {});
    // The count comes from the demo data and must follow it when customers are added there, as
    // must the 7 of S01 below.
    ASSERT_EQ(all->size(), 13u);
    auto first = all->getObject(0);
    EXPECT_EQ(first->getValue<std::string>("number"), "C0001");
    EXPECT_EQ(first->getValue<std::string>("customerid"), "0000101");
    EXPECT_FALSE(first->getValue<std::string>("name").empty());
    // A salesman lists only the accounts of his own customers.
    EXPECT_EQ(server->caller("S01").list("getalluser", "user", {})->size(), 7u);

    EXPECT_EQ(fixedSalesman("0000101"), "S01");
    EXPECT_EQ(fixedSalesman("0009999"), "");
    // The salesman is sent in lower case and read back as S02, so the stored number is the proper
    // one.
    EXPECT_EQ(
        admin.call("updatecustomersaleman", {{"fixsalemen", "s02"}, {"custid", "0000101"}}).body,
        ok);
    EXPECT_EQ(fixedSalesman("0000101"), "S02");
    EXPECT_EQ(server->caller("S02").call("getcustomerfixsaleman", {{"custid", "0000101"}}).body,
              "S02");
    // A salesman asking about a customer who is not his gets an empty body, not the refusal text.
    EXPECT_EQ(server->caller("S01").call("getcustomerfixsaleman", {{"custid", "0000101"}}).body, "")
        << "no longer his customer";
    EXPECT_EQ(admin.call("updatecustomersaleman", {{"fixsalemen", ""}, {"custid", "0000101"}}).body,
              ok);
    EXPECT_EQ(fixedSalesman("0000101"), "");
    // An unknown customer gives status 0 in a normal answer, whereas an unknown salesman, below,
    // is a bad request with HTTP status 400.
    EXPECT_EQ(
        admin.call("updatecustomersaleman", {{"fixsalemen", "S01"}, {"custid", "0009999"}}).body,
        none);
    EXPECT_EQ(
        admin.call("updatecustomersaleman", {{"fixsalemen", "S77"}, {"custid", "0000101"}}).status,
        400);
}

TEST_F(SetupTest, CurrencyAndCustomerViewAreTheVendors) {
    // The account name may be in any case, but the currency code may not: "tolv" is accepted here
    // and "usd" is rejected below.
    EXPECT_EQ(
        tokenOnly("ADMIN", "updateusercurrency", {{"currency", "USD"}, {"name", "tolv"}}).body, ok);
    EXPECT_EQ(server->storage().accounts().vendorByNumber("10001")->currency, "USD");
    EXPECT_EQ(
        tokenOnly("ADMIN", "updateusercurrency", {{"currency", "usd"}, {"name", "TOLV"}}).status,
        400);

    // This command answers a bare "1" instead of the JSON status of the others.
    EXPECT_EQ(tokenOnly("ADMIN", "setvendorviewpermission",
                        {{"number", "10001"}, {"viewstock", "0"}, {"viewqty", "1"}})
                  .body,
              "1");
    // Read back as S02, which shows that the setting belongs to the vendor and not to the salesman
    // who changed it.
    auto v = parseObject(server->caller("S02").call("custgetonevendorbyid", {}).body);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->getValue<int>("viewstock"), 0);
    EXPECT_EQ(v->getValue<int>("viewqty"), 1);
    EXPECT_EQ(tokenOnly("ADMIN", "setvendorviewpermission",
                        {{"number", "10001"}, {"viewstock", "2"}, {"viewqty", "1"}})
                  .status,
              400);

    // A salesman given chgSysSetting may change them too.
    ASSERT_EQ(
        server->caller("ADMIN").call("setallowfunction", flags("S02", {"chgSysSetting"})).body, ok);
    // S02's token is older than the right he was just given, so rights are looked up at each
    // request and need no new sign-in.
    EXPECT_EQ(tokenOnly("S02", "updateusercurrency", {{"currency", "EUR"}, {"name", "TOLV"}}).body,
              ok);
    EXPECT_EQ(server->storage().accounts().vendorByNumber("10001")->currency, "EUR");
}

// Sends vendor and token together, where tokenOnly leaves the vendor out.
Reply as(SetupTest& t, const std::string& who, const std::string& command, Fields fields) {
    return t.server->caller(who).call(command, std::move(fields));
}

// One row of the table. Rows are filled by position, so the order of the members matters, and the
// last two may be left out to take their defaults.
struct Refusal {
    const char* label;
    // Made ready before the refused request, e.g. a permission taken away.
    std::function<void(SetupTest&)> prepare;
    // Must be set in each row; unlike prepare, it is called without a check.
    std::function<Reply(SetupTest&)> send;
    std::string answer = authError;
    // Refused as a bad token rather than as a right.
    bool tokenRefused = false;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Refusal.
// A failing case then prints its label and not the raw bytes of the struct.
void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.label;
}

// Every refusal of the setup commands: the refusal answer, and no row changed.
class SetupRefusalTest : public SetupTest, public ::testing::WithParamInterface<Refusal> {};

// The table is built before any server exists, so each lambda takes the running test as its
// argument and does its work only when called.
const Refusal refusals[] = {
    {"permissions set by a salesman", nullptr,
     [](SetupTest& t) {
         return as(t, "S01", "setallowfunction", t.flags("S02", {"chgSysSetting"}));
     }},
    {"another salesman's permissions read", nullptr,
     [](SetupTest& t) {
         return as(t, "S01", "getallowfunction", {{"sale", "S02"}});
     }},
    {"another salesman's password", nullptr,
     [](SetupTest& t) {
         return as(t, "S01", "setpassword", {{"number", "S02"}, {"pwd", "x"}, {"custid", "0"}});
     }},
    {"own password without chgpwd",
     [](SetupTest& t) {
         // Sends S02's rights with none set, chgpwd included. ASSERT_EQ needs a lambda that
         // returns void and leaves only that lambda.
         ASSERT_EQ(as(t, "ADMIN", "setallowfunction", t.flags("S02", {})).body, ok);
     },
     [](SetupTest& t) {
         return as(t, "S02", "setpassword", {{"number", "S02"}, {"pwd", "x"}, {"custid", "0"}});
     }},
    {"sign-in state asked by a salesman", nullptr,
     [](SetupTest& t) {
         return as(t, "S01", "getsaleloginstate", {{"number", "S02"}});
     }},
    {"currency without chgSysSetting", nullptr,
     [](SetupTest& t) {
         return t.tokenOnly("S01", "updateusercurrency", {{"currency", "USD"}, {"name", "TOLV"}});
     }},
    {"another vendor's currency", nullptr,
     [](SetupTest& t) {
         // The token is of vendor 10001 while the name is the account of vendor 20001.
         return t.tokenOnly("ADMIN", "updateusercurrency",
                            {{"currency", "USD"}, {"name", "OTHER"}});
     }},
    {"customer view without chgSysSetting", nullptr,
     [](SetupTest& t) {
         return t.tokenOnly("S01", "setvendorviewpermission",
                            {{"number", "10001"}, {"viewstock", "0"}, {"viewqty", "0"}});
     }},
    {"another vendor's customer view", nullptr,
     [](SetupTest& t) {
         return t.tokenOnly("ADMIN", "setvendorviewpermission",
                            {{"number", "20001"}, {"viewstock", "0"}, {"viewqty", "0"}});
     }},
    {"customer fixed to another salesman by a salesman", nullptr,
     [](SetupTest& t) {
         return as(t, "S01", "updatecustomersaleman",
                   {{"fixsalemen", "S02"}, {"custid", "0000101"}});
     }},
    {"customer's salesman removed by a salesman", nullptr,
     [](SetupTest& t) {
         return as(t, "S01", "updatecustomersaleman", {{"fixsalemen", ""}, {"custid", "0000101"}});
     }},
    {"another salesman's customer taken", nullptr,
     [](SetupTest& t) {
         // Takes whichever customer of S02 comes first, so the demo data must give him at least
         // one; at() throws otherwise. The answer is status 0, as for a customer who does not
         // exist.
         const auto s02 = t.server->storage().customers().all("10001", "S02");
         return as(t, "S01", "updatecustomersaleman",
                   {{"fixsalemen", "S01"}, {"custid", s02.at(0).customerid}});
     },
     none},
    {"another vendor's customer",
     [](SetupTest& t) {
         // Added to vendor 20001 only, so ADMIN of 10001 gets the answer for an unknown customer.
         solk::Customer c;
         c.number = "M900";
         c.customerid = "0000900";
         ASSERT_TRUE(t.server->storage().customers().add("20001", c));
     },
     [](SetupTest& t) {
         return as(t, "ADMIN", "updatecustomersaleman",
                   {{"fixsalemen", "S01"}, {"custid", "0000900"}});
     },
     none},
    {"vendor field of another vendor beside the token", nullptr,
     [](SetupTest& t) {
         // The added vendor field contradicts the token's own vendor, which counts as a bad token
         // and so brings the WWW-Authenticate header.
         return t.tokenOnly("ADMIN", "updateusercurrency",
                            {{"currency", "USD"}, {"name", "TOLV"}, {"vendor", "20001"}});
     },
     authError, true},
};

TEST_P(SetupRefusalTest, IsRefusedAndChangesNothing) {
    const Refusal& refusal = GetParam();
    if (refusal.prepare)
        refusal.prepare(*this);
    // Taken after prepare, so the changes made by the preparation are not counted against the
    // refused request.
    const std::string before = rows();
    const Reply reply = refusal.send(*this);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, refusal.answer);
    // A refused right is told apart from a refused token.
    EXPECT_EQ(reply.headers.count("WWW-Authenticate"), refusal.tokenRefused ? 1u : 0u);
    EXPECT_EQ(rows(), before);
}

// Cases are named by their position in the table, so a row put in the middle renumbers those after
// it.
INSTANTIATE_TEST_SUITE_P(Each, SetupRefusalTest, ::testing::ValuesIn(refusals));

} // namespace
