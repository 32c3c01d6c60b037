// The polarization figure for each kind of polarization.
#include "views/polarization_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/recording_surface.h"

namespace {

using testing_support::RecordingSurface;
using Line = RecordingSurface::Line;

constexpr model::Rgb WHITE{255, 255, 255};
constexpr model::Rgb RED{255, 0, 0};

// Sets Slider5, Slider6 and Slider8 from eox, eoy and deltaDegrees on the starting settings,
// computes the tick one step in, and records a single draw.
RecordingSurface drawn(int eox, int eoy, int deltaDegrees) {
    model::Settings settings = model::startingSettings();
    settings.Slider5 = eox;
    settings.Slider6 = eoy;
    settings.Slider8 = deltaDegrees;
    const model::WaveInputs inputs = model::scale(settings);
    const model::TickData tick{settings, inputs, model::computeQuantities(inputs),
                               model::elapsedTime(1), model::FieldMode::ElectricAndMagnetic};
    RecordingSurface surface;
    views::PolarizationView view;
    view.draw(tick, surface);
    return surface;
}

TEST(PolarizationView, DrawsTwoWhiteAxesThenSixteenRedSegments) {
    const RecordingSurface surface = drawn(5, 3, 40);
    const std::vector<Line> lines = surface.lines();

    // The 18 calls are 2 axes and 16 segments, all of them lines, so the view issues no clear and
    // no text call.
    ASSERT_EQ(surface.calls.size(), 18u) << "a view never clears nor prints";
    ASSERT_EQ(lines.size(), 18u);
    const Line vertical = lines[0];
    const Line horizontal = lines[1];
    EXPECT_EQ(vertical.colour, WHITE);
    // The axes cross at (1000, 1000) on a 2000 by 2000 area, with the vertical axis drawn first.
    EXPECT_EQ((std::vector{vertical.x0, vertical.y0, vertical.x1, vertical.y1}),
              (std::vector<double>{1000, 0, 1000, 2000}));
    EXPECT_EQ(horizontal.colour, WHITE);
    EXPECT_EQ((std::vector{horizontal.x0, horizontal.y0, horizontal.x1, horizontal.y1}),
              (std::vector<double>{0, 1000, 2000, 1000}));
    for (std::size_t i = 2; i < lines.size(); ++i) EXPECT_EQ(lines[i].colour, RED) << i;
}

TEST(PolarizationView, SegmentsJoinIntoAClosedPolygonWhoseLastSideRetracesTheFirst) {
    const std::vector<Line> red = drawn(7, 4, 65).linesIn(RED);
    ASSERT_EQ(red.size(), 16u);

    // Exact equality: consecutive segments must share endpoints bit for bit.
    for (std::size_t q = 1; q < red.size(); ++q) {
        // Both ends of a shared vertex come from the same angle, hence the same bits.
        EXPECT_EQ(red[q].x0, red[q - 1].x1) << q;
        EXPECT_EQ(red[q].y0, red[q - 1].y1) << q;
    }
    // Vertex 15 is at 2 PI_APPROX, a few millionths of a radian short of a turn.
    EXPECT_NEAR(red[15].x0, red[0].x0, 0.01);
    EXPECT_NEAR(red[15].y0, red[0].y0, 0.01);
    EXPECT_NEAR(red[15].x1, red[0].x1, 0.01);
    EXPECT_NEAR(red[15].y1, red[0].y1, 0.01);
    // The first segment is not a point, so closing the polygon is not trivially true.
    EXPECT_NE(red[0].x0, red[0].x1);
}

TEST(PolarizationView, LinearPolarizationAlongXStaysOnTheVerticalAxis) {
    // Starting settings: Eox = 5, Eoy = 0. The vertices stand every 24 degrees, so
    // none reaches 180; the nearest, at 168 and 192, give 1000 - 750 cos(12 degrees).
    const std::vector<Line> red = drawn(5, 0, 0).linesIn(RED);
    ASSERT_EQ(red.size(), 16u);

    // The sentinels lie outside the area, so the first segment sets both extremes.
    double top = 1e9, bottom = -1e9;
    for (const Line& l : red) {
        EXPECT_EQ(l.x0, 1000);
        EXPECT_EQ(l.x1, 1000);
        top = std::min({top, l.y0, l.y1});
        bottom = std::max({bottom, l.y0, l.y1});
    }
    // 1000 - 750 cos(12°) = 1000 - 733.61 = 266.39.
    EXPECT_NEAR(top, 266.39, 0.005);
    EXPECT_EQ(bottom, 1750);
    EXPECT_EQ(red[0].y0, 1750) << "theta = 0 puts the tip at +Eox, drawn downwards";
}

TEST(PolarizationView, EqualAmplitudesInQuadratureDrawACircleOfRadius750) {
    const std::vector<Line> red = drawn(5, 5, 90).linesIn(RED);
    ASSERT_EQ(red.size(), 16u);

    for (const Line& l : red) {
        EXPECT_NEAR(std::hypot(l.x0 - 1000, l.y0 - 1000), 750, 0.01);
        EXPECT_NEAR(std::hypot(l.x1 - 1000, l.y1 - 1000), 750, 0.01);
    }
    // The vertices turn one way round the centre, 24 degrees per side.
    for (const Line& l : red) {
        const double cross = (l.x0 - 1000) * (l.y1 - 1000) - (l.y0 - 1000) * (l.x1 - 1000);
        // The cross product of the two radius vectors equals r² sin(24°) with the same sign for
        // every side, so the polygon turns one way at a constant step.
        EXPECT_NEAR(cross, 750.0 * 750.0 * std::sin(24 * 3.14159 / 180), 1.0);
    }
}

TEST(PolarizationView, ZeroAmplitudesCollapseEverySegmentToTheCentre) {
    const std::vector<Line> red = drawn(0, 0, 137).linesIn(RED);
    ASSERT_EQ(red.size(), 16u);
    // With zero amplitudes, every point lands on the centre whatever the phase (137 here).
    for (const Line& l : red)
        EXPECT_EQ((std::vector{l.x0, l.y0, l.x1, l.y1}), (std::vector<double>{1000, 1000, 1000, 1000}));
}

TEST(PolarizationView, PointsAreNotRounded) {
    const std::vector<Line> red = drawn(5, 0, 0).linesIn(RED);
    ASSERT_EQ(red.size(), 16u);
    // Vertex 1, at 24 degrees: 750 cos(24 degrees) + 1000.
    EXPECT_NEAR(red[0].y1, 750 * std::cos(2 * 3.14159 / 15) + 1000, 1e-9);
    // The coordinate is not whole, so the view passes fractional twips through unrounded.
    EXPECT_NE(red[0].y1, std::floor(red[0].y1));
}

}  // namespace
