// Numbers as the readout boxes show them.
#include "model/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "exact/exact_math.h"

namespace model {

std::string formatInteger(long long value) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

std::string superscriptInteger(long long value) {
    static constexpr std::string_view DIGITS[] = {"\u2070", "\u00b9", "\u00b2", "\u00b3", "\u2074",
                                                  "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
    std::string text;
    for (const char c : formatInteger(value)) text += c == '-' ? std::string_view("\u207b") : DIGITS[c - '0'];
    return text;
}

namespace {

constexpr int SIGNIFICANT_DIGITS = 15;

// The digits after the first, without trailing zeros.
std::string_view trimmedFraction(std::string_view digits) {
    const auto last = digits.find_last_not_of('0');
    return last == std::string_view::npos ? std::string_view{} : digits.substr(0, last + 1);
}

// d.dddde±XX with the given digits after the point, correctly rounded from
// the exact binary value. Where the standard library lacks floating-point
// to_chars (libc++ 13, used by emscripten), printf's %e rounds the same way
// in glibc and in emscripten's libc.
std::string_view scientificDigits(double magnitude, int fractionDigits, char (&buffer)[40]) {
#if defined(__cpp_lib_to_chars)
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                   std::chars_format::scientific, fractionDigits).ptr;
    return std::string_view(buffer, end - buffer);
#else
    const int length = std::snprintf(buffer, sizeof buffer, "%.*e", fractionDigits, magnitude);
    return std::string_view(buffer, static_cast<std::size_t>(length));
#endif
}

}  // namespace

std::string formatGeneral(double value, std::string_view decimalSeparator) {
    return formatSignificant(value, SIGNIFICANT_DIGITS, decimalSeparator);
}

std::string formatSignificant(double value, int digits, std::string_view decimalSeparator) {
    if (value == 0) return "0";
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");

    char buffer[40];
    const int fractionDigits = digits < 1 ? 0 : (digits > 17 ? 16 : digits - 1);
    const std::string_view scientific = scientificDigits(std::fabs(value), fractionDigits, buffer);
    const auto e = scientific.find('e');
    const char leading = scientific[0];
    const std::string_view fraction = e > 2 ? trimmedFraction(scientific.substr(2, e - 2)) : std::string_view{};
    const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());

    std::string text = value < 0 ? "-" : "";
    if (exponent >= -4 && exponent <= 14) {
        // Plain layout: all significant digits, with the separator moved into place.
        std::string significant = std::string(1, leading) + std::string(fraction);
        if (exponent < 0) {
            text += "0";
            text += decimalSeparator;
            text += std::string(-exponent - 1, '0') + significant;
        } else {
            const std::size_t integerDigits = exponent + 1;
            if (significant.size() <= integerDigits) {
                text += significant + std::string(integerDigits - significant.size(), '0');
            } else {
                text += significant.substr(0, integerDigits);
                text += decimalSeparator;
                text += significant.substr(integerDigits);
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

namespace {

constexpr MetrePrefix METRE_PREFIXES[] = {{"p", -12}, {"n", -9}, {"\u00b5", -6}, {"m", -3}, {"", 0}, {"k", 3}};

// The length counted in the prefix: multiplied by an exact power of ten, or
// divided by one, so the digits are the nearest to the true quotient.
double inPrefix(double metres, MetrePrefix prefix) {
    return prefix.exponent < 0 ? metres * exact::powerOfTen(-prefix.exponent)
                               : metres / exact::powerOfTen(prefix.exponent);
}

}  // namespace

MetrePrefix metrePrefixFor(double metres) {
    const double length = std::fabs(metres);
    if (length == 0 || !std::isfinite(length)) return {"", 0};
    MetrePrefix chosen = METRE_PREFIXES[0];
    for (const MetrePrefix& prefix : METRE_PREFIXES)
        if (inPrefix(length, prefix) >= 0.1) chosen = prefix;
    return chosen;
}

std::string formatMetres(double metres, int digits, MetrePrefix prefix, std::string_view decimalSeparator) {
    return formatSignificant(inPrefix(metres, prefix), digits, decimalSeparator) + " " + std::string(prefix.symbol) + "m";
}

std::string formatMetres(double metres, int digits, std::string_view decimalSeparator) {
    return formatMetres(metres, digits, metrePrefixFor(metres), decimalSeparator);
}

}  // namespace model
