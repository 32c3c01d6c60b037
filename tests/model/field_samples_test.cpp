// Field samples: positions, lengths, and their course over long runs.
#include "model/field_samples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "model/constants.h"

namespace {

using model::FieldMode;
using model::FieldSample;
using model::Settings;
using model::TickData;

// Builds the TickData one tick would see: the settings are scaled to inputs, the quantities are
// derived from those same inputs and the counter becomes elapsed time, so the samples functions
// get consistent data; both fields are shown unless a mode is passed.
TickData tickAt(const Settings& settings, std::int64_t tickCounter,
                FieldMode mode = FieldMode::ElectricAndMagnetic) {
    const model::WaveInputs inputs = model::scale(settings);
    return {settings, inputs, model::computeQuantities(inputs), model::elapsedTime(tickCounter), mode};
}

// Starts from the starting settings and applies change to a local copy, so each test names only
// the sliders it moves and no test alters another's settings.
TickData tickAt(void (*change)(Settings&), std::int64_t tickCounter,
                FieldMode mode = FieldMode::ElectricAndMagnetic) {
    Settings s = model::startingSettings();
    change(s);
    return tickAt(s, tickCounter, mode);
}

// Identity change, used wherever the starting settings are wanted unaltered.
void noChange(Settings&) {}

// The vectors as a plain walk over every index from 0, the way the wave is
// described; the library must give exactly these while skipping most indices.
std::vector<FieldSample> everyElectricIndex(const TickData& t) {
    const double f = t.inputs.frequency, N = t.inputs.vectorCount, lambda = t.quantities.wavelength;
    std::vector<FieldSample> out;
    // Index i lies at depth (f t - i / N) lambda, which is negative for every index past floor(f t
    // N), so the walk ends there. On the first starting tick f t = 3 * 0.01 = 0.03 and N = 36, so
    // last = floor(1.08) = 1 and only indices 0 and 1 exist.
    const double last = std::floor((f * t.elapsed) * N);
    for (double i = 0; i <= last; ++i) {
        const double z = ((f * t.elapsed) - i / N) * (lambda * 1);
        // Only depths from 0 to three wavelengths are kept; z equal to 3 lambda still counts, so
        // the oldest index survives until it is strictly deeper.
        if (z < 0 || z > lambda * 3) continue;
        const double A = 200 * std::exp(z * (-t.quantities.alpha));
        // N consecutive indices advance the phase by 2 * PI_APPROX, so N is the number of vectors
        // per wavelength.
        const double phi = (model::PI_APPROX * i) / (N / 2);
        // Both components are floored, so small negative products become -1 rather than 0.
        out.push_back({static_cast<std::int64_t>(i), z, std::floor(std::cos(phi) * (t.inputs.eox * A)),
                       std::floor(std::cos(t.inputs.phaseShift + phi) * (t.inputs.eoy * A))});
    }
    return out;
}

// Same walk for the magnetic field: nothing in ElectricOnly mode, and each vector's phase is
// reduced by gamma, so the newest index trails the electric one.
std::vector<FieldSample> everyMagneticIndex(const TickData& t) {
    if (t.fieldMode == FieldMode::ElectricOnly) return {};
    const double f = t.inputs.frequency, N = t.inputs.vectorCount, lambda = t.quantities.wavelength;
    const double gamma = t.quantities.impedanceAngle, Y = t.quantities.admittance;
    std::vector<FieldSample> out;
    // The front moves back by N gamma / (2 PI_APPROX) indices. With the starting settings that is
    // about 36 * 0.27 / 6.28 = 1.55, so on tick 1 last = floor(1.08 - 1.55) = -1 and the row is
    // empty.
    const double last = std::floor(N * ((f * t.elapsed) - gamma / (model::PI_APPROX * 2)));
    for (double k = 0; k <= last; ++k) {
        const double z = ((f * t.elapsed) - k / N) * (lambda * 1);
        if (z < 0 || z > lambda * 3) continue;
        const double D = std::exp(z * (-t.quantities.alpha));
        const double psi = (model::PI_APPROX * k) / (N / 2) - gamma;
        // The magnetic components are fed crosswise: y comes from Eox and x from minus Eoy, each
        // scaled by 40000 times the admittance.
        const double hy = std::floor(std::cos(psi) * (D * (t.inputs.eox * (40000 * Y))));
        const double hx = std::floor(std::cos(t.inputs.phaseShift + psi) * (D * (-t.inputs.eoy * (40000 * Y))));
        out.push_back({static_cast<std::int64_t>(k), z, hx, hy});
    }
    return out;
}

// Every field is compared exactly, doubles included, so the library must repeat the walk's
// arithmetic bit for bit; ASSERT stops at the first mismatch instead of flooding the output.
void expectSameSamples(const std::vector<FieldSample>& actual, const std::vector<FieldSample>& expected,
                       const std::string& where) {
    ASSERT_EQ(actual.size(), expected.size()) << where;
    for (std::size_t j = 0; j < actual.size(); ++j) {
        ASSERT_EQ(actual[j].index, expected[j].index) << where;
        ASSERT_EQ(actual[j].depth, expected[j].depth) << where;
        ASSERT_EQ(actual[j].x, expected[j].x) << where;
        ASSERT_EQ(actual[j].y, expected[j].y) << where;
    }
}

TEST(ElectricSamples, FirstTickOfTheStartingSettings) {
    const TickData t = tickAt(noChange, 1);
    const std::vector<FieldSample> samples = model::electricSamples(t);
    ASSERT_EQ(samples.size(), 2u);
    const double lambda = t.quantities.wavelength;
    EXPECT_EQ(samples[0].index, 0);
    // f t = 0.03 on tick 1, so index 0 sits 0.03 wavelengths deep.
    EXPECT_DOUBLE_EQ(samples[0].depth, 0.03 * lambda);
    EXPECT_EQ(samples[1].index, 1);
    // Index 1 is one vector, 1/36 of a wavelength, closer to the surface.
    EXPECT_DOUBLE_EQ(samples[1].depth, (0.03 - 1.0 / 36) * lambda);
    // The starting Eoy is 0, so no vector has a y component.
    for (const FieldSample& s : samples) EXPECT_EQ(s.y, 0);
    // The front vector barely decayed: 5 V/m at 200 twips per V/m.
    EXPECT_EQ(samples[0].x, std::floor(1000 * std::exp(-0.03 * lambda * t.quantities.alpha)));
}

// From tick 100 on, f t has reached 3 and the window spans three wavelengths of 36 vectors: 108
// indices, or 109 when both edges land exactly inside.
TEST(ElectricSamples, TheThreeWavelengthsFillAfterAHundredTicks) {
    for (std::int64_t n : {100, 101, 250, 1000, 123457}) {
        const std::size_t count = model::electricSamples(tickAt(noChange, n)).size();
        EXPECT_GE(count, 108u) << n;
        EXPECT_LE(count, 109u) << n;
    }
    // At tick 99 f t is 2.97, so the front has not yet reached three wavelengths.
    EXPECT_LT(model::electricSamples(tickAt(noChange, 99)).size(), 108u);
}

TEST(ElectricSamples, NegativeProductsFloorDownwards) {
    // Perfect dielectric, Eox = 1, N = 12: at index 9 the phase is 3 * PI_APPROX / 2,
    // just short of 3 pi / 2, so the cosine is a tiny negative number and x is -1, not 0;
    // at index 3 the cosine is tiny and positive and x is 0.
    const TickData t = tickAt([](Settings& s) { s.Slider3 = 0; s.Slider5 = 1; s.Slider7 = 1; }, 100);
    const std::vector<FieldSample> samples = model::electricSamples(t);
    // At tick 100 no index has left the window yet, so position 9 holds index 9.
    ASSERT_GE(samples.size(), 10u);
    EXPECT_EQ(samples[9].index, 9);
    EXPECT_EQ(samples[9].x, -1);
    EXPECT_EQ(samples[3].x, 0);
}

TEST(MagneticSamples, NoneInElectricOnlyMode) {
    EXPECT_TRUE(model::magneticSamples(tickAt(noChange, 500, FieldMode::ElectricOnly)).empty());
    EXPECT_FALSE(model::magneticSamples(tickAt(noChange, 500)).empty());
}

// Without loss gamma is 0, so the magnetic walk has the electric bounds and both rows pair up
// index by index.
TEST(MagneticSamples, LosslessMediumHasTheElectricIndices) {
    const TickData t = tickAt([](Settings& s) { s.Slider3 = 0; s.Slider6 = 3; }, 150);
    const auto electric = model::electricSamples(t);
    const auto magnetic = model::magneticSamples(t);
    ASSERT_EQ(electric.size(), magnetic.size());
    for (std::size_t j = 0; j < electric.size(); ++j) {
        EXPECT_EQ(electric[j].index, magnetic[j].index);
        EXPECT_EQ(electric[j].depth, magnetic[j].depth);
    }
}

TEST(MagneticSamples, LagBehindTheElectricFrontByGamma) {
    // gamma = 0.27 rad: the magnetic row lacks about N gamma / (2 pi) = 1.5 vectors near z = 0.
    for (std::int64_t n : {10, 11, 12, 500}) {
        const TickData t = tickAt(noChange, n);
        const auto electric = model::electricSamples(t);
        const auto magnetic = model::magneticSamples(t);
        ASSERT_FALSE(magnetic.empty());
        // The deepest index is cut by the same 3 lambda rule in both walks, so the rows start at
        // the same index.
        EXPECT_EQ(electric.front().index, magnetic.front().index) << n;
        const std::int64_t missing = electric.back().index - magnetic.back().index;
        // A shift of about 1.55 indices drops one or two from the front, depending on where the
        // fraction falls.
        EXPECT_TRUE(missing == 1 || missing == 2) << n << ": " << missing;
    }
    // On tick 1 the shift exceeds f t N, so there is no magnetic vector yet.
    EXPECT_TRUE(model::magneticSamples(tickAt(noChange, 1)).empty());
}

// One amplitude set to zero, with member pointers naming the component that must then vanish in
// each field.
struct ZeroAmplitudeCase {
    const char* what;
    void (*change)(Settings&);
    double FieldSample::*electricComponent;
    double FieldSample::*magneticComponent;
};

// Lets gtest name each parameter by its description in failure messages.
void PrintTo(const ZeroAmplitudeCase& c, std::ostream* out) { *out << c.what; }

class ZeroAmplitude : public testing::TestWithParam<ZeroAmplitudeCase> {};

TEST_P(ZeroAmplitude, ZeroesOneComponentOfEachField) {
    const ZeroAmplitudeCase& c = GetParam();
    const TickData t = tickAt(c.change, 300);
    const auto electric = model::electricSamples(t);
    const auto magnetic = model::magneticSamples(t);
    ASSERT_FALSE(electric.empty());
    ASSERT_FALSE(magnetic.empty());
    // Because the fields are fed crosswise, Eox = 0 zeroes electric x and magnetic y, and Eoy = 0
    // the other pair.
    for (const FieldSample& s : electric) EXPECT_EQ(s.*c.electricComponent, 0) << c.what;
    for (const FieldSample& s : magnetic) EXPECT_EQ(s.*c.magneticComponent, 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Amplitudes, ZeroAmplitude, testing::Values(
    ZeroAmplitudeCase{"Eox = 0", [](Settings& s) { s.Slider5 = 0; s.Slider6 = 7; }, &FieldSample::x, &FieldSample::y},
    ZeroAmplitudeCase{"Eoy = 0", [](Settings& s) { s.Slider5 = 7; s.Slider6 = 0; }, &FieldSample::y, &FieldSample::x}));

TEST(Samples, SkippingIndicesGivesExactlyTheFullWalk) {
    // A fixed seed makes every run draw the same sixty settings and ticks.
    std::mt19937_64 random(20261212);
    for (int trial = 0; trial < 60; ++trial) {
        // Value-initialised, then each slider in SLIDERS gets a uniform position from 0 to its
        // maximum.
        Settings s{};
        for (const model::SliderSpec& slider : model::SLIDERS)
            s.*slider.position = std::uniform_int_distribution<int>(0, slider.maximum)(random);
        const std::int64_t n = std::uniform_int_distribution<std::int64_t>(0, 20000)(random);
        // Every third trial uses ElectricOnly, where the magnetic row must be empty.
        const TickData t = tickAt(s, n, trial % 3 == 0 ? FieldMode::ElectricOnly : FieldMode::ElectricAndMagnetic);
        const std::string where = "trial " + std::to_string(trial) + ", tick " + std::to_string(n);
        expectSameSamples(model::electricSamples(t), everyElectricIndex(t), where);
        expectSameSamples(model::magneticSamples(t), everyMagneticIndex(t), where);
    }
}

// Ticks in the order a lesson makes them: the samples of a running wave
// reuse the previous tick's cosines, and every change of the vectors per
// wavelength, the phase difference or the medium (gamma), a restart and a
// jump must still give exactly the full walk.
TEST(Samples, ATickAfterAnyChangeIsTheFullWalk) {
    Settings s = model::startingSettings();
    s.Slider5 = 7;
    s.Slider6 = 5;
    s.Slider8 = 30;
    // Each derived settings adds one change to the previous one: Slider7 for the vector count,
    // Slider8 for the phase difference, Slider1 and Slider3 for the medium.
    const Settings base = s;
    Settings moreVectors = base;
    moreVectors.Slider7 = base.Slider7 + 1;
    Settings shifted = moreVectors;
    shifted.Slider8 = 90;
    Settings lossy = shifted;
    lossy.Slider1 = 14;
    lossy.Slider3 = 50;
    // Ticks once the three wavelengths are full, where the oldest vectors
    // leave at each tick; then early ones, while the front is still inside,
    // so that changes keep indices of the previous step.
    const struct {
        const char* what;
        Settings settings;
        std::int64_t tick;
    } steps[] = {
        {"filled", base, 300},          {"filled, next tick", base, 301}, {"restarted", base, 20},
        {"running", base, 21},          {"two ticks on", base, 23},
        {"vectors per wavelength", moreVectors, 24},  {"phase difference", shifted, 25},
        {"medium: gamma", lossy, 26},   {"same medium, next tick", lossy, 27},
        {"restart", lossy, 1},          {"jump ahead", lossy, 5000},      {"back a little", lossy, 4990},
    };
    // Steps run in array order, so each call follows the previous one and whatever the library
    // carries from one tick to the next is tried across every change, restart and jump.
    for (const auto& step : steps) {
        const TickData t = tickAt(step.settings, step.tick);
        expectSameSamples(model::electricSamples(t), everyElectricIndex(t), step.what);
        expectSameSamples(model::magneticSamples(t), everyMagneticIndex(t), step.what);
    }
}

TEST(Samples, AfterAVeryLongRunTheWindowIsStillExactlyFull) {
    // 10^12 ticks: a full walk would visit 10^13 indices; check the edges instead.
    const TickData t = tickAt([](Settings& s) { s.Slider2 = 100; s.Slider7 = 10; }, 1'000'000'000'000);
    const auto samples = model::electricSamples(t);
    ASSERT_GE(samples.size(), 360u);
    ASSERT_LE(samples.size(), 361u);
    const double ft = t.inputs.frequency * t.elapsed, N = 120, lambda = t.quantities.wavelength;
    const auto depth = [&](std::int64_t i) { return (ft - static_cast<double>(i) / N) * (lambda * 1); };
    // The index before the first sample is deeper than three wavelengths and the first is not, so
    // the window starts exactly at its edge.
    EXPECT_GT(depth(samples.front().index - 1), lambda * 3);
    EXPECT_LE(depth(samples.front().index), lambda * 3);
    // The newest index is floor(f t N), the last one with a depth of at least zero.
    EXPECT_EQ(samples.back().index, static_cast<std::int64_t>(std::floor(ft * N)));
    // Indices must be consecutive, with none skipped inside the window.
    for (std::size_t j = 1; j < samples.size(); ++j)
        ASSERT_EQ(samples[j].index, samples[j - 1].index + 1);
}

}  // namespace
