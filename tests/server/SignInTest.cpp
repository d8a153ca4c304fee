/*
 * Checks the sign-in sequence of the application: getuserid turns an account name into a vendor,
 * and custlogin turns that vendor, a salesman and a password into a token for later commands.
 * Refused logins must look alike from outside. A last test uses a server of its own to search the
 * log and the files on disk for passwords and tokens.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <tuple>

#include <gtest/gtest.h>

#include "TestServer.h"

namespace {

class SignInTest : public ::testing::Test {
protected:
    void SetUp() override { server = std::make_unique<TestServer>(); }
    std::unique_ptr<TestServer> server;
};

// The account name and the vendor number are both sent, so a test can make them disagree; custid
// stays the same in each case.
Fields loginFields(const std::string& account, const std::string& sale, const std::string& password,
                   const std::string& vendor) {
    return {{"auth_name", account},
            {"custid", "0000000"},
            {"auth_sale", sale},
            {"auth_password", password},
            {"vendor", vendor}};
}

TEST_F(SignInTest, AccountNameGivesVendorNumberLogoAndCurrency) {
    // Sent without a token, because this comes before signing in.
    Reply reply = server->post("getuserid", {{"name", "TOLV"}, {"appno", "0"}});
    ASSERT_EQ(reply.status, 200);
    auto answer = parseObject(reply.body);
    ASSERT_TRUE(answer) << reply.body;
    // The vendor is wrapped in an array under "userid", of which the first element is read.
    auto vendor = answer->getArray("userid")->getObject(0);
    EXPECT_EQ(vendor->getValue<std::string>("number"), "10001");
    EXPECT_EQ(vendor->getValue<std::string>("logoname"), "LOGO0108.JPG");
    EXPECT_EQ(vendor->getValue<std::string>("currency"), "HKD");
}

TEST_F(SignInTest, UnknownAccountGetsEmptyAnswer) {
    Reply reply = server->post("getuserid", {{"name", "NOBODY"}, {"appno", "0"}});
    EXPECT_EQ(reply.status, 200);
    // The body is empty, not an empty JSON object as for a refused login.
    EXPECT_EQ(reply.body, "");
}

TEST_F(SignInTest, LoginAnswersSalesmanAndToken) {
    // The salesman is sent as s01 and answered as S01, so the case does not matter at sign-in.
    Reply reply =
        server->post("custlogin", loginFields("TOLV", "s01", TestServer::sentPassword, "10001"));
    ASSERT_EQ(reply.status, 200);
    auto answer = parseObject(reply.body);
    ASSERT_TRUE(answer) << reply.body;
    EXPECT_EQ(answer->getValue<std::string>("number"), "S01");
    EXPECT_EQ(answer->getValue<std::string>("name"), "Chan Tai Man");
    EXPECT_TRUE(answer->get("MTDSale").isNumeric());
    EXPECT_TRUE(answer->get("Logined").isInteger());
    // regex_match must cover the whole string, so a token with even one character more or less
    // than 64 fails.
    EXPECT_TRUE(
        std::regex_match(answer->getValue<std::string>("api_token"), std::regex("[0-9a-f]{64}")));
}

// Each vendor's pictures live in its own folder; the sign-in names it.
TEST_F(SignInTest, LoginNamesTheVendorsPictureFolder) {
    // Both vendors have a salesman S01 with the same password, so only account and number tell the
    // two logins apart. The test vendor's copath is seeded as "other", and the answer adds the
    // closing slash.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"TOLV", "10001", "tolv/"},
        {"OTHER", "20001", "other/"},
    };
    for (const auto& [account, vendor, copath] : cases) {
        auto answer = parseObject(
            server->post("custlogin", loginFields(account, "S01", TestServer::sentPassword, vendor))
                .body);
        ASSERT_TRUE(answer) << account;
        EXPECT_EQ(answer->getValue<std::string>("copath"), copath) << account;
        EXPECT_FALSE(answer->getValue<std::string>("api_token").empty()) << account;
    }
}

TEST_F(SignInTest, RefusedLoginsAnswerAnObjectWithoutKeys) {
    // Each row spoils one thing in an otherwise good login. The second sends the password as it is
    // instead of in the form custlogin takes.
    const std::vector<std::pair<const char*, Fields>> cases = {
        {"wrong password", loginFields("TOLV", "S01", "wrong", "10001")},
        {"password not scrambled", loginFields("TOLV", "S01", TestServer::password, "10001")},
        {"unknown salesman", loginFields("TOLV", "S99", TestServer::sentPassword, "10001")},
        {"unknown account", loginFields("NOBODY", "S01", TestServer::sentPassword, "10001")},
        {"account of another vendor",
         loginFields("OTHER", "S01", TestServer::sentPassword, "10001")},
        {"empty password", loginFields("TOLV", "S01", "", "10001")},
    };
    for (const auto& [label, fields] : cases) {
        Reply reply = server->post("custlogin", fields);
        // Status and body are the same for each cause, so the answer does not give away whether
        // the account, the salesman or the password was wrong.
        EXPECT_EQ(reply.status, 200) << label;
        EXPECT_EQ(reply.body, "{}") << label;
    }
}

TEST_F(SignInTest, EachLoginGivesAFreshToken) {
    const std::string first = server->login("S02");
    const std::string second = server->login("S02");
    EXPECT_NE(first, second);
    // The newer token is tried on a real command, since being different does not yet show that it
    // works.
    Reply reply = server->post("getalladv", {{"vendor", "10001"}, {"api_token", second}});
    EXPECT_NE(reply.body, "Authentication error");
}

// Opened as binary so the bytes of a database file arrive unchanged; a file that cannot be opened
// gives an empty string.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The login and one command with the token send the password and token through the server first,
// so that they had a chance to reach the log or the disk.
TEST(SignInSecrets, PasswordsAndTokensNeverStoredOrLoggedInClear) {
    TestServer server;
    const std::string token = server.login("ADMIN");
    ASSERT_FALSE(token.empty());
    server.post(
        "getsysnumber",
        {{"sale", "ADMIN"}, {"vendor", "10001"}, {"custid", "0000000"}, {"api_token", token}});

    auto admin = server.storage().accounts().salesman("10001", "ADMIN");
    ASSERT_TRUE(admin);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(admin->passwordHash.rfind("$argon2id$", 0), 0u);

    // Stopped before log and files are read, so no request is still writing to them. The directory
    // stays until the server object is destroyed.
    server.stop();
    const std::string log = server.logText();
    // Shows that the login was logged at all; with an empty log the searches below would pass
    // without proving anything.
    EXPECT_NE(log.find("/api/custlogin"), std::string::npos) << log;
    std::string stored;
    // Walks the whole directory, so files the database keeps beside its main one are searched too.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(server.directory()))
        if (entry.is_regular_file())
            stored += readFile(entry.path());
    ASSERT_FALSE(stored.empty());
    for (const std::string& secret :
         {std::string(TestServer::password), std::string(TestServer::sentPassword), token}) {
        EXPECT_EQ(stored.find(secret), std::string::npos) << secret;
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    }
}

} // namespace
