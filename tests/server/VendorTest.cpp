/*
 * Checks the commands on a vendor's company record: reading it, saving it, exporting its data as
 * zipped CSV, and closing the account. The tests send commands over HTTP as salesmen of two
 * vendors, then look at the database rows and the picture folders directly. Much of the checking
 * is about separation, so what is done to one vendor is followed by a look at the other. The
 * fixture must complete vendor OTHER before its ADMIN can sign in, and the closing tests depend on
 * that sign-in being recent.
 */
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include <Poco/Data/SQLite/Connector.h>
#include <Poco/Data/Session.h>
#include <Poco/Zip/ZipArchive.h>
#include <Poco/Zip/ZipStream.h>

#include "TestServer.h"
#include "commands/VendorCommands.h"
#include "common/Credentials.h"
#include "pictures/PictureStore.h"
#include "storage/VendorStore.h"

namespace {

namespace fs = std::filesystem;
using namespace Poco::Data::Keywords;

// The company record and closing the account. Vendor OTHER (20001) gets an ADMIN, an e-mail
// address and a picture folder, so that it can be closed while TOLV looks on.
class VendorTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<TestServer>(true);
        // The hash is made from the masked form, because that is what the sign-in sends.
        solk::SalesmanRecord admin{"20001", "ADMIN", "Other Admin",
                                   solk::Credentials::hashPassword(TestServer::sentPassword), 0};
        ASSERT_TRUE(server->storage().accounts().addSalesman(admin));
        // The whole record is read and saved back with one field changed, so the other company
        // fields keep their seeded values.
        solk::VendorRecord other = *server->storage().accounts().vendorByNumber("20001");
        // The mixed case differs from the address that closing() sends, so a successful closing
        // also shows that case does not matter.
        other.email = "Owner@Other.example";
        ASSERT_TRUE(server->storage().vendors().saveCompany(other));
        solk::PictureStore pictures(server->pictureRoot());
        // One logo and one stock picture give the closing tests files whose presence or absence
        // they can check.
        ASSERT_EQ(pictures.write("other", "logo", "20001-00001.JPG", "\xff\xd8\xff\xd9"),
                  solk::PictureStore::Result::Ok);
        ASSERT_EQ(pictures.write("other", "stock", "20001-Z9.JPG", "\xff\xd8\xff\xd9"),
                  solk::PictureStore::Result::Ok);
        // Comes last, as the sign-in needs the ADMIN added above. It is also what makes this
        // caller's token young enough for a closing.
        otherAdmin = {server.get(), "20001", server->login("OTHER", "20001", "ADMIN")};
    }

    std::size_t rows(const std::string& vendor) {
        return server->storage().vendors().rowCount(vendor);
    }
    fs::path folder(const std::string& copath) { return server->pictureRoot() / copath; }
    // The defaults are the right answers for OTHER, though in another case than the stored ones; a
    // test overrides one to make the confirmation fail.
    Fields closing(const std::string& name = "other",
                   const std::string& email = "OWNER@other.EXAMPLE") {
        return {{"name", name}, {"email", email}};
    }

    std::unique_ptr<TestServer> server;
    Caller otherAdmin;
};

TEST_F(VendorTest, TheCompanyRecordComesUnderItsOwnKeys) {
    Reply reply = server->caller("S02").call("getonevendor", {});
    auto answer = parseObject(reply.body);
    ASSERT_TRUE(answer) << reply.body;
    auto list = answer->getArray("vendorid");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    auto vendor = list->getObject(0);
    std::vector<std::string> keys;
    vendor->getNames(keys);
    // Comparing whole sets makes a missing key and an additional one fail alike, whatever their
    // order.
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()),
              (std::set<std::string>{"number", "name", "address", "street", "pcode", "attn", "tel1",
                                     "fax", "phone", "currency", "email", "URL", "discount",
                                     "balance", "isRegistered", "isChecked", "isExpand"}));
    EXPECT_EQ(vendor->getValue<std::string>("number"), "10001");
    EXPECT_EQ(vendor->getValue<std::string>("email"), "sales@tolv.example");
    EXPECT_EQ(vendor->getValue<std::string>("isRegistered"), "1");
    EXPECT_EQ(vendor->getValue<std::string>("currency"), "HKD");
}

