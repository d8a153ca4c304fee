/*
 * Drives the registration and password recovery commands of a running test server over HTTP, then
 * checks the replies against what the storage holds. The fixture's mail sink receives what the
 * server mails, so a test asks for a mail, reads the code out of it and posts that code back to
 * register or to set a password. A registration answers a vendor number and a regtoken, and later
 * steps need that token to create the administrator and send the first pictures. Expiry and
 * request limits are reached by moving the storage clock, not by waiting.
 */
#include <functional>
#include <memory>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include <Poco/Net/HTTPClientSession.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/StreamCopier.h>

#include "MailSink.h"
#include "TestServer.h"
#include "commands/RegistrationCommands.h"
#include "common/Credentials.h"
#include "pictures/ImageFormat.h"
#include "storage/RegistrationStore.h"

namespace {

using solk::CodePurpose;
using solk::RegistrationCommands;
using solk::RegistrationStore;

const std::string newName = "NEWCO";
const std::string newEmail = "owner@newco.example";
// Compared with the whole body, so the order of the fields and the spacing count too.
const std::string refusedCode = R"({"status":"0","error":"verificode"})";

std::string picture() {
    // A 16 by 16 picture takes 16 * 16 * 3 = 768 bytes, three for each pixel; all are 128, which
    // gives one even grey.
    return solk::encodeJpeg(std::vector<std::uint8_t>(16 * 16 * 3, 128), 16, 16, 80);
}

// A form post on a connection of its own, for requests sent at the same time.
Reply postAlone(std::uint16_t port, const std::string& command, const Fields& fields) {
    Poco::Net::HTTPClientSession session("127.0.0.1", port);
    Poco::Net::HTTPRequest request(Poco::Net::HTTPRequest::HTTP_POST, "/api/" + command,
                                   Poco::Net::HTTPMessage::HTTP_1_1);
    const std::string body = formEncode(fields);
    request.setContentType("application/x-www-form-urlencoded");
    // The length has to be set before sendRequest, which writes the header; the body then follows
    // on the stream it returns.
    request.setContentLength(static_cast<std::streamsize>(body.size()));
    session.sendRequest(request) << body;
    Poco::Net::HTTPResponse response;
    Reply reply;
    // receiveResponse fills in the response header before the body is copied, so the status can be
    // read only after this call.
    Poco::StreamCopier::copyToString(session.receiveResponse(response), reply.body);
    reply.status = response.getStatus();
    return reply;
}

class RegistrationTest : public ::testing::Test {
protected:
    // The order of these three members matters: the mailer takes its settings from the sink and
    // the server gets the mailer's address. Destruction runs the other way, so the server goes
    // before the mailer it was given.
    MailSink sink;
    solk::SmtpMailer mailer{sink.settings()};
    // Held by pointer so that a test can replace the server in mid-run while the sink and the
    // mailer stay the same.
    std::unique_ptr<TestServer> server = std::make_unique<TestServer>(false, "", &mailer);

    // The code of the last mail received; empty when none came.
    std::string lastCode() {
        auto mails = sink.mails();
        return mails.empty() ? std::string() : codeIn(mails.back()->getValue<std::string>("body"));
    }

    // Asks for a mail and answers the code it carried.
    std::string mailCode(CodePurpose purpose, const std::string& name, const std::string& email,
                         const std::string& lang = "en") {
        // The sink keeps mails from earlier calls, so the check below compares with this count. It
        // also makes sure that lastCode reads a new mail and not an older one. Nothing waits for
        // delivery: the mail must be in the sink by the time the server has answered.
        const std::size_t before = sink.mails().size();
        // The verificode posted here is a fixed filler; the code handed back to the caller is the
        // one found in the mail.
        Reply reply = server->post(
            purpose == CodePurpose::Register ? "sendregistermail" : "sendgetpwdmail",
            {{"mailto", email}, {"lang", lang}, {"verificode", "111111"}, {"username", name}});
        EXPECT_EQ(reply.status, 200) << reply.body;
        EXPECT_EQ(reply.body, R"({"status":"1"})");
        EXPECT_EQ(sink.mails().size(), before + 1) << "one mail for " << email;
        return lastCode();
    }

