/*
 * Checks the money rules against a table of worked examples and a few sums. Results are compared
 * as decimal text, so a double that is off in its last digit is noticed.
 */
#include <gtest/gtest.h>

#include "WorkedExamples.h"
#include "common/OrderRules.h"

namespace {

// A text that is no number fails the test but counts as 0, so the remaining rows still run.
double number(const std::string& text) {
    const auto value = solk::parseNumber(text);
    EXPECT_TRUE(value) << text;
    return value.value_or(0);
}

// The server keeps amounts as the doubles nearest to the exact results, so their shortest
// texts are the decimal results themselves.
TEST(MoneyRules, WorkedExamplesComeOutExact) {
    const auto rows = workedExamples(SOLK_WORKED_EXAMPLES);
    // With no rows the loop would pass without checking anything.
    ASSERT_FALSE(rows.empty());
    for (const WorkedExample& row : rows) {
        const auto& n = row.numbers;
        // A line has four inputs and its result in n[4], a total five and its result in n[5].
        if (row.kind == "line") {
            EXPECT_EQ(solk::numberText(
                          solk::lineAmount(number(n[0]), number(n[1]), number(n[2]), number(n[3]))),
                      n[4])
                << n[0];
        } else if (row.kind == "total") {
            EXPECT_EQ(solk::numberText(solk::invoiceTotal(number(n[0]), number(n[1]), number(n[2]),
                                                          number(n[3]), number(n[4]))),
                      n[5])
                << n[0];
        }
    }
}

// Plain doubles give 0.30000000000000004 for 0.1 + 0.2. The second sum runs through 424.137 to
// 663.537.
TEST(MoneyRules, SumsAreAddedInDecimal) {
    EXPECT_EQ(solk::numberText(solk::addAmount(0.1, 0.2)), "0.3");
    EXPECT_EQ(solk::numberText(solk::addAmount(solk::addAmount(113.772, 310.365), 239.4)),
              "663.537");
}

} // namespace