TEST_F(VendorTest, SavingTheCompanyChangesOnlyTheCallersOwnRecord) {
    const Fields form = {{"number", "10001"},
                         {"name", "Tolv & Sons"},
                         {"address", "1 Main St"},
                         {"street", "Kowloon"},
                         {"pcode", "999"},
                         {"tel1", "2345 6789"},
                         {"fax", "2345 0000"},
                         {"email", "hi@tolv.example"},
                         {"URL", "tolv.example"},
                         {"attn", "Mr Chan"},
                         {"currency", "USD"},
                         {"mobile", "9123 4567"},
                         {"picturename", "10001-00001.JPG"}};
    // Copies the valid form and replaces one field, so that a refusal can be put down to that
    // field.
    auto with = [&](const std::string& field, const std::string& value) {
        Fields changed = form;
        for (auto& [name, text] : changed)
            if (name == field)
                text = value;
        return changed;
    };
    struct Refused {
        const char* what;
        std::string who;
        Fields fields;
        int status;
        std::string body;
    };
    // A missing right and a foreign vendor number get status 200 with the authentication text; a
    // malformed value gets 400, and its body is not compared.
    const std::vector<Refused> refused = {
        {"no company permission", "S02", form, 200, "Authentication error"},
        {"another vendor's number", "ADMIN", with("number", "20001"), 200, "Authentication error"},
        {"a currency that is no code", "ADMIN", with("currency", "dollars"), 400, ""},
    };
    const auto before = server->storage().accounts().vendorByNumber("10001");
    for (const Refused& r : refused) {
        Reply reply = server->caller(r.who).call("savevendor", r.fields);
        EXPECT_EQ(reply.status, r.status) << r.what;
        if (!r.body.empty()) {
            EXPECT_EQ(reply.body, r.body) << r.what;
        }
        // The form carries a new name, so an unchanged name shows that the refused form was not
        // stored.
        EXPECT_EQ(server->storage().accounts().vendorByNumber("10001")->name, before->name)
            << r.what;
    }
    // The form with number 20001 came from the ADMIN of TOLV and must not have reached OTHER.
    EXPECT_EQ(server->storage().accounts().vendorByNumber("20001")->name, "Other Vendor Ltd.");

    // A picture name that is not one of the vendor's logos leaves the logo as it was.
    EXPECT_EQ(server->caller("ADMIN").call("savevendor", with("picturename", "NONE.JPG")).body,
              R"({"status":"1"})");
    // The save succeeds as a whole: the other fields are taken over while the unknown logo name is
    // passed over.
    auto saved = server->storage().accounts().vendorByNumber("10001");
    EXPECT_EQ(saved->name, "Tolv & Sons");
    EXPECT_EQ(saved->mobile, "9123 4567");
    EXPECT_EQ(saved->url, "tolv.example");
    EXPECT_EQ(saved->currency, "USD");
    EXPECT_EQ(saved->logoname, "LOGO0108.JPG");
    EXPECT_EQ(saved->account, "TOLV") << "the account name is not the company name";
    // The unmodified form names a logo that is accepted, so now the logo changes too.
    EXPECT_EQ(server->caller("ADMIN").call("savevendor", form).body, R"({"status":"1"})");
    EXPECT_EQ(server->storage().accounts().vendorByNumber("10001")->logoname, "10001-00001.JPG");
}

TEST_F(VendorTest, AClosingThatIsNotSafeChangesNothing) {
    struct Case {
        const char* what;
        Caller caller;
        Fields fields;
        std::string answer;
        // Seconds the clock is moved ahead for this case alone.
        std::int64_t later = 0;
    };
    // Signs in anew because the token kept in the seeded database may come from a sign-in too old
    // for a closing; the answer would then be "signin" instead of "reserved".
    const Caller tolvAdmin{server.get(), "10001", server->login("ADMIN")};
    // Each case has one thing wrong and the rest right. "OTHERS" and the address ending in ".com"
    // extend the true values, so a comparison of beginnings would let them pass. The name and
    // address of TOLV belong to a real vendor, but not to the one the caller is signed in to.
    const std::vector<Case> cases = {
        {"not ADMIN", server->otherCaller(), closing(), "Authentication error"},
        {"a sign-in older than five minutes", otherAdmin, closing(),
         R"({"status":"0","error":"signin"})", solk::VendorCommands::closingSignInSeconds + 1},
        {"another account name", otherAdmin, closing("OTHERS"),
         R"({"status":"0","error":"mismatch"})"},
        {"another e-mail address", otherAdmin, closing("other", "owner@other.example.com"),
         R"({"status":"0","error":"mismatch"})"},
        {"another vendor's name and address", otherAdmin, closing("TOLV", "sales@tolv.example"),
         R"({"status":"0","error":"mismatch"})"},
        {"the application's own account", tolvAdmin, closing("TOLV", "sales@tolv.example"),
         R"({"status":"0","error":"reserved"})"},
    };
    const std::size_t tolvRows = rows("10001");
    const std::size_t otherRows = rows("20001");
    for (const Case& c : cases) {
        server->storage().clock().advance(c.later);
        EXPECT_EQ(c.caller.call("deletevendorinfo", c.fields).body, c.answer) << c.what;
        // Takes the clock back, or the sign-ins would be too old in the cases that follow as well.
        server->storage().clock().advance(-c.later);
        EXPECT_EQ(rows("10001"), tolvRows) << c.what;
        EXPECT_EQ(rows("20001"), otherRows) << c.what;
        EXPECT_TRUE(fs::exists(folder("other") / "Images" / "logo" / "20001-00001.JPG")) << c.what;
    }
}