    // The number is 000001 in each request, yet the tests expect the server to choose its own, for
    // example 020002. The reply is returned unchecked, so that refusals can be tested with it as
    // well.
    Reply registerWith(const std::string& name, const std::string& email, const std::string& code) {
        return server->post("register", {{"number", "000001"},
                                         {"name", name},
                                         {"email", email},
                                         {"password", TestServer::sentPassword},
                                         {"verificode", code}});
    }

    // Registers NEWCO and answers the regtoken; the vendor number goes to `number`.
    std::string registerNew(std::string* number = nullptr) {
        Reply reply =
            registerWith(newName, newEmail, mailCode(CodePurpose::Register, newName, newEmail));
        auto answer = parseObject(reply.body);
        // GoogleTest's ASSERT macros need a function returning void, so a failure is recorded here
        // and an empty token returned. Callers assert that the token is not empty before they go
        // on; `number` is left untouched in that case.
        if (!answer || answer->getValue<std::string>("status") != "1") {
            ADD_FAILURE() << "register answered " << reply.body;
            return {};
        }
        if (number)
            *number = answer->getValue<std::string>("number");
        // The new vendor's picture folder comes along, so its seed pictures go there.
        EXPECT_EQ(answer->optValue<std::string>("copath", ""),
                  "v" + answer->getValue<std::string>("number") + "/")
            << reply.body;
        return answer->getValue<std::string>("regtoken");
    }

    // Name and address are those of the vendor TOLV, so only a code mailed for that pair can fit.
    // The password goes through lockPass with 7, and a later signIn has to send it in the same
    // form.
    Reply resetWith(const std::string& code, const std::string& password) {
        return server->post("resetpwd", {{"name", "TOLV"},
                                         {"pwd", solk::Credentials::lockPass(password, 7)},
                                         {"verificode", code},
                                         {"email", "sales@tolv.example"}});
    }

    // Answers the whole reply and not just a token, so a refused sign-in can be examined too.
    Reply signIn(const std::string& account, const std::string& vendor,
                 const std::string& password) {
        return server->post("custlogin", {{"auth_name", account},
                                          {"custid", "0000000"},
                                          {"auth_sale", "ADMIN"},
                                          {"auth_password", password},
                                          {"vendor", vendor}});
    }
};

TEST_F(RegistrationTest, AMailRequestNeedsAnAddressAndAOneLineName) {
    // The first five pairs spoil the address and the last three the name. Two of them hold a line
    // break: in a mail header, text after a break would start a header of its own, as the Bcc part
    // shows.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", newName},
        {"no-at-sign.example", newName},
        {"two@at@co.example", newName},
        {"Someone <a@co.example>", newName},
        {"a@co.example\r\nBcc: b@co.example", newName},
        {newEmail, ""},
        {newEmail, "NEWCO\r\nVisit evil.example"},
        {newEmail, std::string(101, 'N')},
    };
    // Two commands with eight pairs make 16 requests, and each must be answered 400, so none may
    // run into a request limit first.
    for (const char* command : {"sendregistermail", "sendgetpwdmail"})
        for (const auto& [to, name] : cases)
            EXPECT_EQ(
                server
                    ->post(
                        command,
                        {{"mailto", to}, {"lang", "en"}, {"verificode", "1"}, {"username", name}})
                    .status,
                400)
                << command << " " << to << " " << name;
    EXPECT_TRUE(sink.mails().empty());
}

// A code mailed before a restart is still good after it.
TEST_F(RegistrationTest, ACodeIsKeptInTheDatabase) {
    const std::string code = mailCode(CodePurpose::Register, newName, newEmail);
    // Opens the server's database file a second time instead of restarting. The new storage shares
    // no memory with the server's, so it can accept the code only if the code was written to the
    // file.
    auto reopened = solk::Storage::openSqlite((server->directory() / "solk.db").string());
    // Purpose, name and address must repeat those of the mail request, as the code belongs to all
    // three. This calls the store directly, so the password digest can be any text.
    const auto registered = reopened->registrations().registerVendor(
        {CodePurpose::Register, newName, newEmail}, code, "digest");
    EXPECT_EQ(registered.outcome, RegistrationStore::Outcome::Done);
}

