// What the analysis pictures share: their colours, a plotting area and dashed lines.
#pragma once

#include <algorithm>
#include <cmath>
#include <string_view>

#include "model/settings.h"
#include "model/surface.h"

namespace views::plot {

// Axes and words in black, which reads on the pictures' grey and on paper;
// the curves in the wave view's colours, which the projector darkens.
inline constexpr model::Rgb INK{0, 0, 0};
inline constexpr model::Rgb RED{255, 0, 0};
inline constexpr model::Rgb BLUE{0, 0, 255};
inline constexpr model::Rgb PURPLE{128, 0, 128};

inline constexpr double PIXEL = 15;       // twips
// The curves that move at every tick take a vertex every two pixels: a
// period spans a hundred pixels or more, so the chords stay within a tenth of
// a pixel of the curve, and the tick draws half the segments.
inline constexpr double MOVING_STEP = 2 * PIXEL;  // twips
inline constexpr double LINE_HEIGHT = 240;  // twips a line of text takes, at the pictures' font
inline constexpr double PAD = 60;          // twips
// Written where a figure an exercise withholds would stand.
inline constexpr std::string_view WITHHELD = "?";
// Below this inside width the words that share a row above a wide picture
// take a row each, and long lines break in two: the phone's column draws the
// pictures this narrow so that their words read at its text size. Never
// narrower than NARROWEST.
inline constexpr double STACKED_BELOW = 4500;  // twips
inline constexpr double NARROWEST = 3000;      // twips

inline bool stacked(double width) { return width < STACKED_BELOW; }

// A rectangle in twips: left, top, right, bottom.
struct Area {
    double left, top, right, bottom;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

// A line in dashes of six pixels with gaps of four, counted along its
// longer side (the pictures dash only horizontal and vertical lines).
inline void dashed(model::Surface& surface, double x0, double y0, double x1, double y1, model::Rgb colour) {
    constexpr double DASH = 6 * PIXEL, GAP = 4 * PIXEL;
    const double dx = x1 - x0, dy = y1 - y0;
    const double along = std::max(std::abs(dx), std::abs(dy));
    if (!(along > 0)) return;
    for (double s = 0; s < along; s += DASH + GAP) {
        const double e = s + DASH < along ? s + DASH : along;
        surface.line(x0 + dx * (s / along), y0 + dy * (s / along), x0 + dx * (e / along), y0 + dy * (e / along), colour);
    }
}

// Whether two settings have the same frequency and medium: all that the
// analysis pictures' still parts depend on.
inline bool sameFrequencyAndMedium(const model::WaveInputs& a, const model::WaveInputs& b) {
    return a.frequency == b.frequency && a.conductivity == b.conductivity && a.epsR == b.epsR && a.muR == b.muR;
}

// A small open square about a point: a marked value.
inline void marker(model::Surface& surface, double x, double y, model::Rgb colour) {
    constexpr double R = 4 * PIXEL;
    surface.line(x - R, y - R, x + R, y - R, colour);
    surface.line(x + R, y - R, x + R, y + R, colour);
    surface.line(x + R, y + R, x - R, y + R, colour);
    surface.line(x - R, y + R, x - R, y - R, colour);
}

}  // namespace views::plot
