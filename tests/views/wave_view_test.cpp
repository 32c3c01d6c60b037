// The wave view: axes, electric and magnetic vectors, field modes.
#include "views/wave_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/field_samples.h"
#include "tests/support/recording_surface.h"

namespace {

using model::FieldMode;
using model::FieldSample;
using testing_support::RecordingSurface;
using Line = RecordingSurface::Line;

constexpr model::Rgb WHITE{255, 255, 255};
constexpr model::Rgb RED{255, 0, 0};
constexpr model::Rgb BLUE{0, 0, 255};

model::TickData tickWith(const model::Settings& settings, double elapsed,
                         FieldMode mode = FieldMode::ElectricAndMagnetic) {
    // Inputs are scaled from the sliders and the quantities derived from them, as in the running
    // program.
    const model::WaveInputs inputs = model::scale(settings);
    return {settings, inputs, model::computeQuantities(inputs), elapsed, mode};
}

// With the starting settings f t = 3 after 100 ticks: the three wavelengths are full.
model::TickData fullWindowAtStart(FieldMode mode = FieldMode::ElectricAndMagnetic) {
    return tickWith(model::startingSettings(), model::elapsedTime(100), mode);
}

RecordingSurface drawn(const model::TickData& tick) {
    RecordingSurface surface;
    views::WaveView view;
    view.draw(tick, surface);
    return surface;
}

struct Point {
    double x, y;
};

// Where a vector at depth z stands on the drawn z axis.
Point baseAt(double depth) { return {2500 - 1000 * depth, 2500 + 1000 * depth}; }

bool startsAt(const Line& l, Point p) {
    // A 1e-6 tolerance absorbs rounding in the depth-to-twips mapping.
    return std::abs(l.x0 - p.x) < 1e-6 && std::abs(l.y0 - p.y) < 1e-6;
}

// A drawn vector stands on the z axis at its sample's depth, with the y
// component to the right and the x component upwards.
void expectDrawnAs(const Line& v, const FieldSample& sample, std::size_t s) {
    const Point base = baseAt(sample.depth);
    EXPECT_NEAR(v.x0, base.x, 1e-9) << s;
    EXPECT_NEAR(v.y0, base.y, 1e-9) << s;
    EXPECT_NEAR(v.x1 - v.x0, sample.y, 1e-9) << s;
    // Screen y grows downwards, so an upward x component shows as y0 - y1.
    EXPECT_NEAR(v.y0 - v.y1, sample.x, 1e-9) << s;
}

// One drawn vector with the mark that may follow it. Consecutive samples stand
// at different depths, so a line starting where the previous vector started
// can only be that vector's mark.
struct DrawnVector {
    Line vector;
    std::optional<Line> mark;
};

// Folds at most one mark into each vector; any line not starting at the previous vector's base
// opens a new vector. This depends on the view drawing each mark straight after its vector.
std::vector<DrawnVector> drawnVectors(const std::vector<Line>& lines) {
    std::vector<DrawnVector> result;
    for (const Line& l : lines) {
        if (!result.empty() && !result.back().mark &&
            startsAt(l, {result.back().vector.x0, result.back().vector.y0}))
            result.back().mark = l;
        else
            result.push_back({l, std::nullopt});
    }
    return result;
}

TEST(WaveView, DrawsTheAxesFirstInWhite) {
    const std::vector<Line> lines = drawn(fullWindowAtStart()).lines();
    ASSERT_GE(lines.size(), 3u);

    const double expected[3][4] = {
        {2500, 2500, 500, 4500},   // z, to the lower left
        {2500, 2500, 2500, 500},   // x, up
        {2500, 2500, 4500, 2500},  // y, to the right
    };
    for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(lines[a].colour, WHITE) << a;
        EXPECT_EQ((std::vector{lines[a].x0, lines[a].y0, lines[a].x1, lines[a].y1}),
                  (std::vector<double>(std::begin(expected[a]), std::end(expected[a]))))
            << a;
    }
    // Exactly three white lines: nothing but the axes is drawn in white.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const Line& l) { return l.colour == WHITE; }), 3);
}

