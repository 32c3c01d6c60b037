// The regime line.
#include "views/regime_view.h"

#include "model/number_text.h"
#include "model/regime.h"
#include "views/plot.h"

namespace views {

namespace {

// The spacing between the two indices when they share one line on a wide picture.
constexpr const char* INDICES_APART = "   ";

}  // namespace

RegimeView::RegimeView(double width, const model::AnalysisTexts& texts) : width_(width), texts_(texts) {}

// The four pieces the lines are made of: the rule with the regime's name,
// and the two indices; a wide picture joins each pair on one line.
std::array<std::string, 4> RegimeView::piecesOf(const model::WaveQuantities& q, const model::AnalysisTexts& texts) {
    const std::string_view separator = texts.decimalSeparator;
    const model::Regime regime = model::regimeOf(q.lossTangent);
    const model::WithheldFigures& withheld = texts.withheld;
    // A withheld figure prints as the WITHHELD mark instead of its digits.
    const auto figure = [&](bool hidden, double value, int digits) {
        return hidden ? std::string(plot::WITHHELD) : model::formatSignificant(value, digits, separator);
    };
    const std::string x = "\u03c3/\u03c9\u03b5 = " + figure(withheld.lossTangent, q.lossTangent, model::LOSS_TANGENT_DIGITS);
    // The thresholds print to one significant digit, so they read as they stand in the rule.
    const std::string below = model::formatSignificant(model::GOOD_DIELECTRIC_BELOW, 1, separator);
    const std::string above = model::formatSignificant(model::GOOD_CONDUCTOR_ABOVE, 1, separator);
    // The rule that names the regime, its threshold beside x.
    const std::string rule = regime == model::Regime::GoodDielectric ? x + " < " + below
                             : regime == model::Regime::GoodConductor ? x + " > " + above
                                                                      : below + " \u2264 " + x + " \u2264 " + above;
    // The pieces come in this order: the rule with its colon, the regime's name, the effective
    // index and the lossless index. The name is looked up by the regime's enum value, so
    // regimeNames has to follow the enum's order.
    return {rule + ":", std::string(texts.regimeNames[static_cast<std::size_t>(regime)]),
            "n_eff = " + figure(withheld.effectiveIndex, q.indexEffective, model::INDEX_DIGITS),
            std::string(texts.lossless) + " n\u2080 = " + figure(withheld.losslessIndex, q.indexLossless, model::INDEX_DIGITS)};
}

std::array<std::string, 2> RegimeView::linesOf(const model::WaveQuantities& q, const model::AnalysisTexts& texts) {
    const std::array<std::string, 4> pieces = piecesOf(q, texts);
    // Pieces 0 and 1 are joined with a space, and pieces 2 and 3 with INDICES_APART.
    return {pieces[0] + " " + pieces[1], pieces[2] + INDICES_APART + pieces[3]};
}

std::vector<std::string> RegimeView::shownLines(double width, const model::WaveQuantities& q,
                                                const model::AnalysisTexts& texts) {
    // A wide picture prints the two joined lines; a narrow one prints the four pieces, each on its
    // own line.
    if (!plot::stacked(width)) {
        const std::array<std::string, 2> lines = linesOf(q, texts);
        return {lines.begin(), lines.end()};
    }
    const std::array<std::string, 4> pieces = piecesOf(q, texts);
    return {pieces.begin(), pieces.end()};
}

// Matches shownLines: four pieces when stacked, two joined lines otherwise.
int RegimeView::mostLines(double width) { return plot::stacked(width) ? 4 : 2; }

void RegimeView::draw(const model::TickData& tick, model::Surface& surface) {
    // Prints one surface line per shown line, in order.
    for (const std::string& line : shownLines(width_, tick.quantities, texts_)) surface.print(line);
}

// Compares only the three figures the lines print; the regime's name follows from the loss tangent
// alone. Neither the texts nor the width is compared.
bool RegimeView::drawsTheSame(const model::TickData& a, const model::TickData& b) {
    return a.quantities.lossTangent == b.quantities.lossTangent
           && a.quantities.indexEffective == b.quantities.indexEffective
           && a.quantities.indexLossless == b.quantities.indexLossless;
}

}  // namespace views
