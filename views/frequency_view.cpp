// Alpha and beta against frequency.
#include "views/frequency_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "model/dispersion.h"
#include "model/log_scale.h"
#include "model/number_text.h"

namespace views {

using plot::INK;
using plot::LINE_HEIGHT;
using plot::PAD;
using plot::PIXEL;

namespace {

// The frequency axis spans two decades in these units, from 0.1 to 10, on a logarithmic scale.
constexpr double LOWEST_FREQUENCY = 0.1;  // 10^8 Hz
constexpr double HIGHEST_FREQUENCY = 10;
constexpr int MOST_DECADE_LABELS = 5;

struct FrequencyTick {
    double frequency;         // 10^8 Hz
    std::string_view label;   // empty for a minor tick
};

constexpr std::array<FrequencyTick, 3> LABELLED{{{0.1, "10 MHz"}, {1, "100 MHz"}, {10, "1 GHz"}}};

}  // namespace

// The left edge leaves 780 twips for the decade labels. The top clears one header row, or two when
// the square's legend entry drops below the curves' entries on a narrow picture.
FrequencyView::FrequencyView(double width, double height, const model::AnalysisTexts& texts)
    : width_(width),
      area_{PAD + 780, PAD + (plot::stacked(width) ? 2 : 1) * LINE_HEIGHT + 2 * PAD, width - 6 * PAD,
            height - LINE_HEIGHT - 2 * PAD},
      texts_(texts) {}

bool FrequencyView::drawsTheSame(const model::TickData& a, const model::TickData& b) {
    return plot::sameFrequencyAndMedium(a.inputs, b.inputs);
}

// Logarithmic: 0.1 maps to the left edge and 10 to the right edge. 1 lands half-way, since its
// logarithm 0 lies midway between -1 and 1.
double FrequencyView::xOf(double frequency) const {
    const double from = model::decimalLogarithm(LOWEST_FREQUENCY);
    const double to = model::decimalLogarithm(HIGHEST_FREQUENCY);
    return area_.left + area_.width() * ((model::decimalLogarithm(frequency) - from) / (to - from));
}

// Uses the decades the last draw chose, so it is meaningful only after draw. The value must be
// positive for its logarithm to exist.
double FrequencyView::yOf(double value) const {
    const double decades = highestDecade_ - lowestDecade_;
    return area_.bottom - area_.height() * ((model::decimalLogarithm(value) - lowestDecade_) / decades);
}

void FrequencyView::draw(const model::TickData& tick, model::Surface& surface) {
    const std::vector<model::DispersionPoint> points = model::dispersion(tick.settings);
    // The legend says alpha = 0 only when alpha is zero at every slider position, not just at the
    // current one.
    const bool attenuated = std::any_of(points.begin(), points.end(), [](const auto& p) { return p.alpha > 0; });

    // Whole decades around every positive value of both curves.
    double lowest = HUGE_VAL, highest = -HUGE_VAL;
    for (const model::DispersionPoint& p : points) {
        for (double value : {p.alpha, p.beta}) {
            if (!(value > 0)) continue;
            const double decade = model::decimalLogarithm(value);
            lowest = std::min(lowest, decade);
            highest = std::max(highest, decade);
        }
    }
    // Floor and ceiling widen the range to whole decades: values from 0.02 to 30 have logarithms
    // -1.7 and 1.48, which gives decades -2 to 2.
    lowestDecade_ = static_cast<int>(std::floor(lowest));
    // Keeping at least one decade means yOf never divides by zero when every value lies within one
    // power of ten.
    highestDecade_ = std::max(static_cast<int>(std::ceil(highest)), lowestDecade_ + 1);

    // Legend: the curves with their units, and the squares.
    surface.text(PAD, PAD, attenuated ? "\u03b1 (1/m)" : "\u03b1 = 0", plot::RED, model::TextAnchor::Left);
    surface.text(PAD + 1300, PAD, "\u03b2 (rad/m)", plot::BLUE, model::TextAnchor::Left);
    // The square's entry after the curves', or under them on a narrow picture.
    const double squareLeft = plot::stacked(width_) ? PAD : PAD + 2700;
    const double squareTop = plot::stacked(width_) ? PAD + LINE_HEIGHT : PAD;
    plot::marker(surface, squareLeft + 4 * PIXEL, squareTop + LINE_HEIGHT / 2, INK);
    surface.text(squareLeft + 10 * PIXEL, squareTop, texts_.currentPoint, INK, model::TextAnchor::Left);

    // Axes, decades up the left, frequencies along the bottom.
    const plot::Area a = area_;
    surface.line(a.left, a.top, a.left, a.bottom, INK);
    surface.line(a.left, a.bottom, a.right, a.bottom, INK);
    const int decades = highestDecade_ - lowestDecade_;
    // The ceiling of decades / 5 keeps the labels to about five. Twelve decades give every third
    // decade, labelling 5 of the 13 ticks; four decades label every tick.
    const int labelEvery = (decades + MOST_DECADE_LABELS - 1) / MOST_DECADE_LABELS;
    for (int d = lowestDecade_; d <= highestDecade_; ++d) {
        const double y = a.bottom - a.height() * (static_cast<double>(d - lowestDecade_) / decades);
        surface.line(a.left - 3 * PIXEL, y, a.left, y, INK);
        if ((d - lowestDecade_) % labelEvery == 0)
            surface.text(a.left - 5 * PIXEL, y - LINE_HEIGHT / 2, "10" + model::superscriptInteger(d), INK,
                         model::TextAnchor::Right);
    }
    surface.text(a.right - 2 * PIXEL, a.bottom - LINE_HEIGHT - 2 * PIXEL, "f", INK, model::TextAnchor::Right);
    // The first label starts at its tick, clear of the lowest decade's.
    for (const FrequencyTick& t : LABELLED) {
        const double x = xOf(t.frequency);
        surface.line(x, a.bottom, x, a.bottom + 3 * PIXEL, INK);
        surface.text(x, a.bottom + 4 * PIXEL, t.label, INK,
                     &t == &LABELLED.front() ? model::TextAnchor::Left : model::TextAnchor::Centre);
    }
    // Unlabelled ticks at 2 to 9 times each decade's start, giving 0.2 to 0.9 and 2 to 9.
    for (double decade : {0.1, 1.0}) {
        for (int m = 2; m <= 9; ++m) {
            const double x = xOf(decade * m);
            surface.line(x, a.bottom, x, a.bottom + 2 * PIXEL, INK);
        }
    }

    // Where the conduction current equals the displacement current.
    const double crossover = model::crossoverFrequency(tick.inputs);
    // The crossover line is drawn only when it falls on the axis.
    if (crossover >= LOWEST_FREQUENCY && crossover <= HIGHEST_FREQUENCY) {
        const double x = xOf(crossover);
        plot::dashed(surface, x, a.top, x, a.bottom, INK);
        // The label goes on the side of the line with more room: to its left past the middle, to
        // its right before it.
        const bool nearRight = x > (a.left + a.right) / 2;
        surface.text(nearRight ? x - 2 * PIXEL : x + 2 * PIXEL, a.top, "\u03c3 = \u03c9\u03b5", INK,
                     nearRight ? model::TextAnchor::Right : model::TextAnchor::Left);
    }

    // The curves through every slider position, and the current one marked.
    const auto curve = [&](double model::DispersionPoint::*member, model::Rgb colour) {
        // A segment is drawn only when both its ends are positive, since zero has no logarithm.
        // Where alpha is zero, its curve breaks off.
        for (std::size_t i = 1; i < points.size(); ++i) {
            const double v0 = points[i - 1].*member, v1 = points[i].*member;
            if (v0 > 0 && v1 > 0)
                surface.line(xOf(points[i - 1].frequency), yOf(v0), xOf(points[i].frequency), yOf(v1), colour);
        }
    };
    curve(&model::DispersionPoint::alpha, plot::RED);
    curve(&model::DispersionPoint::beta, plot::BLUE);
    // Where alpha lies under beta all along, as in a good conductor, say so.
    double apart = attenuated ? 0 : HUGE_VAL;
    for (const model::DispersionPoint& p : points)
        if (p.alpha > 0 && p.beta > 0) apart = std::max(apart, std::abs(yOf(p.alpha) - yOf(p.beta)));
    if (apart < PIXEL)
        surface.text(a.right - 2 * PIXEL, a.bottom - 2 * LINE_HEIGHT - 2 * PIXEL, "\u03b1 \u2248 \u03b2", INK,
                     model::TextAnchor::Right);
    const double f = tick.inputs.frequency;
    // Alpha's marker is left out when alpha is zero, as its curve is.
    if (tick.quantities.alpha > 0) plot::marker(surface, xOf(f), yOf(tick.quantities.alpha), INK);
    plot::marker(surface, xOf(f), yOf(tick.quantities.beta), INK);
}

}  // namespace views
