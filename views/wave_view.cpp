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
constexpr int LAST_SLIDER1_WITH_MAGNETIC_LINES = 28;

}  // namespace

void WaveView::draw(const model::TickData& tick, model::Surface& surface) {
    surface.line(2500, 2500, 500, 4500, WHITE);   // z
    surface.line(2500, 2500, 2500, 500, WHITE);   // x
    surface.line(2500, 2500, 4500, 2500, WHITE);  // y

    // u is measured to the right and h upwards, both in twips; a depth of z
    // metres moves the base d / 2 = 1000 z twips left and down.
    for (const model::FieldSample& e : model::electricSamples(tick)) {
        const double d = 2000 * e.depth;
        const double u0 = (0 + 2500) - d / 2;
        const double h0 = (0 + 2500) - d / 2;
        const double u1 = (e.y + 2500) - d / 2;
        const double h1 = (e.x + 2500) - d / 2;
        surface.line(u0, 5000 - h0, u1, 5000 - h1, RED);
        if (std::abs(h0 - h1) < 10) surface.line(u0, 5000 - h0, u0, 5020 - h0, RED);
    }

    const bool magneticLines = tick.settings.Slider1 <= LAST_SLIDER1_WITH_MAGNETIC_LINES;
    for (const model::FieldSample& h : model::magneticSamples(tick)) {
        const double d = 2000 * h.depth;
        const double u0 = (0 + 2500) - d / 2;
        const double h0 = (0 + 2500) - d / 2;
        const double u1 = (h.y + 2500) - d / 2;
        const double h1 = (h.x + 2500) - d / 2;
        if (magneticLines) surface.line(u0, 5000 - h0, u1, 5000 - h1, BLUE);
        if (std::abs(u0 - u1) < 10) surface.line(u0, 5000 - h0, u0 + 20, 5000 - h0, BLUE);
    }
}

}  // namespace views
