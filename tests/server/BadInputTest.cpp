/*
 * Sends unusable numbers, amounts that grow too large and control characters to the commands that
 * write carts, invoices and customers, and checks that a refusal answers 400 and changes nothing.
 * The helpers build a well-formed request with a few values left open, and each test puts its bad
 * text there. The stored method gives the state as one text, which is compared before and after a
 * refused call. One test goes on to settle the cart, to show that a refused line has not harmed
 * it.
 */
#include <functional>

#include <gtest/gtest.h>

#include "TestServer.h"

namespace {

const std::string ok = R"({"status":"1"})";
const std::string inv = "INV-00000116"; // an open invoice of S01

class BadInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<TestServer>();
        s01 = server->caller("S01");
        admin = server->caller("ADMIN");
    }

    // Writes one cart row. The key HD means the header and DT00001 a goods line, and line2 changes
    // its meaning with it: a goods line begins with quantity and price, the header with a
    // discount.
    Reply cartLine(const std::string& key, const std::string& line1, const std::string& line2) {
        return s01.call("addinputdata", {{"linekey", key},
                                         {"line1", line1},
                                         {"line2", line2},
                                         {"sale", "S01"},
                                         {"currency", "HKD"},
                                         {"amount", "0"}});
    }
    Fields invoiceFields(const std::string& line1, const std::string& line2) {
        return {{"sale", "S01"},  {"deleted", "0"}, {"isCustomer", "0"}, {"settled", "0"},
                {"line1", line1}, {"line2", line2}, {"currency", "HKD"}};
    }
    // Varies just the three values under test. An empty limit and balance are accepted, and the
    // number stays C0999, so adding the same customer again also has to be answered with 200.
    Fields customer(const std::string& name, const std::string& creditltd,
                    const std::string& balance) {
        return {{"number", "C0999"},
                {"name", name},
                {"area", ""},
                {"address", ""},
                {"street", ""},
                {"pcode", ""},
                {"tel1", ""},
                {"fax", ""},
                {"email", ""},
                {"URL", ""},
                {"attn", ""},
                {"currency", "HKD"},
                {"mobile", ""},
                {"fixsalemen", "S01"},
                {"discount", ""},
                {"creditterm", ""},
                {"creditltd", creditltd},
                {"balance", balance},
                {"remark", ""},
                {"isactive", "1"}};
    }
    // What a refused call must leave as it was: S01's cart, his open invoices, one invoice's
    // lines and the customers.
    std::string stored() {
        // Joins the raw replies of four reading commands, so a single comparison notices a change
        // in any of them.
        return s01.call("inputdataapp", {{"sale", "S01"}}).body +
               s01.call("invheaderapp", {{"sale", "S01"},
                                         {"deleted", "0"},
                                         {"settled", "0"},
                                         {"normal", "1"},
                                         {"isCustomer", "0"}})
                   .body +
               s01.call("invdetail", {{"isCustomer", "0"}, {"sale", "S01"}, {"invno", inv}}).body +
               admin.call("getallcustomer", {{"fixsalemen", "ADMIN"}}).body;
    }

    std::unique_ptr<TestServer> server;
    Caller s01, admin;
};

