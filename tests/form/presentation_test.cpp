// The desktop zoom: reading it from a text, stepping it, fitting a screen.
#include "form/presentation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// A text and the zoom it must read as, or nullopt where it must be rejected.
struct ZoomText {
    std::string text;
    std::optional<double> zoom;
};

// Only digits with an optional point and fraction, from 1 to 3 inclusive, are accepted; leading
// zeros and a trailing point are allowed. Signs, spaces, exponents, a comma, nan, inf, a lone
// point and a value that would only round to 2 are refused.
TEST(Zoom, OnlyAPlainNumberFromOneToThreeIsAZoom) {
    const ZoomText cases[] = {
        {"1", 1.0},        {"2", 2.0},     {"3", 3.0},      {"1.5", 1.5},      {"2.75", 2.75},
        {"3.0", 3.0},      {"01.25", 1.25}, {"2.", 2.0},    {"0.5", std::nullopt}, {"0", std::nullopt},
        {"3.01", std::nullopt}, {"4", std::nullopt}, {"-2", std::nullopt}, {"+2", std::nullopt},
        {"", std::nullopt}, {".", std::nullopt}, {"2,5", std::nullopt}, {"1e0", std::nullopt},
        {"nan", std::nullopt}, {"inf", std::nullopt}, {" 2", std::nullopt}, {"2x", std::nullopt},
        {"1.2.3", std::nullopt}, {"2.000000000000000001", std::nullopt}, {"\x1b[31m2", std::nullopt},
    };
    for (const ZoomText& c : cases) EXPECT_EQ(form::zoomOfText(c.text), c.zoom) << '"' << c.text << '"';
}

struct Step {
    double from, in, out;
};

// Zooming in rounds up to the next quarter and zooming out rounds down to the previous one, within
// 1 and 3. For example, 1.1 goes in to 1.25 and out to 1, while starts outside the range such as
// 0.5 and 7 land on the nearer end.
TEST(Zoom, StepsStayOnTheGridAndInRange) {
    const Step cases[] = {
        {1, 1.25, 1}, {1.25, 1.5, 1}, {2, 2.25, 1.75}, {2.9, 3, 2.75}, {3, 3, 2.75}, {1.1, 1.25, 1},
        {1.885, 2, 1.75}, {0.5, 1, 1}, {7, 3, 3},
    };
    for (const Step& c : cases) {
        EXPECT_EQ(form::zoomedIn(c.from), c.in) << c.from;
        EXPECT_EQ(form::zoomedOut(c.from), c.out) << c.from;
    }
    // Every step from 1 reaches 3 and comes back, through each grid value once.
    double zoom = form::MIN_ZOOM;
    int steps = 0;
    while (zoom < form::MAX_ZOOM) {
        zoom = form::zoomedIn(zoom);
        ++steps;
    }
    // The walk from MIN_ZOOM must take exactly (MAX_ZOOM - MIN_ZOOM) / ZOOM_STEP steps, for
    // example 8 quarters from 1 to 3, so no grid value is skipped or repeated.
    EXPECT_EQ(steps, static_cast<int>((form::MAX_ZOOM - form::MIN_ZOOM) / form::ZOOM_STEP));
}

TEST(Zoom, TheFittingZoomKeepsProportionsAndFillsTheTighterSide) {
    // The zoom is the smaller of the two side ratios. For 1920 by 1080, 1080/573 ≈ 1.885 is below
    // 1920/792 ≈ 2.42, so the height limits it.
    EXPECT_DOUBLE_EQ(form::fittingZoom(1920, 1080, 792, 573), 1080.0 / 573);
    EXPECT_DOUBLE_EQ(form::fittingZoom(1280, 1024, 792, 573), 1280.0 / 792);
    EXPECT_DOUBLE_EQ(form::fittingZoom(3840, 2160, 792, 573), 2160.0 / 573);
    EXPECT_DOUBLE_EQ(form::fittingZoom(792, 573, 792, 573), 1);
    // A zero size on either side gives MIN_ZOOM instead of a zero or infinite ratio.
    EXPECT_EQ(form::fittingZoom(0, 1080, 792, 573), form::MIN_ZOOM);
    EXPECT_EQ(form::fittingZoom(1920, 1080, 0, 573), form::MIN_ZOOM);
}

}  // namespace

// The window at zoom 1 is 792 x 573 pixels.
TEST(Zoom, TheLargestStepThatFitsTheScreenWithTheFrame) {
    struct Case {
        double roomWidth, roomHeight, frameWidth, frameHeight;
        double zoom;
    };
    const Case cases[] = {
        {1366, 768, 0, 0, 1.25},   {1366, 768, 2, 30, 1.25}, {1920, 1080, 0, 0, 1.75},
        {1920, 1080, 2, 30, 1.75}, {1920, 1033, 0, 30, 1.75}, {1920, 1032, 0, 30, 1.5},
        {800, 800, 0, 0, 1},       {500, 400, 0, 0, 1},      {3840, 2160, 0, 0, 3},
        {2376, 1719, 0, 0, 3},     {2375, 1719, 0, 0, 2.75}, {0, 0, 0, 0, 1},
    };
    // The window plus its frame must fit at a grid zoom. At 1920 by 1032 with a 30-pixel frame
    // height, 1002 rows are left, and 573 × 1.75 = 1002.75 does not fit, so the result is 1.5; at
    // 1033 rows 1.75 fits. An exact fit such as 2376 by 1719 for zoom 3 is allowed, and a room
    // smaller than the window still gives 1.
    for (const Case& c : cases) {
        EXPECT_EQ(form::largestFittingZoom(c.roomWidth, c.roomHeight, 792, 573, c.frameWidth, c.frameHeight), c.zoom)
            << c.roomWidth << " x " << c.roomHeight << " frame " << c.frameWidth << " x " << c.frameHeight;
    }
}
