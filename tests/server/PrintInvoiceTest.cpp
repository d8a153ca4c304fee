/*
 * Tests the printable invoice page and the tickets that open it. SetUp enters an invoice for S01
 * line by line through the API and turns it into P-1; a test then gets a ticket from printticket
 * and passes it to the page address. The tests check escaping and languages, the rounding of
 * amounts, and that a ticket is refused for another invoice, vendor, salesman or history flag. The
 * input lines must be sent before addnewinvoice, which answers with the new invoice's number.
 */
#include <gtest/gtest.h>

#include "TestServer.h"
#include "printing/PrintTicket.h"

namespace {

class PrintInvoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<TestServer>();
        s01 = server->caller("S01");
        admin = server->caller("ADMIN");
        // An invoice whose texts would be markup if they were not escaped.
        auto put = [this](const std::string& key, const std::string& line1,
                          const std::string& line2) {
            // On failure ASSERT_EQ returns without a value, so this lambda must return void; the
            // failure leaves the lambda, not SetUp.
            Reply reply = s01.call("addinputdata", {{"linekey", key},
                                                    {"line1", line1},
                                                    {"line2", line2},
                                                    {"sale", "S01"},
                                                    {"currency", "HKD"},
                                                    {"amount", "0"}});
            ASSERT_EQ(reply.status, 200) << reply.body;
        };
        // Fields are separated by ||. The second line sets a 10 percent discount and a charge of
        // 5, on which the totals in the first test rest.
        put("HD", "P-1||C0001||<script>alert(\"x\")</script> & Co's||1 <b>Road</b>",
            "0||10||5||0||0||<img src=x onerror=alert(1)> 5$");
        put("DT00001", "P-1||1||A0001||Pot <i>\"big\"</i>||A0001.JPG", "3||1234.5||0||0||PCS||0");
        ASSERT_EQ(
            s01.call("addnewinvoice", {{"isCustomer", "0"}, {"invamt", "0"}, {"sale", "S01"}}).body,
            "P-1");
    }

    // ADD_FAILURE records the error without returning, so it can be used in a function that has a
    // result. The empty string then makes page send no ticket.
    std::string ticketFor(const Caller& caller, const std::string& invno,
                          const std::string& history) {
        Reply reply = caller.call("printticket", {{"invno", invno}, {"history", history}});
        auto answer = parseObject(reply.body);
        if (!answer) {
            ADD_FAILURE() << "printticket answered " << reply.status << " " << reply.body;
            return {};
        }
        return answer->getValue<std::string>("ticket");
    }
    // The path holds invoice, vendor, salesman, history flag, an optional folder and the language.
    // The ticket is added as it stands, so a test can pass a broken one.
    Reply page(const std::string& path, const std::string& ticket) {
        return server->send(
            "GET", "/api/printinvoice/" + path + (ticket.empty() ? "" : "?ticket=" + ticket), "");
    }

    std::unique_ptr<TestServer> server;
    Caller s01;
    Caller admin;
};