TEST(WaveView, DrawsAxesThenAllRedThenAllBlueAndNeverClears) {
    const RecordingSurface surface = drawn(fullWindowAtStart());
    // Every call is a line, so the view never clears or writes text.
    for (const RecordingSurface::Call& call : surface.calls)
        ASSERT_EQ(call.kind, RecordingSurface::Call::Kind::Line);

    // Ranks white 0, red 1 and blue 2, so a sorted sequence means all axes, then all electric,
    // then all magnetic lines.
    const auto rank = [](const Line& l) { return l.colour == WHITE ? 0 : l.colour == RED ? 1 : 2; };
    std::vector<int> ranks;
    for (const Line& l : surface.lines()) {
        ASSERT_TRUE(l.colour == WHITE || l.colour == RED || l.colour == BLUE);
        ranks.push_back(rank(l));
    }
    EXPECT_TRUE(std::is_sorted(ranks.begin(), ranks.end()));
    // Lower bounds only; they show that both fields were actually drawn.
    EXPECT_GT(std::count(ranks.begin(), ranks.end(), 1), 100);
    EXPECT_GT(std::count(ranks.begin(), ranks.end(), 2), 50);
}

// The first sample is the front, index 0, at depth f t lambda. With
// sigma = 0, epsR = 9 and f = 1 the wavelength is exactly 1 m, so the front
// stands at t metres.
struct FrontCase {
    double elapsed;
    double depth;  // m
    Point base;    // twips
};

// Lets gtest print a case by its elapsed time instead of raw bytes.
void PrintTo(const FrontCase& c, std::ostream* os) { *os << "t = " << c.elapsed; }

class WaveViewFront : public testing::TestWithParam<FrontCase> {};

TEST_P(WaveViewFront, StandsOnTheZAxis) {
    model::Settings settings = model::startingSettings();
    // Per the comment above FrontCase, these settings give f = 1, sigma = 0 and epsR = 9, so the
    // wavelength is 1 m and the front stands at exactly t metres.
    settings.Slider2 = 10;
    settings.Slider3 = 0;
    settings.Slider9 = 9;
    const model::TickData tick = tickWith(settings, GetParam().elapsed);
    const std::vector<FieldSample> electric = model::electricSamples(tick);
    ASSERT_FALSE(electric.empty());
    ASSERT_EQ(electric.front().index, 0);
    // Exact equality holds because every factor of the depth is exact here.
    ASSERT_EQ(electric.front().depth, GetParam().depth);

    const std::vector<Line> red = drawn(tick).linesIn(RED);
    ASSERT_FALSE(red.empty());
    // The front's base follows baseAt; for t = 2 that is (500, 4500).
    EXPECT_EQ(red.front().x0, GetParam().base.x);
    EXPECT_EQ(red.front().y0, GetParam().base.y);
}

INSTANTIATE_TEST_SUITE_P(Depths, WaveViewFront,
                         testing::Values(FrontCase{0, 0, {2500, 2500}},
                                         FrontCase{1, 1, {1500, 3500}},
                                         FrontCase{2, 2, {500, 4500}}),
                         [](const testing::TestParamInfo<FrontCase>& info) {
                             // Names each case by its depth, for example Depth1m.
                             return "Depth" + std::to_string(static_cast<int>(info.param.depth)) + "m";
                         });

TEST(WaveView, EveryElectricVectorRunsFromItsBaseToItsComponentsYRightXUp) {
    model::Settings settings = model::startingSettings();
    // A non-zero Slider6 and a phase from Slider8 give vectors with a y component, so the
    // rightward offsets are checked as well.
    settings.Slider6 = 7;
    settings.Slider8 = 50;
    const model::TickData tick = tickWith(settings, model::elapsedTime(140));
    const std::vector<FieldSample> electric = model::electricSamples(tick);
    const std::vector<DrawnVector> vectors = drawnVectors(drawn(tick).linesIn(RED));
    // One drawn vector per electric sample, once drawnVectors has folded the marks away.
    ASSERT_EQ(vectors.size(), electric.size());

    for (std::size_t s = 0; s < electric.size(); ++s) expectDrawnAs(vectors[s].vector, electric[s], s);
}