TEST_F(RegistrationTest, TheChecksCountAccountNamesAndAddresses) {
    const std::vector<std::tuple<std::string, Fields, std::string>> cases = {
        {"checkcustomername", {{"name", "tolv"}}, "1"},
        {"checkcustomername", {{"name", newName}}, "0"},
        {"checkcustomeremail", {{"email", "Sales@Tolv.Example"}}, "1"},
        {"checkcustomeremail", {{"email", newEmail}}, "0"},
        {"checkvendornameandemail", {{"name", "TOLV"}, {"email", "sales@tolv.example"}}, "1"},
        {"checkvendornameandemail", {{"name", "TOLV"}, {"email", newEmail}}, "0"},
        {"checkvendornameandemail", {{"name", "OTHER"}, {"email", "sales@tolv.example"}}, "0"},
    };
    for (const auto& [command, fields, expected] : cases)
        EXPECT_EQ(server->post(command, fields).body, expected)
            << command << " " << fields[0].second;
}

// Follows a new vendor through the steps in the order they depend on each other: register, create
// the administrator, announce the pictures, upload them, then sign in and read them back.
TEST_F(RegistrationTest, ARegistrationMakesAVendorItsAdministratorAndItsFirstPictures) {
    std::string number;
    const std::string regtoken = registerNew(&number);
    ASSERT_FALSE(regtoken.empty());
    EXPECT_EQ(number, "020002") << "one past OTHER's 20001, six digits at least";
    EXPECT_EQ(sink.mails().back()->getArray("to")->getElement<std::string>(0), newEmail);

    auto vendor = server->storage().accounts().vendorByNumber(number);
    ASSERT_TRUE(vendor);
    EXPECT_EQ(vendor->account, newName);
    EXPECT_EQ(vendor->email, newEmail);
    EXPECT_EQ(vendor->currency, "HKD");
    EXPECT_EQ(vendor->copath, "v020002");
    EXPECT_EQ(server->post("getmaxvendor", {}).body, "020002");

    // No api_token exists yet, since nobody can sign in to the new vendor before this request; the
    // regtoken takes its place.
    const Fields admin = {{"vendor", number},
                          {"custid", "0000000"},
                          {"password", TestServer::sentPassword},
                          {"regtoken", regtoken}};
    EXPECT_EQ(server->post("addcustsalemanadmin", admin).body, R"({"status":"1"})");
    EXPECT_EQ(server->post("addcustsalemanadmin", admin).body, R"({"status":"0"})")
        << "the administrator is made once";

    const Fields advert = {{"filename", number + "-00001.JPG"},
                           {"custid", "0000000"},
                           {"vendor", number},
                           {"regtoken", regtoken}};
    EXPECT_EQ(server->post("requpdateadv", advert).body, R"({"status":"1"})");
    // Only the file name differs from the advert, and it is replaced by position, so filename must
    // stay the first field. The logo command answers a bare 1 where the advert command answers
    // JSON.
    Fields logo = advert;
    logo[0].second = "LOGO0108.JPG";
    EXPECT_EQ(server->post("requpdatelogo", logo).body, "1");

    // The registration token opens the promote and logo folders of its own vendor. The stock and
    // band folders of that vendor are refused, and so is the promote folder of another one.
    const std::vector<std::tuple<std::string, int>> uploads = {
        {"v020002/Images/promote/020002-00001.JPG", 200},
        {"v020002/Images/logo/LOGO0108.JPG", 200},
        {"v020002/Images/stock/020002-A0001.JPG", 403},
        {"v020002/Images/band/020002-000001.JPG", 403},
        {"tolv/Images/promote/10001-00009.JPG", 403},
    };
    for (const auto& [path, status] : uploads)
        EXPECT_EQ(server->upload(path, "seed.JPG", picture(), "Bearer " + regtoken).status, status)
            << path;
    EXPECT_TRUE(
        std::filesystem::exists(server->pictureRoot() / "v020002/Images/promote/020002-00001.JPG"));

    // This sign-in depends on the administrator created above. From here on the ordinary token is
    // used, to see the seeded names the way the owner would.
    const std::string token = server->login(newName, number, "ADMIN");
    ASSERT_FALSE(token.empty());
    ::Caller owner{server.get(), number, token};
    EXPECT_EQ(column(owner.list("getalladv", "promote", {}), "ImageName"),
              std::vector<std::string>{"020002-00001.JPG"});
    auto record = parseObject(owner.call("custgetonevendorbyid", {}).body);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->getValue<std::string>("picturename"), "LOGO0108.JPG");
}

