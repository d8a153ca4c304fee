#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace money {

// An exact decimal number of any size: a sign, the digits and how many of them follow the
// point. Sums, differences and products are exact; only `rounded` drops digits.
class Decimal {
public:
    Decimal() = default;
    Decimal(long long whole);

    // "-12.345", "+7", ".5", "1e-05", "2.5E3". Nothing for anything else (blanks, "inf", "nan").
    static std::optional<Decimal> parse(std::string_view text);
    // The decimal of the shortest text that reads back to `value`; 0 for infinities and NaN.
    static Decimal fromDouble(double value);

    // The double nearest to this number.
    double toDouble() const;
    // The plain text: no exponent, no trailing zeros after the point, "0" for zero.
    std::string text() const;
    // Rounded to `digits` decimals and written with exactly that many, the whole part grouped
    // in threes with `group` (empty for none) and `point` before the decimals; "-" first for a
    // number below zero once rounded.
    std::string fixed(int digits, std::string_view group = {}, std::string_view point = ".") const;

    // Rounded to `digits` decimals, a half away from zero (310.365 to 310.37, -0.005 to -0.01).
    Decimal rounded(int digits) const;
    // This number divided by ten to the power `places` (percent: shifted(2)).
    Decimal shifted(int places) const;

    bool isZero() const { return m_digits.empty(); }
    bool isNegative() const { return m_negative; }

    Decimal operator-() const;
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    friend bool operator==(const Decimal& a, const Decimal& b);
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

private:
    Decimal(bool negative, std::string digits, int scale);
    void normalise();

    bool m_negative = false;
    std::string m_digits; // magnitude, most significant first, no leading zeros; empty for 0
    int m_scale = 0;      // how many of m_digits follow the point; no trailing zeros among them
};

} // namespace money
