// Reflection and transmission at the boundary: known answers, the balance of power, the standing wave.
#include <gtest/gtest.h>

#include <cmath>

#include "model/boundary.h"
#include "model/constants.h"
#include "model/quantities.h"
#include "model/settings.h"
#include "model/tick_cycle.h"

namespace {

using model::Settings;

// Keeps the settings and everything derived from them, so a test can read any stage.
struct Medium {
    Settings settings;
    model::WaveInputs inputs;
    model::WaveQuantities quantities;
    model::Boundary boundary;
};

// Applies change to the starting settings and derives inputs, quantities and boundary in that
// order, since each needs the one before.
Medium mediumWith(void (*change)(Settings&)) {
    Settings s = model::startingSettings();
    change(s);
    const model::WaveInputs inputs = model::scale(s);
    const model::WaveQuantities q = model::computeQuantities(inputs);
    return {s, inputs, q, model::boundaryOf(inputs, q)};
}

// Tolerance relative to the expected value; an expected 0 leaves zero tolerance, so it must match
// exactly.
void expectRelative(double actual, double expected, double tolerance, const char* what, const char* medium) {
    EXPECT_NEAR(actual, expected, std::fabs(expected) * tolerance) << what << " in " << medium;
}

// With Slider3 = 0, epsR 4 gives zeta 1/2 and Gamma -1/3: magnitude 1/3 at 180 degrees, SWR
// (4/3)/(2/3) = 2, T = 1 - 1/9 = 8/9; epsR 9 gives Gamma -1/2, SWR 3, T 3/4.
TEST(Boundary, KnownAnswersOfLosslessMedia) {
    const struct {
        const char* name;
        void (*change)(Settings&);
        double gamma, angleDegrees, ratio, transmitted;
    } cases[] = {
        {"free space", [](Settings& s) { s.Slider3 = 0, s.Slider9 = 1, s.Slider10 = 5; }, 0, 0, 1, 1},
        {"epsR 4", [](Settings& s) { s.Slider3 = 0, s.Slider9 = 4; }, 1.0 / 3, 180, 2, 8.0 / 9},
        {"epsR 9", [](Settings& s) { s.Slider3 = 0, s.Slider9 = 9; }, 0.5, 180, 3, 0.75},
        // muR 1.5 over epsR 1: zeta = sqrt(1.5), Gamma real and positive, the maximum at the boundary.
        {"muR 1.5", [](Settings& s) { s.Slider3 = 0, s.Slider10 = 10; },
         (std::sqrt(1.5) - 1) / (std::sqrt(1.5) + 1), 0, std::sqrt(1.5), 4 * std::sqrt(1.5) / ((1 + std::sqrt(1.5)) * (1 + std::sqrt(1.5)))},
    };
    for (const auto& c : cases) {
        const model::Boundary b = mediumWith(c.change).boundary;
        expectRelative(b.reflectionMagnitude, c.gamma, 1e-15, "|Gamma|", c.name);
        expectRelative(model::degrees(b.reflectionAngle), c.angleDegrees, 4e-16, "arg Gamma", c.name);
        expectRelative(b.standingWaveRatio, c.ratio, 1e-15, "SWR", c.name);
        expectRelative(b.transmittedPower, c.transmitted, 1e-15, "T", c.name);
        // Lossless media give a real, positive tau, so its angle is exactly 0.
        EXPECT_EQ(b.transmissionAngle, 0) << c.name;
    }
    // Matched to free space, nothing at all is reflected.
    const model::Boundary matched = mediumWith(cases[0].change).boundary;
    // Exact equality, not nearness, for the matched case.
    EXPECT_EQ(matched.reflectionMagnitude, 0);
    EXPECT_EQ(matched.standingWaveRatio, 1);
    EXPECT_EQ(matched.transmittedPower, 1);
    EXPECT_EQ(matched.transmissionMagnitude, 1);
}

TEST(Boundary, StartingSettingAsThePictureStatesIt) {
    const model::Boundary b = mediumWith([](Settings&) {}).boundary;
    EXPECT_NEAR(b.reflectionMagnitude, 0.1411, 0.00005);
    EXPECT_NEAR(model::degrees(b.reflectionAngle), 106.1, 0.05);
    EXPECT_NEAR(b.standingWaveRatio, 1.329, 0.0005);
    EXPECT_NEAR(b.transmittedPower, 0.9801, 0.00005);
    EXPECT_NEAR(b.freeSpaceWavelength, 1, 1e-15);  // f = 3 x 10^8 Hz
}

// sigma / (omega epsilon) about 1.8 x 10^20 at the largest conductivity and the lowest frequency.
TEST(Boundary, LargestConductivityLetsInAFewPartsInTenBillion) {
    // Largest conductivity at the lowest frequency.
    const model::Boundary b = mediumWith([](Settings& s) { s.Slider1 = 32, s.Slider3 = 100, s.Slider2 = 1; }).boundary;
    EXPECT_GT(b.transmittedPower, 1e-10);
    EXPECT_LT(b.transmittedPower, 3e-10);
    // |Gamma| falls short of 1 by less than 2e-10.
    EXPECT_LT(1 - b.reflectionMagnitude, 2e-10);
    EXPECT_GT(b.standingWaveRatio, 1e10);
    EXPECT_NEAR(model::degrees(b.reflectionAngle), 180, 1e-6);
}

// Over every conductivity, permittivity, permeability and three frequencies:
// the power balances, tau = 1 + Gamma, and the standing wave's envelope is
// 1 + |Gamma| and 1 - |Gamma| where the model puts its first maximum and minimum.
TEST(Boundary, PowerBalancesAndTheStandingWaveSitsWhereStated) {
    // Exponents step by two here: 17 x 4 x 3 x 3 x 3 = 1836 combinations.
    for (int exponent = 0; exponent <= 32; exponent += 2)
        for (int mantissa : {0, 1, 37, 100})
            for (int eps : {1, 4, 10})
                for (int mu : {0, 5, 10})
                    for (int frequency : {1, 30, 100}) {
                        Settings s = model::startingSettings();
                        s.Slider1 = exponent, s.Slider3 = mantissa, s.Slider9 = eps, s.Slider10 = mu, s.Slider2 = frequency;
                        const model::WaveInputs in = model::scale(s);
                        const model::WaveQuantities q = model::computeQuantities(in);
                        const model::Boundary b = model::boundaryOf(in, q);
                        SCOPED_TRACE(testing::Message() << "sigma " << in.conductivity << " epsR " << in.epsR << " muR "
                                                        << in.muR << " f " << in.frequency);
                        EXPECT_NEAR(b.reflectedPower + b.transmittedPower, 1, 4e-15);
                        EXPECT_NEAR(b.reflectedPower, b.reflectionMagnitude * b.reflectionMagnitude, 1e-15);
                        // The model keeps the reflection angle within 0 to pi.
                        EXPECT_GE(b.reflectionAngle, 0);
                        EXPECT_LE(b.reflectionAngle, model::PI_EXACT);
                        // tau = 1 + Gamma, rebuilt from Gamma's magnitude and angle.
                        const double re = 1 + b.reflectionMagnitude * std::cos(b.reflectionAngle);
                        const double im = b.reflectionMagnitude * std::sin(b.reflectionAngle);
                        EXPECT_NEAR(b.transmissionMagnitude, std::sqrt(re * re + im * im), 1e-14);
                        // The angle is compared only where |tau| is not tiny, since atan2 near the
                        // origin swings widely.
                        if (b.transmissionMagnitude > 1e-6) {
                            EXPECT_NEAR(b.transmissionAngle, std::atan2(im, re), 1e-9);
                        }
                        // Continuous at the boundary: 1 + Gamma in front, tau behind.
                        const model::Phasor front = model::fieldPhasor(b, q, -0.0 - 1e-300);
                        const model::Phasor behind = model::fieldPhasor(b, q, 0);
                        EXPECT_NEAR(front.re, behind.re, 1e-12);
                        EXPECT_NEAR(front.im, behind.im, 1e-12);
                        // The 1e-300 shift keeps the point in front of the boundary even where the
                        // first maximum is at zero, as with muR 1.5.
                        EXPECT_NEAR(model::modulus(model::fieldPhasor(b, q, -b.firstMaximum - 1e-300)),
                                    1 + b.reflectionMagnitude, 1e-9);
                        EXPECT_NEAR(model::modulus(model::fieldPhasor(b, q, -b.firstMinimum - 1e-300)),
                                    1 - b.reflectionMagnitude, 1e-9);
                        EXPECT_GE(b.firstMinimum, 0);
                        // The first minimum lies within half a free-space wavelength, with 1e-4 of
                        // slack.
                        EXPECT_LT(b.firstMinimum, b.freeSpaceWavelength / 2 * 1.0001);
                    }
}

TEST(Boundary, TheFieldAtAnInstantIsTheRealPartOfItsPhasor) {
    const Medium m = mediumWith([](Settings&) {});
    const double t = model::elapsedTime(37);
    const model::Instant now = model::instantOf(m.inputs.frequency, t);
    // omega t built with PI_APPROX.
    const double omegaT = (model::PI_APPROX * 2) * (m.inputs.frequency * t);
    // Half a wavelength in front: incident plus reflected.
    const double z = -0.5 * m.boundary.freeSpaceWavelength;
    const double beta0z = m.boundary.freeSpaceBeta * z;
    const double expected = std::cos(omegaT - beta0z)
                            + m.boundary.reflectionMagnitude * std::cos(omegaT + beta0z + m.boundary.reflectionAngle);
    EXPECT_NEAR(model::fieldAt(model::fieldPhasor(m.boundary, m.quantities, z), now), expected, 1e-12);
    // In the medium: transmitted, decaying.
    const double depth = 0.3;
    // Behind the boundary: |tau| e^(-alpha d) cos(omega t - beta d + arg tau), at a depth of 0.3.
    const double transmitted = m.boundary.transmissionMagnitude * std::exp(-m.quantities.alpha * depth)
                               * std::cos(omegaT - m.quantities.beta * depth + m.boundary.transmissionAngle);
    EXPECT_NEAR(model::fieldAt(model::fieldPhasor(m.boundary, m.quantities, depth), now), transmitted, 1e-12);
}

}  // namespace
