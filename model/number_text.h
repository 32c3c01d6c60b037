// The two number-to-text forms of the readouts.
#pragma once

#include <string>
#include <string_view>

namespace model {

// Decimal digits with a leading minus when negative: -16, 0, 36.
std::string formatInteger(long long value);

// The same in superscript digits and minus, for an exponent: 10 then "⁻¹⁶".
std::string superscriptInteger(long long value);

// The readouts' general form: rounded to 15 significant digits, written
// plainly for decimal exponents -4 to 14 (0,01; 18,84954) and otherwise as a
// mantissa with E, a sign and at least two digits (1E+16; 9,193E-11).
// Trailing zeros and a bare separator are dropped; zero is "0".
std::string formatGeneral(double value, std::string_view decimalSeparator);

// The same layout with fewer significant digits: 0,5995 for x at 4 digits.
std::string formatSignificant(double value, int digits, std::string_view decimalSeparator);

// An SI prefix of the metre: its symbol and the power of ten it stands for.
struct MetrePrefix {
    std::string_view symbol;
    int exponent;
};

// The prefix in which a length reads from 0,1 to below 100 of it: the
// largest of p, n, µ, m, none and k in which it reads at least 0,1 (0,553 m,
// 9,2 mm, 0,1 km for 100 m); metres for 0, p for anything smaller.
MetrePrefix metrePrefixFor(double metres);

// "0,553 m", "9,2 mm": the length at the digits in the prefix given, or in
// its own.
std::string formatMetres(double metres, int digits, MetrePrefix prefix, std::string_view decimalSeparator);
std::string formatMetres(double metres, int digits, std::string_view decimalSeparator);

}  // namespace model