TEST_F(BadInputTest, NumbersThatAreNotFiniteOrTooLargeAreRefused) {
    // Each entry puts the tested text in one numeric position and keeps the rest well formed, so a
    // refusal can be laid to that position.
    struct Place {
        const char* label;
        std::function<Reply(const std::string&)> call;
    };
    const std::vector<Place> places = {
        {"cart line quantity",
         [&](const std::string& v) {
             return cartLine("DT00001", "X1||1||A0001||Pot||", v + "||10||0||0||PCS||0");
         }},
        {"cart line price",
         [&](const std::string& v) {
             return cartLine("DT00001", "X1||1||A0001||Pot||", "10||" + v + "||0||0||PCS||0");
         }},
        {"cart line dealer discount",
         [&](const std::string& v) {
             return cartLine("DT00001", "X1||1||A0001||Pot||", "1||10||0||" + v + "||PCS||0");
         }},
        {"cart header discount",
         [&](const std::string& v) {
             return cartLine("HD", "X1||C0001||Shop||", v + "||0||0||0||0||");
         }},
        {"cart header charge percentage",
         [&](const std::string& v) {
             return cartLine("HD", "X1||C0001||Shop||", "0||0||0||" + v + "||0||");
         }},
        {"invoice header discount percentage",
         [&](const std::string& v) {
             return s01.call("addinvheader", invoiceFields(inv + "||||C0006||Central Home||",
                                                           "0||" + v + "||0||0||0||x"));
         }},
        {"invoice header charge",
         [&](const std::string& v) {
             return s01.call("addinvheader", invoiceFields(inv + "||||C0006||Central Home||",
                                                           "0||0||" + v + "||0||0||x"));
         }},
        {"invoice line price",
         [&](const std::string& v) {
             // An invoice line holds quantity and price in the third and fourth parts of line2,
             // where a cart line holds them in the first and second.
             return s01.call("addinvoicedetail", invoiceFields(inv + "||1||A0100||Pot||",
                                                               "0||0||10||" + v + "||PCS||0"));
         }},
        {"invoice line quantity",
         [&](const std::string& v) {
             return s01.call("addinvoicedetail", invoiceFields(inv + "||1||A0100||Pot||",
                                                               "0||0||" + v + "||1||PCS||0"));
         }},
        {"customer credit limit",
         [&](const std::string& v) { return admin.call("addcustomer", customer("New", v, "")); }},
        {"customer balance",
         [&](const std::string& v) { return admin.call("addcustomer", customer("New", "", v)); }},
    };
    // One snapshot serves all 77 calls (7 texts at 11 places) and the products after them, since
    // none may change anything.
    const std::string before = stored();
    // Besides the values that are not finite, 1e400 is past the largest double of about 1.8e308,
    // 1e308 still fits a double, and 1e15 and -2e15 are ordinary doubles that are over the
    // server's bound.
    for (const char* bad : {"inf", "-inf", "nan", "1e400", "1e308", "1e15", "-2e15"})
        for (const Place& place : places) {
            const Reply reply = place.call(bad);
            EXPECT_EQ(reply.status, 400) << place.label << " " << bad;
            EXPECT_FALSE(reply.body.empty()) << place.label << " " << bad;
            EXPECT_TRUE(stored() == before) << "changed by " << place.label << " " << bad;
        }

    // Each number within the bound, the amount they make beyond it.
    const std::vector<std::pair<const char*, std::function<Reply()>>> products = {
        {"cart line",
         [&] { return cartLine("DT00001", "X1||1||A0001||Pot||", "10||1e14||0||0||PCS||0"); }},
        {"cart line by its dealer discount",
         [&] { return cartLine("DT00001", "X1||1||A0001||Pot||", "1e10||1e4||0||-1e6||PCS||0"); }},
        {"invoice line",
         [&] {
             return s01.call("addinvoicedetail",
                             invoiceFields(inv + "||1||A0100||Pot||", "0||0||1e10||1e10||PCS||0"));
         }},
    };
    // 10 times 1e14 is 1e15, and 1e10 times 1e10 is 1e20. The second entry's 1e10 times 1e4 is
    // only 1e14, no larger than the price in the first entry, so there it is the negative dealer
    // discount that lifts the amount over the bound.
    for (const auto& [label, call] : products) {
        const Reply reply = call();
        EXPECT_EQ(reply.status, 400) << label;
        // The word amount shows that the product was refused, not one of its factors.
        EXPECT_NE(reply.body.find("amount"), std::string::npos) << label << ": " << reply.body;
        EXPECT_TRUE(stored() == before) << "changed by " << label;
    }
}

