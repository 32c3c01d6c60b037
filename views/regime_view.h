// The medium's regime in one line.
#pragma once

#include <array>
#include <string>

#include "model/tick_cycle.h"
#include "model/analysis_texts.h"

namespace views {

// Two lines: "0.01 ≤ σ/ωε = 0.5995 ≤ 100: lossy medium", x beside the
// threshold that names the regime; "n_eff = 1.041   lossless n₀ = 1", the
// effective index that sets the phase velocity and the wavelength beside the
// index without losses that the window shows; at model::LOSS_TANGENT_DIGITS
// and INDEX_DIGITS.
class RegimeView : public model::TickView {
public:
    explicit RegimeView(const model::AnalysisTexts& texts);
    void setTexts(const model::AnalysisTexts& texts) { texts_ = texts; }

    void draw(const model::TickData& tick, model::Surface& surface) override;

    static bool drawsTheSame(const model::TickData& a, const model::TickData& b);

    // The lines it prints.
    static std::array<std::string, 2> linesOf(const model::WaveQuantities& quantities, const model::AnalysisTexts& texts);

private:
    model::AnalysisTexts texts_;
};

}  // namespace views