TEST(VendorNumbers, TheNextNumberIsOneMoreAndAtLeastSixDigits) {
    // An empty number stands for no vendor yet and starts at 000001. Padding goes up to six
    // digits, so 20001 becomes 020002, while 999999 simply grows to seven. The last case has 20
    // digits, more than a 64-bit integer can hold, so the sum cannot be done in one.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "000001"},
        {"000041", "000042"},
        {"20001", "020002"},
        {"000099", "000100"},
        {"999999", "1000000"},
        {"1234567", "1234568"},
        {"99999999999999999999", "100000000000000000000"},
    };
    for (const auto& [number, next] : cases)
        EXPECT_EQ(RegistrationStore::nextVendorNumber(number), next) << number;
}

TEST_F(RegistrationTest, TheNewNumberFollowsTheHighestInUse) {
    EXPECT_EQ(server->post("getmaxvendor", {}).body, "20001");
    solk::VendorRecord fortyOne;
    // The six-digit 000041 is expected to count as higher than the five-digit 20001, though 41 is
    // the smaller value and also sorts first as text. The next registration therefore gets 000042
    // and not 020002.
    fortyOne.number = "000041";
    fortyOne.account = "FORTYONE";
    ASSERT_TRUE(server->storage().accounts().addVendor(fortyOne));
    EXPECT_EQ(server->post("getmaxvendor", {}).body, "000041");
    std::string number;
    registerNew(&number);
    EXPECT_EQ(number, "000042");
}

TEST_F(RegistrationTest, TwoRegistrationsAtOnceGetDifferentNumbers) {
    const std::vector<std::pair<std::string, std::string>> owners = {
        {"FIRSTCO", "first@co.example"}, {"SECONDCO", "second@co.example"}};
    std::vector<std::string> codes;
    // The codes are fetched one after the other, because mailCode counts the mails in the sink and
    // a second request at the same time would upset that count.
    for (const auto& [name, email] : owners)
        codes.push_back(mailCode(CodePurpose::Register, name, email));
    // Sized before the threads start, so each thread writes to its own element and the vector does
    // not move; no lock is needed.
    std::vector<Reply> replies(owners.size());
    std::vector<std::thread> threads;
    // The index is captured by value, since the loop goes on changing it while the threads run.
    // The rest is captured by reference and outlives them, as they are joined below.
    for (std::size_t i = 0; i < owners.size(); ++i)
        threads.emplace_back([&, i] {
            replies[i] = postAlone(server->port(), "register",
                                   {{"number", "000001"},
                                    {"name", owners[i].first},
                                    {"email", owners[i].second},
                                    {"password", TestServer::sentPassword},
                                    {"verificode", codes[i]}});
        });
    // The replies may be read only after both joins.
    for (auto& thread : threads)
        thread.join();
    std::set<std::string> numbers;
    for (const Reply& reply : replies) {
        auto answer = parseObject(reply.body);
        ASSERT_TRUE(answer) << reply.body;
        ASSERT_EQ(answer->getValue<std::string>("status"), "1") << reply.body;
        numbers.insert(answer->getValue<std::string>("number"));
    }
    // Either owner may come first, so the numbers are compared as a set. If both got the same
    // number, the set would hold one element and the check would fail.
    EXPECT_EQ(numbers, (std::set<std::string>{"020002", "020003"}));
}