TEST_F(BadInputTest, ACartLineThatOverflowsIsRefusedAndTheCartStillSettles) {
    // The header's second part is a discount of 10 percent, which the settled invoice below has to
    // reflect.
    ASSERT_EQ(cartLine("HD", "X1||C0001||Shop||", "0||10||0||0||0||").body, ok);
    ASSERT_EQ(cartLine("DT00001", "X1||1||A0001||Pot||", "2||10||0||0||PCS||0").body, ok);
    // 10 times 1e308 is beyond the range of a double, so the amount would become infinite.
    const Reply bad = cartLine("DT00002", "X1||2||A0002||Pan||", "10||1e308||0||0||PCS||0");
    EXPECT_EQ(bad.status, 400);
    // One goods line worth 2 times 10, which is 20: the header is not counted and its discount is
    // not yet taken off.
    EXPECT_EQ(s01.call("inputdatacount", {{"sale", "S01"}}).body, "1:20");

    // The amount is sent as 0, so the 18 found later, 20 less 10 percent, is worked out by the
    // server. The reply body is the new invoice's number.
    const Reply made =
        s01.call("addnewinvoice", {{"isCustomer", "0"}, {"invamt", "0"}, {"sale", "S01"}});
    ASSERT_EQ(made.status, 200) << made.body;
    auto headers = s01.list("invheaderapp", "invoiceheader",
                            {{"sale", "S01"},
                             {"deleted", "0"},
                             {"settled", "0"},
                             {"normal", "1"},
                             {"isCustomer", "0"}});
    // Without the flag, the loop would pass when the new invoice is not in the list.
    bool found = false;
    for (unsigned i = 0; i < headers->size(); ++i)
        if (headers->getObject(i)->getValue<std::string>("invno") == made.body) {
            found = true;
            EXPECT_DOUBLE_EQ(headers->getObject(i)->getValue<double>("invamt"), 18);
        }
    EXPECT_TRUE(found) << made.body;
}

TEST_F(BadInputTest, ControlCharactersInTextFieldsAreRefused) {
    struct Case {
        const char* label;
        std::string text;
        bool accepted;
    };
    // The NUL case gives the length 4, since a string built from the bare literal would stop at
    // Po. U+0085 is the two bytes C2 85 in UTF-8, and the accented letter is C3 A9, so refusing
    // bytes above 7F would wrongly refuse the letter too.
    const std::vector<Case> cases = {
        {"NUL", std::string("Po\0t", 4), false},
        {"SOH", "Po\x01t", false},
        {"unit separator", "Po\x1ft", false},
        {"DEL", "Po\x7ft", false},
        {"next line U+0085", "Po\xc2\x85t", false},
        {"tab", "Po\tt", true},
        {"line feed", "Po\nt", true},
        {"carriage return and line feed", "Po\r\nt", true},
        {"accented letter", "Po\xc3\xa9t", true},
    };
    for (const Case& c : cases) {
        // Taken anew for each case, as an accepted text changes both the cart and the customer.
        const std::string before = stored();
        const Reply line =
            cartLine("DT00001", "X1||1||A0001||" + c.text + "||", "1||1||0||0||PCS||0");
        const Reply named = admin.call("addcustomer", customer(c.text, "", ""));
        const Reply signIn = server->post("getuserid", {{"name", c.text}, {"appno", "0"}});
        // Here the text is a field's name, not its value.
        const Reply fieldName = s01.call("inputdatacount", {{"sale", "S01"}, {c.text, "1"}});
        if (c.accepted) {
            EXPECT_EQ(line.body, ok) << c.label;
            EXPECT_EQ(named.status, 200) << c.label;
            auto cart = s01.list("inputdataapp", "inputdata", {{"sale", "S01"}});
            // The line key is the same in each case, so the row is replaced and the cart stays at
            // one line.
            ASSERT_EQ(cart->size(), 1u) << c.label;
            EXPECT_EQ(cart->getObject(0)->getValue<std::string>("line1"),
                      "X1||1||A0001||" + c.text + "||")
                << c.label;
            continue;
        }
        for (const Reply* reply : {&line, &named, &signIn, &fieldName}) {
            EXPECT_EQ(reply->status, 400) << c.label;
            EXPECT_NE(reply->body.find("control character"), std::string::npos) << c.label;
        }
        EXPECT_TRUE(stored() == before) << "changed by " << c.label;
    }
}

} // namespace
