/*
 * Tests the getnotice command: which notices a salesman is given, and when a new invoice line adds
 * one. SetUp starts a TestServer for each test, and the helpers send commands to it as a salesman.
 * addLine changes an invoice as S01, and notices or summary then reads back what a salesman would
 * see, either as JSON or as one string per notice.
 */
#include <gtest/gtest.h>

#include "TestServer.h"

namespace {

class NoticesTest : public ::testing::Test {
protected:
    void SetUp() override { server = std::make_unique<TestServer>(); }

    Poco::JSON::Array::Ptr notices(const std::string& sale) {
        // The request names Reload, yet the reply also brings the Invoice Sent notices, as the
        // expected list for S02 shows.
        return server->caller(sale).list("getnotice", "notice",
                                         {{"msg", "Reload"}, {"sale", sale}});
    }
    // "<msg> <invno> <customername>" of each notice, in order.
    std::vector<std::string> summary(const std::string& sale) {
        std::vector<std::string> lines;
        auto list = notices(sale);
        // A null list gives an empty summary, the same as a list without entries.
        for (unsigned i = 0; list && i < list->size(); ++i) {
            auto n = list->getObject(i);
            lines.push_back(n->getValue<std::string>("msg") + " " +
                            n->getValue<std::string>("invno") + " " +
                            n->getValue<std::string>("number") + " " +
                            n->getValue<std::string>("customername"));
        }
        return lines;
    }
    Reply addLine(const std::string& invno, int isCustomer) {
        return server->caller("S01").call("custaddnewinvdetail",
                                          {{"sale", "S01"},
                                           {"deleted", "0"},
                                           {"isCustomer", std::to_string(isCustomer)},
                                           {"settled", "0"},
                                           {"line1", invno + "||1||A0100||Added||"},
                                           {"line2", "0||0||2||3.5||PCS||0"}});
    }

    std::unique_ptr<TestServer> server;
};

TEST_F(NoticesTest, TheDemoHoldsNoticesOfEachKind) {
    // The four fields are joined by single spaces, so an empty one shows: W-000101 has no number
    // and gets two spaces, while "promote ALL" has no customername and ends in a space.
    EXPECT_EQ(summary("S02"), (std::vector<std::string>{
                                  "Invoice Sent W-000101  Sai Kung Marine Stores",
                                  "Invoice Sent W-000102  Sai Kung Marine Stores",
                                  "Reload promote ALL ",
                                  "Reload stock 10001-A0001.JPG...10001-A0005.JPG ",
                                  "Reload stock 10001-A0010.JPG ",
                              }));
    EXPECT_TRUE(summary("S01").empty());
    EXPECT_TRUE(summary("ADMIN").empty());
}

// A customer's own invoice tells its salesman once; the salesmen's own invoices tell nobody.
TEST_F(NoticesTest, ACustomersInvoiceIsAnnouncedOnce) {
    const std::string ok = R"({"status":"1"})";
    EXPECT_EQ(addLine("W-000001", 1).body, ok);
    // A second line on the same invoice is accepted too, but must not add a second notice.
    EXPECT_EQ(addLine("W-000001", 1).body, ok);
    EXPECT_EQ(addLine("INV-00000119", 0).body, ok);
    auto list = notices("S01");
    // ASSERT ends the test on a wrong size, because getObject(0) below needs an entry.
    ASSERT_EQ(list->size(), 1u);
    auto n = list->getObject(0);
    EXPECT_EQ(n->getValue<std::string>("msg"), "Invoice Sent");
    EXPECT_EQ(n->getValue<std::string>("invno"), "W-000001");
    EXPECT_FALSE(n->getValue<std::string>("customerid").empty());
    EXPECT_FALSE(n->getValue<std::string>("customername").empty());
    EXPECT_EQ(summary("S02").size(), 5u) << "other salesmen hear nothing";
}

} // namespace