TEST_F(VendorTest, ClosingRemovesEveryRowTokenAndPictureOfThatVendorOnly) {
    // Whatever keeps rows of a vendor is emptied by the closing.
    Poco::Data::SQLite::Connector::registerConnector();
    {
        Poco::Data::Session db("SQLite", (server->directory() / "solk.db").string());
        std::vector<std::string> tables;
        // Asks the database itself which tables have a vendor column, by joining each table with
        // its column list. A table added later with such a column fails the test until
        // vendorTables() names it.
        db << "SELECT m.name FROM sqlite_master m JOIN pragma_table_info(m.name) c"
              " WHERE m.type = 'table' AND c.name = 'vendor' ORDER BY m.name",
            into(tables), now;
        const auto& closed = solk::VendorStore::vendorTables();
        for (const std::string& table : tables)
            EXPECT_NE(std::find(closed.begin(), closed.end(), table), closed.end())
                << table << " keeps rows of a vendor that a closing would leave";
    }
    const std::size_t tolvRows = rows("10001");
    // Makes sure that OTHER has rows to lose; otherwise the count of 0 after the closing would
    // prove nothing.
    ASSERT_GT(rows("20001"), 10u);
    EXPECT_EQ(otherAdmin.call("deletevendorinfo", closing()).body, R"({"status":"1"})");

    EXPECT_EQ(rows("20001"), 0u);
    // The vendor record itself is gone, and so is the whole picture folder, not just the files
    // written in SetUp.
    EXPECT_FALSE(server->storage().accounts().vendorByAccount("OTHER"));
    EXPECT_FALSE(fs::exists(folder("other")));
    EXPECT_EQ(rows("10001"), tolvRows);
    EXPECT_TRUE(fs::exists(folder("tolv") / "Images" / "logo" / "LOGO0108.JPG"));
    // The token of S01 was not used for the closing, yet it ends with the vendor.
    EXPECT_EQ(server->otherCaller().call("getallstock", {}).body, "Authentication error");
    // The password is still the right one, so the empty answer is due to the missing account.
    EXPECT_EQ(server
                  ->post("custlogin", {{"auth_name", "OTHER"},
                                       {"custid", "0000000"},
                                       {"auth_sale", "ADMIN"},
                                       {"auth_password", TestServer::sentPassword},
                                       {"vendor", "20001"}})
                  .body,
              "{}");
    // TOLV goes on as before: its token is taken and its stock is still listed.
    EXPECT_NE(server->caller("ADMIN").call("getallstock", {}).body.find("A0001"),
              std::string::npos);
}

TEST_F(VendorTest, AClosingThatFailsMidwayKeepsEveryRowAndPicture) {
    // The connector has to be registered before a session can be opened under the name "SQLite".
    Poco::Data::SQLite::Connector::registerConnector();
    {
        Poco::Data::Session db("SQLite", (server->directory() / "solk.db").string());
        // The trigger makes SQLite abort the deletion of an invoice line. OTHER has a settled
        // invoice with a line, so its closing is bound to run into this.
        db << "CREATE TRIGGER keep_lines BEFORE DELETE ON invoice_lines"
              " BEGIN SELECT RAISE(ABORT, 'kept'); END",
            now;
    }
    const std::size_t otherRows = rows("20001");
    EXPECT_EQ(otherAdmin.call("deletevendorinfo", closing()).status, 500);
    // Rows deleted before the failure must be back, so the deletions have to stand or fall
    // together.
    EXPECT_EQ(rows("20001"), otherRows);
    // The pictures must outlive a failed deletion, since files cannot be rolled back with the
    // database.
    EXPECT_TRUE(fs::exists(folder("other") / "Images" / "stock" / "20001-Z9.JPG"));
    // The token still works after the failure, and the stock can be read with it.
    EXPECT_NE(otherAdmin.call("getallstock", {}).body.find("Secret Sauce"), std::string::npos);
}