TEST(WaveView, InAPerfectDielectricTheFrontIs2000LongAndAFullTurnLater1999) {
    model::Settings settings = model::startingSettings();
    settings.Slider2 = 10;  // f = 1, lambda = 3 m: every depth below is exact
    settings.Slider3 = 0;   // sigma = 0
    settings.Slider5 = 10;
    settings.Slider6 = 0;
    const model::TickData tick = tickWith(settings, 2.5);  // f t = 2.5, N = 36
    const std::vector<DrawnVector> vectors = drawnVectors(drawn(tick).linesIn(RED));

    const auto vectorAt = [&](std::int64_t index) -> std::optional<Line> {
        // Index i stands at (2.5 - i/36) × 3 m: index 0 at 7.5 m, 36 at 4.5 m, 72 at 1.5 m.
        const double depth = (2.5 - index / 36.0) * 3;
        for (const DrawnVector& v : vectors)
            if (startsAt(v.vector, baseAt(depth))) return v.vector;
        return std::nullopt;
    };
    struct {
        std::int64_t index;
        double length;
    } const cases[] = {{0, 2000}, {36, 1999}, {72, 1999}};
    for (const auto& c : cases) {
        const std::optional<Line> v = vectorAt(c.index);
        ASSERT_TRUE(v) << c.index;
        // With Slider6 at 0 there is no y component, so each vector is vertical.
        EXPECT_EQ(v->x1, v->x0) << c.index;
        EXPECT_EQ(v->y0 - v->y1, c.length) << c.index;
    }
}

TEST(WaveView, MarksTheElectricVectorsShorterThan10Twips) {
    const model::TickData tick = fullWindowAtStart();
    const std::vector<FieldSample> electric = model::electricSamples(tick);
    const std::vector<DrawnVector> vectors = drawnVectors(drawn(tick).linesIn(RED));
    ASSERT_EQ(vectors.size(), electric.size());

    std::vector<std::int64_t> marked;
    for (std::size_t s = 0; s < electric.size(); ++s) {
        // A vector gets a mark exactly when its x component is under 10 twips.
        EXPECT_EQ(vectors[s].mark.has_value(), std::abs(electric[s].x) < 10) << electric[s].index;
        if (!vectors[s].mark) continue;
        marked.push_back(electric[s].index);
        const Line& m = *vectors[s].mark;
        EXPECT_EQ(m.x1, m.x0);
        // The electric mark runs 20 twips straight down from the base.
        EXPECT_NEAR(m.y1 - m.y0, 20, 1e-9) << "20 twips straight down";
    }
    // N = 36: the phase passes 90 and 270 degrees at indices 9 and 27 modulo 36.
    // Near the surface the neighbours, 10 degrees away, are long enough to stay unmarked.
    for (std::int64_t zero : {81, 99}) EXPECT_NE(std::find(marked.begin(), marked.end(), zero), marked.end()) << zero;
    // 80, 82, 98 and 100 are the 10-degree neighbours of the zeros; 108 is three full turns, at
    // phase 0, where the vector is longest.
    for (std::int64_t big : {80, 82, 98, 100, 108}) EXPECT_EQ(std::find(marked.begin(), marked.end(), big), marked.end()) << big;
}

TEST(WaveView, MarksTheMagneticVectorsWhoseYComponentIsShorterThan10Twips) {
    const model::TickData tick = fullWindowAtStart();
    const std::vector<FieldSample> magnetic = model::magneticSamples(tick);
    ASSERT_FALSE(magnetic.empty());
    const std::vector<DrawnVector> vectors = drawnVectors(drawn(tick).linesIn(BLUE));
    ASSERT_EQ(vectors.size(), magnetic.size());

    int marks = 0;
    for (std::size_t s = 0; s < magnetic.size(); ++s) {
        expectDrawnAs(vectors[s].vector, magnetic[s], s);
        // Magnetic marks follow the y component, not x.
        EXPECT_EQ(vectors[s].mark.has_value(), std::abs(magnetic[s].y) < 10) << magnetic[s].index;
        if (!vectors[s].mark) continue;
        ++marks;
        const Line& m = *vectors[s].mark;
        EXPECT_NEAR(m.x1 - m.x0, 20, 1e-9) << "20 twips to the right";
        EXPECT_EQ(m.y1, m.y0);
    }
    // At least one mark, so the checks in the loop are not vacuous.
    EXPECT_GT(marks, 0);
}

