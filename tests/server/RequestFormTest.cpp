/*
 * Posts form bodies to a running test server to see how it reads them. Broken or incomplete forms
 * must get a short 400 in plain text, change nothing and leave the server working. Correctly
 * encoded text must come back unchanged after it has been stored and read again.
 */
#include <gtest/gtest.h>

#include "TestServer.h"

namespace {

TEST(RequestFormTest, BadFormsAreAnswered400AndTheServerGoesOn) {
    TestServer server;
    const std::string admin = server.login("ADMIN");
    const std::string tokenFields = "&vendor=10001&api_token=" + admin;
    // Becomes a run of &name=1 parts, one for each permission, ready to be put behind another
    // field.
    std::string allFlags;
    for (auto name : solk::Permissions::names)
        allFlags.append("&").append(name).append("=1");

    struct Case {
        const char* label;
        std::string command;
        std::string body;
    };
    // Most bodies spoil one thing and are otherwise in order. The long field has 65 * 1024 = 66560
    // bytes, just over the 65536 of 64 KiB. The flag case cuts the final 1 off allFlags and puts
    // yes there, so the flags before it are valid and the form must still be refused as a whole.
    const std::vector<Case> cases = {
        {"missing field", "getuserid", "name=TOLV"},
        {"missing field behind a token", "getsysnumber", "custid=0000000" + tokenFields},
        {"2 MiB body", "getuserid", "name=" + std::string(2 * 1024 * 1024, 'A') + "&appno=0"},
        {"field over 64 KiB", "getuserid", "name=" + std::string(65 * 1024, 'A') + "&appno=0"},
        {"invalid percent-encoding", "getuserid", "name=%zz&appno=0"},
        {"percent sign at the end", "getuserid", "appno=0&name=TOLV%"},
        {"not UTF-8", "getuserid", "name=%FF%FE&appno=0"},
        {"overlong UTF-8", "getuserid", "name=%C0%AF&appno=0"},
        {"number that is not one", "getuserid", "name=TOLV&appno=abc"},
        {"flag that is not 1 or 0", "setallowfunction",
         "sale=S01" + allFlags.substr(0, allFlags.size() - 1) + "yes" + tokenFields},
        {"permissions of an unknown salesman", "setallowfunction",
         "sale=S77" + allFlags + tokenFields},
        {"notice of no picture kind", "sendnotice",
         "msg=Reload&invno=pictures&custid=0000000" + tokenFields},
        {"group that is not a number", "productfindgroupid", "groupid=abc" + tokenFields},
        {"group with a fraction", "productsubtypename", "groupid=1.5" + tokenFields},
        {"search without its field", "productmatchname", "number=A" + tokenFields},
    };
    for (const Case& c : cases) {
        // The body is given as raw text, because encoding it from fields would repair the broken
        // escapes.
        Reply reply = server.send("POST", "/api/" + c.command, c.body);
        EXPECT_EQ(reply.status, 400) << c.label;
        EXPECT_FALSE(reply.body.empty()) << c.label;
        EXPECT_LT(reply.body.size(), 100u) << c.label;
        // No brace may appear, so the message is plain text and not a JSON object.
        EXPECT_EQ(reply.body.find('{'), std::string::npos) << c.label;
    }
    // A refused flag form changed nothing.
    auto s01 = server.storage().accounts().permissions("10001", "S01");
    ASSERT_TRUE(s01);
    EXPECT_FALSE(s01->flags[14]);

    // An unknown command and a path outside /api/ are both 404, while a known command asked for
    // with GET is 405.
    EXPECT_EQ(server.send("POST", "/api/nosuchcommand", "").status, 404);
    EXPECT_EQ(server.send("POST", "/elsewhere", "").status, 404);
    EXPECT_EQ(server.send("GET", "/api/getuserid", "").status, 405);

    // Goes to the same server that has just refused all of the above.
    Reply after = server.post("getuserid", {{"name", "TOLV"}, {"appno", "0"}});
    EXPECT_EQ(after.status, 200);
    EXPECT_NE(after.body.find("10001"), std::string::npos);
}

TEST(RequestFormTest, EncodedTextArrivesIntact) {
    TestServer server;
    const std::string token = server.login("S02");
    // Plus as a space, escapes, Chinese text and characters JSON must escape.
    const std::string number = "\xE7\xA5\xA8 No. \"7\" \\ 1+1";
    // formEncode turns a field with an empty name into =value, and substr(1) drops the equals sign
    // to leave the encoded value. The other fields are encoded by hand, to control exactly how
    // plus and %2B are sent.
    Reply added = server.send(
        "POST", "/api/addsysnumber",
        "SaleInvoiceNo=" + formEncode({{"", number}}).substr(1) +
            "&SaleOrderNo=A+B&PurchaseOrderNo=%2B&QuotationNo=&VendorInvoiceNo=0&sale=S02"
            "&vendor=10001&custid=0000000&api_token=" +
            token);
    ASSERT_EQ(added.status, 200) << added.body;
    auto s = parseObject(
        server
            .post(
                "getsysnumber",
                {{"sale", "S02"}, {"vendor", "10001"}, {"custid", "0000000"}, {"api_token", token}})
            .body);
    ASSERT_TRUE(s);
    // The plus inside 1+1 has to survive the trip, while the bare plus in A+B has to turn into a
    // space and %2B into a plus.
    EXPECT_EQ(s->getValue<std::string>("saleinvoiceno"), number);
    EXPECT_EQ(s->getValue<std::string>("saleorderno"), "A B");
    EXPECT_EQ(s->getValue<std::string>("purchaseorderno"), "+");
    EXPECT_EQ(s->getValue<std::string>("quotationno"), "");
}

} // namespace