TEST_F(PrintInvoiceTest, AGoodTicketOpensTheInvoiceWithEveryValueEscaped) {
    const std::string ticket = ticketFor(s01, "P-1", "0");
    Reply reply = page("P-1/10001/S01/0/tolv/en", ticket);
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.headers["Content-Type"], "text/html; charset=utf-8");
    EXPECT_EQ(reply.headers["Cache-Control"], "no-store");
    const std::string& body = reply.body;
    // By hand: 3 x 1234.50 = 3703.50, less 10 percent (370.35), plus 5.00, gives 3338.15. The
    // remark is entered with 5$ and must appear as 5%.
    for (const char* expected : {
             "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; Co&#39;s",
             "1 &lt;b&gt;Road&lt;/b&gt;",
             "Pot &lt;i&gt;&quot;big&quot;&lt;/i&gt;",
             "&lt;img src=x onerror=alert(1)&gt; 5%",
             ">3<",               // quantity
             ">HK$1,234.50<",     // price
             ">HK$3,703.50<",     // amount and subtotal
             ">-HK$370.35<",      // 10 % discount
             ">HK$5.00<",         // additional charge
             ">HK$3,338.15<",     // total
             "TOLV Trading Ltd.", // the company
             "(C0001)",
             "Invoice",
         })
        EXPECT_NE(body.find(expected), std::string::npos) << expected;
    // The whole page is searched, so its own markup can't use these tags either.
    for (const char* markup : {"<script", "<img src=x", "<b>", "<i>"})
        EXPECT_EQ(body.find(markup), std::string::npos) << markup;

    // The same ticket in each language; the vendor by account name too.
    for (const auto& [path, title] : std::vector<std::pair<std::string, std::string>>{
             {"P-1/10001/S01/0/tolv/tw", "發票"},
             {"P-1/10001/S01/0/tolv/cn", "发票"},
             {"P-1/TOLV/S01/0/tolv/xx", "Invoice"},
             {"P-1/10001/S01/0/en", "Invoice"},
         }) {
        // The ticket isn't tied to the language or folder, so one serves these paths. The unknown
        // language xx falls back to English.
        Reply localised = page(path, ticket);
        EXPECT_EQ(localised.status, 200) << path;
        EXPECT_NE(localised.body.find("<h2>" + title + "</h2>"), std::string::npos) << path;
    }

    // ADMIN prints any invoice of his vendor; a history ticket opens a settled invoice.
    EXPECT_EQ(page("P-1/10001/ADMIN/0/tolv/en", ticketFor(admin, "P-1", "0")).status, 200);
    Reply settled = page("INV-00000101/10001/S01/1/tolv/en", ticketFor(s01, "INV-00000101", "1"));
    EXPECT_EQ(settled.status, 200);
    EXPECT_NE(settled.body.find("A0061"), std::string::npos);
}

TEST_F(PrintInvoiceTest, AmountsAreRoundedToTheCurrencyAndAddUp) {
    struct Case {
        std::string invno;
        std::string footer;             // discount||discpct||addcharge||charpct||invamt
        std::vector<std::string> lines; // qty||price||discount||dealerdisc
        std::vector<std::string> shown; // in page order
        bool rounding;
    };
    // In P-2, 326.7 less 5 percent is 310.365, shown as 310.37, and the shown lines add up to
    // 663.54. P-3 takes 5 percent of that, 33.177, as 33.18, leaving 630.36. In P-4 three lines of
    // 1.005 show 1.01 each and add up to 3.03, while the unrounded sum 3.015 gives 3.02, so a
    // Rounding row of -0.01 closes the gap.
    const std::vector<Case> cases = {
        {"P-2",
         "0||0||0||0||0",
         {"1||119.76||5||0", "1||326.7||5||0", "1||252||5||0"},
         {">HK$113.77<", ">HK$310.37<", ">HK$239.40<", ">HK$663.54<", ">HK$663.54<"},
         false},
        {"P-3",
         "0||5||0||0||0",
         {"1||119.76||5||0", "1||326.7||5||0", "1||252||5||0"},
         {">HK$663.54<", ">-HK$33.18<", ">HK$630.36<"},
         false},
        {"P-4",
         "0||0||0||0||0",
         {"1||1.005||0||0", "1||1.005||0||0", "1||1.005||0||0"},
         {">HK$1.01<", ">HK$3.03<", "Rounding</th><td>-HK$0.01<", ">HK$3.02<"},
         true},
    };
    for (const Case& c : cases) {
        auto put = [&](const std::string& key, const std::string& line1, const std::string& line2) {
            return s01.call("addinputdata", {{"linekey", key},
                                             {"line1", line1},
                                             {"line2", line2},
                                             {"sale", "S01"},
                                             {"currency", "USD"},
                                             {"amount", "0"}});
        };
        // Clears whatever S01 still has entered, so that lines of an earlier invoice can't join
        // this one.
        s01.call("clearinputdata", {{"sale", "S01"}});
        ASSERT_EQ(put("HD", c.invno + "||C0001||Shop||Road", c.footer + "||").status, 200);
        for (std::size_t k = 0; k < c.lines.size(); ++k) {
            const std::string item = std::to_string(k + 1);
            ASSERT_EQ(put("DT0000" + item, c.invno + "||" + item + "||A000" + item + "||Item||",
                          c.lines[k] + "||PCS||0")
                          .status,
                      200);
        }
        // Numbers follow on from the P-1 of SetUp, so the cases must stay in this order.
        ASSERT_EQ(
            s01.call("addnewinvoice", {{"isCustomer", "0"}, {"invamt", "0"}, {"sale", "S01"}}).body,
            c.invno);
        s01.call("clearinputdata", {{"sale", "S01"}});

        // The vendor's currency (HKD), whatever the invoice's.
        const std::string body =
            page(c.invno + "/10001/S01/0/tolv/en", ticketFor(s01, c.invno, "0")).body;
        // Each search starts behind the last hit, which checks the order and lets P-2 ask for
        // 663.54 twice. After a miss the position stays, so later texts are still looked for.
        std::size_t from = 0;
        for (const std::string& text : c.shown) {
            const std::size_t at = body.find(text, from);
            EXPECT_NE(at, std::string::npos) << c.invno << " " << text;
            from = at == std::string::npos ? from : at + text.size();
        }
        EXPECT_EQ(body.find("Rounding") != std::string::npos, c.rounding) << c.invno;
    }
}

