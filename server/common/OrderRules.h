#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace solk {

// Splits a line text whose fields are joined by "||" into at most `fields` fields; the last one
// is the rest of the text. A text without a separator is one field.
std::vector<std::string> splitLineText(std::string_view text, std::size_t fields);

// Every number the server reads or works out (quantities, prices, percentages, amounts) is
// smaller than this in size.
inline constexpr double numberBound = 1e15;

// True for a finite number smaller than numberBound in size.
bool withinBound(double value);

// A decimal number as the application sends it; an empty text is 0. None for anything else,
// infinities, NaN and numbers outside withinBound included.
std::optional<double> parseNumber(std::string_view text);

// The shortest text that reads back as the same double ("12.5", "0.30000000000000004").
std::string numberText(double value);

// The money rules worked out in decimal on the shortest texts of the numbers, the result the
// double nearest to the exact value (326.7 less 5% is 310.365, never 310.36499999999995).
// price × qty × (1 − dealerdisc / 100) × (1 − discount / 100), not rounded.
double lineAmount(double price, double qty, double dealerdisc, double discount);

// item sum − discount + charge; a percentage above 0 takes precedence over its amount.
double invoiceTotal(double itemSum, double discount, double discpct, double addcharge,
                    double charpct);

// sum + amount, added in decimal.
double addAmount(double sum, double amount);

// The next document number: the digits of the text (cut to 20 characters) read as one number
// and advanced by one, every other character kept in place; "INV-0099" gives "INV-0100", "A99"
// gives "A100". A text without digits comes back unchanged.
std::string nextNumber(const std::string& text);

// True when the digits of `a`, read as one number, are greater than those of `b`.
bool numberAbove(const std::string& a, const std::string& b);

// A name as the application stores it: "/" as "$2F", ":" as "$3A", a double quote as "$22".
std::string storedName(std::string_view name);
// Names as the application stores them ("$2F" for "/", "$3A", "$22", "$27") made readable.
std::string readableName(std::string_view stored);
// Stock numbers and names: as readableName, and ".." stands for "/".
std::string readableStockText(std::string_view stored);

// This server's local date, `daysBack` days ago, as YYYY-MM-DD.
std::string localDate(int daysBack = 0);
// Whether `text` is a calendar date written YYYY-MM-DD.
bool isDate(std::string_view text);

} // namespace solk
