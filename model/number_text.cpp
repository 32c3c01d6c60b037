#include "model/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace model {

std::string formatInteger(long long value) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

namespace {

constexpr int SIGNIFICANT_DIGITS = 15;

// The digits after the first, without trailing zeros.
std::string_view trimmedFraction(std::string_view digits) {
    const auto last = digits.find_last_not_of('0');
    return last == std::string_view::npos ? std::string_view{} : digits.substr(0, last + 1);
}

}  // namespace

std::string formatGeneral(double value, std::string_view decimalSeparator) {
    if (value == 0) return "0";
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");

    // d.dddddddddddddde±XX, correctly rounded from the exact binary value.
    char buffer[40];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                   std::chars_format::scientific, SIGNIFICANT_DIGITS - 1).ptr;
    const std::string_view scientific(buffer, end - buffer);
    const auto e = scientific.find('e');
    const char leading = scientific[0];
    const std::string_view fraction = trimmedFraction(scientific.substr(2, e - 2));
    const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());

    std::string text = value < 0 ? "-" : "";
    if (exponent >= -4 && exponent <= 14) {
        // Plain layout: all significant digits, with the separator moved into place.
        std::string digits = std::string(1, leading) + std::string(fraction);
        if (exponent < 0) {
            text += "0";
            text += decimalSeparator;
            text += std::string(-exponent - 1, '0') + digits;
        } else {
            const std::size_t integerDigits = exponent + 1;
            if (digits.size() <= integerDigits) {
                text += digits + std::string(integerDigits - digits.size(), '0');
            } else {
                text += digits.substr(0, integerDigits);
                text += decimalSeparator;
                text += digits.substr(integerDigits);
            }
        }
        return text;
    }

    text += leading;
    if (!fraction.empty()) {
        text += decimalSeparator;
        text += fraction;
    }
    const std::string exponentDigits = std::to_string(std::abs(exponent));
    text += exponent < 0 ? "E-" : "E+";
    if (exponentDigits.size() < 2) text += "0";
    text += exponentDigits;
    return text;
}

}  // namespace model
