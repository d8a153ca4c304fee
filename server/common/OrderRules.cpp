/*
 * Holds the text and number rules for orders: splitting line text, parsing and printing numbers,
 * counting document numbers upward, coding names for storage and checking dates. Amounts are
 * passed to the money rules as Decimal values and come back as double. The functions keep no
 * state, and the numbering works on digit characters, so long numbers cannot overflow.
 */
#include "common/OrderRules.h"

#include <charconv>
#include <cmath>

#include <Poco/DateTime.h>
#include <Poco/DateTimeFormatter.h>
#include <Poco/LocalDateTime.h>
#include <Poco/Timespan.h>

#include "money/MoneyRules.h"

namespace solk {

std::vector<std::string> splitLineText(std::string_view text, std::size_t fields) {
    std::vector<std::string> result;
    // Stops one field short, so the last field takes the rest with any further separators:
    // "a||b||c" in two fields gives "a" and "b||c". Zero fields give an empty list.
    while (fields > 1 && result.size() + 1 < fields) {
        const auto at = text.find("||");
        if (at == std::string_view::npos)
            break;
        result.emplace_back(text.substr(0, at));
        text.remove_prefix(at + 2);
    }
    if (fields > 0)
        result.emplace_back(text);
    return result;
}

bool withinBound(double value) {
    // NaN and infinity fail, and the bound itself is already outside.
    return std::isfinite(value) && std::fabs(value) < numberBound;
}

std::optional<double> parseNumber(std::string_view text) {
    // An empty field counts as zero, not as an error.
    if (text.empty())
        return 0.0;
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up, so "12x" is refused. from_chars also reads "inf" and "nan",
    // which withinBound turns away.
    if (ec != std::errc() || ptr != end || !withinBound(value))
        return std::nullopt;
    return value;
}

std::string numberText(double value) {
    char buffer[32];
    // Gives the shortest text that reads back as the same double, which fits well within 32
    // characters.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

namespace {
money::Decimal exact(double value) {
    return money::Decimal::fromDouble(value);
}
} // namespace

double lineAmount(double price, double qty, double dealerdisc, double discount) {
    return money::lineAmount(exact(price), exact(qty), exact(dealerdisc), exact(discount))
        .toDouble();
}

double invoiceTotal(double itemSum, double discount, double discpct, double addcharge,
                    double charpct) {
    return money::invoiceTotal(exact(itemSum), exact(discount), exact(discpct), exact(addcharge),
                               exact(charpct))
        .toDouble();
}

double addAmount(double sum, double amount) {
    // The sum is formed in Decimal and turned into a double once, at the end.
    return (exact(sum) + exact(amount)).toDouble();
}

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The first `count` characters of UTF-8 text.
std::string_view firstCharacters(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t seen = 0; i < text.size() && seen < count; ++seen) {
        ++i;
        // Bytes of the form 10xxxxxx continue a character, so the cut never falls inside one.
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i;
    }
    return text.substr(0, i);
}

std::string digitsOf(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (isDigit(c))
            digits += c;
    return digits;
}

// The digits without their leading zeros; "0" stays "0".
std::string_view significant(std::string_view digits) {
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    return digits;
}

} // namespace

// Counts up over the digits wherever they stand and leaves other characters in place: "A0299"
// gives "A0300". Text without digits comes back unchanged apart from the cut to 20 characters,
// which callers can use to notice that there is no next number.
std::string nextNumber(const std::string& text) {
    std::string w(firstCharacters(text, 20));
    std::string digits = digitsOf(w);
    if (digits.empty())
        return w;
    // Decimal increment on the text itself, so that any length works.
    std::string next = digits;
    std::size_t i = next.size();
    while (i > 0 && next[i - 1] == '9')
        next[--i] = '0';
    // The digits were nines throughout, so one more place is needed. "A99" has the digits "100" by
    // now and is widened to "A990", which the loop below overwrites to "A100".
    if (i == 0) {
        next.insert(next.begin(), '1');
        w += '0';
    } else {
        ++next[i - 1];
    }
    std::size_t k = 0;
    for (char& c : w)
        if (isDigit(c))
            c = next[k++];
    return w;
}

// Compares the digits alone, as one number: "A0300" is above "B299". Equal values are not above
// each other, and text without digits counts as zero.
bool numberAbove(const std::string& a, const std::string& b) {
    std::string da = digitsOf(a), db = digitsOf(b);
    if (da.empty())
        da = "0";
    if (db.empty())
        db = "0";
    const std::string_view sa = significant(da), sb = significant(db);
    // With leading zeros gone, the longer number is the larger; at equal length, text order is
    // number order.
    if (sa.size() != sb.size())
        return sa.size() > sb.size();
    return sa > sb;
}

namespace {

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Moves past the inserted text so that it is not searched again. The text to find must not
        // be empty, or the loop would not end.
        at += to.size();
    }
    return text;
}

} // namespace

std::string storedName(std::string_view name) {
    std::string text(name);
    text = replaceAll(std::move(text), "/", "$2F");
    text = replaceAll(std::move(text), ":", "$3A");
    return replaceAll(std::move(text), "\"", "$22");
}

std::string readableName(std::string_view stored) {
    std::string text(stored);
    text = replaceAll(std::move(text), "$2F", "/");
    text = replaceAll(std::move(text), "$3A", ":");
    text = replaceAll(std::move(text), "$22", "\"");
    // This code is read here although storedName does not write it.
    return replaceAll(std::move(text), "$27", "'");
}

std::string readableStockText(std::string_view stored) {
    // Runs after the name codes are resolved: "10..20" becomes "10/20".
    return replaceAll(readableName(stored), "..", "/");
}

std::string localDate(int daysBack) {
    // Zero gives today and 1 yesterday, by the local time of the machine.
    const Poco::LocalDateTime day = Poco::LocalDateTime() - Poco::Timespan(daysBack, 0, 0, 0, 0);
    return Poco::DateTimeFormatter::format(day, "%Y-%m-%d");
}

bool isDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    auto part = [&](std::size_t from, std::size_t size) {
        int value = -1;
        const char* end = text.data() + from + size;
        auto [at, error] = std::from_chars(text.data() + from, end, value);
        // Digits must fill the whole part, so "1a" gives -1, which the range checks below refuse.
        return error == std::errc() && at == end ? value : -1;
    };
    const int year = part(0, 4), month = part(5, 2), day = part(8, 2);
    // Poco checks the day against the month and leap years: 2024-02-29 passes, 2023-02-29 does
    // not.
    return year >= 1900 && month > 0 && day > 0 && Poco::DateTime::isValid(year, month, day);
}

} // namespace solk
