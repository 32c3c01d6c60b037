// A decimal number as a person types it: digits with one '.' or ',' point.
// The setup text and the answer box both read their numbers with it, and
// then each its own sign, exponent and unit.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace form {

// value = mantissa * 10^exponent; the mantissa holds the first 17
// significant digits, which is all a double keeps.
struct Decimal {
    double mantissa = 0;
    long exponent = 0;
};

// The digits from `at` on, leaving `at` after them. Nothing when there is no
// digit or a second point.
std::optional<Decimal> readDecimalDigits(std::string_view text, std::size_t& at);

// mantissa * 10^exponent with exact powers of ten; huge exponents give
// HUGE_VAL and tiny ones zero, which only decides between huge and tiny.
double scaledByPowerOfTen(double mantissa, long exponent);

}  // namespace form
