// The medium's regime in one line.
#pragma once

#include <array>
#include <string>
#include <vector>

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
    // `width`, the inside of the picture in twips: a narrow picture
    // (plot::stacked) breaks each line in two, after the rule's colon and
    // between the two indices.
    RegimeView(double width, const model::AnalysisTexts& texts);
    void setTexts(const model::AnalysisTexts& texts) { texts_ = texts; }

    void draw(const model::TickData& tick, model::Surface& surface) override;

    static bool drawsTheSame(const model::TickData& a, const model::TickData& b);

    // The words it prints, in four pieces, and as the two lines a wide picture prints.
    static std::array<std::string, 4> piecesOf(const model::WaveQuantities& quantities, const model::AnalysisTexts& texts);
    static std::array<std::string, 2> linesOf(const model::WaveQuantities& quantities, const model::AnalysisTexts& texts);

    // The lines of a picture of that width.
    static std::vector<std::string> shownLines(double width, const model::WaveQuantities& quantities,
                                               const model::AnalysisTexts& texts);
    // The most lines a picture of that width prints.
    static int mostLines(double width);

private:
    double width_;
    model::AnalysisTexts texts_;
};

}  // namespace views
