/*
 * Runs the same five checks as three callers, S02, S01 and ADMIN, each time against a fresh server
 * with its own data. A check either sends C0001, a customer of S01 who exists from the start, or
 * names C0200 before he exists and adds him afterwards. The second way gets a record past the
 * first write, so that the later step (settling, printing or copying) has to decide about the
 * customer itself. What is expected follows from the `reaches` flag of the parameter.
 */
#include <ostream>

#include <gtest/gtest.h>

#include "TestServer.h"

namespace {

const std::string ok = R"({"status":"1"})";
const std::string none = R"({"status":"0"})";

struct Scope {
    const char* who;
    bool reaches; // whether he reaches the customers fixed to S01
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Scope;
// without it a failing case would be printed as raw bytes.
void PrintTo(const Scope& scope, std::ostream* out) {
    *out << scope.who;
}

// Every command that names a customer, as S02 (who does not reach S01's customers), S01 and
// ADMIN send it.
class CustomerScopeTest : public ::testing::TestWithParam<Scope> {
protected:
    void SetUp() override {
        server = std::make_unique<TestServer>();
        who = GetParam().who;
        caller = server->caller(who);
    }

    // Stores one cart line under `key`: the tests use HD for the header and DT00001 for an item
    // line. Each line packs its values into text separated by "||", so the position of a value
    // matters.
    Reply putLine(const std::string& key, const std::string& line1, const std::string& line2) {
        return caller.call("addinputdata", {{"linekey", key},
                                            {"line1", line1},
                                            {"line2", line2},
                                            {"sale", who},
                                            {"currency", "HKD"},
                                            {"amount", "0"}});
    }
    Reply saveHeader(const std::string& invno, const std::string& arno) {
        return caller.call("addinvheader", {{"sale", who},
                                            {"deleted", "0"},
                                            {"isCustomer", "0"},
                                            {"settled", "0"},
                                            {"line1", invno + "||2026-01-02||" + arno + "||Shop||"},
                                            {"line2", "0||0||0||0||0||"},
                                            {"currency", "HKD"}});
    }
    // Returns null when the caller's unsettled list has no such invoice, which the tests use as
    // proof that nothing was written.
    Poco::JSON::Object::Ptr header(const std::string& invno) {
        auto all = caller.list("invheaderapp", "invoiceheader",
                               {{"sale", who},
                                {"deleted", "0"},
                                {"settled", "0"},
                                {"normal", "1"},
                                {"isCustomer", "0"}});
        for (unsigned i = 0; i < all->size(); ++i)
            if (all->getObject(i)->getValue<std::string>("invno") == invno)
                return all->getObject(i);
        return nullptr;
    }
    // Customer C0200 of S01, added after the records naming him were written.
    void addLateCustomer() {
        // Written straight to the store, so the setup is the same for a caller who could not add
        // this customer himself. A failed ASSERT here leaves only this helper, not the test that
        // called it.
        solk::Customer c;
        c.number = "C0200";
        c.name = "Late Hardware";
        c.tel1 = "2345 6789";
        c.customerid = "0000200";
        c.fixsalemen = "S01";
        ASSERT_TRUE(server->storage().customers().add("10001", c));
    }

