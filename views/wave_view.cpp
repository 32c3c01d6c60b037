// The oblique 3-D view of the E and H vectors along the propagation axis.
#include "views/wave_view.h"

#include <cmath>

#include "model/field_samples.h"

namespace views {

namespace {

constexpr model::Rgb WHITE{255, 255, 255};
constexpr model::Rgb RED{255, 0, 0};
constexpr model::Rgb BLUE{0, 0, 255};

// Beyond a conductivity exponent of +12 the magnetic vectors are too long to
// be worth drawing; their zero-crossing marks still show where H is small.
constexpr int LARGEST_EXPONENT_WITH_MAGNETIC_LINES = 12;

// A vector's base and tip in the oblique projection: u to the right and h
// upwards, in twips. A depth of z metres moves the base d / 2 = 1000 z twips
// left and down; the y component is drawn to the right, x upwards.
struct Projected {
    double u0, h0, u1, h1;
};

Projected project(const model::FieldSample& sample) {
    const double d = 2000 * sample.depth;
    return {(0 + 2500) - d / 2, (0 + 2500) - d / 2, (sample.y + 2500) - d / 2, (sample.x + 2500) - d / 2};
}

}  // namespace

void WaveView::draw(const model::TickData& tick, model::Surface& surface) {
    surface.line(2500, 2500, 500, 4500, WHITE);   // z
    surface.line(2500, 2500, 2500, 500, WHITE);   // x
    surface.line(2500, 2500, 4500, 2500, WHITE);  // y

    for (const model::FieldSample& e : model::electricSamples(tick)) {
        const Projected v = project(e);
        surface.line(v.u0, 5000 - v.h0, v.u1, 5000 - v.h1, RED);
        if (std::abs(v.h0 - v.h1) < 10) surface.line(v.u0, 5000 - v.h0, v.u0, 5020 - v.h0, RED);
    }

    const bool magneticLines = tick.inputs.conductivityExponent <= LARGEST_EXPONENT_WITH_MAGNETIC_LINES;
    for (const model::FieldSample& h : model::magneticSamples(tick)) {
        const Projected v = project(h);
        if (magneticLines) surface.line(v.u0, 5000 - v.h0, v.u1, 5000 - v.h1, BLUE);
        if (std::abs(v.u0 - v.u1) < 10) surface.line(v.u0, 5000 - v.h0, v.u0 + 20, 5000 - v.h0, BLUE);
    }
}

}  // namespace views
