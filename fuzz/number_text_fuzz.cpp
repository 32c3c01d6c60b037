// The number texts: what the readouts print reads back to the value rounded
// to the digits printed, with either decimal separator, and printing that
// again gives the same text; an integer reads back to itself.
#include <fuzzer/FuzzedDataProvider.h>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/check.h"
#include "model/number_text.h"

namespace {

// The text as C reads it: the separator made a point, E kept.
double readBack(std::string text, char separator) {
    for (char& c : text) {
        if (c == separator) c = '.';
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    fuzz::require(end == text.c_str() + text.size() && !text.empty(), "a text that is no number", text);
    return value;
}

// The value rounded to that many significant digits, correctly.
double rounded(double value, int digits) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
    return std::strtod(buffer, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const double value = input.ConsumeFloatingPoint<double>();
    const int digits = input.ConsumeIntegralInRange<int>(1, 17);
    const bool comma = input.ConsumeBool();
    const long long integer = input.ConsumeIntegral<long long>();
    const std::string separator = comma ? "," : ".";

    const std::string integerText = model::formatInteger(integer);
    long long integerBack = 0;
    const auto [end, error] = std::from_chars(integerText.data(), integerText.data() + integerText.size(), integerBack);
    fuzz::require(error == std::errc() && end == integerText.data() + integerText.size() && integerBack == integer,
                  "an integer that does not read back", integerText);

    if (!std::isfinite(value)) return 0;
    for (const auto& [text, shown] :
         {std::pair{model::formatGeneral(value, separator), 15}, std::pair{model::formatSignificant(value, digits, separator), digits}}) {
        const double back = readBack(text, separator[0]);
        fuzz::require(back == rounded(value, shown), "a text that does not read back to its value", text);
        // Within a unit of the last digit of the largest double, the rounded
        // text (1.79769313486232E+308) is past it and reads as infinity; no
        // readout comes near.
        if (!std::isfinite(back)) continue;
        fuzz::require(model::formatSignificant(back, shown, separator) == text, "printed again, another text", text);
        fuzz::require(text.find(comma ? '.' : ',') == std::string::npos, "the other separator", text);
    }
    return 0;
}
