/*
 * Drives a real server through sign-in, token use, logout and password change, and checks when a
 * token stops working and when a sign-in is made to wait. The fixture stops the server's clock, so
 * its tests age tokens and delays by advancing it instead of sleeping. Requests go through Caller
 * or signIn, while the store is asked directly where a count or a kept row matters. The throttle
 * cases are sequences of steps whose last answer is judged. The last two tests need no server: one
 * upgrades an older database, the other parses command-line options.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Poco/Data/Session.h>
#include <Poco/DateTimeFormat.h>
#include <Poco/DateTimeFormatter.h>
#include <Poco/Timestamp.h>

#include "TestServer.h"
#include "http/ServerOptions.h"
#include "storage/Schema.h"

namespace {

constexpr std::int64_t idle = solk::AccountStore::defaultTokenIdleSeconds;

// The password goes out as given, so a right sign-in needs the masked sentPassword and not the
// plain one.
Fields loginFields(const std::string& sale, const std::string& password) {
    return {{"auth_name", "TOLV"},
            {"custid", "0000000"},
            {"auth_sale", sale},
            {"auth_password", password},
            {"vendor", "10001"}};
}

class TokenTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<TestServer>();
        // With a running clock, the time spent in requests would blur the exact limits checked
        // below, such as a token idle for precisely the whole period.
        server->storage().clock().stop();
    }

    void advance(std::int64_t seconds) { server->storage().clock().advance(seconds); }
    Caller as(const std::string& token) { return {server.get(), "10001", token}; }
    // Whether a command signed with the token is taken.
    bool works(const std::string& token) {
        // getalladv suits as a probe because it also answers a salesman whose permissions are all
        // switched off, so a refusal speaks of the token. A successful probe counts as a use and
        // restarts the idle period.
        Reply reply = as(token).call("getalladv", {});
        EXPECT_EQ(reply.status, 200);
        const bool refused = reply.body == "Authentication error";
        // A refused token is told apart from a refused right, so the application signs in again.
        EXPECT_EQ(reply.headers.count("WWW-Authenticate"), refused ? 1u : 0u) << reply.body;
        return !refused;
    }
    Reply signIn(const std::string& sale, const std::string& password = TestServer::sentPassword,
                 const std::string& forwardedFor = {}) {
        Fields headers;
        if (!forwardedFor.empty())
            headers.emplace_back("X-Forwarded-For", forwardedFor);
        return server->send("POST", "/api/custlogin", formEncode(loginFields(sale, password)),
                            headers);
    }
    // A wrong password is answered with status 200 as well, so the token in the answer decides.
    bool signsIn(const Reply& reply) {
        auto answer = parseObject(reply.body);
        return reply.status == 200 && answer && answer->has("api_token");
    }

    std::unique_ptr<TestServer> server;
};

TEST_F(TokenTest, ExpiresAfterTheIdlePeriodAndUseExtendsIt) {
    const std::string used = server->login("S02");
    const std::string unused = server->login("S02");

    // Both tokens start at 0. The probe at idle - 60 renews the first one; at idle + 60 the second
    // has been idle for too long, while the first was used 120 seconds ago.
    advance(idle - 60);
    EXPECT_TRUE(works(used));
    advance(120);
    EXPECT_FALSE(works(unused));
    EXPECT_TRUE(works(used));
    advance(idle - 60);
    EXPECT_TRUE(works(used));
    // The limit itself is already too late: a token idle for exactly the whole period is refused.
    advance(idle);
    EXPECT_FALSE(works(used));
}

TEST_F(TokenTest, SignInRemovesExpiredTokens) {
    server->login("S02");
    // One token is from the sign-in kept in the seeded database, the other from the line above.
    EXPECT_EQ(server->storage().accounts().tokenCount("10001", "S02"), 2u);
    advance(idle / 2);
    const std::string recent = server->login("S01");

    // The tokens of S02 are now at least idle seconds old, the recent one of S01 about half that.
    // The sign-in of ADMIN clears expired rows of other salesmen too, which is why S01 is left
    // with one token: his seeded one went as well.
    advance(idle / 2 + 1);
    server->login("ADMIN");
    EXPECT_EQ(server->storage().accounts().tokenCount("10001", "S02"), 0u);
    EXPECT_EQ(server->storage().accounts().tokenCount("10001", "S01"), 1u);
    EXPECT_TRUE(works(recent));
}

TEST_F(TokenTest, LogoutRevokesOnlyTheTokenItIsSentWith) {
    const std::string leaving = server->login("S01");
    const std::string staying = server->login("S01");

    Reply reply = as(leaving).call("logout", {});
    EXPECT_EQ(reply.body, R"({"status":"1"})");
    EXPECT_FALSE(works(leaving));
    EXPECT_TRUE(works(staying));
    // The seeded token of the same salesman is a third session, and it survives too.
    EXPECT_TRUE(works(server->token("S01")));
    EXPECT_EQ(as(leaving).call("logout", {}).body, "Authentication error");
}

TEST(TokenPasswordChange, RevokesTheSalesmansOtherTokens) {
    struct Case {
        const char* label;
        const char* changer;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"his own password", "S02", true},
        {"ADMIN for him", "ADMIN", true},
        {"another salesman for him", "S01", false},
    };
    const std::string newPassword = "n3w-secret";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // An accepted change alters the password and revokes tokens, so each case starts from a
        // fresh copy of the database.
        TestServer server;
        const std::string changer = server.login(c.changer);
        const std::string other = server.login("S02");
        const Caller changing{&server, "10001", changer};

        // The number is sent in lower case on purpose: the change must still reach S02.
        Reply reply = changing.call("setpassword",
                                    {{"number", "s02"}, {"pwd", newPassword}, {"custid", "0"}});
        EXPECT_EQ(reply.body,
                  c.accepted ? R"({"status":"1"})" : std::string("Authentication error"));

        auto usable = [&](const std::string& token) {
            return Caller{&server, "10001", token}.call("getalladv", {}).body !=
                   "Authentication error";
        };
        EXPECT_TRUE(usable(changer));
        // After an accepted change both other sessions of S02 end, the one opened here and the
        // seeded one. Only the token that made the change goes on, and when ADMIN made it, S02
        // keeps none.
        EXPECT_EQ(usable(other), !c.accepted);
        EXPECT_EQ(usable(server.token("S02")), !c.accepted);
        EXPECT_TRUE(usable(server.token("S01")));

        auto signedIn = [&](const std::string& password) {
            auto answer = parseObject(server.post("custlogin", loginFields("S02", password)).body);
            return answer && answer->has("api_token");
        };
        // Exactly one of the two passwords may work: the new one after an accepted change, the
        // former one after a refused change.
        EXPECT_EQ(signedIn(newPassword), c.accepted);
        EXPECT_EQ(signedIn(TestServer::sentPassword), !c.accepted);
    }
}

TEST_F(TokenTest, PasswordChangeNeedsTheRightAndAPassword) {
    Caller admin = server->caller("ADMIN");
    // Every permission is named with "0", so S02 loses whatever right he had, including the one to
    // change his own password.
    Fields none = {{"sale", "S02"}};
    for (auto name : solk::Permissions::names)
        none.emplace_back(std::string(name), "0");
    ASSERT_EQ(admin.call("setallowfunction", none).body, R"({"status":"1"})");
    EXPECT_EQ(server->caller("S02").call("setpassword", {{"number", "S02"}, {"pwd", "x"}}).body,
              "Authentication error");
    // ADMIN has the right, so these two are refused for their content, an empty password and an
    // unknown salesman, with 400 instead of the authentication text.
    EXPECT_EQ(admin.call("setpassword", {{"number", "S02"}, {"pwd", ""}}).status, 400);
    EXPECT_EQ(admin.call("setpassword", {{"number", "S77"}, {"pwd", "x"}}).status, 400);
    // Neither losing permissions nor a refused password change revokes a token.
    EXPECT_TRUE(works(server->token("S02")));
}

// A step of a sign-in sequence: a wrong or the right password for a salesman, or time passing.
struct Step {
    const char* sale;
    bool right;
    // When this is not 0 the step is a pause, and the two fields above are ignored.
    std::int64_t wait = 0;
};

struct ThrottleCase {
    const char* label;
    std::vector<Step> steps;
    // What the last step is answered: signed in, or refused with 429 and this Retry-After.
    bool signsIn;
    // Compared only when the last sign-in is expected to be refused.
    const char* retryAfter = "";
};

// GoogleTest finds this by argument lookup and prints the label instead of the raw bytes of the
// case.
void PrintTo(const ThrottleCase& c, std::ostream* out) {
    *out << c.label;
}

std::vector<Step> wrong(const char* sale, int times) {
    return std::vector<Step>(static_cast<std::size_t>(times), Step{sale, false});
}

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Step rightS01{"S01", true};
const Step pause30{nullptr, false, 30};

class ThrottleTest : public TokenTest, public ::testing::WithParamInterface<ThrottleCase> {};

TEST_P(ThrottleTest, WrongPasswordsMakeTheNextAttemptWait) {
    const auto& steps = GetParam().steps;
    Reply last;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        // A pause has a null sale, so it must be handled before signIn would build a string from
        // it. A sequence has to end with a sign-in, as the checks after the loop judge the last
        // reply.
        if (step.wait) {
            advance(step.wait);
            continue;
        }
        last = signIn(step.sale, step.right ? TestServer::sentPassword : "wrong");
        // Attempts before the last must not be held up yet. The fifth wrong password is thus still
        // answered 200, and the delay begins with the attempt after it.
        if (i + 1 < steps.size()) {
            ASSERT_EQ(last.status, 200) << "step " << i << ": " << last.body;
        }
    }
    EXPECT_EQ(signsIn(last), GetParam().signsIn) << last.status << " " << last.body;
    if (!GetParam().signsIn) {
        EXPECT_EQ(last.status, 429);
        EXPECT_NE(last.body.find("too many failed sign-ins"), std::string::npos) << last.body;
        EXPECT_EQ(last.headers["Retry-After"], GetParam().retryAfter);
    }
}

// Five wrong passwords for one salesman cost 30 seconds; one more after that pause raises the
// delay to 60. Four each for five salesmen stay below that limit, but their sum of 20 holds up the
// address, even for S01 with his right password. A successful sign-in after four wrong ones starts
// the salesman's count again, so four more do no harm.
INSTANTIATE_TEST_SUITE_P(
    SignIn, ThrottleTest,
    ::testing::Values(
        ThrottleCase{"FourWrongThenRight", wrong("S01", 4) + std::vector{rightS01}, true},
        ThrottleCase{"FiveWrongThenRightWaits", wrong("S01", 5) + std::vector{rightS01}, false,
                     "30"},
        ThrottleCase{"RightAfterTheDelay", wrong("S01", 5) + std::vector{pause30, rightS01}, true},
        ThrottleCase{"DelayGrows",
                     wrong("S01", 5) + std::vector{pause30} + wrong("S01", 1) +
                         std::vector{rightS01},
                     false, "60"},
        ThrottleCase{"OtherSalesmanNotHeldUp", wrong("S01", 5) + std::vector{Step{"S02", true}},
                     true},
        ThrottleCase{"TwentyFromOneAddress",
                     wrong("ADMIN", 4) + wrong("S02", 4) + wrong("S03", 4) + wrong("S04", 4) +
                         wrong("S05", 4) + std::vector{rightS01},
                     false, "30"},
        ThrottleCase{"RightBeforeTheFifthClearsTheCount",
                     wrong("S01", 4) + std::vector{rightS01} + wrong("S01", 4) +
                         std::vector{rightS01},
                     true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TokenThrottleAddress, ForwardedAddressCountsOnlyBehindTheTrustedProxy) {
    struct Case {
        const char* label;
        const char* trustedProxy;
        bool otherClientSignsIn;
    };
    const std::vector<Case> cases = {
        {"trusted proxy", "127.0.0.1", true},
        {"no proxy trusted", "", false},
        {"another proxy trusted", "10.0.0.1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The test connects over loopback, so only the first case trusts the peer that the server
        // really sees.
        TestServer server(false, c.trustedProxy);
        server.storage().clock().stop();
        auto attempt = [&](const std::string& sale, const std::string& password,
                           const std::string& client) {
            // Both clients share the first address and differ in the last, the one a proxy
            // appends. Were the first one counted, the second client would be held up even behind
            // the trusted proxy.
            return server.send("POST", "/api/custlogin", formEncode(loginFields(sale, password)),
                               {{"X-Forwarded-For", "198.51.100.7, " + client}});
        };
        // The names S90 to S94 get four wrong passwords each, below the limit of five for one
        // salesman, so the refusal that follows comes from the address.
        for (int i = 0; i < 20; ++i)
            attempt("S9" + std::to_string(i % 5), "wrong", "203.0.113.1");
        EXPECT_EQ(attempt("S01", TestServer::sentPassword, "203.0.113.1").status, 429);
        // Without a trusted proxy the header is ignored and both clients count as one address, so
        // the second is refused as well.
        auto answer = parseObject(attempt("S01", TestServer::sentPassword, "203.0.113.2").body);
        EXPECT_EQ(answer && answer->has("api_token"), c.otherClientSignsIn);
    }
}

// Tokens kept from before they expired count as last used when they were made.
TEST(TokenMigration, KeptTokensExpireByTheirAge) {
    std::string dir = (std::filesystem::temp_directory_path() / "solk-token-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the cleanup object below must copy the name
    // after this call.
    ASSERT_TRUE(mkdtemp(dir.data()));
    // Removes the directory also when an ASSERT leaves the test early. It is declared before the
    // storage, so the storage is destroyed first.
    struct Removed {
        std::string dir;
        ~Removed() { std::filesystem::remove_all(dir); }
    } removed{dir};
    const std::string file = dir + "/solk.db";
    auto storage = solk::Storage::openSqlite(file);
    // The version before the step that gives tokens their last use.
    const auto& steps = solk::migrationSteps();
    // The step is found by its SQL text, not by a fixed number, so steps added later do not
    // disturb the test.
    const auto tokenStep = std::find_if(steps.begin(), steps.end(), [](const auto& step) {
        return !step.empty() && step.front().find("ADD COLUMN last_used") != std::string::npos;
    });
    ASSERT_NE(tokenStep, steps.end());
    // The index of the step equals the number of steps before it, which gives the schema version
    // that lacks the column.
    storage->migrate(static_cast<int>(tokenStep - steps.begin()));
    {
        Poco::Data::Session db("SQLite", file);
        const std::int64_t now = storage->clock().now();
        // One token is made a minute too old and the other a minute short of the limit, with only
        // their creation time recorded.
        for (auto [digest, age] : {std::pair{"old", idle + 60}, std::pair{"new", idle - 60}}) {
            std::string made = Poco::DateTimeFormatter::format(
                Poco::Timestamp::fromEpochTime(static_cast<std::time_t>(now - age)),
                Poco::DateTimeFormat::ISO8601_FORMAT);
            // Poco's use() binds a reference to a variable that is not const, so the literal is
            // copied into a string first.
            std::string key = digest;
            db << "INSERT INTO api_tokens (digest, vendor, saleman, created)"
                  " VALUES (?, '10001', 'S01', ?)",
                Poco::Data::Keywords::use(key), Poco::Data::Keywords::use(made),
                Poco::Data::Keywords::now;
        }
    }
    storage->migrate();
    EXPECT_FALSE(storage->accounts().tokenOwner("old"));
    EXPECT_TRUE(storage->accounts().tokenOwner("new"));
}

TEST(TokenOptions, IdlePeriodAndTrustedProxyAreSettings) {
    auto parse = [](std::vector<std::string> args) {
        // The arguments under test follow a database option, and the lookup passed along finds
        // nothing, so values come from the arguments or the defaults.
        args.insert(args.begin(), {"--db", "x.db"});
        return solk::parseServerOptions(args, [](const char*) { return nullptr; });
    };
    EXPECT_EQ(parse({}).tokenIdleMinutes, 720u);
    EXPECT_EQ(parse({}).trustedProxy, "");
    EXPECT_EQ(parse({"--token-idle-minutes", "90"}).tokenIdleMinutes, 90u);
    EXPECT_EQ(parse({"--trusted-proxy", "127.0.0.1"}).trustedProxy, "127.0.0.1");
    // Refused are a period of zero, a number with a unit behind it, and a host name where an
    // address is wanted.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--token-idle-minutes", "0"},
          std::vector<std::string>{"--token-idle-minutes", "12h"},
          std::vector<std::string>{"--trusted-proxy", "proxy.example"}})
        EXPECT_THROW(parse(bad), solk::OptionError) << bad[0] << " " << bad[1];
}

} // namespace
