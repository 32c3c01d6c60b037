// The boundary picture.
#include "views/boundary_view.h"

#include <algorithm>
#include <array>
#include <string>

#include "model/dispersion.h"
#include "model/number_text.h"

namespace views {

using plot::INK;
using plot::LINE_HEIGHT;
using plot::PAD;
using plot::PIXEL;

namespace {

// The envelope reaches 1 + |Gamma| < 2: the axis runs from -2 to 2.
constexpr double LARGEST_FRACTION = 2;
constexpr int SIGNIFICANT = 4;

// The distances in front of the boundary of the standing wave's maxima and
// minima that the picture reaches, half a free-space wavelength apart.
std::vector<double> extremes(const model::Boundary& b, bool maxima = true, bool minima = true) {
    std::vector<double> at;
    const double halfWave = model::PI_EXACT / b.freeSpaceBeta;
    const double front = b.freeSpaceWavelength * BoundaryView::WAVELENGTHS_IN_FRONT;
    if (maxima)
        for (double d = b.firstMaximum; d < front; d += halfWave) at.push_back(d);
    if (minima)
        for (double d = b.firstMinimum; d < front; d += halfWave) at.push_back(d);
    return at;
}

}  // namespace

namespace {

// The rows above the picture: its title and legend (one row each when
// narrow), then which side is which; below it, the axis labels and the line
// of figures (two rows when narrow).
int rowsAbove(double width) { return plot::stacked(width) ? 3 : 2; }
int rowsBelow(double width) { return plot::stacked(width) ? 3 : 2; }

}  // namespace

BoundaryView::BoundaryView(double width, double height, const model::AnalysisTexts& texts)
    : width_(width),
      area_{PAD + 420, PAD + rowsAbove(width) * LINE_HEIGHT + PAD, width - 4 * PAD,
            height - rowsBelow(width) * LINE_HEIGHT - 3 * PAD},
      texts_(texts) {}

double BoundaryView::boundaryX() const { return area_.left + area_.width() / 2; }

double BoundaryView::xOf(double depth, const model::Boundary& boundary, double shownDepth) const {
    const double half = area_.width() / 2;
    if (depth < 0) return boundaryX() + half * (depth / (boundary.freeSpaceWavelength * WAVELENGTHS_IN_FRONT));
    return boundaryX() + half * (depth / shownDepth);
}

double BoundaryView::yOf(double fraction) const {
    const double middle = (area_.top + area_.bottom) / 2;
    return middle - fraction * (area_.height() / (2 * LARGEST_FRACTION));
}

std::string BoundaryView::lineOf(const model::Boundary& b, const model::AnalysisTexts& texts) {
    const auto [reflection, rest] = linesOf(b, texts);
    return reflection + "   " + rest;
}

std::array<std::string, 2> BoundaryView::linesOf(const model::Boundary& b, const model::AnalysisTexts& texts) {
    const std::string_view separator = texts.decimalSeparator;
    return {"\u0393 = " + model::formatSignificant(b.reflectionMagnitude, SIGNIFICANT, separator) + " \u2220 "
                + model::formatSignificant(model::degrees(b.reflectionAngle), SIGNIFICANT, separator) + "\u00b0",
            std::string(texts.standingWaveRatio) + " " + model::formatSignificant(b.standingWaveRatio, SIGNIFICANT, separator)
                + "   T = " + model::formatSignificant(b.transmittedPower * 100, SIGNIFICANT, separator) + " %"};
}

void BoundaryView::sample(const model::TickData& tick) {
    const model::WaveInputs& in = tick.inputs;
    if (sampledFor_ && plot::sameFrequencyAndMedium(*sampledFor_, in)) return;
    sampledFor_ = in;
    boundary_ = model::boundaryOf(in, tick.quantities);
    shownDepth_ = model::depthRange(tick.quantities).depth;

    // A vertex every moving step on each side of the boundary (there 1 + Gamma = tau),
    // and in front the standing wave's maxima and minima themselves, so that
    // a sharp minimum is drawn down to its depth.
    const int half = static_cast<int>(area_.width() / 2 / plot::MOVING_STEP);
    const double front = boundary_.freeSpaceWavelength * WAVELENGTHS_IN_FRONT;
    depths_.clear();
    for (int j = -half; j <= half; ++j) depths_.push_back(j < 0 ? front * j / half : shownDepth_ * j / half);
    if (boundary_.reflectionMagnitude > 0) {
        for (const double d : extremes(boundary_)) depths_.push_back(-d);
        std::sort(depths_.begin(), depths_.end());
    }
    phasors_.clear();
    for (const double depth : depths_) phasors_.push_back(model::fieldPhasor(boundary_, tick.quantities, depth));
}

void BoundaryView::draw(const model::TickData& tick, model::Surface& surface) {
    drawStill(tick, surface);
    drawMoving(tick, surface);
}

bool BoundaryView::stillTheSame(const model::TickData& a, const model::TickData& b) {
    return plot::sameFrequencyAndMedium(a.inputs, b.inputs) && (a.inputs.eox == 0) == (b.inputs.eox == 0);
}

void BoundaryView::drawMoving(const model::TickData& tick, model::Surface& surface) {
    sample(tick);
    if (tick.inputs.eox == 0) return;
    const model::Instant instant = model::instantOf(tick.inputs.frequency, tick.elapsed);
    points_.clear();
    for (std::size_t j = 0; j < depths_.size(); ++j)
        points_.push_back({xOf(depths_[j], boundary_, shownDepth_), yOf(model::fieldAt(phasors_[j], instant))});
    surface.polyline(points_, plot::RED);
}

void BoundaryView::drawStill(const model::TickData& tick, model::Surface& surface) {
    sample(tick);
    const model::Boundary& b = boundary_;
    const plot::Area a = area_;
    const std::string_view separator = texts_.decimalSeparator;

    // What the picture shows, its legend, and which side is which.
    const bool stacked = plot::stacked(width_);
    const double legendTop = stacked ? PAD + LINE_HEIGHT : PAD;
    const double sidesTop = PAD + (rowsAbove(width_) - 1) * LINE_HEIGHT;
    surface.text(PAD, PAD, texts_.fieldOverIncident, INK, model::TextAnchor::Left);
    surface.text(width_ - PAD - 500, legendTop, texts_.envelope, plot::BLUE, model::TextAnchor::Right);
    if (tick.inputs.eox != 0) surface.text(width_ - PAD, legendTop, "Ex", plot::RED, model::TextAnchor::Right);
    surface.text((a.left + boundaryX()) / 2, sidesTop, texts_.freeSpace, INK, model::TextAnchor::Centre);
    surface.text((boundaryX() + a.right) / 2, sidesTop, texts_.medium, INK, model::TextAnchor::Centre);

    // The axes, the boundary, and the depths at the ends and at the boundary.
    surface.line(a.left, a.top, a.left, a.bottom, INK);
    surface.line(a.left, yOf(0), a.right, yOf(0), INK);
    surface.line(boundaryX(), a.top, boundaryX(), a.bottom, INK);
    for (const double fraction : {2.0, 1.0, 0.0, -1.0, -2.0}) {
        surface.line(a.left - 3 * PIXEL, yOf(fraction), a.left, yOf(fraction), INK);
        surface.text(a.left - 5 * PIXEL, yOf(fraction) - LINE_HEIGHT / 2, model::formatInteger(static_cast<long long>(fraction)),
                     INK, model::TextAnchor::Right);
    }
    const double labels = a.bottom + 2 * PIXEL;
    // The ends are whole wavelengths or skin depths: they would state a withheld one.
    const model::WithheldFigures& withheld = texts_.withheld;
    const bool bySkinDepths = model::depthRange(tick.quantities).basis == model::DepthRange::Basis::SkinDepths;
    if (!withheld.freeSpaceWavelength)
        surface.text(a.left, labels,
                     "-" + model::formatMetres(b.freeSpaceWavelength * WAVELENGTHS_IN_FRONT, model::LENGTH_DIGITS, separator),
                     INK, model::TextAnchor::Left);
    surface.text(boundaryX(), labels, "z = 0", INK, model::TextAnchor::Centre);
    if (!(bySkinDepths ? withheld.skinDepth : withheld.wavelength))
        surface.text(a.right, labels, model::formatMetres(shownDepth_, model::LENGTH_DIGITS, separator), INK,
                     model::TextAnchor::Right);

    // The envelope above and below the axis.
    for (const double sign : {1.0, -1.0}) {
        points_.clear();
        for (std::size_t j = 0; j < depths_.size(); ++j)
            points_.push_back({xOf(depths_[j], b, shownDepth_), yOf(sign * model::modulus(phasors_[j]))});
        surface.polyline(points_, plot::BLUE);
    }

    // The standing wave's maxima and minima, half a free-space wavelength apart.
    if (b.reflectionMagnitude > 0) {
        for (const double d : extremes(b, true, false))
            plot::marker(surface, xOf(-d, b, shownDepth_), yOf(1 + b.reflectionMagnitude), INK);
        for (const double d : extremes(b, false, true))
            plot::marker(surface, xOf(-d, b, shownDepth_), yOf(1 - b.reflectionMagnitude), INK);
    }

    const double figuresTop = a.bottom + 2 * PIXEL + LINE_HEIGHT;
    if (stacked) {
        const auto [reflection, rest] = linesOf(b, texts_);
        surface.text(PAD, figuresTop, reflection, INK, model::TextAnchor::Left);
        surface.text(PAD, figuresTop + LINE_HEIGHT, rest, INK, model::TextAnchor::Left);
    } else {
        surface.text(PAD, figuresTop, lineOf(b, texts_), INK, model::TextAnchor::Left);
    }
}

}  // namespace views