// Every way a code can be wrong, for registering and for a new password: refused, with nothing
// changed.
TEST_F(RegistrationTest, ABadCodeIsRefusedAndChangesNothing) {
    struct Case {
        const char* what;
        // Gets the server ready and answers the code to send.
        std::function<std::string(CodePurpose)> prepare;
    };
    // Registering uses the new vendor's name and address, and a reset uses those of the existing
    // vendor TOLV.
    auto nameOf = [](CodePurpose p) { return p == CodePurpose::Register ? newName : "TOLV"; };
    auto emailOf = [](CodePurpose p) {
        return p == CodePurpose::Register ? newEmail : "sales@tolv.example";
    };
    // These helpers reach the server through the fixture, so they act on whichever server the loop
    // below has just put there.
    auto attempt = [&](CodePurpose p, const std::string& code) {
        return p == CodePurpose::Register ? registerWith(newName, newEmail, code)
                                          : resetWith(code, "another-pass");
    };
    auto code = [&](CodePurpose p) { return mailCode(p, nameOf(p), emailOf(p)); };
    // Changes the last digit only, so the result has the right length but differs for certain:
    // 123455 becomes 123456, and 123459 becomes 123450. The code must not be empty.
    auto wrong = [](std::string c) {
        c.back() = c.back() == '9' ? '0' : static_cast<char>(c.back() + 1);
        return c;
    };
    const std::vector<Case> cases = {
        {"no mail asked for", [](CodePurpose) { return std::string("123456"); }},
        {"an empty code",
         [&](CodePurpose p) {
             // A mail is requested all the same, so a valid code is waiting while the empty one is
             // sent.
             code(p);
             return std::string();
         }},
        {"a wrong code", [&](CodePurpose p) { return wrong(code(p)); }},
        {"an expired code",
         [&](CodePurpose p) {
             const std::string c = code(p);
             // One second past the lifetime. The clock stands still in these cases, so the code's
             // age is exactly codeSeconds + 1.
             server->storage().clock().advance(RegistrationStore::codeSeconds + 1);
             return c;
         }},
        {"a used code",
         [&](CodePurpose p) {
             const std::string c = code(p);
             const Reply first = p == CodePurpose::Register ? registerWith(newName, newEmail, c)
                                                            : resetWith(c, "first-pass");
             // The first use must succeed, or the second would prove nothing. Registering answers
             // an object and a reset a bare 1, so the check looks for a 1 and for no error in
             // either form.
             EXPECT_NE(first.body.find("1"), std::string::npos) << first.body;
             EXPECT_EQ(first.body.find("error"), std::string::npos) << first.body;
             return c;
         }},
        {"the right code at the sixth try",
         [&](CodePurpose p) {
             const std::string c = code(p);
             // Uses up the allowed tries with wrong codes. The right code is then returned, and it
             // must be refused like the others.
             for (int i = 0; i < RegistrationStore::codeTries; ++i)
                 EXPECT_EQ(attempt(p, wrong(c)).body, refusedCode);
             return c;
         }},
        {"the code of an earlier mail",
         [&](CodePurpose p) {
             const std::string first = code(p);
             std::string second = code(p);
             // Two mails may happen to carry the same code, and then the earlier one would still
             // be good. More mails are requested until the codes differ.
             while (second == first)
                 second = code(p);
             return first;
         }},
    };
    for (CodePurpose purpose : {CodePurpose::Register, CodePurpose::Reset}) {
        for (const Case& c : cases) {
            // Each of the 14 runs, seven cases for two purposes, gets a new server, because used
            // codes, failed tries and the moved clock would otherwise carry over into the next
            // case.
            server = std::make_unique<TestServer>(false, "", &mailer);
            server->storage().clock().stop();
            const std::string sent = c.prepare(purpose);
            // Sums up what a wrongly accepted code would alter: the vendors named NEWCO and the
            // highest number for a registration, the password hash and the token count of TOLV's
            // administrator for a reset.
            auto state = [&] {
                auto& registrations = server->storage().registrations();
                auto admin = server->storage().accounts().salesman("10001", "ADMIN");
                return std::to_string(registrations.vendorsNamed(newName)) + " " +
                       registrations.highestVendorNumber() + " " + admin->passwordHash + " " +
                       std::to_string(server->storage().accounts().tokenCount("10001", "ADMIN"));
            };
            // Taken after prepare, since the used-code case itself registers a vendor or sets a
            // password there.
            const std::string before = state();
            EXPECT_EQ(attempt(purpose, sent).body, refusedCode) << c.what;
            EXPECT_EQ(state(), before) << c.what;
        }
    }
}

