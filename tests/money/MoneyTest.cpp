/*
 * Runs decimal money arithmetic against known answers, comparing nearly every result as text so
 * that a stray digit or trailing zero shows up. Inputs start as text and pass through the d
 * helper, which turns them into decimals before the money functions see them. One test reads its
 * rows from an external file of worked examples, while the others carry their cases inline, partly
 * as parameter tables. They build up from parsing and plain arithmetic to currency display and
 * finally a whole printed invoice.
 */
#include "WorkedExamples.h"
#include "money/MoneyRules.h"

#include <gtest/gtest.h>
#include <limits>

using money::Decimal;

namespace {

// Reports unreadable text as a failure naming that text, then carries on with a default Decimal.
// The check is EXPECT rather than ASSERT because a fatal assertion can only be used in a function
// returning void.
Decimal d(const std::string& text) {
    const auto value = Decimal::parse(text);
    EXPECT_TRUE(value) << text;
    return value.value_or(Decimal());
}

} // namespace

TEST(Money, WorkedExamples) {
    const auto rows = workedExamples(SOLK_WORKED_EXAMPLES);
    // Without this, an empty set of examples would skip the loop and the test would pass having
    // checked nothing.
    ASSERT_FALSE(rows.empty());
    for (const WorkedExample& row : rows) {
        const auto& n = row.numbers;
        SCOPED_TRACE(row.kind + " " + n.front());
        // In each kind the inputs come first and the expected text last: a line has four inputs, a
        // total five, and a round two, the second being a whole number of decimals.
        if (row.kind == "line")
            EXPECT_EQ(money::lineAmount(d(n[0]), d(n[1]), d(n[2]), d(n[3])).text(), n[4]);
        else if (row.kind == "total")
            EXPECT_EQ(money::invoiceTotal(d(n[0]), d(n[1]), d(n[2]), d(n[3]), d(n[4])).text(),
                      n[5]);
        else if (row.kind == "round")
            EXPECT_EQ(d(n[0]).rounded(std::stoi(n[1])).text(), n[2]);
        else
            ADD_FAILURE() << "unknown kind " << row.kind;
    }
}

struct Written {
    const char* text;
    const char* plain; // nullptr: not a number
};

class DecimalText : public testing::TestWithParam<Written> {};

TEST_P(DecimalText, ReadsAndWritesWithoutNoise) {
    const auto value = Decimal::parse(GetParam().text);
    // Text that is not a number must give an empty result, and the test returns here because there
    // is no value to read below.
    if (!GetParam().plain) {
        EXPECT_FALSE(value);
        return;
    }
    ASSERT_TRUE(value);
    EXPECT_EQ(value->text(), GetParam().plain);
}

// Signs, leading zeros and exponents are read but not written back, so 2.5E3 comes out as 2500.
// The text must be a number from end to end: a leading space, a bare exponent or trailing letters
// reject all of it.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalText,
    testing::Values(Written{"12.50", "12.5"}, Written{"-0", "0"}, Written{"+7", "7"},
                    Written{".5", "0.5"}, Written{"007.0100", "7.01"}, Written{"1e-05", "0.00001"},
                    Written{"2.5E3", "2500"}, Written{"1e+20", "100000000000000000000"},
                    Written{"", nullptr}, Written{"-", nullptr}, Written{"1.2.3", nullptr},
                    Written{"inf", nullptr}, Written{"nan", nullptr}, Written{" 1", nullptr},
                    Written{"1e", nullptr}, Written{"12abc", nullptr}));

TEST(Money, ExactArithmetic) {
    EXPECT_EQ((d("0.1") + d("0.2")).text(), "0.3");
    // These values are beyond 64-bit integers, and the added cent must carry through every digit.
    EXPECT_EQ((d("99999999999999999999.99") + d("0.01")).text(), "100000000000000000000");
    EXPECT_EQ((d("5") - d("7.25")).text(), "-2.25");
    EXPECT_EQ((d("-1.5") * d("-1.5")).text(), "2.25");
    EXPECT_EQ((d("123456789.123456789") * d("1000000000")).text(), "123456789123456789");
    // Written as a subtraction because 9223372036854775808 does not fit a long long before the
    // minus is applied.
    EXPECT_EQ(Decimal(-9223372036854775807LL - 1).text(), "-9223372036854775808");
    EXPECT_LT(d("-2"), d("-1.5"));
    EXPECT_GT(d("0.10"), d("0.09"));
    // Equality goes by value, not by the number of decimals written.
    EXPECT_EQ(d("1.50"), d("1.5"));
}

// A double is taken as the shortest text that reads back to it, so 310.365 stays exact while the
// binary error of 0.1 + 0.2 remains visible. Infinity has no decimal form and becomes 0.
TEST(Money, DoublesAsTheirShortestText) {
    EXPECT_EQ(Decimal::fromDouble(310.365).text(), "310.365");
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2).text(), "0.30000000000000004");
    EXPECT_EQ(Decimal::fromDouble(1e20).text(), "100000000000000000000");
    EXPECT_EQ(Decimal::fromDouble(-0.0).text(), "0");
    EXPECT_EQ(Decimal::fromDouble(std::numeric_limits<double>::infinity()).text(), "0");
    EXPECT_EQ(d("85.4145").toDouble(), 85.4145);
}

