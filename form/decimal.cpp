/*
 * Reads a typed run of digits into a mantissa and a power of ten, and turns such a pair back into
 * a double; both the setup text and the answer box use it.
 */
#include "form/decimal.h"

#include <cmath>

#include "exact/exact_math.h"

namespace form {

// Example: "0.000123" gives mantissa 123 and exponent -6, because leading zeros leave the mantissa
// at 0 and count as no significant digit, while each fraction digit still lowers the exponent.
std::optional<Decimal> readDecimalDigits(std::string_view text, std::size_t& at) {
    Decimal decimal;
    int digits = 0;
    int significant = 0;
    bool point = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '.' || c == ',') {
            if (point) return std::nullopt;
            point = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        ++digits;
        // Past 17 significant digits, an integer digit only raises the exponent and a fraction
        // digit is dropped.
        if (significant < 17) {
            decimal.mantissa = decimal.mantissa * 10 + (c - '0');
            if (decimal.mantissa > 0) ++significant;
            if (point) --decimal.exponent;
        } else if (!point) {
            ++decimal.exponent;
        }
    }
    if (digits == 0) return std::nullopt;
    return decimal;
}

double scaledByPowerOfTen(double mantissa, long exponent) {
    if (mantissa == 0) return 0;
    if (exponent > 400) return HUGE_VAL;
    if (exponent < -400) return 0;
    double value = mantissa;
    // Steps of 10^22 keep each power exact: exponent 50 multiplies by 10^22 twice, then by 10^6.
    while (exponent > 22) { value *= exact::powerOfTen(22); exponent -= 22; }
    while (exponent < -22) { value /= exact::powerOfTen(22); exponent += 22; }
    return exponent >= 0 ? value * exact::powerOfTen(static_cast<int>(exponent))
                         : value / exact::powerOfTen(static_cast<int>(-exponent));
}

}  // namespace form
