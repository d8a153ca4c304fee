/*
 * Tests the server's cart and invoice commands through their replies, with some checks made
 * directly on its storage. The usual path is that putLine fills a salesman's cart with an HD
 * header line and DT item lines, settleCart turns the cart into an invoice, and header, lines and
 * series read the result back. Settling leaves the cart filled, so clearCart has to come before an
 * unrelated order. CartMigration needs no server and works on a database file of its own. The
 * later tests move, edit, search and copy invoices that the demo data already holds.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include <Poco/Data/Session.h>

#include "TestServer.h"
#include "common/OrderRules.h"
#include "seed/DemoSeed.h"

namespace {

using Poco::JSON::Array;
using Poco::JSON::Object;

// Compared as a reply body: a caller who names a salesman he may not act for, or lacks the right
// for a command, gets this text instead of a status object.
const std::string authError = "Authentication error";
const std::string ok = R"({"status":"1"})";
// The answer to a request that is allowed and well formed but finds nothing to change, such as
// deleting a cart key that is absent or settling an invoice that is settled already.
const std::string none = R"({"status":"0"})";

// gtest builds a new fixture object for each TEST_F, so SetUp gives every test its own server
// object and its own set of callers.
class OrdersTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<TestServer>();
        for (const char* sale : {"ADMIN", "S01", "S02"})
            callers[sale] = server->caller(sale);
        // This caller belongs to another vendor, where his salesman number is S01 as well. He
        // needs a map key of his own, or he would replace the S01 set up above.
        callers["OTHER"] = server->otherCaller();
    }

    // operator[] adds an empty Caller for a name that SetUp did not enter, so a mistyped name does
    // not fail here but in the call made with it.
    const Caller& as(const std::string& who) { return callers[who]; }

    // Fields are joined by "||". For HD, line1 holds invoice number, customer code, name and
    // address, and line2 holds discount, discount percent, charge, charge percent, one more field
    // and the remark. For a DT key, line1 holds invoice number, item number, item code, name and
    // image, and line2 holds quantity, price, discount percent, dealer discount percent, unit and
    // amount.
    Reply putLine(const std::string& who, const std::string& key, const std::string& line1,
                  const std::string& line2, const std::string& currency = "") {
        // The amount field goes out as 0 for every line, so a total read back later cannot have
        // come from it.
        return as(who).call("addinputdata", {{"linekey", key},
                                             {"line1", line1},
                                             {"line2", line2},
                                             {"sale", who},
                                             {"currency", currency},
                                             {"amount", "0"}});
    }
    // The body has the form "lines:total", for example 2:34.5. The HD line is not counted, so an
    // empty cart and a cleared one give 0:0.
    std::string count(const std::string& who) {
        return as(who).call("inputdatacount", {{"sale", who}}).body;
    }
    // The fields in more are appended to the usual ones, which is how tests add a settlekey or an
    // invdate. On success the reply body is the bare invoice number, not a JSON object.
    Reply settleCart(const std::string& who, const Fields& more = {}) {
        Fields fields{{"isCustomer", "0"}, {"invamt", "0"}, {"sale", who}};
        fields.insert(fields.end(), more.begin(), more.end());
        return as(who).call("addnewinvoice", fields);
    }
    void clearCart(const std::string& who) {
        EXPECT_EQ(as(who).call("clearinputdata", {{"sale", who}}).body, ok);
    }

    // The list as the application asks for it: Normal, Customer, Deleted or Settled.
    Array::Ptr invoices(const std::string& who, const std::string& list,
                        const std::string& sale = "") {
        // Each list is a fixed combination of four flags. A name outside these four makes flags.at
        // throw std::out_of_range, which gtest reports as a failed test.
        const std::map<std::string, Fields> flags = {
            {"Normal", {{"deleted", "0"}, {"settled", "0"}, {"normal", "1"}, {"isCustomer", "0"}}},
            {"Customer",
             {{"deleted", "0"}, {"settled", "0"}, {"normal", "1"}, {"isCustomer", "1"}}},
            {"Deleted", {{"deleted", "1"}, {"settled", "0"}, {"normal", "0"}, {"isCustomer", "0"}}},
            {"Settled", {{"deleted", "0"}, {"settled", "1"}, {"normal", "0"}, {"isCustomer", "0"}}},
        };
        // Without a sale the caller asks for himself. ADMIN can pass a salesman's number to get
        // that salesman's list instead.
        Fields fields{{"sale", sale.empty() ? who : sale}};
        for (const auto& f : flags.at(list))
            fields.push_back(f);
        return as(who).list("invheaderapp", "invoiceheader", fields);
    }
    // A set is sorted, which std::includes relies on further down, and it drops duplicates. Tests
    // that count invoices therefore use the size of the array and not of this set.
    std::set<std::string> numbers(const Array::Ptr& headers) {
        auto values = column(headers, "invno");
        return {values.begin(), values.end()};
    }
    // Searches one list only, so a null result means that the invoice is not in that list; it may
    // still exist in another state. Callers must check for null before reading fields.
    Object::Ptr header(const std::string& who, const std::string& list, const std::string& invno) {
        auto all = invoices(who, list);
        for (unsigned i = 0; i < all->size(); ++i)
            if (all->getObject(i)->getValue<std::string>("invno") == invno)
                return all->getObject(i);
        return nullptr;
    }
    Array::Ptr lines(const std::string& who, const std::string& invno) {
        return as(who).list("invdetail", "invoicedetail",
                            {{"isCustomer", "0"}, {"sale", who}, {"invno", invno}});
    }
    // fields is taken by value because the sale is put in front of it here. OTHER has to be sent
    // as S01, his number at his own vendor, since "OTHER" is just a key of the callers map.
    Array::Ptr history(const std::string& who, const std::string& command, Fields fields) {
        fields.insert(fields.begin(), {"sale", who == "OTHER" ? "S01" : who});
        return as(who).list(command, "invoiceheader", fields);
    }
    // Gives the last number the salesman's series has reached, not the next free one: after T-7 is
    // made it reads T-7. A reply that does not parse as an object gives an empty string.
    std::string series(const std::string& who) {
        auto s =
            parseObject(as(who).call("getsysnumber", {{"sale", who}, {"custid", "0000000"}}).body);
        return s ? s->getValue<std::string>("saleinvoiceno") : std::string();
    }

    // Declared before callers, so it is destroyed after them.
    std::unique_ptr<TestServer> server;
    std::map<std::string, Caller> callers;
};

// A settle sent again under its key answers the invoice it made, also once the cart is gone or
// holds the next order; a new key over the same lines makes a new invoice.
TEST_F(OrdersTest, SettleKeyMakesItsInvoiceOnce) {
    // Puts a header and one item line of 2 × 10 in S01's cart. An ASSERT inside a lambda leaves
    // just the lambda, so after a failure here the test itself still runs on.
    const auto fill = [&](const std::string& inv) {
        ASSERT_EQ(putLine("S01", "HD", inv + "||C0001||Kowloon Kitchen||", "0||0||0||0||0||").body,
                  ok);
        ASSERT_EQ(putLine("S01", "DT00001", inv + "||1||A0001||Pot||", "2||10||0||0||PCS||20").body,
                  ok);
    };
    const std::size_t before = invoices("S01", "Normal")->size();
    fill("SK-1");
    const std::string first = settleCart("S01", {{"settlekey", "key-one"}}).body;
    ASSERT_EQ(first, "SK-1");
    // The cart is still filled at this point, so this checks a plain retry; the call after
    // clearCart shows that the answer does not depend on the cart.
    EXPECT_EQ(settleCart("S01", {{"settlekey", "key-one"}}).body, first);
    clearCart("S01");
    EXPECT_EQ(settleCart("S01", {{"settlekey", "key-one"}}).body, first)
        << "the key answers after the cart was emptied";
    // Number and lines are the same as in the first order, so the server can recognise the cart by
    // its content even though the key is new.
    fill("SK-1");
    EXPECT_EQ(settleCart("S01", {{"settlekey", "key-again"}}).body, first)
        << "the same cart under a new key (the answer was lost) is the same order";
    clearCart("S01");
    fill("SK-2");
    const Reply second = settleCart("S01", {{"settlekey", "key-two"}});
    ASSERT_EQ(second.status, 200);
    EXPECT_EQ(second.body, "SK-2");
    // The cart now holds SK-2, so an answer taken from the cart would be wrong: each old key must
    // still lead to SK-1.
    EXPECT_EQ(settleCart("S01", {{"settlekey", "key-one"}}).body, first);
    EXPECT_EQ(settleCart("S01", {{"settlekey", "key-again"}}).body, first);
    // S01 has sent seven settles by now, and they made two invoices, SK-1 and SK-2.
    EXPECT_EQ(invoices("S01", "Normal")->size(), before + 2);
    EXPECT_EQ(lines("S01", second.body)->size(), 1u);
    // Keys are the salesman's own: another salesman's same key makes his own invoice.
    ASSERT_EQ(putLine("S02", "HD", "SK-9||C0013||Shop||", "0||0||0||0||0||").body, ok);
    ASSERT_EQ(putLine("S02", "DT00001", "SK-9||1||A0001||Pot||", "1||10||0||0||PCS||10").body, ok);
    EXPECT_EQ(settleCart("S02", {{"settlekey", "key-one"}}).body, "SK-9");
    // S01's cart still holds SK-2, so this 400 is for the key of 65 characters and not for an
    // empty cart.
    EXPECT_EQ(settleCart("S01", {{"settlekey", std::string(65, 'k')}}).status, 400);
}

TEST_F(OrdersTest, CartLinesAreReplacedByKeyAndCounted) {
    const std::string inv = "00000001";
    ASSERT_EQ(putLine("S02", "HD", inv + "||C0013||Old Name||", "0||0||0||0||0||", "HKD").body, ok);
    // A second HD line replaces the first one whole, with its name, address, remark and currency.
    // The cart must not end up with two headers.
    ASSERT_EQ(putLine("S02", "HD", inv + "||C0013||A$2FB$3AC||Shop 3, G$2FF",
                      "0||0||0||0||0||10$ off", "USD")
                  .body,
              ok);
    ASSERT_EQ(
        putLine("S02", "DT00001", inv + "||1||A0001||Pot||A0001.JPG", "2||10||0||0||PCS||20").body,
        ok);
    // 1 × 5 less the 10 % dealer discount in the fourth field gives 4.5.
    ASSERT_EQ(putLine("S02", "DT00002", inv + "||2||A0002||Pan||", "1||5||0||10||BOX||4.5").body,
              ok);
    // The same key again with quantity 3 replaces the line of quantity 2, so 30 counts and not 20
    // + 30.
    ASSERT_EQ(
        putLine("S02", "DT00001", inv + "||1||A0001||Pot||A0001.JPG", "3||10||0||0||PCS||30").body,
        ok);
    ASSERT_EQ(
        putLine("S02", "DT123456", inv + "||123456||A0003||Cup||", "1||0.5||0||0||PCS||0.5").body,
        ok);

    auto cart = as("S02").list("inputdataapp", "inputdata", {{"sale", "S02"}});
    // HD comes first and the items follow by number. DT00001 stays ahead of DT00002 although it
    // was written again after it, and a six digit item number is accepted too.
    EXPECT_EQ(column(cart, "linekey"),
              (std::vector<std::string>{"HD", "DT00001", "DT00002", "DT123456"}));
    // Texts come back as they were sent, escapes and "$" included.
    EXPECT_EQ(cart->getObject(0)->getValue<std::string>("line1"),
              inv + "||C0013||A$2FB$3AC||Shop 3, G$2FF");
    EXPECT_EQ(cart->getObject(0)->getValue<std::string>("line2"), "0||0||0||0||0||10$ off");
    EXPECT_EQ(cart->getObject(0)->getValue<std::string>("currency"), "USD");
    EXPECT_EQ(cart->getObject(1)->getValue<std::string>("line2"), "3||10||0||0||PCS||30");
    // Item lines only, amounts by the line rule: 30 + 4.5 + 0.5.
    EXPECT_EQ(count("S02"), "3:35");

    EXPECT_EQ(as("S02").call("deleteinputdata", {{"sale", "S02"}, {"linekey", "DT123456"}}).body,
              ok);
    EXPECT_EQ(as("S02").call("deleteinputdata", {{"sale", "S02"}, {"linekey", "DT00009"}}).body,
              none);
    // 35 less the deleted 0.5. The delete that answered none must not have changed the cart.
    EXPECT_EQ(count("S02"), "2:34.5");

    struct Bad {
        const char* label;
        std::string key, line1, line2;
    };
    // Each row has one flaw, so a refusal can be put down to it. The closing "||" matters:
    // "1||A||B||" ends in an empty image field, which is valid, while "3||A||B" has no image field
    // and is refused.
    const std::vector<Bad> bad = {
        {"unknown key", "XX", inv + "||1||A||B||", "1||1||0||0||PCS||1"},
        {"short item number", "DT12", inv + "||12||A||B||", "1||1||0||0||PCS||1"},
        {"quantity not a number", "DT00003", inv + "||3||A||B||", "two||1||0||0||PCS||1"},
        {"price infinite", "DT00003", inv + "||3||A||B||", "1||inf||0||0||PCS||1"},
        {"item line without its image", "DT00003", inv + "||3||A||B", "1||1||0||0||PCS||1"},
        {"item number not a number", "DT00003", inv + "||x||A||B||", "1||1||0||0||PCS||1"},
        {"header discount not a number", "HD", inv + "||C1||N||", "5%||0||0||0||0||"},
        {"header with too few fields", "HD", inv + "||C1", "0||0||0||0||0||"},
    };
    for (const Bad& b : bad) {
        Reply reply = putLine("S02", b.key, b.line1, b.line2);
        EXPECT_EQ(reply.status, 400) << b.label;
        EXPECT_FALSE(reply.body.empty()) << b.label;
    }
    // The refused DT00003 lines would have raised the count, and the refused HD lines would have
    // replaced the header, so both are checked after the loop.
    EXPECT_EQ(count("S02"), "2:34.5");
    EXPECT_EQ(parseObject(as("S02").call("inputdataapp", {{"sale", "S02"}}).body)
                  ->getArray("inputdata")
                  ->getObject(0)
                  ->getValue<std::string>("line1"),
              inv + "||C0013||A$2FB$3AC||Shop 3, G$2FF");

    clearCart("S02");
    EXPECT_EQ(count("S02"), "0:0");
    EXPECT_EQ(as("S02").list("inputdataapp", "inputdata", {{"sale", "S02"}})->size(), 0u);
}

TEST_F(OrdersTest, ALineKeepsItsKeyWhenTheInvoiceNumberChanges) {
    ASSERT_EQ(putLine("ADMIN", "HD", "K-1||C0003||Tai Po||", "0||0||0||0||0||").body, ok);
    ASSERT_EQ(putLine("ADMIN", "DT00001", "K-1||1||A0001||Pot||", "1||100||0||0||PCS||100").body,
              ok);
    ASSERT_EQ(putLine("ADMIN", "DT00002", "K-1||2||A0002||Pan||", "1||350||0||0||PCS||350").body,
              ok);
    // The number under entry moves on while the cart keeps its lines; an edit replaces its line.
    ASSERT_EQ(putLine("ADMIN", "HD", "K-2||C0003||Tai Po||", "0||0||0||0||0||").body, ok);
    ASSERT_EQ(putLine("ADMIN", "DT00001", "K-2||1||A0001||Pot||", "2||100||0||0||PCS||200").body,
              ok);

    auto cart = as("ADMIN").list("inputdataapp", "inputdata", {{"sale", "ADMIN"}});
    EXPECT_EQ(column(cart, "linekey"), (std::vector<std::string>{"HD", "DT00001", "DT00002"}));
    EXPECT_EQ(cart->getObject(0)->getValue<std::string>("line1"), "K-2||C0003||Tai Po||");
    // 2 × 100 for the edited line plus 350 for the untouched one. Had the line under K-1 stayed
    // beside its edit, this would read 3:650.
    EXPECT_EQ(count("ADMIN"), "2:550");

    // The number comes from the HD line. DT00002 still carries K-1 in its line1, yet it must land
    // in invoice K-2 with the other item.
    EXPECT_EQ(settleCart("ADMIN").body, "K-2");
    EXPECT_EQ(lines("ADMIN", "K-2")->size(), 2u);
    EXPECT_EQ(header("ADMIN", "Normal", "K-2")->getValue<double>("invamt"), 550);
    EXPECT_EQ(settleCart("ADMIN").body, "K-2") << "the same cart makes no second invoice";
    EXPECT_EQ(as("ADMIN").call("deleteinputdata", {{"sale", "ADMIN"}, {"linekey", "DT00001"}}).body,
              ok);
    // Settling made the invoice but left the cart as it was, so its lines can still be deleted one
    // by one: 550 less 200 leaves 350.
    EXPECT_EQ(count("ADMIN"), "1:350");
    clearCart("ADMIN");
    EXPECT_EQ(count("ADMIN"), "0:0");
}

// A database written before the cart was keyed per salesman and key.
TEST(CartMigration, LinesSharingAKeyMergeIntoTheLastWritten) {
    // mkdtemp writes the real directory name over the X characters, so it needs a string that can
    // be changed and that the file path is built from afterwards.
    std::string dir = (std::filesystem::temp_directory_path() / "solk-cart-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(dir.data()));
    // Removes the directory also when an ASSERT ends the test early. It is created before storage
    // and so destroyed after it, which means the storage object is gone before its file is
    // deleted.
    struct Removed {
        std::string dir;
        ~Removed() { std::filesystem::remove_all(dir); }
    } removed{dir};
    const std::string file = dir + "/solk.db";
    auto storage = solk::Storage::openSqlite(file);
    storage->migrate(3); // the schema whose cart lines were keyed by invoice number too
    {
        // The rows are written with plain SQL because putInputLine works on the newest schema. The
        // enclosing block ends this session before the migration starts.
        Poco::Data::Session db("SQLite", file);
        struct Row {
            std::string vendor, saleman, invno, linekey, line1, line2;
            double amount;
            int seq;
        };
        // S01 of vendor 10001 has HD and DT00001 under both K-1 and K-2, where the higher seq is
        // the later one. The last two rows share a key with his, but belong to another salesman or
        // another vendor and must not be merged with them.
        const std::vector<Row> rows = {
            {"10001", "S01", "K-1", "HD", "K-1||C1||Old||", "0||0||0||0||0||", 0, 1},
            {"10001", "S01", "K-1", "DT00001", "K-1||1||A||Pot||", "1||100||0||0||PCS||100", 100,
             2},
            {"10001", "S01", "K-1", "DT00002", "K-1||2||B||Pan||", "1||350||0||0||PCS||350", 350,
             3},
            {"10001", "S01", "K-2", "HD", "K-2||C1||New||", "0||0||0||0||0||", 0, 4},
            {"10001", "S01", "K-2", "DT00001", "K-2||1||A||Pot||", "2||100||0||0||PCS||200", 200,
             5},
            {"10001", "S02", "K-1", "DT00001", "K-1||1||A||Pot||", "1||5||0||0||PCS||5", 5, 1},
            {"20001", "S01", "K-1", "DT00001", "K-1||1||A||Pot||", "1||7||0||0||PCS||7", 7, 1},
        };
        // use() binds by reference, so the values must live until now runs the statement. r is the
        // loop's own copy of the row and does.
        for (Row r : rows)
            db << "INSERT INTO input_data (vendor, saleman, invno, linekey, line1, line2, amount,"
                  " seq) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                Poco::Data::Keywords::use(r.vendor), Poco::Data::Keywords::use(r.saleman),
                Poco::Data::Keywords::use(r.invno), Poco::Data::Keywords::use(r.linekey),
                Poco::Data::Keywords::use(r.line1), Poco::Data::Keywords::use(r.line2),
                Poco::Data::Keywords::use(r.amount), Poco::Data::Keywords::use(r.seq),
                Poco::Data::Keywords::now;
    }
    storage->migrate();
    EXPECT_EQ(storage->schemaVersion(), solk::Storage::latestSchemaVersion());

    // Lists the cart as "key line1" strings and adds the sum of the amounts as a last entry, so
    // one comparison covers order, content and total. The cast to int loses nothing, as the
    // amounts used here are whole.
    auto keys = [&](const std::string& vendor, const std::string& saleman) {
        std::vector<std::string> result;
        double sum = 0;
        for (const solk::InputLine& l : storage->orders().inputLines(vendor, saleman)) {
            result.push_back(l.linekey + " " + l.line1);
            sum += l.amount;
        }
        result.push_back(std::to_string(static_cast<int>(sum)));
        return result;
    };
    // HD and DT00001 survive from K-2 with seq 4 and 5. DT00002 existed under K-1 alone and must
    // be kept, although its seq of 3 is lower than theirs. The sum is 0 + 200 + 350 = 550.
    EXPECT_EQ(keys("10001", "S01"),
              (std::vector<std::string>{"HD K-2||C1||New||", "DT00001 K-2||1||A||Pot||",
                                        "DT00002 K-1||2||B||Pan||", "550"}));
    EXPECT_EQ(keys("10001", "S02"), (std::vector<std::string>{"DT00001 K-1||1||A||Pot||", "5"}));
    EXPECT_EQ(keys("20001", "S01"), (std::vector<std::string>{"DT00001 K-1||1||A||Pot||", "7"}));

    // After the move a line under yet another number still replaces its key.
    solk::InputLine edit{"S01", "K-3", "DT00002", "K-3||2||B||Pan||", "2||350||0||0||PCS||700",
                         "",    700};
    storage->orders().putInputLine("10001", edit);
    // Four entries are three lines and the sum, so K-3 replaced DT00002 instead of adding to it:
    // 200 + 700 = 900.
    EXPECT_EQ(keys("10001", "S01").size(), 4u);
    EXPECT_EQ(keys("10001", "S01").back(), "900");
}

TEST_F(OrdersTest, SettlingACartMakesAnInvoiceWithTheServersAmounts) {
    // amount is what the server must work out. With price 12.5, quantity 3, dealer discount 5 and
    // discount 10, it is 37.5, then 35.625 after 5 %, then 32.0625 after 10 %.
    struct Line {
        std::string price, qty, dealerdisc, discount;
        double amount;
    };
    struct Case {
        std::string footer; // discount||discpct||addcharge||charpct
        std::vector<Line> lines;
        double invamt;
    };
    // Row one is 1000 - 50 + 20 = 970 and row two is 1000 - 30 + 100 = 1070. In row three the 10 %
    // discount takes the place of the 30, so 1000 - 100 + 15 = 915. Row six sums to 68.07, and
    // both percentages are taken from that sum: 68.07 - 6.807 + 3.4035 = 64.6665.
    const std::vector<Case> cases = {
        {"0||5||20||0", {{"10", "100", "0", "0", 1000}}, 970},
        {"30||0||0||10", {{"10", "100", "0", "0", 1000}}, 1070},
        {"30||10||15||0", {{"10", "100", "0", "0", 1000}}, 915},
        {"0||0||0||0", {{"12.5", "3", "5", "10", 32.0625}}, 32.0625},
        {"0||0||0||0", {{"0.1", "3", "0", "0", 0.3}}, 0.3},
        {"0||10||0||5", {{"19.99", "3", "0", "0", 59.97}, {"4.5", "2", "10", "0", 8.1}}, 64.6665},
        {"0||0||0||0", {{"326.7", "1", "0", "5", 310.365}}, 310.365},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const std::string invno = "T-" + std::to_string(i + 1);
        ASSERT_EQ(putLine("S02", "HD", invno + "||C0013||A$2FB$3AC||Shop 3, G$2FF",
                          c.footer + "||0||Call first, 10$ off", "USD")
                      .body,
                  ok);
        // Keys with a gap: the invoice numbers its lines 1, 2, ...
        for (std::size_t k = 0; k < c.lines.size(); ++k) {
            const Line& l = c.lines[k];
            // Gives 3 for the first line and 7 for the second. No case has more than two lines, so
            // the item stays one digit and the keys become DT00003 and DT00007.
            const std::string item = std::to_string(3 + 4 * k);
            // The 999 in the amount field is wrong for each line here, so the amounts checked
            // below show that the server works them out itself.
            ASSERT_EQ(putLine("S02", "DT0000" + item,
                              invno + "||" + item + "||A000" + item + "||Item " + item + "||",
                              l.qty + "||" + l.price + "||" + l.discount + "||" + l.dealerdisc +
                                  "||PCS||999")
                          .body,
                      ok);
        }
        Reply made = settleCart("S02");
        ASSERT_EQ(made.status, 200) << made.body;
        EXPECT_EQ(made.body, invno) << "the number wished for is free";
        clearCart("S02");

        auto h = header("S02", "Normal", invno);
        ASSERT_TRUE(h) << invno;
        // The comparison is exact, so the server has to round: 0.1 × 3 is 0.30000000000000004 in
        // doubles, while the case expects 0.3.
        EXPECT_EQ(h->getValue<double>("invamt"), c.invamt) << invno;
        EXPECT_EQ(h->getValue<std::string>("arno"), "C0013");
        EXPECT_EQ(h->getValue<std::string>("arname"), "A$2FB$3AC");
        // In the remark a "$" comes back from the invoice list as "%", while the name above keeps
        // its "$2F" and "$3A" as sent. The cart itself would still return the remark with its "$".
        EXPECT_EQ(h->getValue<std::string>("remark"), "Call first, 10% off");
        EXPECT_EQ(h->getValue<std::string>("currency"), "USD");
        EXPECT_EQ(h->getValue<std::string>("invdate"), solk::localDate(0));
        // The cart sent the customer code C0013 and no customerid, so this value has to be found
        // by the server.
        EXPECT_EQ(h->getValue<std::string>("customerid"), "0000113");
        EXPECT_EQ(h->getValue<std::string>("saleman"), "S02");
        auto got = lines("S02", invno);
        ASSERT_EQ(got->size(), c.lines.size());
        for (unsigned k = 0; k < got->size(); ++k) {
            // The cart keys were 3 and 7, but the invoice counts its lines from 1 without a gap.
            EXPECT_EQ(got->getObject(k)->getValue<int>("itemno"), static_cast<int>(k + 1));
            EXPECT_EQ(got->getObject(k)->getValue<double>("amount"), c.lines[k].amount) << invno;
        }
    }
    EXPECT_EQ(series("S02"), "T-7") << "the number series follows the invoices made";
}

TEST_F(OrdersTest, ARepeatedSettleMakesNoSecondInvoice) {
    const std::string wished = "INV-00000121";
    const auto before = invoices("S01", "Normal")->size();
    ASSERT_EQ(putLine("S01", "HD", wished + "||C0001||Kowloon Kitchen||", "0||0||0||0||0||").body,
              ok);
    ASSERT_EQ(putLine("S01", "DT00001", wished + "||1||A0001||Pot||", "1||10||0||0||PCS||10").body,
              ok);

    // The first answer was lost; the retry gets the same number.
    EXPECT_EQ(settleCart("S01").body, wished);
    // The cart is unchanged since the first settle, and no settlekey is sent, so the server must
    // recognise the order by the cart alone.
    EXPECT_EQ(settleCart("S01").body, wished);
    EXPECT_EQ(invoices("S01", "Normal")->size(), before + 1);
    EXPECT_EQ(series("S01"), wished);

    clearCart("S01");
    // With nothing in the cart there is no order to match against the last one, so this is refused
    // and does not repeat the earlier number.
    Reply empty = settleCart("S01");
    EXPECT_EQ(empty.status, 400);
    EXPECT_EQ(invoices("S01", "Normal")->size(), before + 1);

    // A cart still carrying the number used gets the next free one.
    ASSERT_EQ(putLine("S01", "HD", wished + "||C0001||Kowloon Kitchen||", "0||0||0||0||0||").body,
              ok);
    ASSERT_EQ(putLine("S01", "DT00001", wished + "||1||A0002||Pan||", "2||10||0||0||PCS||20").body,
              ok);
    // The number is the same as before but the line differs, A0002 twice instead of A0001 once.
    // This is a new order, and as INV-00000121 is taken it gets the number after it.
    EXPECT_EQ(settleCart("S01").body, "INV-00000122");
    EXPECT_EQ(series("S01"), "INV-00000122");
    clearCart("S01");

    // Item lines without a header line make no invoice.
    ASSERT_EQ(putLine("S01", "DT00001", "X||1||A0002||Pan||", "2||10||0||0||PCS||20").body, ok);
    EXPECT_EQ(settleCart("S01").status, 400);
    clearCart("S01");
    EXPECT_EQ(invoices("S01", "Normal")->size(), before + 2);
}

TEST_F(OrdersTest, AFailureMidwayLeavesNothing) {
    // A second connection to the same file makes the second line's insert fail.
    Poco::Data::Session db("SQLite", (server->directory() / "solk.db").string());
    // The trigger is stored in the database file, so it also fires for inserts made by the
    // server's connection. It refuses the second of three lines, when part of the invoice may
    // already be written.
    db << "CREATE TRIGGER refuse_line BEFORE INSERT ON invoice_lines WHEN NEW.inno = 'BOOM'"
          " BEGIN SELECT RAISE(ABORT, 'refused'); END",
        Poco::Data::Keywords::now;

    const std::string before = series("S02");
    ASSERT_EQ(putLine("S02", "HD", "F-1||C0013||Sai Kung||", "0||0||0||0||0||").body, ok);
    ASSERT_EQ(putLine("S02", "DT00001", "F-1||1||A0001||Pot||", "1||10||0||0||PCS||10").body, ok);
    ASSERT_EQ(putLine("S02", "DT00002", "F-1||2||BOOM||Bad||", "1||10||0||0||PCS||10").body, ok);
    ASSERT_EQ(putLine("S02", "DT00003", "F-1||3||A0003||Cup||", "1||10||0||0||PCS||10").body, ok);

    Reply failed = settleCart("S02");
    EXPECT_EQ(failed.status, 500);
    // Asks the storage directly as well as the list, so an invoice that was left behind but is in
    // none of the shown states would be noticed too.
    EXPECT_FALSE(server->storage().orders().invoice({"10001", ""}, "F-1"));
    EXPECT_FALSE(header("S02", "Normal", "F-1"));
    EXPECT_EQ(series("S02"), before);
    // All three lines of 10 are still in the cart, which is what lets the salesman try again after
    // the failure.
    EXPECT_EQ(count("S02"), "3:30");

    db << "DROP TRIGGER refuse_line", Poco::Data::Keywords::now;
    // F-1 is free again because nothing of the failed attempt was kept. Otherwise the retry would
    // get another number.
    EXPECT_EQ(settleCart("S02").body, "F-1") << "the failed attempt left no trace of the cart";
    EXPECT_EQ(lines("S02", "F-1")->size(), 3u);
    clearCart("S02");
}

TEST_F(OrdersTest, EachSalesmanReachesOnlyHisOwnAndHisVendorsInvoices) {
    for (const char* list : {"Normal", "Customer", "Deleted", "Settled"}) {
        // Runs over all four lists, since each has its own flags and a missing limit on the
        // salesman could show in just one of them.
        for (const auto& saleman : column(invoices("S01", list), "saleman"))
            EXPECT_EQ(saleman, "S01") << list;
        // ADMIN sees S01's and more; nobody sees the other vendor's.
        const auto mine = numbers(invoices("S01", list));
        const auto all = numbers(invoices("ADMIN", list));
        // std::includes needs both ranges sorted, which the sets from numbers are. The check after
        // it asks for strictly more, so ADMIN's list cannot simply be a copy of S01's.
        EXPECT_TRUE(std::includes(all.begin(), all.end(), mine.begin(), mine.end())) << list;
        EXPECT_GT(all.size(), mine.size()) << list;
        for (const char* who : {"ADMIN", "S01"})
            for (const auto& name : column(invoices(who, list), "arname"))
                EXPECT_NE(name, "Secret Customer");
    }
    // The same salesman number and invoice number at the other vendor.
    EXPECT_EQ(
        column(history("OTHER", "invhistoryinvnoapp", {{"days", "0"}, {"text", ""}}), "arname"),
        std::vector<std::string>{"Secret Customer"});
    // INV-00000101 exists at both vendors under salesman S01. The three item codes show that the
    // lines of S01's own vendor are returned and not mixed with the other's.
    auto tolv = as("S01").list("invhistorydetail", "invoicedetail",
                               {{"isCustomer", "0"}, {"sale", "S01"}, {"invno", "INV-00000101"}});
    EXPECT_EQ(column(tolv, "inno"), (std::vector<std::string>{"A0061", "A0062", "A0063"}));

    // S02 names S01: refused. S02 names himself: S01's invoice is out of reach.
    for (const auto& [command, fields] : std::vector<std::pair<std::string, Fields>>{
             {"inputdataapp", {{"sale", "S01"}}},
             {"clearinputdata", {{"sale", "S01"}}},
             {"invheaderapp",
              {{"sale", "S01"},
               {"deleted", "0"},
               {"settled", "0"},
               {"normal", "1"},
               {"isCustomer", "0"}}},
             {"settleoneinvoice",
              {{"settled", "0"}, {"isCustomer", "0"}, {"sale", "S01"}, {"invno", "INV-00000118"}}},
         })
        EXPECT_EQ(as("S02").call(command, fields).body, authError) << command;
    const std::string s01Invoice = "INV-00000118";
    EXPECT_EQ(
        as("S02")
            .call("settleoneinvoice",
                  {{"settled", "0"}, {"isCustomer", "0"}, {"sale", "S02"}, {"invno", s01Invoice}})
            .body,
        none);
    // Here S02 truthfully names himself, so the caller check passes and it is the invoice lookup
    // that must fail. The answer is none and not the authentication error.
    EXPECT_EQ(as("S02")
                  .call("addinvoicedetail", {{"sale", "S02"},
                                             {"deleted", "0"},
                                             {"isCustomer", "0"},
                                             {"settled", "0"},
                                             {"line1", s01Invoice + "||1||A0001||Pot||"},
                                             {"line2", "0||0||1||1||PCS||1"}})
                  .body,
              none);
    // Would rename the customer to "Taken" if it got through. Unlike the cart's HD line, this
    // line1 has the date as its second field.
    EXPECT_EQ(as("S02")
                  .call("addinvheader", {{"sale", "S02"},
                                         {"deleted", "0"},
                                         {"isCustomer", "0"},
                                         {"settled", "0"},
                                         {"line1", s01Invoice + "||2020-01-01||C1||Taken||"},
                                         {"line2", "0||0||0||0||0||"},
                                         {"currency", "HKD"}})
                  .body,
              none);
    // Reading an invoice out of reach gives an empty list and no error, while printing one answers
    // 404.
    EXPECT_EQ(lines("S02", s01Invoice)->size(), 0u);
    EXPECT_EQ(as("S02").call("printticket", {{"invno", s01Invoice}, {"history", "0"}}).status, 404);
    // The salesman number matches the owner's here, so it is the vendor alone that keeps the
    // invoice out of reach.
    EXPECT_EQ(as("OTHER").call("printticket", {{"invno", s01Invoice}, {"history", "0"}}).status,
              404);
    auto mine = header("S01", "Normal", s01Invoice);
    ASSERT_TRUE(mine);
    // The name is still the old one, so the refused header change really wrote nothing and did not
    // just answer none.
    EXPECT_EQ(mine->getValue<std::string>("arname"), "Kowloon Kitchen Supplies Ltd.");
    EXPECT_EQ(lines("S01", s01Invoice)->size(), 3u);

    // ADMIN may name a salesman of his vendor, and only one that exists.
    EXPECT_EQ(as("ADMIN").call("inputdataapp", {{"sale", "S01"}}).status, 200);
    // A salesman that does not exist is a bad request with status 400, unlike the authentication
    // error S02 gets for naming a real colleague.
    EXPECT_EQ(as("ADMIN").call("inputdataapp", {{"sale", "S77"}}).status, 400);
    EXPECT_EQ(invoices("ADMIN", "Normal", "S01")->size(), invoices("S01", "Normal")->size());
}

TEST_F(OrdersTest, ListsAndHistoryHoldTheInvoicesOfTheirState) {
    struct Expected {
        const char* list;
        int deleted, settled, isCustomer; // -1: either
    };
    // The same table is checked for a salesman and for ADMIN, as the state of the invoices in a
    // list must not depend on who asks.
    for (const char* who : {"S01", "ADMIN"})
        for (const Expected& e : std::vector<Expected>{{"Normal", 0, 0, 0},
                                                       {"Customer", 0, 0, 1},
                                                       {"Deleted", 1, 0, -1},
                                                       {"Settled", 0, 1, -1}}) {
            auto all = invoices(who, e.list);
            // Without this an empty list would pass, because the loop below would check nothing.
            EXPECT_GT(all->size(), 0u) << who << " " << e.list;
            for (unsigned i = 0; i < all->size(); ++i) {
                auto h = all->getObject(i);
                EXPECT_EQ(h->getValue<int>("deleted"), e.deleted) << e.list;
                EXPECT_EQ(h->getValue<int>("settled"), e.settled) << e.list;
                if (e.isCustomer >= 0) {
                    EXPECT_EQ(h->getValue<int>("isCustomer"), e.isCustomer) << e.list;
                }
            }
        }

    // Serves as the full history of S01: searches without a real limit must return exactly this
    // set.
    const std::set<std::string> settled = numbers(invoices("S01", "Settled"));
    struct Search {
        const char* command;
        Fields fields;
        // An empty set already means all settled invoices, so a search that must find nothing is
        // written as the set holding "NONE".
        std::set<std::string> expected; // empty: all settled
    };
    // Days 0 means no limit, and 999999999 must give the same result and not break the date
    // arithmetic. Days and text apply together: 0104 finds an invoice alone but nothing within 3
    // days. A text may be just part of a value, and "%" is matched as a plain character, not as a
    // wildcard that would find everything.
    const std::vector<Search> searches = {
        {"invhistorydateapp", {{"days", "0"}, {"text", ""}}, {}},
        {"invhistorydateapp", {{"days", "999999999"}, {"text", ""}}, {}},
        {"invhistorycustomerapp", {{"deleted", "0"}, {"settled", "1"}, {"normal", "0"}}, {}},
        {"invhistorydateapp", {{"days", "3"}, {"text", ""}}, {"INV-00000113", "INV-00000114"}},
        {"invhistorydateapp", {{"days", "0"}, {"text", solk::localDate(10)}}, {"INV-00000110"}},
        {"invhistoryinvnoapp", {{"days", "0"}, {"text", "0104"}}, {"INV-00000104"}},
        {"invhistoryinvnoapp", {{"days", "3"}, {"text", "0104"}}, {"NONE"}},
        {"invhistorycustomerapp",
         {{"days", "0"}, {"text", "home/office: \"sup"}},
         {"INV-00000104"}},
        {"invhistorycustomerapp", {{"days", "0"}, {"text", "%"}}, {"NONE"}},
    };
    for (const Search& s : searches) {
        auto found = numbers(history("S01", s.command, s.fields));
        if (s.expected.empty())
            EXPECT_EQ(found, settled) << s.command;
        else if (*s.expected.begin() == "NONE")
            EXPECT_TRUE(found.empty()) << s.command;
        else
            EXPECT_EQ(found, s.expected) << s.command;
    }
    // 0 is the lowest value allowed for days; a negative one is refused and not treated as no
    // limit.
    EXPECT_EQ(as("S01").call("invhistorydateapp", {{"sale", "S01"}, {"days", "-1"}}).status, 400);
    // The history's lines are those of settled invoices only.
    EXPECT_EQ(as("S01")
                  .list("invhistorydetail", "invoicedetail",
                        {{"isCustomer", "0"}, {"sale", "S01"}, {"invno", "INV-00000118"}})
                  ->size(),
              0u);
}

TEST_F(OrdersTest, SettlingDeletingAndRestoringMoveInvoicesBetweenLists) {
    const std::string inv = "INV-00000117";
    // Asks the server for the list anew on each call, so it shows the state after the latest
    // command. The checks below depend on the order in which the invoice is moved.
    auto in = [&](const char* list) { return numbers(invoices("S01", list)).count(inv) == 1; };
    // settled and deleted tell the server which list the invoice is expected in; they are not the
    // state it should get. flags("1", "0") means the settled list.
    auto flags = [&](const std::string& settled, const std::string& deleted) -> Fields {
        return {{"settled", settled},
                {"deleted", deleted},
                {"isCustomer", "0"},
                {"sale", "S01"},
                {"invno", inv}};
    };
    ASSERT_TRUE(in("Normal"));
    auto settle = [&] {
        return as("S01")
            .call("settleoneinvoice",
                  {{"settled", "0"}, {"isCustomer", "0"}, {"sale", "S01"}, {"invno", inv}})
            .body;
    };
    EXPECT_EQ(settle(), ok);
    EXPECT_TRUE(in("Settled"));
    EXPECT_FALSE(in("Normal"));
    EXPECT_EQ(settle(), none) << "settled already";

    // S01 has no delInv; ADMIN takes the invoice back from the settled list.
    EXPECT_EQ(as("S01").call("deleteinvoice", flags("1", "0")).body, authError);
    // deleteinvoice on a settled invoice does not remove it but makes it open again, which the
    // next check relies on.
    EXPECT_EQ(as("ADMIN").call("deleteinvoice", flags("1", "0")).body, ok);
    EXPECT_TRUE(in("Normal"));

    EXPECT_EQ(as("ADMIN")
                  .call("tempdeleteinvoice", {{"settled", "0"}, {"sale", "S01"}, {"invno", inv}})
                  .body,
              ok);
    // The temporary delete changes the list the invoice is in and keeps its lines, so the restore
    // below can bring it back with both of them.
    EXPECT_TRUE(in("Deleted"));
    EXPECT_FALSE(in("Normal"));
    // A delete for good names the list the invoice is in.
    EXPECT_EQ(as("ADMIN").call("deleteinvoice", flags("0", "0")).body, none);
    // S01 may restore his invoice himself, although he was refused the delete for lack of the
    // right.
    EXPECT_EQ(as("S01")
                  .call("untempdeleteinvoice", {{"settled", "0"}, {"sale", "S01"}, {"invno", inv}})
                  .body,
              ok);
    EXPECT_TRUE(in("Normal"));
    EXPECT_EQ(lines("S01", inv)->size(), 2u);

    // From the deleted list, for good, lines and all.
    const std::string gone = "INV-00000115";
    // The invoice is in the deleted list and the flags say so. This is the case where
    // deleteinvoice removes it for good.
    EXPECT_EQ(as("ADMIN")
                  .call("deleteinvoice", {{"settled", "0"},
                                          {"deleted", "1"},
                                          {"isCustomer", "0"},
                                          {"sale", "ADMIN"},
                                          {"invno", gone}})
                  .body,
              ok);
    // Checked in the storage because being missing from a list would not prove it: the invoice
    // could have moved to another state. The lines need their own check, as they could be left
    // behind without a header.
    EXPECT_FALSE(server->storage().orders().invoice({"10001", ""}, gone));
    EXPECT_TRUE(server->storage().orders().invoiceLines({"10001", ""}, gone).empty());

    // The history's own delete.
    EXPECT_EQ(as("ADMIN")
                  .call("deletehistoryinvoice", {{"settled", "0"},
                                                 {"deleted", "1"},
                                                 {"isCustomer", "0"},
                                                 {"sale", "ADMIN"},
                                                 {"invno", "ADM-0004"}})
                  .body,
              ok);
    // The invoice must be gone from the settled list, not reopened as deleteinvoice does with a
    // settled one.
    EXPECT_EQ(numbers(invoices("ADMIN", "Settled")).count("ADM-0004"), 0u);

    EXPECT_EQ(as("S01").call("editheaderexpand", {{"invno", inv}, {"expand", "0"}}).body, ok);
    EXPECT_EQ(header("S01", "Normal", inv)->getValue<std::string>("isExpand"), "0");
}

TEST_F(OrdersTest, LineChangesKeepTheAmountsByTheRules) {
    // INV-00000116: four lines, discount amount 20, charge 2 %.
    const std::string inv = "INV-00000116";
    // Reads the total from the header in the list, so it shows whether each line change also
    // updated the header. A header missing from the Normal list would be a null pointer here.
    auto total = [&] { return header("S01", "Normal", inv)->getValue<double>("invamt"); };
    // The result is an array with one object, which holds count and amount.
    auto countOf = [&] {
        return parseObject(as("S01").call("invoicecount", {{"sale", "S01"}, {"invno", inv}}).body)
            ->getArray("result")
            ->getObject(0);
    };
    // The order in line2 differs from the cart's: the dealer discount is second and the price
    // fourth, while a cart line has the price second and the dealer discount fourth.
    auto lineFields = [&](const std::string& item, const std::string& line2) -> Fields {
        return {{"sale", "S01"},
                {"deleted", "0"},
                {"isCustomer", "0"},
                {"settled", "0"},
                {"line1", inv + "||" + item + "||A0100||Added||"},
                {"line2", line2}};
    };
    // Looks a line up by its itemno and not by its position, since the two differ once lines are
    // deleted. Returns null when no line has the number.
    auto lineFor = [&](int itemno) -> Object::Ptr {
        auto all = lines("S01", inv);
        for (unsigned i = 0; i < all->size(); ++i)
            if (all->getObject(i)->getValue<int>("itemno") == itemno)
                return all->getObject(i);
        return nullptr;
    };

    // Line 1 becomes 10 × 20 with 5 % dealer discount and 10 % discount.
    EXPECT_EQ(as("S01").call("addinvoicedetail", lineFields("1", "10||5||10||20||PCS||0")).body,
              ok);
    // 10 × 20 = 200, less 5 % is 190, less 10 % is 171. The amount of 0 sent in the last field is
    // ignored.
    EXPECT_EQ(lineFor(1)->getValue<double>("amount"), 171);
    EXPECT_EQ(lineFor(1)->getValue<double>("qty"), 10);

    for (const char* item : {"2", "3"})
        EXPECT_EQ(as("ADMIN")
                      .call("deleteinvoicedetail", {{"deleted", "0"},
                                                    {"settled", "0"},
                                                    {"isCustomer", "0"},
                                                    {"sale", "S01"},
                                                    {"invno", inv},
                                                    {"itemno", item}})
                      .body,
                  ok);
    EXPECT_EQ(countOf()->getValue<int>("count"), 4) << "the highest number still in use";
    // Asks for number 4, which is taken. addinvoicedetail with a used number replaced that line
    // earlier, but this command must add one, so the line becomes 5.
    EXPECT_EQ(as("S01").call("custaddnewinvdetail", lineFields("4", "0||0||2||3.5||PCS||0")).body,
              ok);
    EXPECT_EQ(column(lines("S01", inv), "itemno"), (std::vector<std::string>{"1", "4", "5"}))
        << "a taken number goes after the last line";
    EXPECT_EQ(as("S01").call("rearrangeinvoice", {{"sale", "S01"}, {"invno", inv}}).body, ok);
    EXPECT_EQ(column(lines("S01", inv), "itemno"), (std::vector<std::string>{"1", "2", "3"}));

    const auto count = countOf();
    // Once the lines are renumbered without a gap, the highest number and the number of lines are
    // both 3.
    EXPECT_EQ(count->getValue<int>("count"), 3);
    double sum = 0;
    for (const auto& amount : column(lines("S01", inv), "amount"))
        sum += std::stod(amount);
    EXPECT_DOUBLE_EQ(count->getValue<double>("amount"), sum);
    // The charge is taken from the sum before the discount: with a sum of 1000 this is 1000 - 20 +
    // 20 = 1000, where a charge on the reduced sum would give 999.6.
    EXPECT_DOUBLE_EQ(total(), sum - 20 + sum * 2 / 100);

    // The header saved from a list: no address sent, a 10 % discount, charge 0.
    EXPECT_EQ(as("S01")
                  .call("addinvheader",
                        {{"sale", "S01"},
                         {"deleted", "0"},
                         {"isCustomer", "0"},
                         {"settled", "0"},
                         {"line1", inv + "||" + solk::localDate(4) + "||C0006||Central Home||"},
                         {"line2", "0||10||0||0||12345||Ring twice"},
                         {"currency", "USD"}})
                  .body,
              ok);
    auto h = header("S01", "Normal", inv);
    // line1 ended in an empty address field. The stored address must stay, so an empty field here
    // does not clear it.
    EXPECT_EQ(h->getValue<std::string>("address"), "Shop 6, G$2FF, 52 Nathan Road");
    EXPECT_EQ(h->getValue<std::string>("remark"), "Ring twice");
    // The new header fields replace the old ones, so neither the discount of 20 nor the charge of
    // 2 % counts any more. A sum of 1000 would give 900.
    EXPECT_DOUBLE_EQ(h->getValue<double>("invamt"), sum - sum * 10 / 100);

    // Item number 0 is refused, as is a quantity that is not a number. Both answer 400 instead of
    // none, because the request itself is malformed.
    EXPECT_EQ(as("S01").call("addinvoicedetail", lineFields("0", "0||0||1||1||PCS||1")).status,
              400);
    EXPECT_EQ(as("S01").call("addinvoicedetail", lineFields("1", "0||0||x||1||PCS||1")).status,
              400);
}

TEST_F(OrdersTest, AnInvoiceTakesTheWorkingDateSent) {
    // An empty second value means that today's date is expected. 2024-02-29 exists in a leap year,
    // 2026-02-30 has the right form but is no real day, and 2026-2-10 lacks the two digit month.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"2026-02-10", "2026-02-10"},
        {"2024-02-29", "2024-02-29"},
        {"2026-02-30", ""},
        {"10/2/2026", ""},
        {"2026-2-10", ""},
        {"", ""},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& [sent, stored] = cases[i];
        const std::string invno = "W-" + std::to_string(i + 1);
        ASSERT_EQ(putLine("S02", "HD", invno + "||C0013||Shop||", "0||0||0||0||0||").body, ok);
        ASSERT_EQ(
            putLine("S02", "DT00001", invno + "||1||A0001||Item||", "1||2||0||0||PCS||2").body, ok);
        // A date that cannot be used does not stop the settle: each case must answer 200 and make
        // its invoice.
        Reply made = settleCart("S02", {{"invdate", sent}});
        ASSERT_EQ(made.status, 200) << made.body;
        clearCart("S02");
        auto h = header("S02", "Normal", made.body);
        ASSERT_TRUE(h) << sent;
        // localDate(0) is the date an invoice gets when no usable one was sent. The message names
        // the sent text, as the cases share this one check.
        EXPECT_EQ(h->getValue<std::string>("invdate"), stored.empty() ? solk::localDate(0) : stored)
            << "sent " << sent;
    }
}

TEST_F(OrdersTest, CopyingFromHistoryMakesAnOpenInvoice) {
    // oldno must be an invoice of the history; INV-00000101 is a settled one of S01. The copy gets
    // its own number, returned as NewNum.
    Reply copied = as("S01").call(
        "copyhistoryinvoice", {{"isCustomer", "0"}, {"sale", "S01"}, {"oldno", "INV-00000101"}});
    auto answer = parseObject(copied.body);
    ASSERT_TRUE(answer) << copied.body;
    const std::string made = answer->getValue<std::string>("NewNum");
    // The copy takes its number from the salesman's series and moves it on, just as a settled cart
    // does.
    EXPECT_EQ(series("S01"), made);
    auto h = header("S01", "Normal", made);
    ASSERT_TRUE(h) << made;
    EXPECT_EQ(h->getValue<std::string>("arno"), "C0003");
    EXPECT_EQ(h->getValue<std::string>("invdate"), solk::localDate(0));
    EXPECT_EQ(column(lines("S01", made), "inno"),
              (std::vector<std::string>{"A0061", "A0062", "A0063"}));
    // The source stays settled, so the command copies the invoice and does not move it back to the
    // open ones.
    EXPECT_TRUE(numbers(invoices("S01", "Settled")).count("INV-00000101"));

    // Only history invoices are copied.
    EXPECT_EQ(as("S01")
                  .call("copyhistoryinvoice",
                        {{"isCustomer", "0"}, {"sale", "S01"}, {"oldno", "INV-00000118"}})
                  .status,
              404);
    // The refused copy must not use up a number, so the series still stands at the copy made
    // above.
    EXPECT_EQ(series("S01"), made);
}

TEST_F(OrdersTest, TheDemoSeedAddsNothingTheSecondTime) {
    // ADMIN's four lists together cover the invoices of his vendor in each state, so one added in
    // any of them changes the sum.
    auto all = [this] {
        std::size_t n = 0;
        for (const char* list : {"Normal", "Customer", "Deleted", "Settled"})
            n += invoices("ADMIN", list)->size();
        return n;
    };
    // The first run puts back what other cases deleted; the second finds nothing missing.
    solk::applySeed(server->storage(), solk::demoSeedData(), TestServer::password, 7);
    const auto before = all();
    // Customers are counted apart from invoices, because a second run could repeat them without
    // adding an invoice. The count is taken after the first run, which may add some.
    const auto customers = server->storage().customers().all("10001", "").size();
    solk::applySeed(server->storage(), solk::demoSeedData(), TestServer::password, 7);
    EXPECT_EQ(all(), before);
    EXPECT_EQ(server->storage().customers().all("10001", "").size(), customers);

    auto login = parseObject(server
                                 ->post("custlogin", {{"auth_name", "TOLV"},
                                                      {"custid", "0000000"},
                                                      {"auth_sale", "S01"},
                                                      {"auth_password", TestServer::sentPassword},
                                                      {"vendor", "10001"}})
                                 .body);
    ASSERT_TRUE(login);
    // The login reply carries the salesman's sales for the month. A value above 0 needs seeded
    // invoices with dates that fall in the current month.
    EXPECT_GT(login->getValue<double>("MTDSale"), 0) << "S01 sold this month";
}

} // namespace
