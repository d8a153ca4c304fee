/*
 * Compares invdetailsapp, which answers the lines of many invoices at once, with invdetail, which
 * answers one invoice at a time. Both are asked as the same caller for the same salesman, so a
 * difference in reach or in content shows up. A second test pins the limit on how many numbers one
 * request may name.
 */
#include <sstream>
#include <string>
#include <vector>

#include <Poco/JSON/Array.h>
#include <Poco/JSON/Object.h>
#include <Poco/JSON/Stringifier.h>
#include <gtest/gtest.h>

#include "TestServer.h"

namespace {

const std::string authError = "Authentication error";

// Arrays are compared as text because comparing the shared pointers would only compare addresses.
std::string jsonText(const Poco::JSON::Array::Ptr& array) {
    std::ostringstream out;
    Poco::JSON::Stringifier::stringify(array, out);
    return out.str();
}

// The lines of many invoices in one answer reach what the per-invoice command reaches, grouped by
// invoice in the order asked, each group the lines that command answers.
TEST(InvoiceDetails, ManyInvoicesInOneAnswerUnderTheSameRules) {
    struct Case {
        const char* who;
        const char* sale;
        const char* invnos;
        std::vector<std::string> answered; // empty with `refused`
        bool refused = false;
    };
    // The first row expects unknown, empty and unreachable numbers to be skipped, a repeated one
    // to be answered once, and quotes and backslashes to do no harm. ADMIN asking for S01 loses
    // ADM-0012, so the salesman named narrows even his reach.
    const std::vector<Case> cases = {
        {"S01",
         "S01",
         R"(INV-00000119,ADM-0012,NOPE-1,INV-00000115,,INV-00000119,Q"\u0041\x)",
         {"INV-00000119", "INV-00000115"}},
        {"ADMIN", "ADMIN", "ADM-0012,INV-00000119", {"ADM-0012", "INV-00000119"}},
        {"ADMIN", "S01", "ADM-0012,INV-00000118", {"INV-00000118"}},
        {"S02", "S02", "INV-00000119,ADM-0012", {}},
        {"S02", "S01", "INV-00000119", {}, true},
        {"S01", "S01", "", {}},
    };
    TestServer server;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.who) + " for " + c.sale + ": " + c.invnos);
        const Caller caller = server.caller(c.who);
        const Reply reply = caller.call(
            "invdetailsapp", {{"isCustomer", "0"}, {"sale", c.sale}, {"invnos", c.invnos}});
        // A refusal also comes with status 200; only the body tells it apart.
        ASSERT_EQ(reply.status, 200);
        if (c.refused) {
            EXPECT_EQ(reply.body, authError);
            continue;
        }
        auto answer = parseObject(reply.body);
        ASSERT_TRUE(answer) << reply.body;
        auto groups = answer->getArray("invoicedetails");
        ASSERT_TRUE(groups);
        // Must stop the test on a mismatch, since the loop below indexes `answered` by group.
        ASSERT_EQ(column(groups, "invno"), c.answered);
        for (unsigned i = 0; i < groups->size(); ++i) {
            const std::string invno = c.answered[i];
            auto one = caller.list("invdetail", "invoicedetail",
                                   {{"isCustomer", "0"}, {"sale", c.sale}, {"invno", invno}});
            // Without this, two empty answers would count as equal.
            EXPECT_GT(one->size(), 0u) << invno;
            EXPECT_EQ(jsonText(groups->getObject(i)->getArray("invoicedetail")), jsonText(one))
                << invno;
        }
    }
}

TEST(InvoiceDetails, AtMostFiveHundredNumbers) {
    TestServer server;
    const Caller s01 = server.caller("S01");
    // Builds exactly `count` entries: numbers(3) gives "INV-00000119,X-1,X-2". Only the first is a
    // real invoice.
    auto numbers = [](int count) {
        std::string text = "INV-00000119";
        for (int i = 1; i < count; ++i)
            text += ",X-" + std::to_string(i);
        return text;
    };
    const Fields base = {{"isCustomer", "0"}, {"sale", "S01"}};
    Fields most = base;
    most.emplace_back("invnos", numbers(500));
    Fields over = base;
    over.emplace_back("invnos", numbers(501));
    const Reply taken = s01.call("invdetailsapp", most);
    EXPECT_EQ(taken.status, 200);
    EXPECT_NE(taken.body.find("INV-00000119"), std::string::npos);
    EXPECT_EQ(s01.call("invdetailsapp", over).status, 400);
    // A missing field is an error, whereas the empty text in the test above is a valid request for
    // nothing.
    EXPECT_EQ(s01.call("invdetailsapp", base).status, 400);
}

} // namespace
