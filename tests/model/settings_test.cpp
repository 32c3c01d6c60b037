// Slider positions and their scaling to inputs.
#include "model/settings.h"

#include <gtest/gtest.h>

#include "exact/exact_math.h"

#include <cmath>
#include <limits>

namespace {

using model::Settings;

// Returns the starting settings with change applied, so each case lists only the sliders it moves.
Settings with(void (*change)(Settings&)) {
    Settings s = model::startingSettings();
    change(s);
    return s;
}

// The scaled starting inputs below pin the positions themselves.
TEST(Settings, EverySliderStartsAtThePositionOfItsRow) {
    const Settings s = model::startingSettings();
    // Each SLIDERS row pairs a Settings member pointer with its start, maximum and name.
    for (const model::SliderSpec& slider : model::SLIDERS)
        EXPECT_EQ(s.*slider.position, slider.start) << slider.name;
}

// Conductivity is 10 raised to the exponent times the mantissa; 0.1 * 0.1 need not be the double
// 0.01 exactly, so the exact check repeats the product and the 0.01 check allows a few ulps.
TEST(Scale, StartingSettings) {
    const model::WaveInputs in = model::scale(model::startingSettings());
    EXPECT_EQ(in.frequency, 3);
    EXPECT_EQ(in.vectorCount, 36);
    EXPECT_EQ(in.deltaDegrees, 0);
    EXPECT_EQ(in.phaseShift, 0);
    EXPECT_EQ(in.eox, 5);
    EXPECT_EQ(in.eoy, 0);
    EXPECT_EQ(in.conductivityExponent, -1);
    EXPECT_EQ(in.conductivityMantissa, 0.1);
    EXPECT_EQ(in.conductivity, std::pow(10.0, -1) * 0.1);
    EXPECT_DOUBLE_EQ(in.conductivity, 0.01);
    EXPECT_EQ(in.epsR, 1);
    EXPECT_EQ(in.muR, 1);
}

// A settings change, the WaveInputs member it affects, and the value it must scale to.
struct ScaleCase {
    const char* what;
    void (*change)(Settings&);
    double model::WaveInputs::*field;
    double expected;
};

// Names each parameter by its description in failure messages.
void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.what; }

class ScaleCorner : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleCorner, GivesTheExpectedInput) {
    const ScaleCase& c = GetParam();
    EXPECT_EQ(model::scale(with(c.change)).*c.field, c.expected) << c.what;
}

using W = model::WaveInputs;
// Frequency is position / 10 with 0 read as 1; muR runs 0.5 + position / 10; delta in degrees
// becomes radians with the five-decimal pi and a minus sign, so 90 gives -90 * 3.14159 / 180 =
// -1.570795.
INSTANTIATE_TEST_SUITE_P(Corners, ScaleCorner, testing::Values(
    ScaleCase{"frequency 0 is read as 1", [](Settings& s) { s.Slider2 = 0; }, &W::frequency, 1},
    ScaleCase{"frequency 10 is 1", [](Settings& s) { s.Slider2 = 10; }, &W::frequency, 1},
    ScaleCase{"lowest other frequency", [](Settings& s) { s.Slider2 = 1; }, &W::frequency, 0.1},
    ScaleCase{"highest frequency", [](Settings& s) { s.Slider2 = 100; }, &W::frequency, 10},
    ScaleCase{"epsR 0 is read as 1", [](Settings& s) { s.Slider9 = 0; }, &W::epsR, 1},
    ScaleCase{"epsR 10", [](Settings& s) { s.Slider9 = 10; }, &W::epsR, 10},
    ScaleCase{"muR lowest", [](Settings& s) { s.Slider10 = 0; }, &W::muR, 0.5},
    ScaleCase{"muR highest", [](Settings& s) { s.Slider10 = 10; }, &W::muR, 1.5},
    ScaleCase{"no mantissa is a perfect dielectric", [](Settings& s) { s.Slider1 = 32; s.Slider3 = 0; }, &W::conductivity, 0},
    ScaleCase{"largest conductivity", [](Settings& s) { s.Slider1 = 32; s.Slider3 = 100; }, &W::conductivity, 1e16 * 10},
    ScaleCase{"smallest conductivity", [](Settings& s) { s.Slider1 = 0; s.Slider3 = 1; }, &W::conductivity, std::pow(10.0, -16) * 0.1},
    ScaleCase{"delta 90 uses the five-decimal pi", [](Settings& s) { s.Slider8 = 90; }, &W::phaseShift, -1.570795},
    ScaleCase{"delta 360", [](Settings& s) { s.Slider8 = 360; }, &W::phaseShift, -6.28318}));

// Each step adds twelve vectors and position 0 is lifted to one step, so the count is never zero.
TEST(Scale, VectorCountIsTwelvePerStepAndNeverZero) {
    const int positions[] = {0, 1, 3, 10};
    const int counts[] = {12, 12, 36, 120};
    for (int k = 0; k < 4; ++k) {
        Settings s = model::startingSettings();
        s.Slider7 = positions[k];
        EXPECT_EQ(model::scale(s).vectorCount, counts[k]) << "Slider7 = " << positions[k];
    }
}

TEST(Scale, ConductivityExponentRunsFromMinusToPlusSixteen) {
    Settings s = model::startingSettings();
    s.Slider1 = 0;
    EXPECT_EQ(model::scale(s).conductivityExponent, -16);
    s.Slider1 = 32;
    EXPECT_EQ(model::scale(s).conductivityExponent, 16);
}

// Values below zero, down to INT_MIN, must act as position 0, and values above a slider's maximum,
// up to INT_MAX, must act as that maximum.
TEST(Scale, PositionsOutsideTheRangesAreClampedIntoThem) {
    const int extremes[] = {std::numeric_limits<int>::min(), -1, 1000, std::numeric_limits<int>::max()};
    for (int value : extremes) {
        // Aggregate initialisation sets the first nine members of Settings to the same value.
        Settings s{value, value, value, value, value, value, value, value, value};
        Settings clamped{};
        for (const model::SliderSpec& slider : model::SLIDERS)
            clamped.*slider.position = value < 0 ? 0 : slider.maximum;
        const model::WaveInputs in = model::scale(s);
        const model::WaveInputs expected = model::scale(clamped);
        EXPECT_EQ(in.frequency, expected.frequency) << value;
        EXPECT_EQ(in.vectorCount, expected.vectorCount) << value;
        EXPECT_EQ(in.deltaDegrees, expected.deltaDegrees) << value;
        EXPECT_EQ(in.conductivity, expected.conductivity) << value;
        EXPECT_EQ(in.muR, expected.muR) << value;
        // Even INT_MAX must not drive the conductivity to infinity.
        EXPECT_TRUE(std::isfinite(in.conductivity));
    }
}

// Every conductivity exponent a slider can give is in the exact range.
TEST(PowerOfTen, CoversEveryConductivityExponent) {
    // Finds the Slider1 row and walks every position from SLIDER_MINIMUM to its maximum, so a
    // change of range is covered too.
    for (const model::SliderSpec& slider : model::SLIDERS) {
        if (slider.position != &model::Settings::Slider1) continue;
        for (int position = model::SLIDER_MINIMUM; position <= slider.maximum; ++position) {
            model::Settings s = model::startingSettings();
            s.Slider1 = position;
            const int exponent = model::scale(s).conductivityExponent;
            EXPECT_TRUE(exact::powerOfTen(exponent) > 0) << "Slider1 at " << position;
        }
    }
}


}  // namespace
