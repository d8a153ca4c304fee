#pragma once

#include "Decimal.h"

#include <string>
#include <string_view>
#include <vector>

namespace money {

// price × qty × (1 − dealerdisc / 100) × (1 − discount / 100); both discounts are percentages.
// Exact: nothing is rounded.
Decimal lineAmount(const Decimal& price, const Decimal& qty, const Decimal& dealerdisc,
                   const Decimal& discount);

// A discount or a charge on `itemSum`: the percentage of it when `percent` is above 0, else
// the amount.
Decimal percentOrAmount(const Decimal& itemSum, const Decimal& amount, const Decimal& percent);

// The item sum less the discount plus the charge, each by percentOrAmount. Exact.
Decimal invoiceTotal(const Decimal& itemSum, const Decimal& discount, const Decimal& discpct,
                     const Decimal& addcharge, const Decimal& charpct);

// How an amount is written: the currency's symbol and decimals, the language's separators.
struct MoneyStyle {
    std::string symbol = "$";
    int digits = 2;
    std::string group = ",";
    std::string point = ".";
    std::string minus = "-";
};

// The amount rounded to the style's decimals: minus sign, symbol, grouped number
// ("HK$1,234.50", "-HK$5.00", "¥1,235").
std::string moneyText(const Decimal& amount, const MoneyStyle& style);

// A printed invoice's amounts, each rounded to the currency's decimals, so that the page adds
// up: the lines make the subtotal; subtotal − discount + charge + rounding makes the total.
struct RoundedInvoice {
    std::vector<Decimal> lines;
    Decimal subtotal;
    Decimal discount;
    Decimal charge;
    Decimal rounding; // zero when the rounded parts already make the rounded total
    Decimal total;
};
RoundedInvoice roundedInvoice(const std::vector<Decimal>& lineAmounts, const Decimal& discount,
                              const Decimal& discpct, const Decimal& addcharge,
                              const Decimal& charpct, const Decimal& total, int digits);

} // namespace money