TEST_F(RegistrationTest, ANewPasswordSignsTheAdministratorOutEverywhere) {
    // The mail is requested with other capitals than resetWith sends, so the code has to be found
    // whatever the case of name and address.
    const std::string code = mailCode(CodePurpose::Reset, "tolv", "Sales@Tolv.Example", "en");
    EXPECT_EQ(resetWith(code, "fresh-pass").body, "1");
    EXPECT_EQ(server->caller("ADMIN").call("getallstock", {}).body, "Authentication error");
    EXPECT_EQ(server->caller("S01").call("getallstock", {}).status, 200);
    EXPECT_NE(server->caller("S01").call("getallstock", {}).body, "Authentication error")
        << "only the administrator is signed out";
    // A refused sign-in is answered with an empty object, so the old password no longer works; the
    // new one below has to bring an api_token.
    EXPECT_EQ(signIn("TOLV", "10001", TestServer::sentPassword).body, "{}");
    EXPECT_NE(signIn("TOLV", "10001", solk::Credentials::lockPass("fresh-pass", 7))
                  .body.find("api_token"),
              std::string::npos);
}

// The answer is the same whether or not the name and address belong together; only their
// owner gets a mail.
TEST_F(RegistrationTest, ARecoveryMailGoesOnlyToTheAccountsOwnAddress) {
    // In turn: the right name with a strange address, an unknown name with a known address, and
    // two existing vendors mixed up. All three get the reply of a successful request, so only the
    // empty sink shows the difference.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"TOLV", "someone@else.example"},
        {"NOBODY", "sales@tolv.example"},
        {"OTHER", "sales@tolv.example"},
    };
    for (const auto& [name, email] : pairs) {
        Reply reply = server->post(
            "sendgetpwdmail",
            {{"mailto", email}, {"lang", "en"}, {"verificode", "123456"}, {"username", name}});
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.body, R"({"status":"1"})") << name;
    }
    EXPECT_TRUE(sink.mails().empty());
    // A registration request does tell that an address is in use, unlike a recovery request, but
    // it sends no mail either.
    const Reply taken = server->post(
        "sendregistermail",
        {{"mailto", "sales@tolv.example"}, {"lang", "en"}, {"verificode", "1"}, {"username", "X"}});
    EXPECT_EQ(taken.body, R"({"status":"0","error":"taken"})");
    EXPECT_TRUE(sink.mails().empty());
}

TEST_F(RegistrationTest, TheRegistrationTokenServesItsVendorsSeedingForTenMinutes) {
    std::string number;
    const std::string regtoken = registerNew(&number);
    ASSERT_FALSE(regtoken.empty());
    // The token is genuine and still fresh; only the vendor is not the one it was issued for.
    const Fields adminFor10001 = {{"vendor", "10001"},
                                  {"custid", "0000000"},
                                  {"password", TestServer::sentPassword},
                                  {"regtoken", regtoken}};
    EXPECT_EQ(server->post("addcustsalemanadmin", adminFor10001).body, "Authentication error");
    EXPECT_EQ(server
                  ->post("requpdateadv", {{"filename", "10001-00050.JPG"},
                                          {"custid", "0000000"},
                                          {"vendor", "10001"},
                                          {"regtoken", regtoken}})
                  .body,
              "Authentication error");
    // The token is tried under both field names, so it must neither pass as an api_token nor open
    // an ordinary command as a regtoken.
    for (const char* field : {"api_token", "regtoken"})
        EXPECT_EQ(server->post("getallstock", {{"vendor", number}, {field, regtoken}}).body,
                  "Authentication error")
            << field;
    // The token travels in the same header as for an upload, but deleting a picture is not part of
    // the seeding.
    EXPECT_EQ(server
                  ->send("GET",
                         "/public/deleteoneimage.php/?path=v020002//Images/promote&file=x.JPG", "",
                         {{"Authorization", "Bearer " + regtoken}})
                  .status,
              401);

    // From here the requests name the right vendor and differ from accepted ones only in the age
    // of the token.
    server->storage().clock().advance(RegistrationStore::tokenSeconds + 1);
    EXPECT_EQ(server
                  ->post("addcustsalemanadmin", {{"vendor", number},
                                                 {"custid", "0000000"},
                                                 {"password", TestServer::sentPassword},
                                                 {"regtoken", regtoken}})
                  .body,
              "Authentication error");
    EXPECT_EQ(server
                  ->post("requpdatelogo", {{"filename", "LOGO0108.JPG"},
                                           {"custid", "0000000"},
                                           {"vendor", number},
                                           {"regtoken", regtoken}})
                  .body,
              "Authentication error");
    // An expired token gives 401, whereas a valid one used on a folder it does not cover gives
    // 403.
    EXPECT_EQ(server
                  ->upload("v020002/Images/promote/020002-00001.JPG", "seed.JPG", picture(),
                           "Bearer " + regtoken)
                  .status,
              401);
    // No administrator may exist now, because both attempts to create one in this test were
    // refused.
    EXPECT_FALSE(server->storage().accounts().salesman(number, "ADMIN"));
}

