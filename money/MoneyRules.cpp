/*
 * Works out invoice amounts in exact decimals and leaves rounding to the functions that prepare
 * them for showing, so that rounding errors do not build up between steps. The line and total
 * rules return unrounded values; moneyText writes one amount, and roundedInvoice makes a set that
 * adds up.
 */
#include "MoneyRules.h"

namespace money {

namespace {
const Decimal one(1);
}

Decimal lineAmount(const Decimal& price, const Decimal& qty, const Decimal& dealerdisc,
                   const Decimal& discount) {
    // For a price of 10, 3 pieces and discounts of 10 and 5 percent this is 30 × 0.9 × 0.95 =
    // 25.65.
    return price * qty * (one - dealerdisc.shifted(2)) * (one - discount.shifted(2));
}

Decimal percentOrAmount(const Decimal& itemSum, const Decimal& amount, const Decimal& percent) {
    // A percentage of zero or below selects the fixed amount.
    return percent > Decimal() ? itemSum * percent.shifted(2) : amount;
}

Decimal invoiceTotal(const Decimal& itemSum, const Decimal& discount, const Decimal& discpct,
                     const Decimal& addcharge, const Decimal& charpct) {
    // Both percentages are taken of the full item sum: 200 less 10% plus 5% is 200 - 20 + 10 =
    // 190.
    return itemSum - percentOrAmount(itemSum, discount, discpct) +
           percentOrAmount(itemSum, addcharge, charpct);
}

std::string moneyText(const Decimal& amount, const MoneyStyle& style) {
    // Rounding comes before the sign is read, so that -0.004 at two decimals shows no minus.
    const Decimal shown = amount.rounded(style.digits);
    const std::string number =
        (shown.isNegative() ? -shown : shown).fixed(style.digits, style.group, style.point);
    return (shown.isNegative() ? style.minus : std::string()) + style.symbol + number;
}

RoundedInvoice roundedInvoice(const std::vector<Decimal>& lineAmounts, const Decimal& discount,
                              const Decimal& discpct, const Decimal& addcharge,
                              const Decimal& charpct, const Decimal& total, int digits) {
    RoundedInvoice page;
    Decimal itemSum;
    for (const Decimal& amount : lineAmounts) {
        itemSum += amount;
        page.lines.push_back(amount.rounded(digits));
        page.subtotal += page.lines.back();
    }
    page.discount = percentOrAmount(itemSum, discount, discpct).rounded(digits);
    page.charge = percentOrAmount(itemSum, addcharge, charpct).rounded(digits);
    page.total = total.rounded(digits);
    // Three lines of 0.335 print as 0.34 and make 1.02, while their exact total 1.005 prints as
    // 1.01; the rounding is then -0.01.
    page.rounding = page.total - (page.subtotal - page.discount + page.charge);
    return page;
}

} // namespace money