    std::unique_ptr<TestServer> server;
    std::string who;
    Caller caller;
};

TEST_P(CustomerScopeTest, TheCartHeaderNamesOnlyACustomerHeReaches) {
    const bool reaches = GetParam().reaches;
    EXPECT_EQ(putLine("HD", "H-1||C0001||Kowloon Kitchen||", "0||0||0||0||0||").body,
              reaches ? ok : none);
    // The answer alone is not enough: a refused header must also leave the cart empty.
    auto cart = caller.list("inputdataapp", "inputdata", {{"sale", who}});
    EXPECT_EQ(column(cart, "linekey"),
              reaches ? std::vector<std::string>{"HD"} : std::vector<std::string>{});
}

TEST_P(CustomerScopeTest, ASavedHeaderNamesOnlyACustomerHeReaches) {
    const bool reaches = GetParam().reaches;
    EXPECT_EQ(saveHeader("H-2", "C0001").body, reaches ? ok : none);
    EXPECT_EQ(header("H-2") != nullptr, reaches);
}

TEST_P(CustomerScopeTest, SettlingACartTakesOnlyACustomerHeReaches) {
    const bool reaches = GetParam().reaches;
    // C0200 does not exist yet, so the header is accepted for all three callers. Adding him any
    // earlier would move S02's refusal to this line and leave settling untested.
    ASSERT_EQ(putLine("HD", "H-3||C0200||Late Hardware||", "0||0||0||0||0||").body, ok);
    ASSERT_EQ(putLine("DT00001", "H-3||1||A0001||Pot||", "1||10||0||0||PCS||10").body, ok);
    addLateCustomer();
    Reply made =
        caller.call("addnewinvoice", {{"isCustomer", "0"}, {"invamt", "0"}, {"sale", who}});
    EXPECT_EQ(made.status, reaches ? 200 : 400) << made.body;
    auto h = header("H-3");
    ASSERT_EQ(h != nullptr, reaches);
    // S02 has no header to look at; the assertion above has already tied a null `h` to a caller
    // who does not reach the customer.
    if (h) {
        // The cart lines carry only the number C0200, so this id can only come from the customer
        // record.
        EXPECT_EQ(h->getValue<std::string>("customerid"), "0000200");
    }
}

TEST_P(CustomerScopeTest, ThePrintedPageShowsOnlyACustomerHeReaches) {
    ASSERT_EQ(saveHeader("H-4", "C0200").body, ok);
    addLateCustomer();
    Reply ticket = caller.call("printticket", {{"invno", "H-4"}, {"history", "0"}});
    auto answer = parseObject(ticket.body);
    ASSERT_TRUE(answer) << ticket.body;
    // The page is fetched with the ticket in the URL instead of through the caller.
    Reply page = server->send("GET",
                              "/api/printinvoice/H-4/10001/" + who +
                                  "/0/tolv/en?ticket=" + answer->getValue<std::string>("ticket"),
                              "");
    ASSERT_EQ(page.status, 200) << page.body;
    // The telephone number stands only in the customer record, never in the saved header, so
    // finding it shows that the page took in the record. S02 still gets his page with status 200,
    // just without it.
    EXPECT_EQ(page.body.find("2345 6789") != std::string::npos, GetParam().reaches);
}

TEST_P(CustomerScopeTest, ACopyFromHistoryNamesOnlyACustomerHeReaches) {
    const bool reaches = GetParam().reaches;
    ASSERT_EQ(saveHeader("H-5", "C0200").body, ok);
    // The invoice is settled before the customer exists, so this step succeeds for S02 too and
    // only the copy is left to refuse.
    ASSERT_EQ(caller
                  .call("settleoneinvoice",
                        {{"settled", "0"}, {"isCustomer", "0"}, {"sale", who}, {"invno", "H-5"}})
                  .body,
              ok);
    addLateCustomer();
    Reply copied =
        caller.call("copyhistoryinvoice", {{"isCustomer", "0"}, {"sale", who}, {"oldno", "H-5"}});
    ASSERT_EQ(copied.status, 200) << copied.body;
    auto answer = parseObject(copied.body);
    ASSERT_TRUE(answer) << copied.body;
    if (!reaches) {
        EXPECT_EQ(copied.body, none);
        return;
    }
    // The copy gets a number of its own, so it is looked up by NewNum and not by H-5.
    auto h = header(answer->getValue<std::string>("NewNum"));
    ASSERT_TRUE(h) << copied.body;
    EXPECT_EQ(h->getValue<std::string>("arno"), "C0200");
}

// The last argument turns `who` into the test name suffix, which may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Salesmen, CustomerScopeTest,
                         ::testing::Values(Scope{"S02", false}, Scope{"S01", true},
                                           Scope{"ADMIN", true}),
                         [](const auto& info) { return std::string(info.param.who); });

} // namespace
