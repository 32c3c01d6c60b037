// The regime line.
#include "views/regime_view.h"

#include "model/number_text.h"
#include "model/regime.h"

namespace views {

RegimeView::RegimeView(const model::AnalysisTexts& texts) : texts_(texts) {}

std::string RegimeView::lineOf(const model::WaveQuantities& q, const model::AnalysisTexts& texts) {
    const std::string_view name = texts.regimeNames[static_cast<std::size_t>(model::regimeOf(q.lossTangent))];
    return std::string(name) + "   \u03c3/\u03c9\u03b5 = "
           + model::formatSignificant(q.lossTangent, model::LOSS_TANGENT_DIGITS, texts.decimalSeparator)
           + "   n_eff = " + model::formatSignificant(q.indexEffective, model::INDEX_DIGITS, texts.decimalSeparator);
}

void RegimeView::draw(const model::TickData& tick, model::Surface& surface) {
    surface.print(lineOf(tick.quantities, texts_));
}

bool RegimeView::drawsTheSame(const model::TickData& a, const model::TickData& b) {
    return a.quantities.lossTangent == b.quantities.lossTangent
           && a.quantities.indexEffective == b.quantities.indexEffective;
}

}  // namespace views