struct Shown {
    const char* amount;
    money::MoneyStyle style;
    const char* text;
};

class MoneyText : public testing::TestWithParam<Shown> {};

TEST_P(MoneyText, RoundsToTheCurrencyAndGroups) {
    EXPECT_EQ(money::moneyText(d(GetParam().amount), GetParam().style), GetParam().text);
}

// A half rounds away from zero, so 1234.5 without decimals shows 1,235. The minus stands before
// the symbol and is dropped when the rounded amount is zero, as for -0.004. The last two styles
// replace the grouping mark, decimal mark and minus sign.
INSTANTIATE_TEST_SUITE_P(
    Amounts, MoneyText,
    testing::Values(Shown{"4.99", {"HK$", 2}, "HK$4.99"}, Shown{"0", {"HK$", 2}, "HK$0.00"},
                    Shown{"700.39635", {"HK$", 2}, "HK$700.40"},
                    Shown{"1234567.891", {"$", 2}, "$1,234,567.89"},
                    Shown{"-5", {"HK$", 2}, "-HK$5.00"}, Shown{"-0.004", {"HK$", 2}, "HK$0.00"},
                    Shown{"1234.5", {"¥", 0}, "¥1,235"}, Shown{"12.3456", {"BD", 3}, "BD12.346"},
                    Shown{"1234.5", {"€", 2, ".", ",", "−"}, "€1.234,50"},
                    Shown{"-1234.5", {"€", 2, ".", ",", "−"}, "−€1.234,50"}));

// The fields up to total are the unrounded inputs; those from shownLines on are the texts expected
// in print, with two decimals.
struct Page {
    std::vector<const char*> lines;
    const char* discount;
    const char* discpct;
    const char* addcharge;
    const char* charpct;
    const char* total;
    std::vector<const char*> shownLines;
    const char* subtotal;
    const char* shownDiscount;
    const char* shownCharge;
    const char* rounding;
    const char* shownTotal;
};

class PrintedInvoice : public testing::TestWithParam<Page> {};

TEST_P(PrintedInvoice, AddsUp) {
    const Page& p = GetParam();
    std::vector<Decimal> lines;
    for (const char* line : p.lines)
        lines.push_back(d(line));
    const money::RoundedInvoice page = money::roundedInvoice(
        lines, d(p.discount), d(p.discpct), d(p.addcharge), d(p.charpct), d(p.total), 2);
    std::vector<std::string> shown;
    for (const Decimal& line : page.lines)
        shown.push_back(line.fixed(2));
    // The expected texts are copied into std::string because comparing const char pointers would
    // compare addresses.
    EXPECT_EQ(shown, std::vector<std::string>(p.shownLines.begin(), p.shownLines.end()));
    EXPECT_EQ(page.subtotal.fixed(2), p.subtotal);
    EXPECT_EQ(page.discount.fixed(2), p.shownDiscount);
    EXPECT_EQ(page.charge.fixed(2), p.shownCharge);
    EXPECT_EQ(page.rounding.fixed(2), p.rounding);
    EXPECT_EQ(page.total.fixed(2), p.shownTotal);
    // The printed figures must add up exactly as decimals, with rounding taking up the difference
    // between rounded parts and rounded total.
    EXPECT_EQ(page.subtotal - page.discount + page.charge + page.rounding, page.total);
}

INSTANTIATE_TEST_SUITE_P(Pages, PrintedInvoice,
                         testing::Values(Page{{"113.772", "310.365", "239.4"},
                                              "0",
                                              "0",
                                              "0",
                                              "0",
                                              "663.537",
                                              {"113.77", "310.37", "239.40"},
                                              "663.54",
                                              "0.00",
                                              "0.00",
                                              "0.00",
                                              "663.54"},
                                         Page{{"113.772", "310.365", "239.4"},
                                              "0",
                                              "5",
                                              "0",
                                              "0",
                                              "630.36015",
                                              {"113.77", "310.37", "239.40"},
                                              "663.54",
                                              "33.18",
                                              "0.00",
                                              "0.00",
                                              "630.36"},
                                         Page{{"1.005", "1.005", "1.005"},
                                              "0",
                                              "0",
                                              "0",
                                              "0",
                                              "3.015",
                                              {"1.01", "1.01", "1.01"},
                                              "3.03",
                                              "0.00",
                                              "0.00",
                                              "-0.01",
                                              "3.02"},
                                         Page{{"10.004", "10.004"},
                                              "0",
                                              "0",
                                              "0",
                                              "10",
                                              "22.0088",
                                              {"10.00", "10.00"},
                                              "20.00",
                                              "0.00",
                                              "2.00",
                                              "0.01",
                                              "22.01"}));
