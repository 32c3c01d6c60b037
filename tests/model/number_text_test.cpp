// The readouts' number texts in both forms and both separators.
#include "model/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// One value with the text expected for a comma and for a point separator.
struct GeneralCase {
    double value;
    const char* comma;
    const char* point;
};

// Names each parameter by its point form in failure messages.
void PrintTo(const GeneralCase& c, std::ostream* out) { *out << c.point; }

class GeneralForm : public testing::TestWithParam<GeneralCase> {};

// Each value is formatted twice, and only the separator may differ between the two texts.
TEST_P(GeneralForm, UsesTheGivenSeparator) {
    const GeneralCase& c = GetParam();
    EXPECT_EQ(model::formatGeneral(c.value, ","), c.comma);
    EXPECT_EQ(model::formatGeneral(c.value, "."), c.point);
}

// Minus zero prints as 0 with no sign; thirds show fifteen significant digits, the last one
// rounded.
INSTANTIATE_TEST_SUITE_P(Values, GeneralForm, testing::Values(
    GeneralCase{0, "0", "0"},
    GeneralCase{-0.0, "0", "0"},
    GeneralCase{3, "3", "3"},
    GeneralCase{36, "36", "36"},
    GeneralCase{0.01, "0,01", "0.01"},
    GeneralCase{0.1, "0,1", "0.1"},
    GeneralCase{18.84954, "18,84954", "18.84954"},
    GeneralCase{1.0 / 3, "0,333333333333333", "0.333333333333333"},
    GeneralCase{2.0 / 3, "0,666666666666667", "0.666666666666667"},
    GeneralCase{-1.5, "-1,5", "-1.5"},
    GeneralCase{-0.00025, "-0,00025", "-0.00025"},
    // Plain down to 10^-4, exponent form below.
    GeneralCase{0.0001, "0,0001", "0.0001"},
    GeneralCase{0.00012345, "0,00012345", "0.00012345"},
    GeneralCase{0.0000999, "9,99E-05", "9.99E-05"},
    GeneralCase{1e-17, "1E-17", "1E-17"},
    GeneralCase{9.19300528475192e-11, "9,19300528475192E-11", "9.19300528475192E-11"},
    GeneralCase{-2.5e-7, "-2,5E-07", "-2.5E-07"},
    // Plain up to fifteen integer digits, exponent form above.
    GeneralCase{123456789012345, "123456789012345", "123456789012345"},
    GeneralCase{1e14, "100000000000000", "100000000000000"},
    GeneralCase{1e15, "1E+15", "1E+15"},
    GeneralCase{1e16, "1E+16", "1E+16"},
    GeneralCase{5.99454152634e18, "5,99454152634E+18", "5.99454152634E+18"},
    GeneralCase{-1e100, "-1E+100", "-1E+100"},
    GeneralCase{1e-300, "1E-300", "1E-300"},
    // Rounding to fifteen digits can carry into the next decade.
    GeneralCase{999999999999999.9, "1E+15", "1E+15"},
    GeneralCase{99999999999999.99, "100000000000000", "100000000000000"},
    GeneralCase{0.99999999999999999, "1", "1"},
    GeneralCase{9.999999999999996e-05, "0,0001", "0.0001"},
    // Rounded from the exact binary value, which lies just below ...235:
    // rounding the sixteen-digit text instead would give ...24.
    GeneralCase{1.093859586774235, "1,09385958677423", "1.09385958677423"},
    GeneralCase{1.23456789012345678, "1,23456789012346", "1.23456789012346"}));

// The separator is inserted as given, even a multi-byte UTF-8 sequence such as U+066B.
TEST(GeneralForm, SeparatorMayBeAnyText) {
    EXPECT_EQ(model::formatGeneral(0.5, "\u066B"), "0\u066B5");
}

// A value and its expected decimal text.
struct IntegerCase {
    long long value;
    const char* text;
};

void PrintTo(const IntegerCase& c, std::ostream* out) { *out << c.text; }

class IntegerForm : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerForm, WritesDecimalDigits) {
    EXPECT_EQ(model::formatInteger(GetParam().value), GetParam().text);
}

// The most negative long long is included, whose magnitude is one more than the largest long long.
INSTANTIATE_TEST_SUITE_P(Values, IntegerForm, testing::Values(
    IntegerCase{0, "0"}, IntegerCase{36, "36"}, IntegerCase{-1, "-1"}, IntegerCase{-16, "-16"},
    IntegerCase{360, "360"},
    IntegerCase{std::numeric_limits<long long>::min(), "-9223372036854775808"}));

// Digits map to Unicode superscripts: 1, 2 and 3 come from U+00B9, U+00B2 and U+00B3, the rest
// from the U+2070 block, and minus is U+207B.
TEST(SuperscriptForm, AnExponentInSuperscriptDigits) {
    EXPECT_EQ(model::superscriptInteger(8), "\u2078");
    EXPECT_EQ(model::superscriptInteger(-16), "\u207b\u00b9\u2076");
    EXPECT_EQ(model::superscriptInteger(2039), "\u00b2\u2070\u00b3\u2079");
}

}  // namespace
