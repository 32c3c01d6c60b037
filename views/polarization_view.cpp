// The figure the tip of E traces in the transverse plane.
#include "views/polarization_view.h"

#include "model/constants.h"
#include "exact/exact_math.h"

namespace views {

namespace {

constexpr model::Rgb WHITE{255, 255, 255};
constexpr model::Rgb RED{255, 0, 0};

struct Point {
    double x, y;  // twips
};

// The field tip at phase theta, 150 twips per V/m about the centre (1000, 1000):
// y component to the left, x component downwards.
Point tip(const model::WaveInputs& inputs, double theta) {
    const double b = inputs.phaseShift;
    const double eox = inputs.eox;
    const double eoy = inputs.eoy;
    return {1000 - exact::cosine(b + theta) * (eoy * 150), exact::cosine(theta) * (eox * 150) + 1000};
}

}  // namespace

void PolarizationView::draw(const model::TickData& tick, model::Surface& surface) {
    surface.line(1000, 0, 1000, 2000, WHITE);
    surface.line(0, 1000, 2000, 1000, WHITE);

    // Sixteen segments over fifteen steps: the last one retraces the first.
    for (int q = 0; q <= 15; ++q) {
        const double theta0 = (q / 15.0) * (model::PI_APPROX * 2);
        const double theta1 = ((q + 1) / 15.0) * (model::PI_APPROX * 2);
        const Point p0 = tip(tick.inputs, theta0);
        const Point p1 = tip(tick.inputs, theta1);
        surface.line(p0.x, p0.y, p1.x, p1.y, RED);
    }
}

}  // namespace views