// Above a conductivity exponent of +12 only the magnetic marks are drawn. With
// Eox = 0 every Hy is 0, so every magnetic vector has its mark, while Hx runs
// to 10^9 twips and more at the highest conductivities.
struct GuardCase {
    int slider1;
    bool lines;
};

void PrintTo(const GuardCase& c, std::ostream* os) { *os << "Slider1 = " << c.slider1; }

class WaveViewMagneticGuard : public testing::TestWithParam<GuardCase> {};

TEST_P(WaveViewMagneticGuard, DrawsBlueLinesOnlyUpToSlider1At28) {
    model::Settings settings = model::startingSettings();
    settings.Slider1 = GetParam().slider1;
    // With Slider5 at 0 every Hy is 0, so every magnetic vector gets its mark.
    settings.Slider5 = 0;
    settings.Slider6 = 5;
    const model::TickData tick = tickWith(settings, model::elapsedTime(100));
    const std::vector<FieldSample> magnetic = model::magneticSamples(tick);
    ASSERT_FALSE(magnetic.empty());
    const std::vector<Line> blue = drawn(tick).linesIn(BLUE);

    // Up to Slider1 = 28 each sample draws a vector and then a mark; above it only the mark is
    // drawn.
    const std::size_t perSample = GetParam().lines ? 2 : 1;
    ASSERT_EQ(blue.size(), perSample * magnetic.size());
    for (std::size_t s = 0; s < magnetic.size(); ++s) {
        const Point base = baseAt(magnetic[s].depth);
        if (GetParam().lines) {
            const Line& v = blue[2 * s];
            EXPECT_NEAR(v.x0, base.x, 1e-9) << s;
            EXPECT_NEAR(v.y0, base.y, 1e-9) << s;
            EXPECT_EQ(v.x1, v.x0) << s;
            // The relative term allows for Hx reaching 10^9 twips and more, where a fixed 1e-9
            // tolerance would be too tight.
            EXPECT_NEAR(v.y0 - v.y1, magnetic[s].x, 1e-9 + 1e-12 * std::abs(magnetic[s].x)) << s;
        }
        // The mark is the last line of each sample's group in either case.
        const Line& m = blue[perSample * s + perSample - 1];
        EXPECT_NEAR(m.x0, base.x, 1e-9) << s;
        EXPECT_NEAR(m.y0, base.y, 1e-9) << s;
        EXPECT_NEAR(m.x1 - m.x0, 20, 1e-9) << s;
        EXPECT_EQ(m.y1, m.y0) << s;
    }
}

INSTANTIATE_TEST_SUITE_P(Slider1, WaveViewMagneticGuard,
                         testing::Values(GuardCase{15, true}, GuardCase{28, true},
                                         GuardCase{29, false}, GuardCase{32, false}),
                         [](const testing::TestParamInfo<GuardCase>& info) {
                             return "At" + std::to_string(info.param.slider1);
                         });

TEST(WaveView, ElectricOnlyDrawsNothingBlue) {
    // At both a low and a high Slider1, electric-only mode draws no blue, yet it still draws red.
    for (int slider1 : {15, 32}) {
        model::Settings settings = model::startingSettings();
        settings.Slider1 = slider1;
        const RecordingSurface surface =
            drawn(tickWith(settings, model::elapsedTime(100), FieldMode::ElectricOnly));
        EXPECT_TRUE(surface.linesIn(BLUE).empty()) << slider1;
        EXPECT_FALSE(surface.linesIn(RED).empty()) << slider1;
    }
}

}  // namespace
