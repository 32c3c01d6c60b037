// The medium and wave quantities against worked values.
#include "model/quantities.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/number_text.h"

namespace {

using model::Settings;
using model::WaveQuantities;

// Applies change to a local copy of the starting settings, then scales and derives in the order a
// tick does.
WaveQuantities quantitiesFor(void (*change)(Settings&)) {
    Settings s = model::startingSettings();
    change(s);
    return model::computeQuantities(model::scale(s));
}

// Agreement to twelve significant digits, the precision the reference values are given to.
void expectTwelveDigits(double actual, double expected, const char* what) {
    // The tolerance is relative, half a unit in the twelfth significant digit, so it also holds
    // for the 1e18 and 1e-10 values; an expected 0 demands exact equality.
    EXPECT_NEAR(actual, expected, std::fabs(expected) * 5e-12) << what;
}

TEST(Quantities, StartingSettings) {
    const WaveQuantities q = quantitiesFor([](Settings&) {});
    const double lossRatio = 0.599454152634;
    expectTwelveDigits(q.omega, 18.84954, "omega");
    expectTwelveDigits(q.period, 0.333333333333, "period");
    expectTwelveDigits(q.lossRoot, 1.16590963677, "R");
    expectTwelveDigits(q.indexLossless, 1, "n0");
    expectTwelveDigits(q.indexEffective, 1.04065115115, "n_eff");
    expectTwelveDigits(q.phaseVelocity, 2.88281043719, "phase velocity");
    expectTwelveDigits(q.wavelength, 0.960936812396, "lambda");
    expectTwelveDigits(q.beta, 6.53859849987, "beta");
    expectTwelveDigits(q.alpha, 1.80967384632, "alpha");
    expectTwelveDigits(q.impedanceAngle, 0.270009022629, "gamma");
    // The loss ratio fits R as well: sqrt(1 + 0.599454^2) = sqrt(1.35935) = 1.16591.
    expectTwelveDigits(q.impedanceAngle, std::atan(lossRatio) / 2, "gamma is half the loss angle");
    expectTwelveDigits(q.skinDepth, 0.552585761259, "penetration depth");
    expectTwelveDigits(q.admittance, 0.002864119247, "Y");
    // The starting Eoy is 0, and Hox is fed from Eoy.
    EXPECT_EQ(q.hox, 0);
    expectTwelveDigits(q.hoy, 0.014320596235, "Hoy");
}

// A lossless medium, its settings change and its expected index, wavelength and admittance.
struct DielectricCase {
    const char* what;
    void (*change)(Settings&);
    double indexLossless, wavelength, admittance;
};

void PrintTo(const DielectricCase& c, std::ostream* out) { *out << c.what; }

class PerfectDielectric : public testing::TestWithParam<DielectricCase> {};

// Lossless media must give R = 1 exactly, an effective index equal to the lossless one, no
// attenuation, no impedance angle and a penetration depth reported as 1e16.
TEST_P(PerfectDielectric, HasNoLossAndTheLosslessIndex) {
    const DielectricCase& c = GetParam();
    const WaveQuantities q = quantitiesFor(c.change);
    EXPECT_EQ(q.lossRoot, 1) << c.what;
    EXPECT_EQ(q.indexEffective, q.indexLossless) << c.what;
    EXPECT_EQ(q.alpha, 0) << c.what;
    EXPECT_EQ(q.impedanceAngle, 0) << c.what;
    EXPECT_EQ(q.skinDepth, 1e16) << c.what;
    expectTwelveDigits(q.indexLossless, c.indexLossless, c.what);
    expectTwelveDigits(q.wavelength, c.wavelength, c.what);
    expectTwelveDigits(q.admittance, c.admittance, c.what);
}

// Slider3 = 0 makes the conductivity 0. With epsR 4 and muR 1.5 the index is sqrt(6) = 2.449, the
// wavelength 1 / 2.449 = 0.408 and Y = sqrt(4 / 1.5) / 377 = 0.00433.
INSTANTIATE_TEST_SUITE_P(Media, PerfectDielectric, testing::Values(
    DielectricCase{"vacuum-like", [](Settings& s) { s.Slider3 = 0; }, 1, 1, 1 / 377.0},
    DielectricCase{"epsR 4, muR 1.5", [](Settings& s) { s.Slider3 = 0; s.Slider9 = 4; s.Slider10 = 10; },
                   2.44948974278, 0.408248290464, 0.00433154684842},
    // So small a conductivity that 1 + x^2 rounds to 1.
    DielectricCase{"sigma 1e-10 S/m", [](Settings& s) { s.Slider1 = 7; }, 1, 1, 1 / 377.0},
    DielectricCase{"sigma 1e-17 S/m", [](Settings& s) { s.Slider1 = 0; }, 1, 1, 1 / 377.0}));

TEST(Quantities, PerfectDielectricPhaseConstant) {
    const WaveQuantities q = quantitiesFor([](Settings& s) { s.Slider3 = 0; });
    // beta = 2 pi f / c with f = 3 and c = 3, using the five-decimal pi: 2 * 3.14159 = 6.28318.
    expectTwelveDigits(q.beta, 6.28318, "beta");
}

TEST(Quantities, LargestConductivity) {
    // Exponent 16 with mantissa 10 gives 1e17 S/m; there alpha equals beta and gamma reaches pi /
    // 4.
    const WaveQuantities q = quantitiesFor([](Settings& s) { s.Slider1 = 32; s.Slider3 = 100; });
    expectTwelveDigits(q.lossRoot, 5.99454152634e18, "R");
    expectTwelveDigits(q.alpha, 1.08778355829e10, "alpha");
    expectTwelveDigits(q.beta, 1.08778355829e10, "beta");
    expectTwelveDigits(q.impedanceAngle, 0.785398163397, "gamma");
    expectTwelveDigits(q.wavelength, 5.7761306945e-10, "lambda");
    expectTwelveDigits(q.admittance, 6.49436414586e6, "Y");
}

TEST(Quantities, FirstConductivityThatSurvivesRoundingIsNotRewritten) {
    // R - 1 taken literally: alpha is 0.6 % below the value exact arithmetic gives.
    const WaveQuantities q = quantitiesFor([](Settings& s) { s.Slider1 = 8; });
    // Pinned through the fifteen-digit text, so any change to the arithmetic shows.
    EXPECT_EQ(model::formatGeneral(q.alpha, "."), "1.87253355979919E-07");
    EXPECT_NEAR(q.skinDepth, 5.34e6, 0.01e6);
}

// Each magnetic amplitude is the admittance times the other electric amplitude.
TEST(Quantities, MagneticAmplitudesAreFedCrosswise) {
    const WaveQuantities onlyEox = quantitiesFor([](Settings& s) { s.Slider5 = 7; s.Slider6 = 0; });
    EXPECT_EQ(onlyEox.hox, 0);
    EXPECT_EQ(onlyEox.hoy, onlyEox.admittance * 7);
    const WaveQuantities onlyEoy = quantitiesFor([](Settings& s) { s.Slider5 = 0; s.Slider6 = 3; });
    EXPECT_EQ(onlyEoy.hoy, 0);
    EXPECT_EQ(onlyEoy.hox, onlyEoy.admittance * 3);
}

TEST(Quantities, EveryQuantityIsFiniteAtEverySliderCorner) {
    // Each bit of corner, in SLIDERS order, puts one slider at 0 or at its maximum, so all 512
    // combinations of extremes are covered.
    for (int corner = 0; corner < (1 << 9); ++corner) {
        Settings s{};
        int bit = 0;
        for (const model::SliderSpec& slider : model::SLIDERS)
            s.*slider.position = (corner >> bit++) & 1 ? slider.maximum : 0;
        const WaveQuantities q = model::computeQuantities(model::scale(s));
        const double all[] = {q.omega, q.period, q.lossRoot, q.indexLossless, q.indexEffective,
                              q.phaseVelocity, q.wavelength, q.beta, q.alpha, q.impedanceAngle,
                              q.skinDepth, q.admittance, q.hox, q.hoy};
        for (double value : all) ASSERT_TRUE(std::isfinite(value)) << "corner " << corner;
        // The wavelength must stay positive, since the sample walks divide depth into wavelengths.
        ASSERT_GT(q.wavelength, 0);
    }
}

}  // namespace
