// The medium's regime in one line.
#pragma once

#include <string>

#include "model/tick_cycle.h"
#include "model/analysis_texts.h"

namespace views {

// "lossy medium   σ/ωε = 0.5995   n_eff = 1.041": the regime the loss
// tangent gives, x and the effective index that sets the phase velocity and
// the wavelength, at model::LOSS_TANGENT_DIGITS and INDEX_DIGITS.
class RegimeView : public model::TickView {
public:
    explicit RegimeView(const model::AnalysisTexts& texts);
    void setTexts(const model::AnalysisTexts& texts) { texts_ = texts; }

    void draw(const model::TickData& tick, model::Surface& surface) override;

    static bool drawsTheSame(const model::TickData& a, const model::TickData& b);

    // The line it prints.
    static std::string lineOf(const model::WaveQuantities& quantities, const model::AnalysisTexts& texts);

private:
    model::AnalysisTexts texts_;
};

}  // namespace views
