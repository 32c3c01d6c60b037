// The field against depth.
#include "views/depth_view.h"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "model/dispersion.h"
#include "model/number_text.h"

namespace views {

using plot::INK;
using plot::LINE_HEIGHT;
using plot::PAD;
using plot::PIXEL;

namespace {

// The level the envelope e^(-alpha z) reaches where alpha z = 1; it gets its label and dashed line
// only when the medium attenuates.
constexpr double ONE_OVER_E = 0.36787944117144233;

// A labelled depth takes about this much of the axis, twips.
constexpr double DEPTH_LABEL_ROOM = 600;

// 1, 2 or 5 times a power of ten: the smallest that cuts `span` in at most
// `steps` steps.
double tickStep(double span, int steps) {
    // Finds the largest power of ten not above `span`, then goes one decade lower so the 1, 2, 5
    // series starts below the answer. For span 2.5 and 5 steps: power 1, then 0.1; 1 x 0.1 gives
    // 25 steps, 2 x 0.1 gives 12.5 and 5 x 0.1 gives 5, so the step is 0.5.
    double power = 1;
    while (power * 10 <= span) power *= 10;
    while (power > span) power /= 10;
    power /= 10;
    for (;;) {
        for (double m : {1.0, 2.0, 5.0})
            if (span / (m * power) <= steps) return m * power;
        // No multiple fits this decade, so the next decade up is tried; the loop ends only for a
        // positive, finite span and at least one step.
        power *= 10;
    }
}

// The header's rows: delta, the depth shown, the legend; on a wide picture
// the first two share a row.
int headerRows(double width) { return plot::stacked(width) ? 3 : 2; }

}  // namespace

// The left edge leaves 600 twips for the fraction labels right-aligned beside the axis. The top
// sits below the header rows plus padding, and the bottom leaves a text line and padding for the
// depth labels under the axis.
DepthView::DepthView(double width, double height, const model::AnalysisTexts& texts)
    : width_(width),
      area_{PAD + 600, PAD + headerRows(width) * LINE_HEIGHT + 2 * PAD, width - 4 * PAD, height - LINE_HEIGHT - 2 * PAD},
      texts_(texts) {}

// Linear in depth: 0 lands on the left edge, shownDepth on the right edge and half of it mid-way.
double DepthView::xOf(double depth, double shownDepth) const {
    return area_.left + area_.width() * (depth / shownDepth);
}

// Fraction 1 maps to the top, -1 to the bottom and 0 to the middle, where the z axis runs.
double DepthView::yOf(double fraction) const {
    const double middle = (area_.top + area_.bottom) / 2;
    return middle - fraction * (area_.height() / 2);
}

// The still parts go first so that the moving components are drawn over the axes and the envelope.
void DepthView::draw(const model::TickData& tick, model::Surface& surface) {
    drawStill(tick, surface);
    drawMoving(tick, surface);
}

// Besides frequency and medium, the still part depends only on whether each amplitude is zero,
// because the legend lists just the nonzero components; the amplitudes' sizes only scale the
// moving curves.
bool DepthView::stillTheSame(const model::TickData& a, const model::TickData& b) {
    return plot::sameFrequencyAndMedium(a.inputs, b.inputs) && (a.inputs.eox == 0) == (b.inputs.eox == 0)
           && (a.inputs.eoy == 0) == (b.inputs.eoy == 0);
}

void DepthView::drawStill(const model::TickData& tick, model::Surface& surface) {
    const model::WaveQuantities& q = tick.quantities;
    const std::string_view separator = texts_.decimalSeparator;
    const model::DepthRange depthRange = model::depthRange(q);
    const double shown = depthRange.depth;
    const bool attenuated = q.alpha > 0;

    // What the picture shows, and delta.
    const std::string_view range = depthRange.basis == model::DepthRange::Basis::SkinDepths
                                       ? texts_.depthBySkinDepths
                                       : texts_.depthByWavelengths;
    // On a narrow picture the depth basis takes the second header row; on a wide one it shares the
    // first row with delta, right-aligned.
    if (plot::stacked(width_))
        surface.text(PAD, PAD + LINE_HEIGHT, range, INK, model::TextAnchor::Left);
    else
        surface.text(width_ - PAD, PAD, range, INK, model::TextAnchor::Right);
    // The delta marks would place the withheld skin depth on the axis, so they are drawn only when
    // that figure is shown.
    const bool marked = attenuated && !texts_.withheld.skinDepth;
    if (attenuated) {
        const std::string delta = texts_.withheld.skinDepth
                                      ? std::string(plot::WITHHELD)
                                      : model::formatMetres(q.skinDepth, model::LENGTH_DIGITS, separator);
        surface.text(PAD, PAD, "\u03b4 = " + delta, INK, model::TextAnchor::Left);
    } else {
        surface.text(PAD, PAD, texts_.noAttenuation, INK, model::TextAnchor::Left);
    }
    // The legend names only the components there are; the axis title, right.
    const double legendTop = PAD + (headerRows(width_) - 1) * LINE_HEIGHT;
    surface.text(PAD, legendTop, "\u00b1e\u207b\u1d45\u1dbb", plot::BLUE, model::TextAnchor::Left);
    // Component names start 1000 twips in, after the envelope's label, and each present one takes
    // 500 more, so a missing Ex leaves no gap before Ey.
    double next = PAD + 1000;
    for (const auto& [amplitude, name, colour] : {std::tuple{tick.inputs.eox, "Ex", plot::RED},
                                                  std::tuple{tick.inputs.eoy, "Ey", plot::PURPLE}}) {
        if (amplitude == 0) continue;
        surface.text(next, legendTop, name, colour, model::TextAnchor::Left);
        next += 500;
    }
    surface.text(width_ - PAD, legendTop, "E/E\u2080", INK, model::TextAnchor::Right);

    // Axes: the fraction on the left, z along the middle and its ticks below.
    const plot::Area a = area_;
    surface.line(a.left, a.top, a.left, a.bottom, INK);
    surface.line(a.left, yOf(0), a.right, yOf(0), INK);
    surface.line(a.left, a.bottom, a.right, a.bottom, INK);
    surface.text(a.right - 2 * PIXEL, yOf(0) + 2 * PIXEL, "z", INK, model::TextAnchor::Right);
    const auto fractionLabel = [&](double fraction, std::string_view text) {
        surface.line(a.left - 3 * PIXEL, yOf(fraction), a.left, yOf(fraction), INK);
        surface.text(a.left - 5 * PIXEL, yOf(fraction) - LINE_HEIGHT / 2, text, INK, model::TextAnchor::Right);
    };
    fractionLabel(1, "1");
    fractionLabel(0, "0");
    fractionLabel(-1, "-1");

    // Aims at one label per 600 twips of axis, kept between 2 and 5 steps: a 6000-twip axis gives
    // 10, which is clamped to 5.
    const double step = tickStep(shown, std::clamp(static_cast<int>(a.width() / DEPTH_LABEL_ROOM), 2, 5));
    // The prefix comes from the last tick's depth, the largest multiple of step not past shown, so
    // every label shares one prefix. With shown 0.025 and step 0.005 it is chosen for 0.025.
    const model::MetrePrefix prefix = model::metrePrefixFor(step * static_cast<int>(shown / step));
    // A tick at the right end appears only when a multiple of step falls within shown.
    for (int k = 0; k * step <= shown; ++k) {
        const double x = xOf(k * step, shown);
        surface.line(x, a.bottom, x, a.bottom + 3 * PIXEL, INK);
        surface.text(x, a.bottom + 4 * PIXEL, k == 0 ? std::string("0") : model::formatMetres(k * step, model::LENGTH_DIGITS, prefix, separator),
                     INK, model::TextAnchor::Centre);
    }

    if (attenuated) {
        fractionLabel(ONE_OVER_E, "1/e");
        plot::dashed(surface, a.left, yOf(ONE_OVER_E), a.right, yOf(ONE_OVER_E), INK);
    }
    if (marked) {
        static constexpr std::array<std::string_view, 3> MARKS{"\u03b4", "2\u03b4", "3\u03b4"};
        // Multiples of delta only grow, so the first one past the shown depth ends the marks.
        for (int k = 1; k <= 3; ++k) {
            const double depth = q.skinDepth * k;
            if (depth > shown) break;
            const double x = xOf(depth, shown);
            plot::dashed(surface, x, a.top, x, a.bottom, INK);
            surface.text(x + 2 * PIXEL, a.top, MARKS[k - 1], INK, model::TextAnchor::Left);
        }
    }

    // The envelope, one vertex a pixel.
    const int steps = static_cast<int>(a.width() / PIXEL);
    // One vertex per pixel column, steps + 1 with both ends. The envelope is computed once and
    // mirrored for the lower curve.
    std::vector<double> decay;
    decay.reserve(static_cast<std::size_t>(steps) + 1);
    for (int j = 0; j <= steps; ++j) decay.push_back(model::envelope(q.alpha, shown * j / steps));
    for (const double sign : {1.0, -1.0}) {
        // points_ is reused between curves, so it is emptied before each one.
        points_.clear();
        for (int j = 0; j <= steps; ++j) points_.push_back({xOf(shown * j / steps, shown), yOf(sign * decay[j])});
        surface.polyline(points_, plot::BLUE);
    }
}

void DepthView::drawMoving(const model::TickData& tick, model::Surface& surface) {
    const model::WaveInputs& in = tick.inputs;
    const double largest = std::max(in.eox, in.eoy);
    // With both amplitudes zero there is nothing to draw, and returning here keeps the scale below
    // from dividing by zero.
    if (largest == 0) return;
    const double shown = model::depthRange(tick.quantities).depth;
    // The moving curves take a vertex every MOVING_STEP, coarser than the envelope's one per
    // pixel.
    const int steps = static_cast<int>(area_.width() / plot::MOVING_STEP);
    // The phasors depend only on frequency and medium, so they are rebuilt only when these differ
    // from the inputs they were built for. Between such changes each tick just evaluates them at a
    // new instant.
    if (!phasorsFor_ || !plot::sameFrequencyAndMedium(*phasorsFor_, in)) {
        phasorsFor_ = in;
        phasors_.clear();
        for (int j = 0; j <= steps; ++j) phasors_.push_back(model::depthPhasor(tick.quantities, shown * j / steps));
    }
    const auto curve = [&](double amplitude, const model::Instant& instant, model::Rgb colour) {
        // The larger component reaches the envelope at ±1 and the other shrinks in proportion: eox
        // 2 and eoy 1 give scales 1 and 0.5.
        const double scale = amplitude / largest;
        points_.clear();
        for (int j = 0; j <= steps; ++j)
            points_.push_back({xOf(shown * j / steps, shown),
                               yOf(model::fieldAt(phasors_[static_cast<std::size_t>(j)], instant) * scale)});
        surface.polyline(points_, colour);
    };
    if (in.eox != 0) curve(in.eox, model::instantOf(in.frequency, tick.elapsed), plot::RED);
    // Ey's instant carries the phase shift, which separates the two curves in time.
    if (in.eoy != 0) curve(in.eoy, model::instantOf(in.frequency, tick.elapsed, in.phaseShift), plot::PURPLE);
}

}  // namespace views
