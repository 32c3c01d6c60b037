// The two number-to-text forms of the readouts.
#pragma once

#include <string>
#include <string_view>

namespace model {

// Decimal digits with a leading minus when negative: -16, 0, 36.
std::string formatInteger(long long value);

// The readouts' general form: rounded to 15 significant digits, written
// plainly for decimal exponents -4 to 14 (0,01; 18,84954) and otherwise as a
// mantissa with E, a sign and at least two digits (1E+16; 9,193E-11).
// Trailing zeros and a bare separator are dropped; zero is "0".
std::string formatGeneral(double value, std::string_view decimalSeparator);

}  // namespace model
