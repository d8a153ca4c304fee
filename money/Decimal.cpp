/*
 * Does exact decimal arithmetic on texts of digits, column by column as on paper. A value is a
 * sign, a magnitude and a scale, and the constructors that take arguments end in normalise(),
 * which leaves one representation per number; equality, the zero test and the digit helpers rely
 * on that. The helpers know nothing of signs or points: the operators bring both sides to one
 * scale, or add the scales, and then attach the sign. Conversions to and from double go through
 * text.
 */
#include "Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace money {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Magnitudes as digit texts of equal scale: compare, add, subtract (a >= b), multiply.
int compareDigits(const std::string& a, const std::string& b) {
    // The length decides first, which is right only without leading zeros: "00" would count as
    // more than "5".
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int order = a.compare(b);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

std::string addDigits(const std::string& a, const std::string& b) {
    std::string sum;
    int carry = 0;
    // Runs on while a carry is left, so that 99 + 1 gives "100".
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
        int d = carry;
        if (i < a.size())
            d += a[a.size() - 1 - i] - '0';
        if (i < b.size())
            d += b[b.size() - 1 - i] - '0';
        sum += static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    std::reverse(sum.begin(), sum.end());
    return sum;
}

// With a below b the last borrow would be lost. Leading zeros stay in the result, 100 - 99 giving
// "001", for normalise() to strip.
std::string subtractDigits(const std::string& a, const std::string& b) {
    std::string difference;
    int borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int d = a[a.size() - 1 - i] - '0' - borrow;
        if (i < b.size())
            d -= b[b.size() - 1 - i] - '0';
        // d lies between -10 and 9, so adding 10 keeps the remainder from going negative: 0 - 9
        // with a borrow pending writes 0 and borrows again.
        borrow = d < 0;
        difference += static_cast<char>('0' + (d + 10) % 10);
    }
    std::reverse(difference.begin(), difference.end());
    return difference;
}

std::string multiplyDigits(const std::string& a, const std::string& b) {
    std::vector<int> product(a.size() + b.size(), 0);
    // Slots first collect plain sums, and the next loop carries them to the left: 12 × 34 collects
    // 0, 3, 10, 8 and settles to "0408".
    for (std::size_t i = a.size(); i-- > 0;)
        for (std::size_t j = b.size(); j-- > 0;)
            product[i + j + 1] += (a[i] - '0') * (b[j] - '0');
    for (std::size_t k = product.size(); k-- > 1;) {
        product[k - 1] += product[k] / 10;
        product[k] %= 10;
    }
    std::string digits;
    for (int d : product)
        digits += static_cast<char>('0' + d);
    return digits;
}

} // namespace

Decimal::Decimal(long long whole) {
    m_negative = whole < 0;
    // Through unsigned so that the lowest value negates too.
    unsigned long long magnitude =
        m_negative ? 0ULL - static_cast<unsigned long long>(whole) : whole;
    m_digits = std::to_string(magnitude);
    normalise();
}

Decimal::Decimal(bool negative, std::string digits, int scale)
    : m_negative(negative), m_digits(std::move(digits)), m_scale(scale) {
    normalise();
}

// Restores the rules stated at m_digits and m_scale: "25" with scale -2 becomes "2500" with scale
// 0, and "00500" with scale 3 becomes "5" with scale 1.
void Decimal::normalise() {
    if (m_scale < 0) {
        m_digits.append(static_cast<std::size_t>(-m_scale), '0');
        m_scale = 0;
    }
    // Only zeros after the point may go; those of 2500 at scale 0 carry value.
    while (m_scale > 0 && !m_digits.empty() && m_digits.back() == '0') {
        m_digits.pop_back();
        --m_scale;
    }
    const auto first = m_digits.find_first_not_of('0');
    m_digits.erase(0, first == std::string::npos ? m_digits.size() : first);
    // Zero keeps neither sign nor scale, or two zeros could compare unequal.
    if (m_digits.empty()) {
        m_negative = false;
        m_scale = 0;
    }
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    std::string digits;
    int scale = 0;
    bool point = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (isDigit(c)) {
            digits += c;
            // Adds 1 for a digit after the point and 0 for one before it.
            scale += point;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits.empty())
        return std::nullopt;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        int exponent = 0;
        const char* begin = text.data() + at;
        const char* end = text.data() + text.size();
        // from_chars accepts a minus sign but not a plus.
        if (begin < end && *begin == '+')
            ++begin;
        auto [ptr, ec] = std::from_chars(begin, end, exponent);
        // The limit on the exponent also bounds the zeros that normalise() may have to write out.
        if (ec != std::errc() || ptr == begin || exponent > 4000 || exponent < -4000)
            return std::nullopt;
        at = static_cast<std::size_t>(ptr - text.data());
        // "1e-05" ends as "1" with scale 5, and "2.5E3" as "25" with scale 1 - 3 = -2.
        scale -= exponent;
    }
    if (at != text.size())
        return std::nullopt;
    return Decimal(negative, std::move(digits), scale);
}