TEST_F(RegistrationTest, TooManyRequestsAreAnswered429UntilTheWindowPasses) {
    struct Case {
        const char* command;
        solk::RequestRule rule;
        // Builds the form of the request with the given index, so that a case can vary the values
        // its rule does not count.
        std::function<Fields(int)> fields;
    };
    auto mail = [](const std::string& to, const std::string& name) {
        return Fields{{"mailto", to}, {"lang", "en"}, {"verificode", "1"}, {"username", name}};
    };
    // Cases for an address limit keep the address and may change the name. Those for a client
    // limit on mails change the address each time, because otherwise the address limit would be
    // reached first and hide the one under test.
    const std::vector<Case> cases = {
        {"checkcustomername", RegistrationCommands::checksPerClient,
         [](int i) {
             return Fields{{"name", "N" + std::to_string(i)}};
         }},
        {"checkcustomeremail", RegistrationCommands::checksPerAddress,
         [](int) {
             return Fields{{"email", "one@co.example"}};
         }},
        {"checkvendornameandemail", RegistrationCommands::checksPerAddress,
         [](int i) {
             return Fields{{"name", "N" + std::to_string(i)}, {"email", "one@co.example"}};
         }},
        {"sendregistermail", RegistrationCommands::mailsPerAddress,
         [&](int i) { return mail("one@co.example", "N" + std::to_string(i)); }},
        {"sendgetpwdmail", RegistrationCommands::mailsPerAddress,
         [&](int) { return mail("sales@tolv.example", "TOLV"); }},
        {"sendregistermail", RegistrationCommands::mailsPerClient,
         [&](int i) {
             return mail("a" + std::to_string(i) + "@co.example", "N" + std::to_string(i));
         }},
        {"register", RegistrationCommands::codeTriesPerClient,
         [](int) {
             return Fields{{"name", "N"},
                           {"email", "n@co.example"},
                           {"password", "x"},
                           {"verificode", "000000"}};
         }},
    };
    for (const Case& c : cases) {
        // A server for each case, since requests counted for one rule would use up the allowance
        // of another.
        TestServer fresh(false, {}, &mailer);
        fresh.storage().clock().stop();
        // Requests 0 to limit - 1 must get through. They may fail for other reasons, as register
        // does with its made-up code, so only 429 is ruled out.
        for (int i = 0; i < c.rule.limit; ++i)
            ASSERT_NE(fresh.post(c.command, c.fields(i)).status, 429) << c.command << " " << i;
        Reply refused = fresh.post(c.command, c.fields(c.rule.limit));
        EXPECT_EQ(refused.status, 429) << c.command;
        // The clock is stopped, so no time has passed since the first request and the whole window
        // is still to wait.
        EXPECT_EQ(refused.headers["Retry-After"], std::to_string(c.rule.window)) << c.command;
        // Moving on by exactly the window must be enough; the same request that was just refused
        // is then sent again.
        fresh.storage().clock().advance(c.rule.window);
        EXPECT_NE(fresh.post(c.command, c.fields(c.rule.limit)).status, 429) << c.command;
    }
}

} // namespace