TEST(VendorCsv, TextsAreQuotedAndNeverRunAsFormulas) {
    // A text that begins with =, +, - or @ gets an apostrophe in front, so a spreadsheet shows it
    // as text. A comma, quote or line break then puts the whole field in quotes, with inner quotes
    // doubled. The HYPERLINK case needs both, and its apostrophe ends up inside the quotes. In
    // "a=b" the sign is not at the start, so nothing changes.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Plain", "Plain"},
        {"", ""},
        {"Lee, Wing", "\"Lee, Wing\""},
        {"5\" nails", "\"5\"\" nails\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"=1+2", "'=1+2"},
        {"+852 1234", "'+852 1234"},
        {"-5", "'-5"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"=HYPERLINK(\"x\",\"y\")", "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
        {"a=b", "a=b"},
    };
    for (const auto& [text, csv] : cases)
        EXPECT_EQ(solk::VendorCommands::csvText(text), csv) << text;
}

TEST_F(VendorTest, TheExportHoldsTheVendorsOwnDataAsCsv) {
    // The name begins with = but has no comma or quote, so it should get the apostrophe alone; the
    // address has both a comma and quotes and must be quoted.
    solk::Customer tricky;
    tricky.number = "M002";
    tricky.name = "=cmd|' /C calc'!A0";
    tricky.address = "Flat 3, \"Golden\" Court";
    ASSERT_TRUE(server->storage().customers().add("20001", tricky));

    EXPECT_EQ(server->otherCaller().call("exportvendordata", {}).body, "Authentication error")
        << "S01 of OTHER has no company permission";
    Reply reply = otherAdmin.call("exportvendordata", {});
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(reply.headers["Content-Type"], "application/zip");

    std::istringstream zipped(reply.body);
    Poco::Zip::ZipArchive archive(zipped);
    std::map<std::string, std::string> files;
    for (auto it = archive.headerBegin(); it != archive.headerEnd(); ++it) {
        // A stream of its own for each entry, so that reading one does not depend on where the
        // previous one stopped.
        std::istringstream again(reply.body);
        Poco::Zip::ZipInputStream entry(again, it->second);
        files[it->first] = std::string(std::istreambuf_iterator<char>(entry), {});
    }
    ASSERT_EQ(files.size(), 4u);
    const std::string& customers = files["customers.csv"];
    // Compares the text before the first line break, which pins the names and the order of the
    // columns.
    EXPECT_EQ(customers.substr(0, customers.find("\r\n")),
              "number,name,area,address,street,pcode,attn,tel1,fax,mobile,email,URL,currency,"
              "remark,fixsalemen,creditterm,creditltd,discount,balance,isactive");
    // The leading line break ties the match to the start of a row.
    EXPECT_NE(customers.find("\r\nM001,Macau Imports,Macau,"), std::string::npos);
    EXPECT_NE(customers.find("\r\nM002,'=cmd|' /C calc'!A0,,\"Flat 3, \"\"Golden\"\" Court\","),
              std::string::npos);
    EXPECT_EQ(customers.find("C0001"), std::string::npos) << "nothing of TOLV";
    EXPECT_NE(files["stock.csv"].find("\r\nZ9,Secret Sauce,"), std::string::npos);
    // The backslashes of this number and name come out unchanged, neither doubled nor quoted.
    EXPECT_NE(files["stock.csv"].find("X\\02,Back\\slash Bowl"), std::string::npos);
    EXPECT_NE(files["invoices.csv"].find("\r\nINV-00000101,S01,2020-01-01,M001,Secret Customer,"),
              std::string::npos);
    // Numbers are written without quotes or trailing zeros; the last value, 10.5, is 7 times 1.5.
    EXPECT_NE(files["invoice_lines.csv"].find("\r\nINV-00000101,1,Z9,Secret Sauce,,7,1.5,0,0,10.5"),
              std::string::npos)
        << files["invoice_lines.csv"];
}

} // namespace