TEST_F(PrintInvoiceTest, EveryOtherRequestGets403AndAnEmptyPage) {
    const std::string good = ticketFor(s01, "P-1", "0");
    std::string flipped = good;
    // 0 becomes 1 and another character becomes 0, so the ticket is sure to differ.
    flipped.back() = flipped.back() == '0' ? '1' : '0';
    // This is the subject of the good ticket, so expired and forged are refused for their expiry
    // or key, not for their contents.
    const solk::PrintSubject subject{"10001", "S01", "P-1", "0"};
    const std::string key = server->storage().keepSetting("print_ticket_key", "unused");
    const std::string expired = solk::PrintTicket(key).issue(subject, solk::PrintTicket::now() - 1);
    const std::string forged =
        solk::PrintTicket(std::string(64, 'k')).issue(subject, solk::PrintTicket::now() + 600);

    struct Case {
        const char* label;
        std::string path;
        std::string ticket;
    };
    const std::vector<Case> cases = {
        {"no ticket", "P-1/10001/S01/0/tolv/en", ""},
        {"not a ticket", "P-1/10001/S01/0/tolv/en", "garbage"},
        {"altered signature", "P-1/10001/S01/0/tolv/en", flipped},
        {"expired", "P-1/10001/S01/0/tolv/en", expired},
        {"another key", "P-1/10001/S01/0/tolv/en", forged},
        {"another invoice's ticket", "P-1/10001/S01/0/tolv/en",
         ticketFor(s01, "INV-00000118", "0")},
        {"another salesman in the address", "P-1/10001/S02/0/tolv/en", good},
        {"another history flag", "P-1/10001/S01/1/tolv/en", good},
        {"another vendor", "P-1/20001/S01/0/other/en", good},
        {"a history ticket for the list", "INV-00000101/10001/S01/0/tolv/en",
         ticketFor(s01, "INV-00000101", "1")},
    };
    for (const Case& c : cases) {
        Reply reply = page(c.path, c.ticket);
        EXPECT_EQ(reply.status, 403) << c.label;
        EXPECT_TRUE(reply.body.empty()) << c.label;
    }
    // Equal length behind the dot shows that the ticket made here is shaped like the server's own,
    // so its refusal isn't due to a malformed signature.
    EXPECT_EQ(expired.substr(expired.find('.')).size(), good.substr(good.find('.')).size());

    // No ticket for what the caller may not print.
    EXPECT_EQ(s01.call("printticket", {{"invno", "P-1"}, {"history", "1"}}).status, 404);
    // An invoice S01 may not print gets the same 404 as one that isn't in the history, while a
    // flag other than 0 or 1 is a bad request.
    EXPECT_EQ(s01.call("printticket", {{"invno", "ADM-0012"}, {"history", "0"}}).status, 404);
    EXPECT_EQ(s01.call("printticket", {{"invno", "P-1"}, {"history", "2"}}).status, 400);
}

} // namespace
