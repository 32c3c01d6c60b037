// The loss tangent, the regime, alpha and beta over the frequency slider, the decay with depth, the logarithm and the lengths' text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "model/dispersion.h"
#include "model/field_samples.h"
#include "model/log_scale.h"
#include "model/number_text.h"
#include "model/regime.h"
#include "tests/support/media.h"

namespace {

using model::Settings;

using testing_support::MEDIA;
using testing_support::Medium;
using testing_support::settingsOf;

// For each medium, lossRoot must equal sqrt(1 + x^2) bit for bit, so both must be computed the
// same way.
TEST(LossTangent, IsTheRatioInsideTheLossRoot) {
    for (const Medium& medium : MEDIA) {
        const model::WaveQuantities q = model::computeQuantities(model::scale(settingsOf(medium)));
        EXPECT_EQ(q.lossRoot, std::sqrt(1 + q.lossTangent * q.lossTangent)) << medium.name;
    }
    const model::WaveQuantities start = model::computeQuantities(model::scale(model::startingSettings()));
    EXPECT_NEAR(start.lossTangent, 0.599454152634, 5e-12);
    // LOSS_TANGENT_DIGITS significant digits turn 0.599454... into 0.5995.
    EXPECT_EQ(model::formatSignificant(start.lossTangent, model::LOSS_TANGENT_DIGITS, "."), "0.5995");
}

TEST(Regime, FlipsExactlyAtAHundredthAndAHundred) {
    // nextafter gives the doubles next to 0.01 and 100, so the cases pin both edges: 0.01 and 100
    // are still lossy, one step below 0.01 is a good dielectric, one step above 100 a good
    // conductor.
    const double below = std::nextafter(0.01, 0.0);
    const double above = std::nextafter(100.0, 1e300);
    const struct {
        double x;
        model::Regime regime;
    } cases[] = {
        {0, model::Regime::GoodDielectric},
        {below, model::Regime::GoodDielectric},
        {0.01, model::Regime::LossyMedium},
        {0.5995, model::Regime::LossyMedium},
        {100, model::Regime::LossyMedium},
        {above, model::Regime::GoodConductor},
        {1e20, model::Regime::GoodConductor},
    };
    for (const auto& c : cases) EXPECT_EQ(model::regimeOf(c.x), c.regime) << c.x;
}

TEST(Dispersion, EveryPositionGoesThroughTheReadoutsFunction) {
    for (const Medium& medium : MEDIA) {
        const Settings settings = settingsOf(medium);
        const std::vector<model::DispersionPoint> points = model::dispersion(settings);
        // 100 points for each medium; the lookup further down takes point k - 1 to hold slider
        // position k.
        ASSERT_EQ(points.size(), 100u) << medium.name;
        for (const model::DispersionPoint& p : points) {
            Settings at = settings;
            at.Slider2 = p.position;
            const model::WaveInputs inputs = model::scale(at);
            const model::WaveQuantities q = model::computeQuantities(inputs);
            // Each point's frequency is its position over ten, and its alpha and beta equal
            // exactly what computeQuantities gives there, so the curve and the readouts never
            // part.
            EXPECT_EQ(p.frequency, p.position / 10.0) << medium.name;
            EXPECT_EQ(p.alpha, q.alpha) << medium.name << " " << p.position;
            EXPECT_EQ(p.beta, q.beta) << medium.name << " " << p.position;
        }
        // The point at the slider's frequency shows the readouts' digits.
        const model::WaveInputs inputs = model::scale(settings);
        const model::Readouts shown = model::makeReadouts(inputs, model::computeQuantities(inputs), ",");
        // At the starting frequency of 3, lround(30) - 1 = 29 picks the thirtieth point.
        const model::DispersionPoint& current = points[static_cast<std::size_t>(std::lround(inputs.frequency * 10)) - 1];
        EXPECT_EQ(model::formatGeneral(current.alpha, ","), shown.alpha) << medium.name;
        EXPECT_EQ(model::formatGeneral(current.beta, ","), shown.beta) << medium.name;
    }
}

TEST(Dispersion, TheCrossoverIsWhereTheLossTangentIsOne) {
    for (const Medium& medium : MEDIA) {
        model::WaveInputs inputs = model::scale(settingsOf(medium));
        // The crossover is the frequency where x = 1; with no conductivity there is none and it
        // comes back as 0.
        const double crossover = model::crossoverFrequency(inputs);
        if (inputs.conductivity == 0) {
            EXPECT_EQ(crossover, 0) << medium.name;
            continue;
        }
        // Feeding the crossover back in as the frequency must give a loss tangent of 1 to within
        // 1e-12.
        inputs.frequency = crossover;
        EXPECT_NEAR(model::computeQuantities(inputs).lossTangent, 1, 1e-12) << medium.name;
    }
    // 0.01 S/m in vacuum: 0.01 / (2 pi 8.85e-12) = 1.798e8 Hz.
    EXPECT_NEAR(model::crossoverFrequency(model::scale(model::startingSettings())), 1.7983, 1e-4);
}

TEST(Depth, FourSkinDepthsWhereShorterThanThreeWavelengths) {
    for (const Medium& medium : MEDIA) {
        const model::WaveQuantities q = model::computeQuantities(model::scale(settingsOf(medium)));
        const model::DepthRange range = model::depthRange(q);
        // The depth shown is four skin depths when the wave decays and that is less than three
        // wavelengths, otherwise three wavelengths.
        if (q.alpha > 0 && q.skinDepth * 4 < q.wavelength * 3) {
            EXPECT_EQ(range.basis, model::DepthRange::Basis::SkinDepths) << medium.name;
            EXPECT_EQ(range.depth, q.skinDepth * 4) << medium.name;
        } else {
            EXPECT_EQ(range.basis, model::DepthRange::Basis::Wavelengths) << medium.name;
            EXPECT_EQ(range.depth, q.wavelength * 3) << medium.name;
        }
    }
    const auto basisOf = [](const Medium& m) { return model::depthRange(model::computeQuantities(model::scale(settingsOf(m)))).basis; };
    EXPECT_EQ(basisOf(MEDIA[0]), model::DepthRange::Basis::SkinDepths);   // 4 x 0.553 m < 3 x 0.961 m
    EXPECT_EQ(basisOf(MEDIA[1]), model::DepthRange::Basis::Wavelengths);  // no attenuation
    EXPECT_EQ(basisOf(MEDIA[4]), model::DepthRange::Basis::Wavelengths);  // x = 0.06: slow decay
    // At 6 x 10^8 Hz delta is 1.09 lambda, four of them reach past three
    // wavelengths; at 4 x 10^8 Hz it is 0.74 lambda.
    EXPECT_EQ(basisOf({"6 x 10^8 Hz", [](Settings& s) { s.Slider2 = 60; }}), model::DepthRange::Basis::Wavelengths);
    EXPECT_EQ(basisOf({"4 x 10^8 Hz", [](Settings& s) { s.Slider2 = 40; }}), model::DepthRange::Basis::SkinDepths);
}

TEST(Depth, TheEnvelopeIsOneOverEAtTheSkinDepth) {
    for (const Medium& medium : MEDIA) {
        const model::WaveQuantities q = model::computeQuantities(model::scale(settingsOf(medium)));
        if (q.alpha == 0) {
            // Without attenuation the envelope stays 1 at any depth, here 1000.
            EXPECT_EQ(model::envelope(q.alpha, 1e3), 1) << medium.name;
            continue;
        }
        EXPECT_NEAR(model::envelope(q.alpha, q.skinDepth), std::exp(-1.0), 1e-15) << medium.name;
        // Three skin depths give e^-3, about 0.0498.
        EXPECT_NEAR(model::envelope(q.alpha, q.skinDepth * 3), 0.0498, 1e-4) << medium.name;
    }
}

// The curves pass through the tips of the wave view's vectors.
TEST(Depth, TheComponentsMeetTheWaveViewsVectors) {
    for (const Medium& medium : MEDIA) {
        Settings settings = settingsOf(medium);
        // Slider6 and Slider8 are held to fixed values for every medium.
        settings.Slider6 = 3;
        settings.Slider8 = 50;
        // Three counters give three instants through elapsedTime.
        for (std::int64_t counter : {1, 100, 12345}) {
            const model::WaveInputs inputs = model::scale(settings);
            const model::TickData tick{settings, inputs, model::computeQuantities(inputs), model::elapsedTime(counter),
                                       model::FieldMode::ElectricAndMagnetic};
            // fieldAtDepth is relative; scaled by the larger of eox and eoy and by ELECTRIC_SCALE
            // it must land within one unit of each sample's coordinates.
            const double largest = std::max(inputs.eox, inputs.eoy);
            for (const model::FieldSample& sample : model::electricSamples(tick)) {
                const model::FieldAtDepth at = model::fieldAtDepth(tick, sample.depth);
                EXPECT_NEAR(at.x * largest * model::ELECTRIC_SCALE, sample.x, 1.0 + 1e-6) << medium.name << " " << sample.index;
                EXPECT_NEAR(at.y * largest * model::ELECTRIC_SCALE, sample.y, 1.0 + 1e-6) << medium.name << " " << sample.index;
                EXPECT_EQ(at.envelope, model::envelope(tick.quantities.alpha, sample.depth));
            }
        }
    }
}

TEST(DecimalLogarithm, AgreesWithTheLibraryToAFewUnitsInTheLastPlace) {
    // x grows by 1.37 from 1e-300 to 1e300, about 4400 values, each checked to 1e-15 relative to
    // |log10 x| but never tighter than 1e-15.
    for (double x = 1e-300; x < 1e300; x *= 1.37) {
        const double expected = std::log10(x);
        EXPECT_NEAR(model::decimalLogarithm(x), expected, 1e-15 * std::max(1.0, std::fabs(expected))) << x;
    }
    EXPECT_EQ(model::decimalLogarithm(1), 0);
    EXPECT_NEAR(model::decimalLogarithm(1e-3), -3, 1e-15);
    EXPECT_NEAR(model::decimalLogarithm(2), 0.30102999566398120, 1e-16);
    // 5e-324 is the smallest subnormal double.
    EXPECT_NEAR(model::decimalLogarithm(5e-324), -323.30621534311581, 1e-12);
    // Zero, negatives and NaN all give NaN; zero does not give minus infinity.
    EXPECT_TRUE(std::isnan(model::decimalLogarithm(0)));
    EXPECT_TRUE(std::isnan(model::decimalLogarithm(-1)));
    EXPECT_TRUE(std::isnan(model::decimalLogarithm(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(model::decimalLogarithm(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
}

TEST(NumberText, SignificantDigitsInTheReadoutsLayout) {
    const struct {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {0.599454152634, 4, "0,5995"}, {1.04065115115, 4, "1,041"}, {0.01, 4, "0,01"},
        {123456, 3, "123000"},         {2.5e-7, 3, "2,5E-07"},      {-0.30000000000000004, 3, "-0,3"},
        {0, 4, "0"},                   {9.9996, 4, "10"},           {1.2345678e20, 4, "1,235E+20"},
    };
    // Small and large values take the form E-07 or E+20; 9.9996 rounds up to 10 and trailing zeros
    // are dropped, while 123456 at three digits stays 123000 rather than an exponent.
    for (const auto& c : cases) EXPECT_EQ(model::formatSignificant(c.value, c.digits, ","), c.text) << c.value;
    EXPECT_EQ(model::formatSignificant(0.25, 1, "."), "0.2");  // ties to even, as the readouts
}

TEST(NumberText, LengthsInThePrefixWhereTheyReadFromATenthToAHundred) {
    const struct {
        double metres;
        const char* text;
    } cases[] = {
        {0.552585761259, "0.553 m"}, {1.657757283777, "1.66 m"}, {0.0092, "9.2 mm"}, {99, "99 m"},
        {100, "0.1 km"},             {2.5e-6, "2.5 \u00b5m"},   {1.5e-7, "0.15 \u00b5m"}, {5.03e-11, "50.3 pm"},
        {1e-15, "0.001 pm"},         {0, "0 m"},                {0.0999, "99.9 mm"}, {3e5, "300 km"},
    };
    // The prefix is chosen so the number reads from 0.1 to below 100: 99 m keeps metres, 100 m
    // becomes 0.1 km, 0.0999 m 99.9 mm; below pico there is no smaller prefix, so 1e-15 m reads
    // 0.001 pm.
    for (const auto& c : cases) EXPECT_EQ(model::formatMetres(c.metres, 3, "."), c.text) << c.metres;
    // A prefix given as a unit and a power of ten overrides the choice: 0.5 m in {"m", -3} reads
    // 500 mm.
    EXPECT_EQ(model::formatMetres(0.5, 3, {"m", -3}, ","), "500 mm");
    // metrePrefixFor(0.04) picks millimetres, and 0.03 m is then written in that same prefix.
    EXPECT_EQ(model::formatMetres(0.03, 3, model::metrePrefixFor(0.04), ","), "30 mm");
}

}  // namespace