Decimal Decimal::fromDouble(double value) {
    if (!std::isfinite(value))
        return {};
    // The shortest form of a double fits in 64 characters. It may carry an exponent, which parse()
    // reads.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return parse(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)))
        .value_or(Decimal());
}

double Decimal::toDouble() const {
    const std::string written = text();
    double value = 0;
    std::from_chars(written.data(), written.data() + written.size(), value);
    return value;
}

std::string Decimal::text() const {
    return fixed(m_scale);
}

std::string Decimal::fixed(int digits, std::string_view group, std::string_view point) const {
    digits = std::max(digits, 0);
    const Decimal r = rounded(digits);
    std::string all = r.m_digits;
    // The scale of a rounded value is at most `digits`, so this count cannot go below zero.
    all.append(static_cast<std::size_t>(digits - r.m_scale), '0');
    // Makes sure a digit stands before the point: 0.05 with two decimals is "5" here and becomes
    // "005".
    if (all.size() <= static_cast<std::size_t>(digits))
        all.insert(0, static_cast<std::size_t>(digits) + 1 - all.size(), '0');
    const std::size_t whole = all.size() - static_cast<std::size_t>(digits);
    std::string out = r.m_negative ? "-" : "";
    for (std::size_t i = 0; i < whole; ++i) {
        // A separator goes where a multiple of three digits is still to come: in 1234567 before
        // the 2 and before the 5.
        if (i > 0 && (whole - i) % 3 == 0)
            out += group;
        out += all[i];
    }
    if (digits > 0) {
        out += point;
        out += all.substr(whole);
    }
    return out;
}

Decimal Decimal::rounded(int digits) const {
    digits = std::max(digits, 0);
    if (m_scale <= digits)
        return *this;
    const std::size_t dropped = static_cast<std::size_t>(m_scale - digits);
    std::string all = m_digits;
    // Leaves at least one digit to keep: 0.005 to two decimals becomes "05", of which "0" is kept
    // and then raised to "1", giving 0.01.
    if (all.size() <= dropped)
        all.insert(0, dropped + 1 - all.size(), '0');
    std::string kept = all.substr(0, all.size() - dropped);
    const char next = all[all.size() - dropped];
    // The first dropped digit settles it, since a half goes up whatever follows. Working on the
    // magnitude makes this away from zero for both signs.
    if (next >= '5')
        kept = addDigits(kept, "1");
    return Decimal(m_negative, std::move(kept), digits);
}

// Only the point moves, so no division is needed: 15 shifted by 2 is 0.15, and by -2 it is 1500.
Decimal Decimal::shifted(int places) const {
    return Decimal(m_negative, m_digits, m_scale + places);
}

Decimal Decimal::operator-() const {
    Decimal negated = *this;
    // A negative zero would break operator==, which compares the signs too.
    if (!negated.isZero())
        negated.m_negative = !negated.m_negative;
    return negated;
}

namespace {

// Both magnitudes written with the larger scale.
std::pair<std::string, std::string> aligned(const std::string& a, int aScale, const std::string& b,
                                            int bScale) {
    const int scale = std::max(aScale, bScale);
    return {a + std::string(static_cast<std::size_t>(scale - aScale), '0'),
            b + std::string(static_cast<std::size_t>(scale - bScale), '0')};
}

std::string stripped(std::string digits) {
    const auto first = digits.find_first_not_of('0');
    return digits.erase(0, first == std::string::npos ? digits.size() : first);
}

} // namespace

Decimal operator+(const Decimal& a, const Decimal& b) {
    const int scale = std::max(a.m_scale, b.m_scale);
    auto [x, y] = aligned(a.m_digits, a.m_scale, b.m_digits, b.m_scale);
    // Padding can turn the empty digits of zero into "00", which compareDigits would rank above
    // "5".
    x = stripped(std::move(x));
    y = stripped(std::move(y));
    if (a.m_negative == b.m_negative)
        return Decimal(a.m_negative, addDigits(x, y), scale);
    // The larger magnitude goes first and lends its sign. Equal ones leave only zeros, and
    // normalise() then clears the sign.
    if (compareDigits(x, y) >= 0)
        return Decimal(a.m_negative, subtractDigits(x, y), scale);
    return Decimal(b.m_negative, subtractDigits(y, x), scale);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    return a + -b;
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    if (a.isZero() || b.isZero())
        return {};
    // Scales add up: 1.5 × 0.25 is 15 × 25 = 375 with scale 3, so 0.375.
    return Decimal(a.m_negative != b.m_negative, multiplyDigits(a.m_digits, b.m_digits),
                   a.m_scale + b.m_scale);
}

bool operator==(const Decimal& a, const Decimal& b) {
    // Comparing the parts is enough because 1.5 and 1.50 are both held as "15" with scale 1.
    return a.m_negative == b.m_negative && a.m_digits == b.m_digits && a.m_scale == b.m_scale;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    const Decimal difference = a - b;
    if (difference.isZero())
        return std::strong_ordering::equal;
    return difference.m_negative ? std::strong_ordering::less : std::strong_ordering::greater;
}

} // namespace money
